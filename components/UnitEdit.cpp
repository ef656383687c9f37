// SPDX-License-Identifier: MIT
#include "components/UnitEdit.h"

#include <algorithm>

TUnitEdit::TUnitEdit(TComponent* AOwner) : TCustomControl(AOwner)
{
    // The edit part is placed ScaleToScreen(20) tall no matter what this height is, and
    // CreateParts never changes the control's height.
    SetHeight(20);
}

void TUnitEdit::CreateParts()
{
    // The parts' lengths are for 96 pixels per inch; the control itself was scaled with its form.
    const int W = GetWidth();
    FEdit = new TNumberEdit(this);
    FEdit->SetParent(this);
    // A control narrower than the caption's room leaves the edit empty, not negative.
    FEdit->SetBounds(0, 0, std::max(0, W - ScaleToScreen(30)), ScaleToScreen(20));
    FUnitCaption = new TStaticText(this);
    FUnitCaption->SetParent(this);
    FUnitCaption->SetBounds(W - ScaleToScreen(28), ScaleToScreen(2), ScaleToScreen(30), ScaleToScreen(18));
    FUnitCaption->SetText(FUnit);
    // The value is handed over once and then dropped, so from here on GetValue reads the edit
    // part.
    if (FPendingValue) {
        FEdit->SetValue(*FPendingValue);
        FPendingValue.reset();
    }
    // Only colours set before the parts existed are pushed. A colour never set leaves the part
    // with its own default, whatever FEditColor or FUnitColor hold.
    if (FEditColorPending) FEdit->SetColor(FEditColor);
    if (FUnitColorPending) FUnitCaption->SetColor(FUnitColor);
    FEditColorPending = FUnitColorPending = false;
}

void TUnitEdit::Loaded()
{
    TCustomControl::Loaded();
    // The count check stops a second pair of parts when CreateWnd has already made them.
    if (ControlCount() == 0) CreateParts();
}

void TUnitEdit::CreateWnd()
{
    TCustomControl::CreateWnd();
    // If the window is created before Loaded runs, the parts are made here, and Loaded's check
    // then finds children and skips.
    if (ControlCount() == 0) CreateParts();
}

void TUnitEdit::Show()
{
    if (FEdit) FEdit->Show();
    if (FUnitCaption) FUnitCaption->Show();
}

void TUnitEdit::SetUnit(const AnsiString& AValue)
{
    if (FUnitCaption) FUnitCaption->SetText(AValue);
    // FUnit is kept even without a caption so CreateParts can show it later.
    FUnit = AValue;
}

float TUnitEdit::GetValue() const
{
    if (FEdit) return FEdit->GetValue();
    return FPendingValue.value_or(0.0f);
}

void TUnitEdit::SetValue(float AValue)
{
    if (FEdit)
        FEdit->SetValue(AValue);
    else
        FPendingValue = AValue;
}

void TUnitEdit::SetEditColor(TColor AValue)
{
    if (FEdit)
        FEdit->SetColor(AValue);
    else
        FEditColorPending = true;
    // The field is written in both branches, so GetEditColor and a later CreateParts both see the
    // latest colour.
    FEditColor = AValue;
}

void TUnitEdit::SetUnitColor(TColor AValue)
{
    if (FUnitCaption)
        FUnitCaption->SetColor(AValue);
    else
        FUnitColorPending = true;
    FUnitColor = AValue;
    // The control's own background follows the caption colour.
    SetColor(AValue);
}

const ClassInfo& TUnitEdit::StaticClassInfo()
{
    // Built once, on the first call, in a function-local static. Create lets a form reader make
    // the control from its class name.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TUnitEdit";
        I.Parent = &TCustomControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TUnitEdit(Owner); };
        using U = TUnitEdit;
        namespace P = vclprops;
        PropInfo UnitColor = IntProp<U, TColor>("UnitColor", &U::GetUnitColor, &U::SetUnitColor, int64_t(clBtnFace), &ColorIdents());
        // The caption shows it whatever ParentColor says; with ParentColor off it is stored even
        // as clBtnFace, since the control's own colour depends on it.
        auto UnitColorStored = [](TPersistent* O) {
            auto* Edit = static_cast<U*>(O);
            // For example, with ParentColor on and UnitColor at clBtnFace, nothing is written.
            // With ParentColor off, even clBtnFace is written.
            return !Edit->GetParentColor() || Edit->GetUnitColor() != clBtnFace;
        };
        UnitColor.Stored = UnitColorStored;
        // Reading UnitColor turns ParentColor off, so a stored UnitColor needs ParentColor stored
        // after it as well, even when it holds its default.
        PropInfo ParentColor = P::ParentColor(true);
        ParentColor.Stored = [UnitColorStored](TPersistent* O) {
            return !static_cast<U*>(O)->GetParentColor() || UnitColorStored(O);
        };
        // UnitColor sits ahead of ParentColor in this list, so a ParentColor of true that is read
        // afterwards undoes the switch-off caused by reading UnitColor.
        I.Properties = {
            IntProp<TControl, int>("Height", &TControl::GetHeight, &TControl::SetHeight, 0),
            StringProp<U>("Unit", &U::GetUnit, &U::SetUnit, AnsiString()),
            FloatProp<U>("Value", &U::GetValue, &U::SetValue, 0.0),
            IntProp<U, TColor>("EditColor", &U::GetEditColor, &U::SetEditColor, int64_t(clWindow), &ColorIdents()),
            UnitColor,
            P::Anchors(),
            BoolProp<U>("AutoSize", &U::GetAutoSize, &U::SetAutoSize, false),
            P::BiDiMode(),
            P::Constraints(),
            P::Ctl3D(),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            P::Font(),
            P::ImeMode(),
            P::ImeName(),
            P::ParentBiDiMode(),
            ParentColor,
            P::ParentCtl3D(),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PopupMenu(),
            P::ShowHint(),
            P::TabOrder(),
            P::TabStop(false),
            P::Visible(),
            P::OnClick(),
            P::OnDblClick(),
            P::OnDragDrop(),
            P::OnDragOver(),
            P::OnEndDock(),
            P::OnEndDrag(),
            P::OnEnter(),
            P::OnExit(),
            P::OnKeyDown(),
            P::OnKeyPress(),
            P::OnKeyUp(),
            P::OnMouseDown(),
            P::OnMouseMove(),
            P::OnMouseUp(),
            P::OnStartDock(),
            P::OnStartDrag(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TUnitEdit::GetClassInfo() const { return &StaticClassInfo(); }

void Unitedit::Register()
{
    RegisterComponents("Orsolvek 2", {&TUnitEdit::StaticClassInfo()});
}
