// SPDX-License-Identifier: MIT
#include "platform/win/winver.h"

#include "tests/win/elf_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

verinfo::VersionInfo ProgramInfo()
{
    verinfo::VersionInfo I;
    I.Fixed = verinfo::FixedInfoFor("1.1.1.0");
    I.Tables.push_back({"081304E4",
                        {{"CompanyName", "Orsolvek Software"}, {"FileVersion", "1.1.1.0"}, {"ProductName", "Tavendor"}}});
    I.Translations = {0x04E40813};
    return I;
}

// The buffer GetFileVersionInfoA would fill, exactly as large as it has to be (so the sanitizers
// see any read past it).
std::vector<uint8_t> InfoBuffer(const std::vector<uint8_t>& Block)
{
    // The size depends on the block size alone; FillInfoBuffer lays the block out in the buffer.
    std::vector<uint8_t> Buffer(verinfo::InfoBufferSize(Block.size()));
    verinfo::FillInfoBuffer(Block, Buffer.data());
    return Buffer;
}

// Returns nullopt when the path is not found; otherwise Len must count the text's characters plus
// its terminator.
std::optional<std::string> QueryText(std::vector<uint8_t>& Buffer, const char* Path)
{
    void* Value = nullptr;
    UINT Len = 0;
    if (!VerQueryValueA(Buffer.data(), Path, &Value, &Len)) return std::nullopt;
    const char* Text = static_cast<const char*>(Value);
    EXPECT_EQ(Len, std::strlen(Text) + 1) << Path;
    return std::string(Text);
}

// Checking Offset first lets the second test subtract without wrapping, so a huge Count cannot
// slip through by overflowing Offset + Count. File is captured by reference and must outlive the
// reader.
verinfo::ReadAtFn MemoryReader(const std::vector<uint8_t>& File)
{
    return [&File](uint64_t Offset, void* Out, size_t Count) {
        if (Offset > File.size() || Count > File.size() - Offset) return false;
        std::memcpy(Out, File.data() + Offset, Count);
        return true;
    };
}

class VersionFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps parallel runs apart; TearDown removes the folder again.
        Dir = fs::temp_directory_path() / ("tav-version-" + std::to_string(getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }
    std::string Write(const std::string& Name, const std::vector<uint8_t>& Bytes)
    {
        fs::path P = Dir / Name;
        // The temporary stream closes at the end of the statement, so the file is complete when
        // the path is returned.
        std::ofstream(P, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
        return P.string();
    }
    fs::path Dir;
};

} // namespace

