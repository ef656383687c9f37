// SPDX-License-Identifier: MIT
// Writes small ELF files with named sections, for the version-information tests: the ELF
// header, the sections' bytes, a section-name table, and the section headers last.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace elftest {

struct Section {
    std::string Name;
    std::vector<uint8_t> Bytes;
    uint32_t Type = 1;  // SHT_PROGBITS; 8 is SHT_NOBITS (no bytes in the file)
};

struct Shape {
    bool Is64 = true;
    bool BigEndian = false;
    // Section count and name-table index kept in section 0, as files with very many sections do.
    bool ExtendedNumbering = false;
};

class Writer {
public:
    explicit Writer(Shape S) : FShape(S) {}

    std::vector<uint8_t> Write(const std::vector<Section>& Sections)
    {
        const size_t EhSize = FShape.Is64 ? 64 : 52, ShEntSize = FShape.Is64 ? 64 : 40;
        Out.assign(EhSize, 0);
        struct Placed { uint64_t NameOffset, Offset, Size; uint32_t Type; };
        std::vector<Placed> Placed{{0, 0, 0, 0}};
        std::string Names(1, '\0');
        for (const Section& S : Sections) {
            uint64_t NameOffset = Names.size();
            Names += S.Name + '\0';
            uint64_t Offset = Out.size();
            if (S.Type != 8) Out.insert(Out.end(), S.Bytes.begin(), S.Bytes.end());
            Placed.push_back({NameOffset, Offset, S.Bytes.size(), S.Type});
        }
        uint64_t NamesName = Names.size();
        Names += std::string(".shstrtab") + '\0';
        Placed.push_back({NamesName, Out.size(), Names.size(), 3});
        Out.insert(Out.end(), Names.begin(), Names.end());
        while (Out.size() % 8) Out.push_back(0);
        const uint64_t ShOff = Out.size();
        const uint64_t Count = Placed.size(), NamesIndex = Count - 1;
        for (size_t I = 0; I < Placed.size(); ++I) {
            const auto& P = Placed[I];
            bool First = I == 0 && FShape.ExtendedNumbering;
            Put(P.NameOffset, 4);
            Put(P.Type, 4);
            Put(2, FShape.Is64 ? 8 : 4);                   // flags: SHF_ALLOC
            Put(0, FShape.Is64 ? 8 : 4);                   // address
            Put(P.Offset, FShape.Is64 ? 8 : 4);
            Put(First ? Count : P.Size, FShape.Is64 ? 8 : 4);
            Put(First ? NamesIndex : 0, 4);  // link
            Put(0, 4);                       // info
            Put(1, FShape.Is64 ? 8 : 4);     // alignment
            Put(0, FShape.Is64 ? 8 : 4);     // entry size
        }
        // The header, now that the table's place is known.
        std::vector<uint8_t> Body = std::move(Out);
        const uint8_t Ident[16] = {0x7F, 'E', 'L', 'F', uint8_t(FShape.Is64 ? 2 : 1), uint8_t(FShape.BigEndian ? 2 : 1), 1};
        Out.assign(std::begin(Ident), std::end(Ident));
        Put(2, 2);   // ET_EXEC
        Put(62, 2);  // EM_X86_64
        Put(1, 4);   // EV_CURRENT
        Put(0, FShape.Is64 ? 8 : 4);  // entry
        Put(0, FShape.Is64 ? 8 : 4);  // program headers
        Put(ShOff, FShape.Is64 ? 8 : 4);
        Put(0, 4);  // flags
        Put(EhSize, 2);
        Put(0, 2);  // program header entry size
        Put(0, 2);  // program header count
        Put(ShEntSize, 2);
        Put(FShape.ExtendedNumbering ? 0 : Count, 2);
        Put(FShape.ExtendedNumbering ? 0xFFFF : NamesIndex, 2);
        std::copy(Out.begin(), Out.end(), Body.begin());
        Out = std::move(Body);
        return Out;
    }

private:
    void Put(uint64_t V, size_t N)
    {
        for (size_t I = 0; I < N; ++I) Out.push_back(uint8_t(V >> (8 * (FShape.BigEndian ? N - 1 - I : I))));
    }
    Shape FShape;
    std::vector<uint8_t> Out;
};

inline std::vector<uint8_t> MakeElf(const std::vector<Section>& Sections, Shape S = {})
{
    return Writer(S).Write(Sections);
}

} // namespace elftest
