// SPDX-License-Identifier: MIT
// Reads the whole place-name file into a fixed buffer and hands it out line by line, each
// line cut in place (its terminator overwritten with NUL). Owns nothing but the buffer.
#pragma once

#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

#include <cstdint>

class TLineIterator {
public:
    static constexpr int32_t MaxSize = 50000;

    // Loads the stream (which the caller keeps and frees) and stands on the first line.
    // A stream longer than MaxSize is refused with a warning and yields no line.
    explicit TLineIterator(TStream& Stream);
    TLineIterator& operator++();

    char* Line = nullptr;      // the current line, NUL-terminated inside Buffer
    char* NextLine = nullptr;  // where the next line begins; null when this one ran to the end
    // One spare byte behind the data: a last line without a line end is terminated there.
    char Buffer[MaxSize + 1];
    int32_t Size = 0;          // bytes of the file held in Buffer
    bool Valid = false;        // standing on a line

private:
    void Position(char* P);
};

// Splits one line of the place-name file at its first tab: the name before it, the postal
// code after it (later tabs included). A line without a tab is no place: returns false.
bool SplitPlaceLine(const char* Line, AnsiString& Name, AnsiString& Code);
