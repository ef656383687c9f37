// SPDX-License-Identifier: MIT
// Text to number and back: any bytes, read with a point or a comma as the separator. Whatever
// converts must format to a text that converts again to a value that formats the same way,
// itself and as the single it becomes.
#include "platform/rtl/sysutils.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
        return 0;
    const char Sep = (Data[0] & 1) ? ',' : '.';
    const AnsiString Text(reinterpret_cast<const char*>(Data + 1), Size - 1);
    Extended Value = 0;
    const bool Ok = TryStrToFloat(Text, Value, Sep);
    try {
        const Extended Thrown = StrToFloat(Text, Sep);
        if (!Ok || !(Thrown == Value || (std::isnan(Thrown) && std::isnan(Value))))
            __builtin_trap();
    } catch (const EConvertError&) {
        if (Ok)
            __builtin_trap();
    }
    if (!Ok)
        return 0;
    if (!std::isfinite(Value))
        __builtin_trap();
    const float Single = ExtendedToSingle(Value);
    for (Extended V : {Value, Extended(Single)}) {
        const AnsiString Written = FloatToStrF(V, ffGeneral, 7, 0, Sep);
        // At the very ends of Extended (subnormals, the last digits before overflow) seven
        // digits can name a value Extended cannot hold closely enough.
        if (V != 0 && (std::fabs(V) < 1e-4900L || std::fabs(V) > 1e4900L))
            continue;
        Extended Back = 0;
        if (!TryStrToFloat(Written, Back, Sep) || FloatToStrF(Back, ffGeneral, 7, 0, Sep) != Written)
            __builtin_trap();
    }
    return 0;
}
