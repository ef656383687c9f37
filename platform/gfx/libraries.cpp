// SPDX-License-Identifier: MIT
#include "platform/gfx/libraries.h"

#include "platform/base/format_text.h"
#include "platform/base/strconsts.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace gfx {

namespace {

void* OpenLibrary(const char* Soname, const char* Package)
{
    // RTLD_NOW resolves all symbols at open, so a broken library fails here; RTLD_LOCAL keeps its
    // symbols out of the global namespace.
    void* Handle = dlopen(Soname, RTLD_NOW | RTLD_LOCAL);
    if (!Handle)
        throw std::runtime_error(base::FormatText(PlatformText::SCannotLoadLibrary, {Soname, Package}));
    return Handle;
}

template <typename F>
void Bind(void* Handle, const char* Name, F& Call)
{
    // A missing call throws before Load stores anything, so the next request tries again.
    Call = reinterpret_cast<F>(dlsym(Handle, Name));
    if (!Call) throw std::runtime_error(base::FormatText(PlatformText::SLibraryLacks, {Name}));
}

// One lock serves all three loaders and FontconfigLoaded.
std::mutex Lock;
FreeTypeCalls* LoadedFreeType = nullptr;
FontconfigCalls* LoadedFontconfig = nullptr;
PngCalls* LoadedPng = nullptr;

// Opens the library once and binds its calls (BindAll); kept for the process, as the library is.
template <typename Calls, typename BindAll>
const Calls& Load(Calls*& Loaded, const char* Soname, const char* Package, BindAll BindCalls)
{
    std::lock_guard Guard(Lock);
    if (Loaded) return *Loaded;
    void* Handle = OpenLibrary(Soname, Package);
    auto Made = std::make_unique<Calls>();
    BindCalls(Handle, *Made);
    // Stored only once every call is bound; never freed, so returned references stay valid for the
    // process.
    Loaded = Made.release();
    return *Loaded;
}

} // namespace

// Expands each name of a call list into one Bind into the field of the same name.
#define TAV_BIND_CALL(Name) Bind(Handle, #Name, Calls.Name);

const FreeTypeCalls& FreeType()
{
    return Load(LoadedFreeType, "libfreetype.so.6", "libfreetype6", [](void* Handle, FreeTypeCalls& Calls) {
        TAV_FREETYPE_CALLS(TAV_BIND_CALL)
        Dl_info Info{};
        // dladdr names the file that holds a bound call; if it fails, LibraryPath stays empty.
        if (dladdr(reinterpret_cast<void*>(Calls.FT_Init_FreeType), &Info) && Info.dli_fname)
            Calls.LibraryPath = Info.dli_fname;
    });
}

const FontconfigCalls& Fontconfig()
{
    return Load(LoadedFontconfig, "libfontconfig.so.1", "libfontconfig1",
                [](void* Handle, FontconfigCalls& Calls) { TAV_FONTCONFIG_CALLS(TAV_BIND_CALL) });
}

const PngCalls& Png()
{
    return Load(LoadedPng, "libpng16.so.16", "libpng16-16", [](void* Handle, PngCalls& Calls) { TAV_PNG_CALLS(TAV_BIND_CALL) });
}

#undef TAV_BIND_CALL

bool FontconfigLoaded()
{
    // Read under the lock, as Load may be storing the pointer on another thread.
    std::lock_guard Guard(Lock);
    return LoadedFontconfig != nullptr;
}

} // namespace gfx
