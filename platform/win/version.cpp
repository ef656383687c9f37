// SPDX-License-Identifier: MIT
#include "platform/win/winver.h"

#include "platform/base/whole_io.h"
#include "platform/rtl/sysutils.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace verinfo {
namespace {

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
constexpr size_t Align4(size_t N) { return (N + 3) & ~size_t(3); }

// A little-endian 16-bit value at At; the caller makes sure At + 1 lies inside B.
uint16_t Word(std::span<const uint8_t> B, size_t At) { return uint16_t(B[At] | (B[At + 1] << 8)); }

// ---- ELF section headers -------------------------------------------------------------------

constexpr uint32_t SHT_NOBITS = 8;
// An e_shstrndx of this value means the real index is in section 0's sh_link.
constexpr uint64_t SHN_XINDEX = 0xFFFF;

// Joins N bytes into an integer, low byte first, or high byte first when Big: bytes 01 02 give
// 0x0201 little-endian and 0x0102 big-endian.
uint64_t Decode(const uint8_t* P, size_t N, bool Big)
{
    uint64_t V = 0;
    for (size_t I = 0; I < N; ++I) V |= uint64_t(P[Big ? N - 1 - I : I]) << (8 * I);
    return V;
}

// Just the fields of one section header that the name search and the range check use.
struct SectionHeader {
    uint64_t NameOffset = 0;
    uint32_t Type = 0;
    uint64_t Offset = 0;
    uint64_t Size = 0;
    uint64_t Link = 0;
};

// Written as a subtraction so that Offset + Size can never overflow.
bool InFile(uint64_t Offset, uint64_t Size, uint64_t FileSize) { return Offset <= FileSize && Size <= FileSize - Offset; }

// ---- Version block nodes -------------------------------------------------------------------
// Each node: WORD wLength (the whole node with its children), WORD wValueLength (in WCHARs for
// text, else in bytes), WORD wType (1 text, 0 binary), the zero-terminated UTF-16 key, padding
// to 4 bytes, the value, padding to 4 bytes, then the children. Offsets count from the block's
// start, which is where the padding aligns to.

struct Node {
    // Byte offsets from the start of the block; End is Start plus wLength.
    size_t Start = 0, End = 0;
    uint16_t Type = 0;
    size_t KeyStart = 0, KeyEnd = 0;  // UTF-16 units, without the terminating zero
    size_t ValueStart = 0, ValueSize = 0;
    size_t ChildStart = 0;
};

// Reads the node at At, which must lie wholly before Limit. Gives nullopt when the six header
// bytes do not fit, when wLength is under 6 or runs past Limit, or when the key has no terminating
// zero before End.
std::optional<Node> ParseNode(std::span<const uint8_t> B, size_t At, size_t Limit)
{
    if (At > Limit || Limit - At < 6) return std::nullopt;
    size_t Length = Word(B, At);
    if (Length < 6 || Length > Limit - At) return std::nullopt;
    Node N;
    N.Start = At;
    N.End = At + Length;
    uint16_t ValueLength = Word(B, At + 2);
    N.Type = Word(B, At + 4);
    size_t P = At + 6;
    N.KeyStart = P;
    for (;;) {
        if (N.End - P < 2) return std::nullopt;
        if (Word(B, P) == 0) break;
        P += 2;
    }
    N.KeyEnd = P;
    // Clamped to End, so a node too short for its padding gets an empty value rather than one past
    // its end.
    N.ValueStart = std::min(Align4(P + 2), N.End);
    size_t Bytes = N.Type == 1 ? size_t(ValueLength) * 2 : ValueLength;
    // Some resource compilers count text in bytes: the node's end bounds the value either way.
    N.ValueSize = std::min(Bytes, N.End - N.ValueStart);
    // ChildStart can fall past End; the children loop in FindValue then finds nothing.
    N.ChildStart = Align4(N.ValueStart + N.ValueSize);
    return N;
}

// Key lengths are compared in UTF-16 units first. Each unit is then mapped to cp1252 and compared
// without regard to case, and a unit with no cp1252 form (mapped to 0) never matches.
bool KeyIs(std::span<const uint8_t> B, const Node& N, std::string_view Name)
{
    if ((N.KeyEnd - N.KeyStart) / 2 != Name.size()) return false;
    for (size_t I = 0; I < Name.size(); ++I) {
        unsigned char C = CodePointToCp1252(Word(B, N.KeyStart + 2 * I));
        if (C == 0 || AnsiLowerChar(char(C)) != AnsiLowerChar(Name[I])) return false;
    }
    return true;
}

// ---- Writing ----------------------------------------------------------------------------------

class BlockWriter {
public:
    // Starts a node (aligned to 4 bytes) up to its value; returns its start for End.
    size_t Begin(std::string_view Key, uint16_t Type, size_t ValueLength)
    {
        Pad();
        size_t Start = Out.size();
        // Placeholder for wLength, filled in by End once the node's children are written.
        Put16(0);
        Put16(Checked(ValueLength));
        Put16(Type);
        PutText(Key);
        Pad();
        return Start;
    }
    // Must be called for the innermost open node first, after all of its children. The length
    // stops at the current end, so the padding that the next Begin adds belongs to no node.
    void End(size_t Start)
    {
        uint16_t Length = Checked(Out.size() - Start);
        Out[Start] = uint8_t(Length);
        Out[Start + 1] = uint8_t(Length >> 8);
    }
    void PutText(std::string_view Cp1252)
    {
        // Each cp1252 byte becomes one UTF-16 unit of its code point, followed by a terminating
        // zero unit.
        for (char C : Cp1252) Put16(uint16_t(Cp1252ToCodePoint(uint8_t(C))));
        Put16(0);
    }
    void Put16(uint16_t V)
    {
        Out.push_back(uint8_t(V));
        Out.push_back(uint8_t(V >> 8));
    }
    void Put32(uint32_t V)
    {
        Put16(uint16_t(V));
        Put16(uint16_t(V >> 16));
    }
    void Pad()
    {
        while (Out.size() % 4) Out.push_back(0);
    }
    std::vector<uint8_t> Out;

private:
    // wLength and wValueLength are 16-bit fields, so larger sizes throw rather than wrap.
    static uint16_t Checked(size_t N)
    {
        if (N > 0xFFFF) throw std::length_error("version block too large");
        return uint16_t(N);
    }
};

} // namespace

