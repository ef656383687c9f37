// SPDX-License-Identifier: MIT
// The version-information reader on arbitrary bytes, taken both as an ELF file (section headers,
// the .tavver section) and as a version block (node walk, cp1252 copies of texts). Every answer
// must lie inside the buffer it came from; the sanitizers catch any access outside it.
#include "platform/win/winver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool Ok)
{
    if (!Ok) std::abort();
}

void QueryAll(const std::vector<uint8_t>& Block)
{
    std::vector<uint8_t> Buffer(verinfo::InfoBufferSize(Block.size()));
    verinfo::FillInfoBuffer(Block, Buffer.data());
    const uint8_t* Begin = Buffer.data();
    const uint8_t* End = Begin + Buffer.size();
    auto Query = [&](const char* Path) -> const uint8_t* {
        void* Value = nullptr;
        UINT Len = 0;
        if (!VerQueryValueA(Buffer.data(), Path, &Value, &Len)) return nullptr;
        const auto* V = static_cast<const uint8_t*>(Value);
        Check(V >= Begin && V <= End && Len <= size_t(End - V));
        // Whatever comes back, a string copy of it (as the version label makes) ends in the buffer.
        Check(std::memchr(V, 0, size_t(End - V)) != nullptr);
        auto Found = verinfo::FindValue(Block, Path);
        Check(Found.has_value());
        if (Found->Text) Check(std::strlen(reinterpret_cast<const char*>(V)) + 1 == Len);
        return Len >= 4 ? V : nullptr;
    };
    for (const char* Path : {"\\", "\\StringFileInfo", "\\StringFileInfo\\081304E4\\FileVersion",
                             "\\stringfileinfo\\040904b0\\productname", "\\a\\b\\c\\d\\e", "\\\\\\"})
        Query(Path);
    // As the version label asks: the first translation names the string table.
    if (const uint8_t* T = Query("\\VarFileInfo\\Translation")) {
        char Path[64];
        std::snprintf(Path, sizeof Path, "\\StringFileInfo\\%02x%02x%02x%02x\\FileVersion", T[1], T[0], T[3], T[2]);
        Query(Path);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::vector<uint8_t> File(Data, Data + Size);
    auto ReadAt = [&File](uint64_t Offset, void* Out, size_t Count) {
        if (Offset > File.size() || Count > File.size() - Offset) return false;
        std::memcpy(Out, File.data() + Offset, Count);
        return true;
    };
    if (auto Range = verinfo::FindElfSection(ReadAt, File.size(), verinfo::SectionName))
        Check(Range->Offset <= Size && Range->Size <= Size - Range->Offset);
    if (auto Block = verinfo::ReadBlockFromElf(ReadAt, File.size())) {
        Check(Block->size() >= 6 && Block->size() <= Size);
        QueryAll(*Block);
    }
    // The bytes as a block of their own, as GetFileVersionInfoA would hand it over.
    if (Size >= 6) {
        size_t Length = size_t(Data[0] | (Data[1] << 8));
        if (Length >= 6 && Length <= Size) QueryAll(std::vector<uint8_t>(Data, Data + Length));
    }
    return 0;
}
