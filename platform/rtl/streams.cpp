// SPDX-License-Identifier: MIT
#include "platform/rtl/classes.h"

#include "platform/base/whole_io.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

// ---- TStream ---------------------------------------------------------------------------

int32_t TStream::GetSize()
{
    const int32_t Position = Seek(0, soFromCurrent);
    const int32_t Size = Seek(0, soFromEnd);
    Seek(Position, soFromBeginning);
    return Size;
}

void TStream::ReadBuffer(void* Buffer, int32_t Count)
{
    if (Count != 0 && Read(Buffer, Count) != Count)
        throw EReadError(PlatformText::SReadError);
}

void TStream::WriteBuffer(const void* Buffer, int32_t Count)
{
    if (Count != 0 && Write(Buffer, Count) != Count)
        throw EWriteError(PlatformText::SWriteError);
}

// ---- TFileStream -------------------------------------------------------------------------

namespace {

// Opens an existing regular file (or a symbolic link to one). A directory, FIFO, socket or
// device fails like a missing file: none of them holds a file's contents. O_NONBLOCK keeps a
// FIFO without a writer from blocking the open; it is cleared again for the reads.
int OpenRegularFile(const char* Name, int Flags)
{
    const int Fd = ::open(Name, Flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (Fd < 0)
        return -1;
    struct stat St {};
    const int Status = ::fcntl(Fd, F_GETFL);
    if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode) || Status < 0 || ::fcntl(Fd, F_SETFL, Status & ~O_NONBLOCK) != 0) {
        ::close(Fd);
        return -1;
    }
    return Fd;
}

} // namespace

// Share modes have no POSIX counterpart for plain files; only the access mode is honoured.
TFileStream::TFileStream(const AnsiString& FileName, uint16_t Mode) : FFileName(FileName)
{
    if (Mode == fmCreate) {
        FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (FHandle < 0)
            throw EFCreateError(Format(PlatformText::SFCreateError, {FileName}));
        return;
    }
    int Flags = O_RDONLY;
    switch (Mode & 3) {
    case fmOpenWrite: Flags = O_WRONLY; break;
    case fmOpenReadWrite: Flags = O_RDWR; break;
    default: break;
    }
    FHandle = OpenRegularFile(FileName.c_str(), Flags);
    if (FHandle < 0)
        throw EFOpenError(Format(PlatformText::SFOpenError, {FileName}));
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

int32_t TFileStream::Read(void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    return int32_t(base::ReadWhole(FHandle, Buffer, size_t(Count)));
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    return int32_t(base::WriteWhole(FHandle, Buffer, size_t(Count)));
}

int32_t TFileStream::Seek(int32_t Offset, uint16_t Origin)
{
    int Whence = SEEK_SET;
    if (Origin == soFromCurrent)
        Whence = SEEK_CUR;
    else if (Origin == soFromEnd)
        Whence = SEEK_END;
    const off_t R = ::lseek(FHandle, Offset, Whence);
    if (R < 0 || R > std::numeric_limits<int32_t>::max())
        return -1;
    return int32_t(R);
}

// ---- TMemoryStream --------------------------------------------------------------------------

int32_t TMemoryStream::Read(void* Buffer, int32_t Count)
{
    const int64_t Size = int64_t(FData.size());
    if (Count <= 0 || FPosition >= Size)
        return 0;
    const int64_t N = std::min<int64_t>(Count, Size - FPosition);
    std::memcpy(Buffer, FData.data() + FPosition, size_t(N));
    FPosition += N;
    return int32_t(N);
}

// Writing past the end grows the stream; a gap left by seeking beyond it reads as zeros.
int32_t TMemoryStream::Write(const void* Buffer, int32_t Count)
{
    if (Count <= 0)
        return 0;
    const int64_t End = FPosition + Count;
    if (End > std::numeric_limits<int32_t>::max())
        return 0;
    if (End > int64_t(FData.size()))
        FData.resize(size_t(End), 0);
    std::memcpy(FData.data() + FPosition, Buffer, size_t(Count));
    FPosition = End;
    return Count;
}

int32_t TMemoryStream::Seek(int32_t Offset, uint16_t Origin)
{
    int64_t Base = 0;
    if (Origin == soFromCurrent)
        Base = FPosition;
    else if (Origin == soFromEnd)
        Base = int64_t(FData.size());
    const int64_t Target = Base + Offset;
    if (Target < 0 || Target > std::numeric_limits<int32_t>::max())
        return -1;
    FPosition = Target;
    return int32_t(FPosition);
}