TEST(VersionBlock, PathsFindTheirValuesWithKeysInAnyCase)
{
    std::vector<uint8_t> Buffer = InfoBuffer(verinfo::BuildBlock(ProgramInfo()));
    // Keys match in any case, the leading backslash is optional, and doubled or trailing
    // separators are skipped.
    for (const char* Path : {"\\StringFileInfo\\081304E4\\FileVersion", "\\StringFileInfo\\081304e4\\FileVersion",
                             "\\stringfileinfo\\081304e4\\FILEVERSION", "StringFileInfo\\081304e4\\FileVersion",
                             "\\\\StringFileInfo\\\\081304e4\\FileVersion\\"})
        EXPECT_EQ(QueryText(Buffer, Path), "1.1.1.0") << Path;
    // A different table key, a key prefix, a longer key, the wrong branch and a path below a leaf
    // value all miss.
    for (const char* Path : {"\\StringFileInfo\\040904b0\\FileVersion", "\\StringFileInfo\\081304e4\\FileVers",
                             "\\StringFileInfo\\081304e4\\FileVersionX", "\\VarFileInfo\\FileVersion",
                             "\\StringFileInfo\\081304e4\\FileVersion\\More"})
        EXPECT_EQ(QueryText(Buffer, Path), std::nullopt) << Path;

    void* Value = nullptr;
    UINT Len = 0;
    // The Translation value is the raw 4-byte word.
    ASSERT_TRUE(VerQueryValueA(Buffer.data(), "\\VarFileInfo\\Translation", &Value, &Len));
    ASSERT_EQ(Len, 4u);
    EXPECT_EQ(std::vector<uint8_t>(static_cast<uint8_t*>(Value), static_cast<uint8_t*>(Value) + 4),
              (std::vector<uint8_t>{0x13, 0x08, 0xE4, 0x04}));

    // The root path answers with the fixed info.
    ASSERT_TRUE(VerQueryValueA(Buffer.data(), "\\", &Value, &Len));
    ASSERT_EQ(Len, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO Fixed;
    std::memcpy(&Fixed, Value, sizeof Fixed);
    EXPECT_EQ(Fixed.dwSignature, VS_FFI_SIGNATURE);
    // Two 16-bit parts go in each word: 1.1 gives 0x00010001 and 1.0 gives 0x00010000.
    EXPECT_EQ(Fixed.dwFileVersionMS, 0x00010001u);
    EXPECT_EQ(Fixed.dwFileVersionLS, 0x00010000u);
}

TEST(VersionBlock, TextsComeBackAsCp1252AndStayValidTogether)
{
    verinfo::VersionInfo I = ProgramInfo();
    // Bytes above 0x7F in this text must come back from the query unchanged.
    I.Tables[0].Strings.push_back({"LegalCopyright", "\xA9 Orsolvek \x80"});
    std::vector<uint8_t> Block = verinfo::BuildBlock(I);
    // Characters outside cp1252, put in by hand: U+0100 and a surrogate pair (U+1F600).
    auto Product = verinfo::FindValue(Block, "\\StringFileInfo\\081304E4\\ProductName");
    // Size is in bytes: 9 UTF-16 units, eight characters and a terminator, make 18.
    ASSERT_TRUE(Product && Product->Text && Product->Size == 9 * 2);
    // Six units, 12 bytes, overwrite the start of the 18-byte value; the old characters after the
    // new zero are ignored.
    const uint16_t Units[] = {'T', 0x0100, 0xD83D, 0xDE00, 'x', 0};
    std::memcpy(Block.data() + Product->Offset, Units, sizeof Units);

    std::vector<uint8_t> Buffer = InfoBuffer(Block);
    void* Company = nullptr;
    UINT Len = 0;
    // Company is fetched first so the end can check that later queries leave its text alone.
    ASSERT_TRUE(VerQueryValueA(Buffer.data(), "\\StringFileInfo\\081304E4\\CompanyName", &Company, &Len));
    EXPECT_EQ(QueryText(Buffer, "\\StringFileInfo\\081304E4\\LegalCopyright"), "\xA9 Orsolvek \x80");
    // U+0100 becomes one '?' and the surrogate pair a single '?', not two.
    EXPECT_EQ(QueryText(Buffer, "\\StringFileInfo\\081304E4\\ProductName"), "T??x");
    EXPECT_EQ(QueryText(Buffer, "\\StringFileInfo\\081304E4\\FileVersion"), "1.1.1.0");
    EXPECT_STREQ(static_cast<const char*>(Company), "Orsolvek Software") << "an earlier answer is not overwritten";
}

TEST(VersionBlock, MalformedNodesEndTheSearchWithoutReadingPastTheBlock)
{
    const std::vector<uint8_t> Good = verinfo::BuildBlock(ProgramInfo());
    // Offset of a path's value in the unspoilt block; a miss is recorded as a test failure and
    // gives 0.
    auto At = [&](const char* Path) {
        auto V = verinfo::FindValue(Good, Path);
        EXPECT_TRUE(V) << Path;
        return V ? V->Offset : 0;
    };
    // A node's value follows its 6-byte header and its key ("FileVersion" and a zero: 24 bytes),
    // padded to 4 bytes.
    const size_t FileVersionNode = At("\\StringFileInfo\\081304E4\\FileVersion") - 32;
    const size_t StringFileInfoNode = 92;  // after VS_VERSION_INFO's 40-byte header and 52-byte value
    // Byte 6 is the low byte of the node's first key character, confirming the offset.
    ASSERT_EQ(Good[StringFileInfoNode + 6], 'S');
    // Writes V little-endian, as the block's 16-bit fields are stored.
    auto Put16 = [](std::vector<uint8_t>& B, size_t Off, uint16_t V) {
        B[Off] = uint8_t(V);
        B[Off + 1] = uint8_t(V >> 8);
    };
    struct Case {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Spoil;
        // Whether FileVersion must still be found after the damage.
        bool FileVersionFound;
    };
    // The first five cases break the tree above FileVersion and the search finds nothing; the last
    // two spoil only FileVersion's own length field, and the text is still found and read back
    // whole.
    const Case Cases[] = {
        {"root longer than the block", [&](auto& B) { Put16(B, 0, uint16_t(B.size() + 4)); }, false},
        {"root shorter than a header", [&](auto& B) { Put16(B, 0, 4); }, false},
        {"child of length 0", [&](auto& B) { Put16(B, StringFileInfoNode, 0); }, false},
        {"child longer than its parent", [&](auto& B) { Put16(B, StringFileInfoNode, 0xFFF0); }, false},
        {"key without its terminating zero",
         [&](auto& B) {
             // Every zero 16-bit unit from the StringFileInfo key onward becomes 'x', so no key in
             // that part of the block ends.
             for (size_t I = StringFileInfoNode + 6; I < B.size(); I += 2)
                 if (B[I] == 0 && B[I + 1] == 0) Put16(B, I, 'x');
         },
         false},
        {"text length past the node's end", [&](auto& B) { Put16(B, FileVersionNode + 2, 0x7FFF); }, true},
        {"text length given in bytes", [&](auto& B) { Put16(B, FileVersionNode + 2, 16); }, true},
    };
    for (const Case& C : Cases) {
        std::vector<uint8_t> Block = Good;
        C.Spoil(Block);
        auto Value = verinfo::FindValue(Block, "\\StringFileInfo\\081304e4\\FileVersion");
        EXPECT_EQ(Value.has_value(), C.FileVersionFound) << C.Name;
        // A missing value leaves no text to check.
        if (!Value || !C.FileVersionFound) continue;
        std::vector<uint8_t> Buffer = InfoBuffer(Block);
        EXPECT_EQ(QueryText(Buffer, "\\StringFileInfo\\081304e4\\FileVersion"), "1.1.1.0") << C.Name;
    }
}

TEST(ElfSection, FoundInEveryClassAndByteOrder)
{
    const std::vector<uint8_t> Block = verinfo::BuildBlock(ProgramInfo());
    // Six shapes: both classes in both byte orders, and two with extended numbering.
    for (elftest::Shape S : {elftest::Shape{true, false}, elftest::Shape{false, false}, elftest::Shape{true, true},
                             elftest::Shape{false, true}, elftest::Shape{true, false, true}, elftest::Shape{false, true, true}}) {
        SCOPED_TRACE(std::string(S.Is64 ? "64" : "32") + (S.BigEndian ? " big" : " little") +
                     (S.ExtendedNumbering ? " extended" : ""));
        // A block in a section larger than the block (padding behind it) reads back as the block.
        std::vector<uint8_t> Padded = Block;
        // 28 bytes of 0xEE follow the block; FindElfSection reports the whole section while
        // ReadBlockFromElf returns exactly the block, so the block's length comes from the block
        // itself.
        Padded.resize(Block.size() + 28, 0xEE);
        // ".tavverx" is a decoy whose name starts with the wanted one.
        const auto File = elftest::MakeElf({{".text", {0x90, 0x90, 0xC3}}, {".tavverx", {1, 2}}, {".tavver", Padded}}, S);
        auto Range = verinfo::FindElfSection(MemoryReader(File), File.size(), ".tavver");
        ASSERT_TRUE(Range);
        EXPECT_EQ(Range->Size, Padded.size());
        EXPECT_EQ(std::vector<uint8_t>(File.begin() + std::ptrdiff_t(Range->Offset), File.begin() + std::ptrdiff_t(Range->Offset + Range->Size)), Padded);
        EXPECT_EQ(verinfo::ReadBlockFromElf(MemoryReader(File), File.size()), Block);
        // ".tav", a prefix of the real names, does not match either: names must match whole.
        EXPECT_FALSE(verinfo::FindElfSection(MemoryReader(File), File.size(), ".tav"));
    }
}

TEST(ElfSection, DamagedFilesGiveNothing)
{
    const std::vector<uint8_t> Block = verinfo::BuildBlock(ProgramInfo());
    const auto Good = elftest::MakeElf({{".text", {0xC3}}, {".tavver", Block}});
    // In a 64-bit ELF header the section header table offset sits at 0x28.
    auto Shoff = [&] { uint64_t V = 0; std::memcpy(&V, Good.data() + 0x28, 8); return V; }();
    // Writes the N low bytes of V little-endian.
    auto Set = [](std::vector<uint8_t>& F, size_t Off, uint64_t V, size_t N) {
        for (size_t I = 0; I < N; ++I) F[Off + I] = uint8_t(V >> (8 * I));
    };
    // Section headers are 64 bytes each in a 64-bit file; entry 0 is the null section and .text is
    // 1, so .tavver is 2.
    const size_t Tavver = Shoff + 2 * 64;  // section header 2
    struct Case {
        const char* Name;
        std::function<void(std::vector<uint8_t>&)> Spoil;
    };
    // In the file header 0x3A holds the section header size, 0x3C the section count and 0x3E the
    // name table index; in a section header +0 is the name offset, +4 the type, +24 the file
    // offset and +32 the size, and type 8 is SHT_NOBITS.
    const Case Cases[] = {
        {"not an ELF file", [](auto& F) { F[1] = 'X'; }},
        {"unknown class", [](auto& F) { F[4] = 3; }},
        {"cut inside the section headers", [&](auto& F) { F.resize(Shoff + 100); }},
        {"cut before the headers", [&](auto& F) { F.resize(60); }},
        {"section headers past the end", [&](auto& F) { Set(F, 0x28, F.size() + 8, 8); }},
        {"header entries too small", [&](auto& F) { Set(F, 0x3A, 32, 2); }},
        {"name table index out of range", [&](auto& F) { Set(F, 0x3E, 9, 2); }},
        {"section count beyond the file", [&](auto& F) { Set(F, 0x3C, 4000, 2); }},
        {"section bytes past the end", [&](auto& F) { Set(F, Tavver + 24, F.size() - 4, 8); }},
        {"section size overflowing", [&](auto& F) { Set(F, Tavver + 32, ~uint64_t(0), 8); }},
        {"no bytes in the file", [&](auto& F) { Set(F, Tavver + 4, 8, 4); }},
        {"name offset past the name table", [&](auto& F) { Set(F, Tavver, 0x7FFFFFFF, 4); }},
        {"block longer than its section", [&](auto& F) { Set(F, Tavver + 32, 8, 8); }},
    };
    // The undamaged file must read, so each nullopt below comes from its own damage.
    ASSERT_TRUE(verinfo::ReadBlockFromElf(MemoryReader(Good), Good.size()));
    for (const Case& C : Cases) {
        std::vector<uint8_t> File = Good;
        C.Spoil(File);
        EXPECT_EQ(verinfo::ReadBlockFromElf(MemoryReader(File), File.size()), std::nullopt) << C.Name;
    }
}

TEST_F(VersionFileTest, TheFunctionsReadTheBlockFromTheNamedFile)
{
    const std::vector<uint8_t> Block = verinfo::BuildBlock(ProgramInfo());
    const std::string Exe = Write("prog", elftest::MakeElf({{".text", {0xC3}}, {".tavver", Block}}));
    // 77 shows that the call sets the handle to 0.
    DWORD Handle = 77;
    const DWORD Size = GetFileVersionInfoSizeA(Exe.c_str(), &Handle);
    EXPECT_EQ(Handle, 0u);
    ASSERT_EQ(Size, verinfo::InfoBufferSize(Block.size()));

    // One byte short: the call fails and leaves the buffer untouched.
    std::vector<uint8_t> Buffer(Size - 1, 0xAB);
    EXPECT_FALSE(GetFileVersionInfoA(Exe.c_str(), 0, Size - 1, Buffer.data())) << "too small a buffer";
    EXPECT_EQ(Buffer, std::vector<uint8_t>(Size - 1, 0xAB));
    Buffer.assign(Size, 0xAB);
    ASSERT_TRUE(GetFileVersionInfoA(Exe.c_str(), 0, Size, Buffer.data()));
    EXPECT_EQ(QueryText(Buffer, "\\StringFileInfo\\081304e4\\CompanyName"), "Orsolvek Software");
}

TEST_F(VersionFileTest, FilesWithoutABlockHaveNone)
{
    const std::string NoSection = Write("plain", elftest::MakeElf({{".text", {0xC3}}}));
    const std::string Text = Write("text", {'h', 'e', 'l', 'l', 'o'});
    const std::string Empty = Write("empty", {});
    // No section, non-ELF bytes, an empty file, a missing file, a folder and an empty name all
    // give size 0 and FALSE; a null handle pointer is accepted.
    for (const std::string& F : {NoSection, Text, Empty, (Dir / "missing").string(), Dir.string(), std::string()}) {
        EXPECT_EQ(GetFileVersionInfoSizeA(F.c_str(), nullptr), 0u) << F;
        std::vector<uint8_t> Buffer(4096);
        EXPECT_FALSE(GetFileVersionInfoA(F.c_str(), 0, 4096, Buffer.data())) << F;
    }
}

TEST(ElfSection, TheRunningExecutablesOwnSectionsAreFound)
{
    // This test program is an ordinary linked executable without version information.
    EXPECT_EQ(GetFileVersionInfoSizeA("/proc/self/exe", nullptr), 0u);
    std::ifstream In("/proc/self/exe", std::ios::binary);
    std::vector<uint8_t> Exe((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    auto Text = verinfo::FindElfSection(MemoryReader(Exe), Exe.size(), ".text");
    ASSERT_TRUE(Text);
    EXPECT_GT(Text->Size, 1000u);
    // .bss takes no bytes in the file, so it is not reported.
    EXPECT_FALSE(verinfo::FindElfSection(MemoryReader(Exe), Exe.size(), ".bss")) << "no bytes in the file";
}
