// SPDX-License-Identifier: MIT
#include "app/LineReader.h"

#include "platform/win/winuser.h"

#include <cstring>

TLineIterator::TLineIterator(TStream& Stream)
{
    Stream.Seek(0, soFromBeginning);
    Size = Stream.Seek(0, soFromEnd);
    // A negative length can only come from a file too large to count: refuse it as well.
    if (Size > MaxSize || Size < 0) {
        MessageBoxA(nullptr, "File too large for buffer", "Error", MB_OK | MB_ICONWARNING);
        Size = 0;
    }
    Stream.Seek(0, soFromBeginning);
    // Trust only the bytes actually read: a file that shrank meanwhile must not leave
    // unread buffer bytes to be taken for data.
    int32_t Read = Size > 0 ? Stream.Read(Buffer, Size) : 0;
    Size = Read < 0 ? 0 : Read;
    Position(Buffer);
}

TLineIterator& TLineIterator::operator++()
{
    Position(NextLine);
    return *this;
}

void TLineIterator::Position(char* P)
{
    if (!P || P - Buffer >= Size) {
        Valid = false;
        return;
    }
    Line = P;
    Valid = true;
    char* End = Buffer + Size;
    char* Stop = P;
    while (Stop < End && *Stop != '\r' && *Stop != '\0') ++Stop;
    NextLine = Stop < End ? Stop + 2 : nullptr;
    *Stop = '\0';
}

bool SplitPlaceLine(const char* Line, AnsiString& Name, AnsiString& Code)
{
    const char* Tab = std::strchr(Line, '\t');
    if (!Tab) return false;
    Name.assign(Line, size_t(Tab - Line));
    Code.assign(Tab + 1);
    return true;
}