std::optional<FileRange> FindElfSection(const ReadAtFn& ReadAt, uint64_t FileSize, std::string_view Name)
{
    uint8_t H[64] = {};
    // 52 bytes is the size of a 32-bit ELF header; up to 64 are read so that either class can be
    // decoded from H.
    if (FileSize < 52 || !ReadAt(0, H, size_t(std::min<uint64_t>(FileSize, sizeof H)))) return std::nullopt;
    if (std::memcmp(H, "\x7f" "ELF", 4) != 0) return std::nullopt;
    // Byte 4 is the class (1 for 32-bit, 2 for 64-bit) and byte 5 the data encoding (1
    // little-endian, 2 big-endian); any other value is rejected.
    if ((H[4] != 1 && H[4] != 2) || (H[5] != 1 && H[5] != 2)) return std::nullopt;
    const bool Is64 = H[4] == 2, Big = H[5] == 2;
    if (Is64 && FileSize < 64) return std::nullopt;
    auto Field = [&](size_t Off32, size_t Off64, size_t N32, size_t N64) {
        return Is64 ? Decode(H + Off64, N64, Big) : Decode(H + Off32, N32, Big);
    };
    const uint64_t ShOff = Field(0x20, 0x28, 4, 8);
    const uint64_t ShEntSize = Field(0x2E, 0x3A, 2, 2);
    uint64_t ShNum = Field(0x30, 0x3C, 2, 2);
    uint64_t ShStrNdx = Field(0x32, 0x3E, 2, 2);
    const size_t HeaderSize = Is64 ? 64 : 40;
    // The entry size must at least hold the fields ReadHeader decodes: 40 bytes, or 64 for 64-bit.
    if (ShOff == 0 || ShOff >= FileSize || ShEntSize < HeaderSize) return std::nullopt;
    // For example, a 1000-byte file with ShOff 900 and entries of 64 bytes holds one header.
    const uint64_t Fits = (FileSize - ShOff) / ShEntSize;  // headers that lie inside the file

    auto ReadHeader = [&](uint64_t Index) -> std::optional<SectionHeader> {
        // Indexes past the headers that fit are refused, so every read stays inside the file.
        if (Index >= Fits) return std::nullopt;
        uint8_t S[64];
        if (!ReadAt(ShOff + Index * ShEntSize, S, HeaderSize)) return std::nullopt;
        auto F = [&](size_t Off32, size_t Off64, size_t N32, size_t N64) {
            return Is64 ? Decode(S + Off64, N64, Big) : Decode(S + Off32, N32, Big);
        };
        SectionHeader R;
        R.NameOffset = Decode(S, 4, Big);
        R.Type = uint32_t(Decode(S + 4, 4, Big));
        R.Offset = F(16, 24, 4, 8);
        R.Size = F(20, 32, 4, 8);
        // sh_link is 4 bytes in both classes.
        R.Link = F(24, 40, 4, 4);
        return R;
    };
    // Extended numbering: counts too large for the header live in section 0.
    if (ShNum == 0 || ShStrNdx == SHN_XINDEX) {
        auto First = ReadHeader(0);
        if (!First) return std::nullopt;
        if (ShNum == 0) ShNum = First->Size;
        if (ShStrNdx == SHN_XINDEX) ShStrNdx = First->Link;
    }
    // Once any extended numbering is resolved, the count must fit in the file and the names
    // section must be one of the sections.
    if (ShNum == 0 || ShNum > Fits || ShStrNdx >= ShNum) return std::nullopt;
    auto Names = ReadHeader(ShStrNdx);
    if (!Names || Names->Type == SHT_NOBITS || !InFile(Names->Offset, Names->Size, FileSize)) return std::nullopt;

    std::string Want(Name);
    // The terminating NUL is part of what is compared, so a longer name that merely begins with
    // Name does not match.
    Want.push_back('\0');
    std::string Got(Want.size(), '\0');
    for (uint64_t I = 0; I < ShNum; ++I) {
        auto S = ReadHeader(I);
        if (!S) return std::nullopt;
        // Names whose bytes, terminator included, would run past the string table are skipped.
        if (S->NameOffset >= Names->Size || Names->Size - S->NameOffset < Want.size()) continue;
        if (!ReadAt(Names->Offset + S->NameOffset, Got.data(), Got.size()) || Got != Want) continue;
        // The first section with the name decides: one without file data or out of range fails the
        // search instead of letting it go on.
        if (S->Type == SHT_NOBITS || !InFile(S->Offset, S->Size, FileSize)) return std::nullopt;
        return FileRange{S->Offset, S->Size};
    }
    return std::nullopt;
}

