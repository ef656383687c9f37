// SPDX-License-Identifier: MIT
// File reads and writes carried on until all is moved: one call may move less than asked, or
// be interrupted by a signal.
#pragma once

#include <cerrno>
#include <cstddef>
#include <sys/types.h>

namespace gfx {

// Call(Done) moves what is left from offset Done (read, write or pread) and returns what the
// system call returned. The result is how much was moved in all: less than Count at the end of
// a file or on an error.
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

} // namespace gfx
