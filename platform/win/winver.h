// SPDX-License-Identifier: MIT
// Version information: the Win32 calls that read an executable's Windows-format version block
// (VS_VERSIONINFO), and the pieces behind them. The build places the block in the ELF section
// ".tavver" of the executable; the calls find it through the file's section headers.
#pragma once

#include "platform/win/windows.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Bytes GetFileVersionInfoA needs for FileName's version information; 0 when the file has none
// or cannot be read. *Handle (may be null) is set to 0; the original uses it for nothing either.
DWORD GetFileVersionInfoSizeA(LPCSTR FileName, DWORD* Handle);
// Fills Data with the version information: the block as the file holds it, then room for the
// cp1252 copies of the texts VerQueryValueA hands out. FALSE (Data untouched) when the file has
// none or Len is smaller than GetFileVersionInfoSizeA's answer.
BOOL GetFileVersionInfoA(LPCSTR FileName, DWORD Handle, DWORD Len, LPVOID Data);
// Finds a value in a buffer filled by GetFileVersionInfoA. SubBlock is a path of key names
// separated by backslashes, matched case-insensitively: "\" (the VS_FIXEDFILEINFO),
// "\VarFileInfo\Translation", "\StringFileInfo\081304e4\FileVersion". A text value comes back
// as a zero-terminated cp1252 string inside Block with *Len its length in characters including
// the zero; any other value as stored, with *Len in bytes. The pointer lives as long as Block.
BOOL VerQueryValueA(LPCVOID Block, LPCSTR SubBlock, LPVOID* Buffer, UINT* Len);

struct VS_FIXEDFILEINFO {
    DWORD dwSignature = 0, dwStrucVersion = 0;
    DWORD dwFileVersionMS = 0, dwFileVersionLS = 0, dwProductVersionMS = 0, dwProductVersionLS = 0;
    DWORD dwFileFlagsMask = 0, dwFileFlags = 0, dwFileOS = 0, dwFileType = 0, dwFileSubtype = 0;
    DWORD dwFileDateMS = 0, dwFileDateLS = 0;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);
inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
inline constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
inline constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
inline constexpr DWORD VFT_APP = 0x00000001;

namespace verinfo {

inline constexpr std::string_view SectionName = ".tavver";

// ---- Reading -------------------------------------------------------------------------------

// Where a section's bytes lie in a file.
struct FileRange {
    uint64_t Offset = 0;
    uint64_t Size = 0;
};
// Reads exactly Count bytes at Offset into Out; false when it cannot.
using ReadAtFn = std::function<bool(uint64_t Offset, void* Out, size_t Count)>;
// Finds the section called Name through the section headers of an ELF file of FileSize bytes
// (32 or 64 bit, either byte order). Every offset and count is checked against FileSize before
// it is read; a section without bytes in the file (SHT_NOBITS) is not found.
std::optional<FileRange> FindElfSection(const ReadAtFn& ReadAt, uint64_t FileSize, std::string_view Name);

// The version block of an ELF file: the bytes of its ".tavver" section up to the root's
// wLength. Nothing when there is no such section or the root does not fit in it.
std::optional<std::vector<uint8_t>> ReadBlockFromElf(const ReadAtFn& ReadAt, uint64_t FileSize);
std::optional<std::vector<uint8_t>> ReadBlockFromFile(const char* FileName);

// A value inside a block: byte offset and size from the block's start, and whether it is text
// (UTF-16, possibly without its terminating zero).
struct ValueRef {
    size_t Offset = 0;
    size_t Size = 0;
    bool Text = false;
};
// Walks Path (as VerQueryValueA takes it) from the root node at the start of Block. Every node
// is checked to lie inside its parent; a malformed node ends the search of its level.
std::optional<ValueRef> FindValue(std::span<const uint8_t> Block, std::string_view Path);

// The buffer GetFileVersionInfoA fills for a block of BlockLength bytes: the block padded to
// 4 bytes, then an area as large again (plus a word) for the cp1252 copies of text values.
size_t InfoBufferSize(size_t BlockLength);
// Writes Block into Out (InfoBufferSize(Block.size()) bytes) as GetFileVersionInfoA does.
void FillInfoBuffer(std::span<const uint8_t> Block, uint8_t* Out);

// ---- Writing (the build's generator, tests) --------------------------------------------------

struct StringTable {
    std::string Name;                                        // "081304E4": language, code page
    std::vector<std::pair<std::string, std::string>> Strings;  // cp1252 name, value
};
struct VersionInfo {
    std::optional<VS_FIXEDFILEINFO> Fixed;
    std::vector<StringTable> Tables;
    std::vector<uint32_t> Translations;  // language in the low word, code page in the high word
};
// The standard layout: VS_VERSION_INFO with the fixed info, StringFileInfo with its tables,
// VarFileInfo with Translation. Texts are stored as UTF-16 with their terminating zero.
std::vector<uint8_t> BuildBlock(const VersionInfo& Info);
// A fixed info for "a.b.c.d" (missing parts count as 0).
VS_FIXEDFILEINFO FixedInfoFor(std::string_view DottedVersion);

} // namespace verinfo