// Takes the root node's wLength from the start of the section named SectionName and returns
// exactly that many bytes; the section may be longer.
std::optional<std::vector<uint8_t>> ReadBlockFromElf(const ReadAtFn& ReadAt, uint64_t FileSize)
{
    auto Range = FindElfSection(ReadAt, FileSize, SectionName);
    if (!Range || Range->Size < 6) return std::nullopt;
    uint8_t W[2];
    if (!ReadAt(Range->Offset, W, 2)) return std::nullopt;
    size_t Length = size_t(W[0] | (W[1] << 8));
    if (Length < 6 || Length > Range->Size) return std::nullopt;
    std::vector<uint8_t> Block(Length);
    if (!ReadAt(Range->Offset, Block.data(), Length)) return std::nullopt;
    return Block;
}

// Only regular files are read. Guard closes the descriptor on every return, and each read counts
// only when PReadWhole delivers all Count bytes.
std::optional<std::vector<uint8_t>> ReadBlockFromFile(const char* FileName)
{
    if (!FileName || !*FileName) return std::nullopt;
    int Fd = open(FileName, O_RDONLY | O_CLOEXEC);
    if (Fd < 0) return std::nullopt;
    struct Closer {
        int Fd;
        ~Closer() { close(Fd); }
    } Guard{Fd};
    struct stat St{};
    if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) return std::nullopt;
    auto ReadAt = [Fd](uint64_t Offset, void* Out, size_t Count) {
        return base::PReadWhole(Fd, Out, Count, Offset) == Count;
    };
    return ReadBlockFromElf(ReadAt, uint64_t(St.st_size));
}

