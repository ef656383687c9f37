// SPDX-License-Identifier: MIT
// The place-name file reader: any bytes, cut into lines and split into places.
#include "app/LineReader.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TMemoryStream Stream(std::string_view(reinterpret_cast<const char*>(Data), Size));
    auto Lines = std::make_unique<TLineIterator>(Stream);
    size_t Total = 0;
    AnsiString Name, Code;
    while (Lines->Valid) {
        // Every line lies inside the data and is terminated within the buffer.
        size_t Len = std::strlen(Lines->Line);
        if (Lines->Line < Lines->Buffer || Lines->Line + Len > Lines->Buffer + Lines->Size) __builtin_trap();
        if (SplitPlaceLine(Lines->Line, Name, Code) && Name.size() + 1 + Code.size() != Len) __builtin_trap();
        Total += Len + 1;
        ++*Lines;
    }
    if (Total > size_t(Lines->Size) + 1) __builtin_trap();
    return 0;
}
