// SPDX-License-Identifier: MIT
// A number box with a unit caption on its right. The two parts are made once, by whichever of
// Loaded and CreateWnd first finds the control without children, and placed from its width at
// that moment; they are never moved again. The control paints only its background.
#pragma once

#include "components/NumberEdit.h"

#include <optional>

class TUnitEdit : public TCustomControl {
public:
    explicit TUnitEdit(TComponent* AOwner);

    AnsiString GetUnit() const { return FUnit; }
    void SetUnit(const AnsiString& AValue);
    // The edit part's Value. Before the parts exist: the value last set, or 0.
    float GetValue() const;
    void SetValue(float AValue);
    TColor GetEditColor() const { return FEditColor; }
    void SetEditColor(TColor AValue);
    TColor GetUnitColor() const { return FUnitColor; }
    // Colours the caption and the control's own background (its ParentColor goes off).
    void SetUnitColor(TColor AValue);
    bool GetAutoSize() const { return FAutoSize; }
    // Kept for form files; the control never sizes itself.
    void SetAutoSize(bool AValue) { FAutoSize = AValue; }
    // Shows the two parts, not the control: a plain member, so a caller holding a TControl*
    // reaches TControl::Show instead.
    void Show();
    void Loaded() override;

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void CreateWnd() override;
    // Makes and places a new pair of parts on every call; its callers check ControlCount. What
    // was set before the parts existed (a form file sets properties before Loaded) is applied.
    void CreateParts();

private:
    TNumberEdit* FEdit = nullptr;
    TStaticText* FUnitCaption = nullptr;
    AnsiString FUnit;
    TColor FEditColor = clWindow;
    TColor FUnitColor = clBtnFace;
    bool FAutoSize = false;
    // Set while there were no parts to take them.
    std::optional<float> FPendingValue;
    bool FEditColorPending = false;
    bool FUnitColorPending = false;
};

namespace Unitedit {
// Offers TUnitEdit on the palette page "Orsolvek 2" (form designers only).
void Register();
} // namespace Unitedit
