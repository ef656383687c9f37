// SPDX-License-Identifier: MIT
// For libraries preloaded into the program by tools/bench.sh: the real function a hook wraps.
#pragma once

#include <dlfcn.h>

#include <cstdlib>

namespace bench {

template <typename F>
F Next(const char* Name)
{
    void* Real = dlsym(RTLD_NEXT, Name);
    if (!Real) std::_Exit(3);
    return reinterpret_cast<F>(Real);
}

} // namespace bench
