// SPDX-License-Identifier: MIT
#include "components/NumberEdit.h"

namespace {


} // namespace

TNumberEdit::TNumberEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

void TNumberEdit::CreateParams(TCreateParams& Params)
{
    // The inherited parameters come first, so ES_RIGHT is added to the style rather than replacing
    // it.
    TCustomEdit::CreateParams(Params);
    // The window is made as a subclass of the EDIT window class.
    CreateSubClass(Params, "EDIT");
    Params.Style |= ES_RIGHT;
}

float TNumberEdit::GetValue() const
{
    // Validate parses the text once to decide, and the line below parses it again for the value,
    // so a text that does not convert never reaches it.
    if (!Validate())
        return 0;
    return ExtendedToSingle(StrToFloat(GetText()));
}

void TNumberEdit::SetValue(float AValue)
{
    // General format with precision 7: 1234567.8 is held as the single 1234567.75 and shows as
    // 1234568, while 0.1 shows as 0.1.
    SetTextBuf(FloatToStrF(AValue, ffGeneral, 7, 0).c_str());
}

bool TNumberEdit::Validate() const
{
    try {
        // The parsed number is thrown away; only whether the conversion raised matters.
        StrToFloat(GetText());
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

const ClassInfo& TNumberEdit::StaticClassInfo()
{
    // Built once, on the first call, and shared by every edit.
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TNumberEdit";
        I.Parent = &TCustomEdit::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TNumberEdit(Owner); };
        using N = TNumberEdit;
        using C = TCustomEdit;
        namespace P = vclprops;
        // Value is read and written through GetValue and SetValue, so it lives in the text, and a
        // text that does not convert reads as 0.0, the default. NumberType defaults to ntInteger,
        // the field's initial value.
        I.Properties = {
            IntProp<TControl, int>("Height", &TControl::GetHeight, &TControl::SetHeight, 0),
            FloatProp<N>("Value", &N::GetValue, &N::SetValue, 0.0),
            EnumProp<N, TNumberType>("NumberType", &N::GetNumberType, &N::SetNumberType, ntInteger, &IdentsOf<NumberTypeNames>()),
            P::Anchors(),
            BoolProp<C>("AutoSelect", &C::GetAutoSelect, &C::SetAutoSelect, true),
            BoolProp<C>("AutoSize", &C::GetAutoSize, &C::SetAutoSize, true),
            P::BiDiMode(),
            EnumProp<C, TBorderStyle>("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, bsSingle,
                                      &P::BorderStyleIdents()),
            EnumProp<C, TEditCharCase>("CharCase", &C::GetCharCase, &C::SetCharCase, ecNormal, &P::CharCaseIdents()),
            P::Color(clWindow),
            P::Constraints(),
            P::Ctl3D(),
            // The edit's own pointer, as for TEdit, so that a plain box stores no cursor.
            IntProp<TControl, TCursor>("Cursor", &TControl::GetCursor, &TControl::SetCursor, crIBeam, &CursorIdents()),
            P::DragCursor(),
            P::DragKind(),
            P::DragMode(),
            P::Enabled(),
            P::Font(),
            BoolProp<C>("HideSelection", &C::GetHideSelection, &C::SetHideSelection, true),
            P::ImeMode(),
            P::ImeName(),
            IntProp<C, int>("MaxLength", &C::GetMaxLength, &C::SetMaxLength, 0),
            BoolProp<C>("OEMConvert", &C::GetOEMConvert, &C::SetOEMConvert, false),
            P::ParentBiDiMode(),
            P::ParentColor(false),
            P::ParentCtl3D(),
            P::ParentFont(),
            P::ParentShowHint(),
            P::PasswordChar(),
            P::PopupMenu(),
            BoolProp<C>("ReadOnly", &C::GetReadOnly, &C::SetReadOnly, false),
            P::ShowHint(),
            P::TabOrder(),
            P::TabStop(true),
            P::Visible(),
            EventProp<C, TNotifyEvent>("OnChange", &C::OnChange),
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

const ClassInfo* TNumberEdit::GetClassInfo() const { return &StaticClassInfo(); }

void Numberedit::Register()
{
    RegisterComponents("Orsolvek 2", {&TNumberEdit::StaticClassInfo()});
}
