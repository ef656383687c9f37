// SPDX-License-Identifier: MIT
#include "platform/gfx/libraries.h"

#include <dlfcn.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace gfx {

namespace {

void* OpenLibrary(const char* Soname, const char* Package)
{
    void* Handle = dlopen(Soname, RTLD_NOW | RTLD_LOCAL);
    if (!Handle)
        throw std::runtime_error(std::string("cannot load ") + Soname + " (install the " + Package + " package)");
    return Handle;
}

template <typename F>
void Bind(void* Handle, const char* Name, F& Call)
{
    Call = reinterpret_cast<F>(dlsym(Handle, Name));
    if (!Call) throw std::runtime_error(std::string("a library lacks ") + Name);
}

std::mutex Lock;
FontconfigCalls* LoadedFontconfig = nullptr;

} // namespace

#define TAV_BIND_CALL(Name) Bind(Handle, #Name, Calls->Name);

const FreeTypeCalls& FreeType()
{
    static FreeTypeCalls* Loaded = nullptr;
    std::lock_guard Guard(Lock);
    if (Loaded) return *Loaded;
    void* Handle = OpenLibrary("libfreetype.so.6", "libfreetype6");
    auto Calls = std::make_unique<FreeTypeCalls>();
    TAV_FREETYPE_CALLS(TAV_BIND_CALL)
    Dl_info Info{};
    if (dladdr(reinterpret_cast<void*>(Calls->FT_Init_FreeType), &Info) && Info.dli_fname)
        Calls->LibraryPath = Info.dli_fname;
    Loaded = Calls.release();  // kept for the process, as the library is
    return *Loaded;
}

const FontconfigCalls& Fontconfig()
{
    std::lock_guard Guard(Lock);
    if (LoadedFontconfig) return *LoadedFontconfig;
    void* Handle = OpenLibrary("libfontconfig.so.1", "libfontconfig1");
    auto Calls = std::make_unique<FontconfigCalls>();
    TAV_FONTCONFIG_CALLS(TAV_BIND_CALL)
    LoadedFontconfig = Calls.release();
    return *LoadedFontconfig;
}

const PngCalls& Png()
{
    static PngCalls* Loaded = nullptr;
    std::lock_guard Guard(Lock);
    if (Loaded) return *Loaded;
    void* Handle = OpenLibrary("libpng16.so.16", "libpng16-16");
    auto Calls = std::make_unique<PngCalls>();
    TAV_PNG_CALLS(TAV_BIND_CALL)
    Loaded = Calls.release();
    return *Loaded;
}

#undef TAV_BIND_CALL

bool FontconfigLoaded()
{
    std::lock_guard Guard(Lock);
    return LoadedFontconfig != nullptr;
}

} // namespace gfx