// Path is split at backslashes and empty parts are skipped, so "" or "\" gives the root's value.
// Each part selects the first child with that key, so "\StringFileInfo\040904E4\FileVersion"
// descends three levels.
std::optional<ValueRef> FindValue(std::span<const uint8_t> Block, std::string_view Path)
{
    auto Current = ParseNode(Block, 0, Block.size());
    if (!Current) return std::nullopt;
    size_t Pos = 0;
    while (Pos < Path.size()) {
        size_t Next = Path.find('\\', Pos);
        if (Next == std::string_view::npos) Next = Path.size();
        std::string_view Part = Path.substr(Pos, Next - Pos);
        Pos = Next + 1;
        if (Part.empty()) continue;
        std::optional<Node> Found;
        for (size_t At = Current->ChildStart; At < Current->End && !Found;) {
            auto Child = ParseNode(Block, At, Current->End);
            // A malformed child ends the search at that level.
            if (!Child) break;
            if (KeyIs(Block, *Child, Part)) Found = Child;
            // The next sibling starts at the child's end, aligned to 4 bytes.
            At = Align4(Child->End);
        }
        if (!Found) return std::nullopt;
        Current = Found;
    }
    return ValueRef{Current->ValueStart, Current->ValueSize, Current->Type == 1};
}

// The block, aligned, plus a second area of the same size for the cp1252 copies that
// VerQueryValueA makes, plus 4: 100 bytes give 204, and 101 give 2 * 104 + 4 = 212.
size_t InfoBufferSize(size_t BlockLength) { return 2 * Align4(BlockLength) + 4; }

// Out must hold InfoBufferSize(Block.size()) bytes; everything after the block is zeroed.
void FillInfoBuffer(std::span<const uint8_t> Block, uint8_t* Out)
{
    std::memcpy(Out, Block.data(), Block.size());
    std::memset(Out + Block.size(), 0, InfoBufferSize(Block.size()) - Block.size());
}

// The root VS_VERSION_INFO holds the fixed info as its value, then a StringFileInfo with one table
// per StringTable and one node per string, then VarFileInfo\Translation with 4 bytes per entry; an
// empty list leaves out its subtree. Ends run in reverse order of Begins, so each wLength covers
// its children.
std::vector<uint8_t> BuildBlock(const VersionInfo& Info)
{
    BlockWriter W;
    size_t Root = W.Begin("VS_VERSION_INFO", 0, Info.Fixed ? sizeof(VS_FIXEDFILEINFO) : 0);
    if (Info.Fixed) {
        const VS_FIXEDFILEINFO& F = *Info.Fixed;
        // The fields are written in the structure's own order, one 32-bit value each.
        for (DWORD V : {F.dwSignature, F.dwStrucVersion, F.dwFileVersionMS, F.dwFileVersionLS, F.dwProductVersionMS,
                        F.dwProductVersionLS, F.dwFileFlagsMask, F.dwFileFlags, F.dwFileOS, F.dwFileType,
                        F.dwFileSubtype, F.dwFileDateMS, F.dwFileDateLS})
            W.Put32(V);
    }
    if (!Info.Tables.empty()) {
        size_t Sfi = W.Begin("StringFileInfo", 1, 0);
        for (const StringTable& T : Info.Tables) {
            size_t Table = W.Begin(T.Name, 1, 0);
            for (const auto& [Key, Value] : T.Strings) {
                // The value length is counted in WCHARs and includes the terminating zero.
                size_t S = W.Begin(Key, 1, Value.size() + 1);
                W.PutText(Value);
                W.End(S);
            }
            W.End(Table);
        }
        W.End(Sfi);
    }
    if (!Info.Translations.empty()) {
        size_t Vfi = W.Begin("VarFileInfo", 1, 0);
        size_t Var = W.Begin("Translation", 0, 4 * Info.Translations.size());
        for (uint32_t T : Info.Translations) W.Put32(T);
        W.End(Var);
        W.End(Vfi);
    }
    W.End(Root);
    return W.Out;
}

