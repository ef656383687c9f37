// SPDX-License-Identifier: MIT
// File reads and writes carried on until all is moved: one call may move less than asked, or
// be interrupted by a signal. Header-only and free of our types, so every layer may use it
// (rtl and gfx included, which use nothing else of ours).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <sys/types.h>
#include <unistd.h>

namespace base {

// Call(Done) moves what is left from offset Done (read, write or pread) and returns what the
// system call returned. The result is how much was moved in all: less than Count at the end of
// a file or on an error (errno then tells which).
template <typename Step>
size_t MoveWhole(size_t Count, Step Call)
{
    size_t Done = 0;
    while (Done < Count) {
        const ssize_t N = Call(Done);
        if (N < 0 && errno == EINTR) continue;
        if (N <= 0) break;
        Done += size_t(N);
    }
    return Done;
}

inline size_t ReadWhole(int Fd, void* Buffer, size_t Count)
{
    auto* Out = static_cast<char*>(Buffer);
    return MoveWhole(Count, [&](size_t Done) { return ::read(Fd, Out + Done, Count - Done); });
}

inline size_t WriteWhole(int Fd, const void* Buffer, size_t Count)
{
    const auto* In = static_cast<const char*>(Buffer);
    return MoveWhole(Count, [&](size_t Done) { return ::write(Fd, In + Done, Count - Done); });
}

// From Offset on, leaving the file position alone.
inline size_t PReadWhole(int Fd, void* Buffer, size_t Count, uint64_t Offset)
{
    auto* Out = static_cast<char*>(Buffer);
    return MoveWhole(Count, [&](size_t Done) { return ::pread(Fd, Out + Done, Count - Done, off_t(Offset + Done)); });
}

} // namespace base
