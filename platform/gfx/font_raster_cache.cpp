// SPDX-License-Identifier: MIT
#include "platform/gfx/font_raster_cache.h"

#include "platform/base/whole_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

namespace gfx {

namespace {

// The folder keeps its files' old names; only the format's magic moved on, so a copy of the
// earlier format is replaced by name or removed as foreign by the first store.
constexpr std::string_view Magic = "TAVGLYF2";
constexpr std::string_view Extension = ".glyphs";
// Bounds of what a rendered font can hold; anything outside is a damaged record.
constexpr size_t MaxPath = 4096;
constexpr int MaxGlyphSide = 512;
constexpr int MaxMetric = 1 << 14;
constexpr off_t MaxFile = 8 << 20;
// Everything before the glyphs, at its longest: the look over the folder reads no more.
constexpr size_t MaxHeader = 16 << 10;
// The look over the folder reads at most this many entries: it is ours, and holds a few.
constexpr int MaxSweepEntries = 256;
constexpr time_t Day = 24 * 60 * 60;
// A temporary file younger than this may be another start's write in progress.
constexpr time_t AbandonedAfter = 60 * 60;

class Writer {
public:
    void Bytes(std::string_view S) { FOut.append(S); }
    void U64(uint64_t V)
    {
        for (int I = 0; I < 8; ++I) FOut.push_back(char((V >> (8 * I)) & 0xFF));
    }
    void I32(int V)
    {
        const auto U = static_cast<uint32_t>(V);
        for (int I = 0; I < 4; ++I) FOut.push_back(char((U >> (8 * I)) & 0xFF));
    }
    void Str(const std::string& S)
    {
        I32(int(S.size()));
        Bytes(S);
    }
    std::string Take() { return std::move(FOut); }

private:
    std::string FOut;
};

class Reader {
public:
    explicit Reader(std::string_view In) : FIn(In) {}
    bool Ok() const { return FOk; }
    bool AtEnd() const { return FOk && FPos == FIn.size(); }
    std::string_view Bytes(size_t N)
    {
        if (!FOk || FIn.size() - FPos < N) {
            FOk = false;
            return {};
        }
        std::string_view R = FIn.substr(FPos, N);
        FPos += N;
        return R;
    }
    uint64_t U64()
    {
        std::string_view B = Bytes(8);
        uint64_t V = 0;
        for (size_t I = 0; I < B.size(); ++I) V |= uint64_t(uint8_t(B[I])) << (8 * I);
        return V;
    }
    int I32()
    {
        std::string_view B = Bytes(4);
        uint32_t V = 0;
        for (size_t I = 0; I < B.size(); ++I) V |= uint32_t(uint8_t(B[I])) << (8 * I);
        return static_cast<int>(V);
    }
    // A value that must lie in [Lo, Hi]; outside it, the record is refused.
    int Bounded(int Lo, int Hi)
    {
        const int V = I32();
        if (V < Lo || V > Hi) FOk = false;
        return FOk ? V : 0;
    }
    std::string Str()
    {
        const int N = Bounded(0, int(MaxPath));
        return std::string(Bytes(size_t(N)));
    }

private:
    std::string_view FIn;
    size_t FPos = 0;
    bool FOk = true;
};

void PutStamp(Writer& W, const FileStamp& S)
{
    W.Str(S.Path);
    W.U64(S.Device);
    W.U64(S.Inode);
    W.U64(S.Size);
    W.U64(static_cast<uint64_t>(S.ModifiedSec));
    W.U64(static_cast<uint64_t>(S.ModifiedNsec));
}

FileStamp GetStamp(Reader& R)
{
    FileStamp S;
    S.Path = R.Str();
    S.Device = R.U64();
    S.Inode = R.U64();
    S.Size = R.U64();
    S.ModifiedSec = static_cast<int64_t>(R.U64());
    S.ModifiedNsec = static_cast<int64_t>(R.U64());
    return S;
}

// Everything but the image: what a copy is of and how it was made.
void PutHeader(Writer& W, const FontRasterRecord& F)
{
    W.Bytes(Magic);
    PutStamp(W, F.FontFile);
    W.I32(F.FaceIndex);
    W.I32(F.Height);
    PutStamp(W, F.Library);
    W.I32(F.Recipe.LoadFlags);
    W.I32(F.Recipe.RenderMode);
    W.I32(F.Recipe.CodeVersion);
    W.U64(F.Recipe.CharMap);
    W.Str(F.Recipe.Properties);
}

bool GetHeader(Reader& R, FontRasterRecord& F)
{
    if (R.Bytes(Magic.size()) != Magic) return false;
    F.FontFile = GetStamp(R);
    F.FaceIndex = R.Bounded(0, MaxMetric);
    F.Height = R.Bounded(-MaxMetric, MaxMetric);
    F.Library = GetStamp(R);
    F.Recipe.LoadFlags = R.I32();
    F.Recipe.RenderMode = R.I32();
    F.Recipe.CodeVersion = R.I32();
    F.Recipe.CharMap = R.U64();
    F.Recipe.Properties = R.Str();
    return R.Ok();
}

// A copy may be used only while all that shaped it is as it was.
bool StillValid(const FontRasterRecord& F, const RasterRecipe& Recipe)
{
    return F.Recipe == Recipe && FileStamp::Of(F.FontFile.Path) == F.FontFile && !F.Library.Path.empty() &&
           FileStamp::Of(F.Library.Path) == F.Library;
}

// The metrics in a fixed order, for both directions.
template <typename M, typename F>
void EachMetric(M& Metrics, F&& Field)
{
    Field(Metrics.Ascent);
    Field(Metrics.Descent);
    Field(Metrics.Height);
    Field(Metrics.InternalLeading);
    Field(Metrics.AveCharWidth);
    Field(Metrics.MaxCharWidth);
    Field(Metrics.UnderlineOffset);
    Field(Metrics.UnderlineThickness);
}

// One file per font and size, 16 hex digits and the extension; the name only spreads them, the
// record itself names its font. A copy made anew replaces the old one under the same name.
std::string FileNameOf(const std::string& FontFile, int FaceIndex, int Height)
{
    const uint64_t H =
        Digest(Digest(DigestStart, FontFile), "\n" + std::to_string(FaceIndex) + "\n" + std::to_string(Height));
    char Name[40];
    std::snprintf(Name, sizeof Name, "%016llx", static_cast<unsigned long long>(H));
    return Name + std::string(Extension);
}

bool IsRecordName(std::string_view Name)
{
    if (Name.size() != 16 + Extension.size() || Name.substr(16) != Extension) return false;
    for (char C : Name.substr(0, 16))
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'))) return false;
    return true;
}

// A record's name with mkostemp's ".XXXXXX" after it.
bool IsTemporaryName(std::string_view Name)
{
    const size_t Base = 16 + Extension.size();
    if (Name.size() != Base + 7 || Name[Base] != '.' || !IsRecordName(Name.substr(0, Base))) return false;
    for (char C : Name.substr(Base + 1))
        if (!std::isalnum(static_cast<unsigned char>(C))) return false;
    return true;
}

struct Folder {
    std::mutex Lock;
    std::string Dir;
    bool Swept = false;  // the folder has been looked over since it was set
};
Folder& TheFolder()
{
    static Folder F;
    return F;
}

// Not blocking: a FIFO in a copy's place would otherwise hold the start until written to.
int OpenRegular(int DirFd, const char* Name, struct stat& St)
{
    const int Fd = openat(DirFd, Name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (Fd < 0) return -1;
    if (fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
        close(Fd);
        return -1;
    }
    return Fd;
}

bool ReadAll(int Fd, size_t Size, std::string& Out)
{
    Out.resize(Size);
    return base::ReadWhole(Fd, Out.data(), Size) == Size;
}

// A record worth keeping: a whole header, still valid, made by Recipe.
bool WorthKeeping(int DirFd, const char* Name, const RasterRecipe& Recipe)
{
    struct stat St{};
    const int Fd = OpenRegular(DirFd, Name, St);
    if (Fd < 0) return true;  // gone meanwhile, or not a file of ours after all
    std::string Head;
    const bool Read = ReadAll(Fd, size_t(std::min<off_t>(St.st_size, off_t(MaxHeader))), Head);
    close(Fd);
    Reader R(Head);
    FontRasterRecord F;
    return Read && GetHeader(R, F) && StillValid(F, Recipe);
}

// Removes what the folder no longer needs. Only regular files named as ours are looked at, by
// their name inside the folder opened once, never through a link; at most MaxSweepEntries.
void Sweep(const std::string& Dir, const RasterRecipe& Recipe, const std::string& Stored)
{
    const int DirFd = open(Dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (DirFd < 0) return;
    DIR* D = fdopendir(DirFd);
    if (!D) {
        close(DirFd);
        return;
    }
    const time_t Now = time(nullptr);
    int Seen = 0;
    while (const dirent* E = readdir(D)) {
        if (++Seen > MaxSweepEntries) break;
        const std::string_view Name = E->d_name;
        const bool Record = IsRecordName(Name);
        if ((!Record && !IsTemporaryName(Name)) || Name == Stored) continue;
        struct stat St{};
        if (fstatat(DirFd, E->d_name, &St, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(St.st_mode)) continue;
        const time_t Age = Now - St.st_mtim.tv_sec;
        bool Drop;
        if (!Record) Drop = Age > AbandonedAfter;
        else Drop = Age > RasterUnusedDays * Day || !WorthKeeping(DirFd, E->d_name, Recipe);
        if (Drop) unlinkat(DirFd, E->d_name, 0);
    }
    closedir(D);
}

} // namespace

std::optional<FileStamp> FileStamp::Of(const std::string& Path)
{
    struct stat St{};
    if (Path.empty() || stat(Path.c_str(), &St) != 0) return std::nullopt;
    FileStamp S;
    S.Path = Path;
    S.Device = uint64_t(St.st_dev);
    S.Inode = uint64_t(St.st_ino);
    S.Size = uint64_t(St.st_size);
    S.ModifiedSec = int64_t(St.st_mtim.tv_sec);
    S.ModifiedNsec = int64_t(St.st_mtim.tv_nsec);
    return S;
}

std::string EncodeFontRaster(const FontRasterRecord& Record)
{
    Writer W;
    PutHeader(W, Record);
    EachMetric(Record.Image.Metrics, [&W](int V) { W.I32(V); });
    W.I32(Record.Image.StrikeOffset);
    for (const GlyphImage& G : Record.Image.Glyphs) {
        W.I32(G.Left);
        W.I32(G.Top);
        W.I32(G.Width);
        W.I32(G.Rows);
        W.I32(G.Advance);
        W.Bytes(std::string_view(reinterpret_cast<const char*>(G.Coverage.data()), G.Coverage.size()));
    }
    return W.Take();
}

std::optional<FontRasterRecord> DecodeFontRaster(std::string_view Bytes)
{
    Reader R(Bytes);
    FontRasterRecord F;
    if (!GetHeader(R, F)) return std::nullopt;
    EachMetric(F.Image.Metrics, [&R](int& V) { V = R.Bounded(-MaxMetric, MaxMetric); });
    F.Image.StrikeOffset = R.Bounded(-MaxMetric, MaxMetric);
    for (GlyphImage& G : F.Image.Glyphs) {
        G.Left = R.Bounded(-MaxMetric, MaxMetric);
        G.Top = R.Bounded(-MaxMetric, MaxMetric);
        G.Width = R.Bounded(0, MaxGlyphSide);
        G.Rows = R.Bounded(0, MaxGlyphSide);
        G.Advance = R.Bounded(-MaxMetric, MaxMetric);
        const std::string_view Cov = R.Bytes(size_t(G.Width) * size_t(G.Rows));
        if (!R.Ok()) return std::nullopt;
        G.Coverage.assign(Cov.begin(), Cov.end());
    }
    if (!R.AtEnd()) return std::nullopt;
    return F;
}

void SetFontRasterCacheDir(std::string Dir)
{
    Folder& F = TheFolder();
    std::lock_guard Guard(F.Lock);
    F.Dir = std::move(Dir);
    F.Swept = false;
}

std::string FontRasterCacheDir()
{
    Folder& F = TheFolder();
    std::lock_guard Guard(F.Lock);
    return F.Dir;
}

std::optional<FontImage> LoadFontRaster(const std::string& FontFile, int FaceIndex, int Height,
                                        const RasterRecipe& Recipe)
{
    const std::string Dir = FontRasterCacheDir();
    if (Dir.empty()) return std::nullopt;
    struct stat St{};
    const std::string Path = Dir + "/" + FileNameOf(FontFile, FaceIndex, Height);
    const int Fd = OpenRegular(AT_FDCWD, Path.c_str(), St);
    if (Fd < 0) return std::nullopt;
    std::string Bytes;
    std::optional<FontRasterRecord> F;
    if (St.st_size > 0 && St.st_size <= MaxFile && ReadAll(Fd, size_t(St.st_size), Bytes)) F = DecodeFontRaster(Bytes);
    // Made from these very files and this recipe, or not used: a new font, FreeType or way of
    // rendering renders afresh, and that copy replaces this one under its name.
    const bool Valid = F && F->FontFile.Path == FontFile && F->FaceIndex == FaceIndex && F->Height == Height &&
                       StillValid(*F, Recipe);
    // In use: kept from the look over the folder for another RasterUnusedDays. Refreshed at most
    // daily, so a start rarely writes.
    const time_t Now = time(nullptr);
    if (Valid && (St.st_mtim.tv_sec < Now - Day || St.st_mtim.tv_sec > Now + Day)) futimens(Fd, nullptr);
    close(Fd);
    if (!Valid) return std::nullopt;
    return std::move(F->Image);
}

void StoreFontRaster(const FontRasterRecord& Record)
{
    const std::string Dir = FontRasterCacheDir();
    if (Dir.empty()) return;
    const std::string Name = FileNameOf(Record.FontFile.Path, Record.FaceIndex, Record.Height);
    const std::string Target = Dir + "/" + Name;
    std::string Temp = Target + ".XXXXXX";
    const int Fd = mkostemp(Temp.data(), O_CLOEXEC);
    if (Fd < 0) return;
    const std::string Bytes = EncodeFontRaster(Record);
    const size_t Done = base::WriteWhole(Fd, Bytes.data(), Bytes.size());
    const bool Written = close(Fd) == 0 && Done == Bytes.size();
    // Readers see the old file or the whole new one, never a part.
    if (!Written || rename(Temp.c_str(), Target.c_str()) != 0) {
        unlink(Temp.c_str());
        return;
    }
    // A start that renders anyway pays for the look over the folder, once; one that finds all
    // its fonts in the folder never reads it.
    {
        Folder& F = TheFolder();
        std::lock_guard Guard(F.Lock);
        if (F.Swept || F.Dir != Dir) return;
        F.Swept = true;
    }
    Sweep(Dir, Record.Recipe, Name);
}

} // namespace gfx
