// SPDX-License-Identifier: MIT
// A right-aligned edit box holding one number. Its text is the only state: Value reads the
// text as a number (0 when it is not one) and writes a number back in the general format with
// 7 significant digits, with the user's decimal separator. No key is refused.
#pragma once

#include "platform/vcl/stdctrls.h"

// Stored and published, but nothing consults it: both kinds parse and format alike.
enum class TNumberType : uint8_t { ntInteger, ntFloat };
using enum TNumberType;
inline constexpr EnumIdent<TNumberType> NumberTypeNames[] = {{ntInteger, "ntInteger"}, {ntFloat, "ntFloat"}};
static_assert(NamesEveryEnumerator(NumberTypeNames));

class TNumberEdit : public TCustomEdit {
public:
    explicit TNumberEdit(TComponent* AOwner);

    // The text as a single; 0 when it does not convert. A number beyond the single range reads
    // as an infinity of its sign. Only EConvertError is absorbed.
    float GetValue() const;
    // Replaces the text with the formatted value, even when it reads the same.
    void SetValue(float AValue);
    // Whether the text converts; changes nothing.
    bool Validate() const;
    TNumberType GetNumberType() const { return FNumberType; }
    void SetNumberType(TNumberType AValue) { FNumberType = AValue; }

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    TNumberType FNumberType = ntInteger;
};

namespace Numberedit {
// Offers TNumberEdit on the palette page "Orsolvek 2" (form designers only).
void Register();
} // namespace Numberedit
