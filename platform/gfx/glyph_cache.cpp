// SPDX-License-Identifier: MIT
#include "platform/gfx/glyph_cache.h"

#include "platform/gfx/whole_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace gfx {

namespace {

// Every record begins with these eight bytes; DecodeCachedFont refuses anything that starts
// otherwise before it reads any further.
constexpr std::string_view Magic = "TAVGLYF1";
// Bounds of what a rendered font can hold; anything outside is a damaged record.
constexpr size_t MaxPath = 4096;
// At most 512 by 512, so one glyph's coverage is at most 262144 bytes.
constexpr int MaxGlyphSide = 512;
constexpr int MaxMetric = 1 << 14;
// 8 << 20 is 8388608 bytes; ReadAll refuses any larger file before allocating for it.
constexpr off_t MaxFile = 8 << 20;

// Appends little-endian fields to one growing string; Take hands it over once the whole record is
// written.
class Writer {
public:
    void Bytes(std::string_view S) { FOut.append(S); }
    void U64(uint64_t V)
    {
        for (int I = 0; I < 8; ++I) FOut.push_back(char((V >> (8 * I)) & 0xFF));
    }
    // A negative value goes out as its two's-complement bits: -1 becomes FF FF FF FF, and
    // Reader::I32 turns it back into -1.
    void I32(int V)
    {
        const auto U = static_cast<uint32_t>(V);
        for (int I = 0; I < 4; ++I) FOut.push_back(char((U >> (8 * I)) & 0xFF));
    }
    // A 4-byte length, then the bytes with no terminator; Reader::Str refuses lengths above
    // MaxPath.
    void Str(const std::string& S)
    {
        I32(int(S.size()));
        Bytes(S);
    }
    std::string Take() { return std::move(FOut); }

private:
    std::string FOut;
};

// Failure is sticky: once FOk is false, every later read yields empty or zero. Callers can
// therefore read a whole block of fields and check Ok once.
class Reader {
public:
    explicit Reader(std::string_view In) : FIn(In) {}
    bool Ok() const { return FOk; }
    bool AtEnd() const { return FOk && FPos == FIn.size(); }
    std::string_view Bytes(size_t N)
    {
        // FPos never exceeds FIn.size(), so this subtraction cannot wrap, unlike FPos + N, which
        // could overflow for a huge N.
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
        // After a failed read B is empty, so the loop adds nothing and the value is 0.
        for (size_t I = 0; I < B.size(); ++I) V |= uint64_t(uint8_t(B[I])) << (8 * I);
        return V;
    }
    int I32()
    {
        std::string_view B = Bytes(4);
        uint32_t V = 0;
        for (size_t I = 0; I < B.size(); ++I) V |= uint32_t(uint8_t(B[I])) << (8 * I);
        // Converts modulo 2^32, so 0xFFFFFFFF comes back as -1.
        return static_cast<int>(V);
    }
    // A value that must lie in [Lo, Hi]; outside it, the record is refused.
    int Bounded(int Lo, int Hi)
    {
        const int V = I32();
        if (V < Lo || V > Hi) FOk = false;
        // Returns 0 rather than the stray value, so a Width of 600 is never stored or used to size
        // a read.
        return FOk ? V : 0;
    }
    std::string Str()
    {
        // A negative length such as -1 fails here too, so Bytes never gets a huge size_t.
        const int N = Bounded(0, int(MaxPath));
        return std::string(Bytes(size_t(N)));
    }

private:
    std::string_view FIn;
    size_t FPos = 0;
    bool FOk = true;
};

// The field order must match GetStamp exactly; the stream carries no tags.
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
    // Passing through uint64_t keeps negative times intact, because both casts are modular.
    S.ModifiedSec = static_cast<int64_t>(R.U64());
    S.ModifiedNsec = static_cast<int64_t>(R.U64());
    return S;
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

// One file per font and size; the name only spreads them, the record itself names its font.
std::string FileNameOf(const std::string& FontFile, int FaceIndex, int Height)
{
    // FNV-1a over the path, then over face and height.
    uint64_t H = 1469598103934665603ull;
    auto Mix = [&H](std::string_view S) {
        for (char C : S) H = (H ^ uint8_t(C)) * 1099511628211ull;
    };
    Mix(FontFile);
    // The separators keep face 1 at height 23 ("\n1\n23") apart from face 12 at height 3
    // ("\n12\n3").
    Mix("\n" + std::to_string(FaceIndex) + "\n" + std::to_string(Height));
    char Name[40];
    // Sixteen hex digits plus ".glyphs" make 23 characters, well inside the 40-byte buffer.
    std::snprintf(Name, sizeof Name, "%016llx.glyphs", static_cast<unsigned long long>(H));
    return Name;
}

// Guards the string Dir returns; every read and write of it goes through this lock.
std::mutex DirLock;
std::string& Dir()
{
    static std::string D;
    return D;
}

// True only for a regular, non-empty file of at most MaxFile bytes that was read in full.
// O_NOFOLLOW refuses a symlink as the final name.
bool ReadAll(const std::string& Path, std::string& Out)
{
    // Not blocking: a FIFO in a copy's place would otherwise hold the start until written to.
    const int Fd = open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (Fd < 0) return false;
    struct stat St{};
    bool Ok = fstat(Fd, &St) == 0 && S_ISREG(St.st_mode) && St.st_size > 0 && St.st_size <= MaxFile;
    if (Ok) {
        Out.resize(size_t(St.st_size));
        // MoveWhole calls the lambda with the count done so far; the file counts only when that
        // total reaches the size from fstat.
        Ok = MoveWhole(Out.size(), [&](size_t Done) { return read(Fd, Out.data() + Done, Out.size() - Done); }) ==
             Out.size();
    }
    close(Fd);
    return Ok;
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

// Magic, the two stamps, face, height, metrics, strike offset, then 256 glyphs. DecodeCachedFont
// reads exactly this order.
std::string EncodeCachedFont(const CachedFont& Font)
{
    Writer W;
    W.Bytes(Magic);
    PutStamp(W, Font.FontFile);
    W.I32(Font.FaceIndex);
    W.I32(Font.Height);
    PutStamp(W, Font.Library);
    EachMetric(Font.Image.Metrics, [&W](int V) { W.I32(V); });
    W.I32(Font.Image.StrikeOffset);
    for (const GlyphImage& G : Font.Image.Glyphs) {
        W.I32(G.Left);
        W.I32(G.Top);
        W.I32(G.Width);
        W.I32(G.Rows);
        W.I32(G.Advance);
        // Coverage goes out without a length; the decoder takes Width times Rows bytes. A glyph
        // whose Coverage has any other size makes the record undecodable.
        W.Bytes(std::string_view(reinterpret_cast<const char*>(G.Coverage.data()), G.Coverage.size()));
    }
    return W.Take();
}

std::optional<CachedFont> DecodeCachedFont(std::string_view Bytes)
{
    Reader R(Bytes);
    if (R.Bytes(Magic.size()) != Magic) return std::nullopt;
    CachedFont F;
    F.FontFile = GetStamp(R);
    F.FaceIndex = R.Bounded(0, MaxMetric);
    F.Height = R.Bounded(-MaxMetric, MaxMetric);
    F.Library = GetStamp(R);
    EachMetric(F.Image.Metrics, [&R](int& V) { V = R.Bounded(-MaxMetric, MaxMetric); });
    F.Image.StrikeOffset = R.Bounded(-MaxMetric, MaxMetric);
    for (GlyphImage& G : F.Image.Glyphs) {
        G.Left = R.Bounded(-MaxMetric, MaxMetric);
        G.Top = R.Bounded(-MaxMetric, MaxMetric);
        G.Width = R.Bounded(0, MaxGlyphSide);
        G.Rows = R.Bounded(0, MaxGlyphSide);
        G.Advance = R.Bounded(-MaxMetric, MaxMetric);
        // After an earlier failure Width and Rows are 0, yet Bytes(0) still fails because FOk is
        // already false.
        const std::string_view Cov = R.Bytes(size_t(G.Width) * size_t(G.Rows));
        // Checking each glyph stops at the first damaged one instead of reading all 256.
        if (!R.Ok()) return std::nullopt;
        G.Coverage.assign(Cov.begin(), Cov.end());
    }
    // Trailing bytes make the record invalid, just as missing ones do.
    if (!R.AtEnd()) return std::nullopt;
    return F;
}

void SetGlyphCacheDir(std::string D)
{
    std::lock_guard Guard(DirLock);
    // An empty folder makes both LoadCachedFont and StoreCachedFont return at once.
    Dir() = std::move(D);
}

std::string GlyphCacheDir()
{
    std::lock_guard Guard(DirLock);
    return Dir();
}

std::optional<FontImage> LoadCachedFont(const std::string& FontFile, int FaceIndex, int Height)
{
    // The folder is copied under the lock; the file work below runs without holding it.
    const std::string Folder = GlyphCacheDir();
    if (Folder.empty()) return std::nullopt;
    std::string Bytes;
    if (!ReadAll(Folder + "/" + FileNameOf(FontFile, FaceIndex, Height), Bytes)) return std::nullopt;
    std::optional<CachedFont> F = DecodeCachedFont(Bytes);
    // The name is only a hash, so a colliding font could sit in this file. Its path, face and
    // height must match the request. An unreadable font or library makes FileStamp::Of return
    // nullopt, which differs from any stamp and so rejects the copy.
    if (!F || F->FontFile.Path != FontFile || F->FaceIndex != FaceIndex || F->Height != Height) return std::nullopt;
    // Rendered from these very files, or not used: a new font or FreeType renders afresh.
    if (FileStamp::Of(FontFile) != F->FontFile || F->Library.Path.empty() ||
        FileStamp::Of(F->Library.Path) != F->Library)
        return std::nullopt;
    return std::move(F->Image);
}

void StoreCachedFont(const CachedFont& Font)
{
    const std::string Folder = GlyphCacheDir();
    if (Folder.empty()) return;
    const std::string Target = Folder + "/" + FileNameOf(Font.FontFile.Path, Font.FaceIndex, Font.Height);
    std::string Temp = Target + ".XXXXXX";
    // mkostemp replaces the XXXXXX with unique characters and creates the file exclusively, beside
    // the target, so the rename stays in one folder.
    const int Fd = mkostemp(Temp.data(), O_CLOEXEC);
    if (Fd < 0) return;
    const std::string Bytes = EncodeCachedFont(Font);
    const size_t Done =
        MoveWhole(Bytes.size(), [&](size_t From) { return write(Fd, Bytes.data() + From, Bytes.size() - From); });
    // close can report a write error too, so its result counts along with the byte total.
    const bool Written = close(Fd) == 0 && Done == Bytes.size();
    // Readers see the old file or the whole new one, never a part.
    if (!Written || rename(Temp.c_str(), Target.c_str()) != 0) unlink(Temp.c_str());
}

} // namespace gfx