VS_FIXEDFILEINFO FixedInfoFor(std::string_view DottedVersion)
{
    uint32_t Part[4] = {};
    size_t I = 0;
    for (char C : DottedVersion) {
        if (C == '.') {
            if (++I == 4) break;
        } else if (C >= '0' && C <= '9') {
            Part[I] = (Part[I] * 10 + uint32_t(C - '0')) & 0xFFFF;
        }
    }
    VS_FIXEDFILEINFO F;
    F.dwSignature = VS_FFI_SIGNATURE;
    F.dwStrucVersion = VS_FFI_STRUCVERSION;
    F.dwFileVersionMS = F.dwProductVersionMS = (Part[0] << 16) | Part[1];
    F.dwFileVersionLS = F.dwProductVersionLS = (Part[2] << 16) | Part[3];
    F.dwFileFlagsMask = 0x3F;
    F.dwFileOS = VOS_NT_WINDOWS32;
    F.dwFileType = VFT_APP;
    return F;
}

} // namespace verinfo

// Handle is always set to 0, and the result is 0 when no version block is found. The file is read
// here and read again by GetFileVersionInfoA.
DWORD GetFileVersionInfoSizeA(LPCSTR FileName, DWORD* Handle)
{
    if (Handle) *Handle = 0;
    auto Block = verinfo::ReadBlockFromFile(FileName);
    return Block ? DWORD(verinfo::InfoBufferSize(Block->size())) : 0;
}

BOOL GetFileVersionInfoA(LPCSTR FileName, DWORD, DWORD Len, LPVOID Data)
{
    if (!Data) return FALSE;
    auto Block = verinfo::ReadBlockFromFile(FileName);
    // Len must cover the whole buffer, the second area included.
    if (!Block || Len < verinfo::InfoBufferSize(Block->size())) return FALSE;
    verinfo::FillInfoBuffer(*Block, static_cast<uint8_t*>(Data));
    return TRUE;
}

BOOL VerQueryValueA(LPCVOID Block, LPCSTR SubBlock, LPVOID* Buffer, UINT* Len)
{
    if (!Block || !SubBlock || !Buffer || !Len) return FALSE;
    // As on the original, the block is trusted to come from GetFileVersionInfoA: its root's
    // wLength bounds the search, and the area after it takes the cp1252 texts.
    auto* B = static_cast<uint8_t*>(const_cast<void*>(Block));
    // The root's wLength, read from the first two bytes.
    const size_t Length = size_t(B[0] | (B[1] << 8));
    if (Length < 6) return FALSE;
    const std::span<const uint8_t> View(B, Length);
    auto Value = verinfo::FindValue(View, SubBlock);
    if (!Value) return FALSE;
    // Binary values are handed out in place, inside the block.
    if (!Value->Text) {
        *Buffer = B + Value->Offset;
        *Len = UINT(Value->Size);
        return TRUE;
    }
    // Each text gets the slot at its own offset in the second area: slots of different values
    // never overlap, since n UTF-16 units take 2n bytes and their copy at most n + 1.
    char* Out = reinterpret_cast<char*>(B) + ((Length + 3) & ~size_t(3)) + Value->Offset;
    size_t N = 0;
    for (size_t I = 0; I + 1 < Value->Size; I += 2) {
        uint16_t U = verinfo::Word(View, Value->Offset + I);
        if (U == 0) break;
        // A high surrogate followed by a low one is taken as one character and gives a single '?';
        // a high surrogate on its own also gives '?'.
        if (U >= 0xD800 && U <= 0xDBFF && I + 3 < Value->Size) {
            uint16_t Low = verinfo::Word(View, Value->Offset + I + 2);
            if (Low >= 0xDC00 && Low <= 0xDFFF) I += 2;  // a pair is one character, and not cp1252
            Out[N++] = '?';
            continue;
        }
        unsigned char C = CodePointToCp1252(U);
        // Code points with no cp1252 form become '?'.
        Out[N++] = C ? char(C) : '?';
    }
    // The length handed back counts this terminator.
    Out[N] = '\0';
    *Buffer = Out;
    *Len = UINT(N + 1);
    return TRUE;
}
