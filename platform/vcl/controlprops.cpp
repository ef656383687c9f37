// SPDX-License-Identifier: MIT
#include "platform/vcl/actnlist.h"
#include "platform/vcl/controls.h"
#include "platform/vcl/menus.h"

// Builds the table that maps cursor constants to their identifier names. It is built once, on the
// first call, as a function-local static. The Cursor and DragCursor descriptors below both use it.
const IdentMap& CursorIdents()
{
    static const IdentMap Map{{
        {crDefault, "crDefault"}, {crNone, "crNone"}, {crArrow, "crArrow"}, {crCross, "crCross"},
        {crIBeam, "crIBeam"}, {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"}, {crSizeNWSE, "crSizeNWSE"},
        {crSizeWE, "crSizeWE"}, {crUpArrow, "crUpArrow"}, {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
        {crNoDrop, "crNoDrop"}, {crHSplit, "crHSplit"}, {crVSplit, "crVSplit"}, {crNo, "crNo"},
        {crHandPoint, "crHandPoint"},
    }, PlatformText::SWhatCursor};
    // Every call returns a reference to the same static table, so callers can keep the pointer.
    return Map;
}

// ---- Published-property descriptors --------------------------------------------------------

namespace vclprops {

// Each of these returns the table that IdentsOf builds for one name list. The enum and set
// descriptors below are handed these tables by address.
const IdentMap& AlignIdents() { return IdentsOf<AlignNames>(); }
const IdentMap& AlignmentIdents() { return IdentsOf<AlignmentNames>(); }
const IdentMap& AnchorIdents() { return IdentsOf<AnchorKindNames>(); }
const IdentMap& FontStyleIdents() { return IdentsOf<FontStyleNames>(); }
const IdentMap& BorderStyleIdents() { return IdentsOf<BorderStyleNames>(); }
const IdentMap& BiDiModeIdents() { return IdentsOf<BiDiModeNames>(); }
const IdentMap& DragModeIdents() { return IdentsOf<DragModeNames>(); }
const IdentMap& DragKindIdents() { return IdentsOf<DragKindNames>(); }
const IdentMap& ImeModeIdents() { return IdentsOf<ImeModeNames>(); }

using C = TControl;
using W = TWinControl;

namespace {

// A property the control has from its action is the action's to store.
template <class Check>
bool Linked(TPersistent* O, Check IsLinked)
{
    // The static_cast assumes O is a TControl. Every Stored lambda that calls Linked makes the
    // same cast, so these descriptors fit only TControl descendants.
    TControlActionLink* L = static_cast<C*>(O)->GetActionLink();
    // A value counts as linked only when three things hold: a link exists, it has an action, and
    // the link's own test, passed as a pointer to member, returns true. A link with no action
    // leaves the value to the control.
    return L && L->GetAction() && (L->*IsLinked)();
}

} // namespace

// alNone is the default handed to EnumProp, and AlignIdents supplies the names.
PropInfo Align() { return EnumProp<C, TAlign>("Align", &C::GetAlign, &C::SetAlign, alNone, &AlignIdents()); }
PropInfo Anchors()
{
    // The default is the mask of {akLeft, akTop}. FollowAnchors treats this same pair as not
    // anchored at all.
    return SetProp<C>("Anchors", &C::GetAnchorsMask, &C::SetAnchorsMask, TAnchors{akLeft, akTop}.Mask(), &AnchorIdents());
}
PropInfo BiDiMode()
{
    // The Stored rule replaces the one EnumProp built.
    PropInfo P = EnumProp<C, TBiDiMode>("BiDiMode", &C::GetBiDiMode, &C::SetBiDiMode, bdLeftToRight, &BiDiModeIdents());
    // A mode taken from the parent is the parent's to store.
    P.Stored = [](TPersistent* O) {
        auto* Ctl = static_cast<C*>(O);
        // The mode is stored only when it is the control's own and differs from bdLeftToRight. For
        // example, ParentBiDiMode false with bdRightToLeft is stored, while ParentBiDiMode true is
        // never stored, whatever the mode.
        return !Ctl->GetParentBiDiMode() && Ctl->GetBiDiMode() != bdLeftToRight;
    };
    return P;
}
PropInfo Caption()
{
    // The descriptor has no default (std::nullopt), so the lambda below alone decides whether it
    // is stored.
    PropInfo P = StringProp<C>("Caption", &C::GetCaption, &C::SetCaption, std::nullopt);
    P.Stored = [](TPersistent* O) {
        // An empty caption is not stored, and neither is a caption the linked action supplies.
        return !static_cast<C*>(O)->GetCaption().empty() && !Linked(O, &TControlActionLink::IsCaptionLinked);
    };
    return P;
}
PropInfo Text()
{
    PropInfo P = StringProp<C>("Text", &C::GetText, &C::SetText, std::nullopt);
    // Text has no default either; it is stored whenever it is non-empty.
    P.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetText().empty(); };
    return P;
}
PropInfo Color(TColor Default)
{
    // Each caller picks its own default colour, and the lambda below captures it by value.
    PropInfo P = IntProp<C, TColor>("Color", &C::GetColor, &C::SetColor, int64_t(Default), &ColorIdents());
    P.Stored = [Default](TPersistent* O) {
        auto* Ctl = static_cast<C*>(O);
        // The colour is stored only when it is not inherited and differs from that default. For
        // example, with Default clBtnFace, an own clWindow is stored, while an inherited clWindow
        // is not.
        return !Ctl->GetParentColor() && Ctl->GetColor() != Default;
    };
    return P;
}
// Constraints is reached through GetConstraints only; no setter is passed.
PropInfo Constraints() { return ClassProp<C, TSizeConstraints>("Constraints", &C::GetConstraints); }
PropInfo Cursor() { return IntProp<C, TCursor>("Cursor", &C::GetCursor, &C::SetCursor, crDefault, &CursorIdents()); }
PropInfo DragMode() { return EnumProp<C, TDragMode>("DragMode", &C::GetDragMode, &C::SetDragMode, dmManual, &DragModeIdents()); }
PropInfo Enabled()
{
    // The default is true, so only a disabled control can be stored.
    PropInfo P = BoolProp<C>("Enabled", &C::GetEnabled, &C::SetEnabled, true);
    P.Stored = [](TPersistent* O) {
        // A false that comes from the linked action's Enabled is left for the action to store.
        return !static_cast<C*>(O)->GetEnabled() && !Linked(O, &TControlActionLink::IsEnabledLinked);
    };
    return P;
}
PropInfo Font()
{
    PropInfo P = ClassProp<C, TFont>("Font", &C::GetFont);
    // The font is stored only when ParentFont is off, whatever the font holds.
    P.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetParentFont(); };
    return P;
}
PropInfo Hint()
{
    PropInfo P = StringProp<C>("Hint", &C::GetHint, &C::SetHint, AnsiString());
    P.Stored = [](TPersistent* O) {
        // An empty hint, or one the linked action supplies, is not stored.
        return !static_cast<C*>(O)->GetHint().empty() && !Linked(O, &TControlActionLink::IsHintLinked);
    };
    return P;
}
PropInfo HelpContext()
{
    PropInfo P = IntProp<C, THelpContext>("HelpContext", &C::GetHelpContext, &C::SetHelpContext, 0);
    P.Stored = [](TPersistent* O) {
        // Zero is the default, so only a nonzero context not linked to the action is stored.
        return static_cast<C*>(O)->GetHelpContext() != 0 && !Linked(O, &TControlActionLink::IsHelpContextLinked);
    };
    return P;
}
// The caller gives the default, to pair with the default passed to Color.
PropInfo ParentColor(bool Default) { return BoolProp<C>("ParentColor", &C::GetParentColor, &C::SetParentColor, Default); }
PropInfo ParentFont() { return BoolProp<C>("ParentFont", &C::GetParentFont, &C::SetParentFont, true); }
PropInfo ParentShowHint() { return BoolProp<C>("ParentShowHint", &C::GetParentShowHint, &C::SetParentShowHint, true); }
PropInfo ShowHint()
{
    PropInfo P = BoolProp<C>("ShowHint", &C::GetShowHint, &C::SetShowHint, false);
    // ShowHint is stored whenever ParentShowHint is off, even when it equals the false default.
    P.Stored = [](TPersistent* O) { return !static_cast<C*>(O)->GetParentShowHint(); };
    return P;
}
PropInfo Visible()
{
    PropInfo P = BoolProp<C>("Visible", &C::GetVisible, &C::SetVisible, true);
    P.Stored = [](TPersistent* O) {
        // Only a hidden control stores Visible, and only when the action does not hide it.
        return !static_cast<C*>(O)->GetVisible() && !Linked(O, &TControlActionLink::IsVisibleLinked);
    };
    return P;
}
// Component references are read and written through the control's getter and setter.
PropInfo PopupMenu() { return ComponentProp<C, TPopupMenu>("PopupMenu", &C::GetPopupMenu, &C::SetPopupMenu); }
PropInfo Action() { return ComponentProp<C, TBasicAction>("Action", &C::GetAction, &C::SetAction); }
// The descriptors built on W call TWinControl members, so they suit windowed controls only.
PropInfo Ctl3D() { return BoolProp<W>("Ctl3D", &W::GetCtl3D, &W::SetCtl3D, true); }
PropInfo ParentCtl3D() { return BoolProp<W>("ParentCtl3D", &W::GetParentCtl3D, &W::SetParentCtl3D, true); }
// The default TabOrder is -1.
PropInfo TabOrder() { return IntProp<W, int>("TabOrder", &W::GetTabOrder, &W::SetTabOrder, -1); }
PropInfo TabStop(bool Default) { return BoolProp<W>("TabStop", &W::GetTabStop, &W::SetTabStop, Default); }
PropInfo OnClick()
{
    PropInfo P = EventProp<C, TNotifyEvent>("OnClick", &C::OnClick);
    P.Stored = [](TPersistent* O) {
        // A handler is stored only when it has a method name and is not the action's OnExecute
        // that the link copied in.
        return !static_cast<C*>(O)->OnClick.MethodName().empty() && !Linked(O, &TControlActionLink::IsOnExecuteLinked);
    };
    return P;
}
// The remaining events keep the Stored rule that EventProp builds.
PropInfo OnDblClick() { return EventProp<C, TNotifyEvent>("OnDblClick", &C::OnDblClick); }
PropInfo OnMouseDown() { return EventProp<C, TMouseEvent>("OnMouseDown", &C::OnMouseDown); }
PropInfo OnMouseMove() { return EventProp<C, TMouseMoveEvent>("OnMouseMove", &C::OnMouseMove); }
PropInfo OnMouseUp() { return EventProp<C, TMouseEvent>("OnMouseUp", &C::OnMouseUp); }
PropInfo OnMouseEnter() { return EventProp<C, TNotifyEvent>("OnMouseEnter", &C::OnMouseEnter); }
PropInfo OnMouseLeave() { return EventProp<C, TNotifyEvent>("OnMouseLeave", &C::OnMouseLeave); }
PropInfo OnResize() { return EventProp<C, TNotifyEvent>("OnResize", &C::OnResize); }
PropInfo OnEnter() { return EventProp<W, TNotifyEvent>("OnEnter", &W::OnEnter); }
PropInfo OnExit() { return EventProp<W, TNotifyEvent>("OnExit", &W::OnExit); }
PropInfo OnKeyDown() { return EventProp<W, TKeyEvent>("OnKeyDown", &W::OnKeyDown); }
PropInfo OnKeyPress() { return EventProp<W, TKeyPressEvent>("OnKeyPress", &W::OnKeyPress); }
PropInfo OnKeyUp() { return EventProp<W, TKeyEvent>("OnKeyUp", &W::OnKeyUp); }
// The default is crDrag, and the names come from the same table Cursor uses.
PropInfo DragCursor() { return IntProp<C, TCursor>("DragCursor", &C::GetDragCursor, &C::SetDragCursor, crDrag, &CursorIdents()); }
PropInfo DragKind() { return EnumProp<C, TDragKind>("DragKind", &C::GetDragKind, &C::SetDragKind, dkDrag, &DragKindIdents()); }
PropInfo ParentBiDiMode() { return BoolProp<C>("ParentBiDiMode", &C::GetParentBiDiMode, &C::SetParentBiDiMode, true); }
// The default is imDontCare; ImeName below defaults to an empty string.
PropInfo ImeMode() { return EnumProp<W, TImeMode>("ImeMode", &W::GetImeMode, &W::SetImeMode, imDontCare, &ImeModeIdents()); }
PropInfo ImeName() { return StringProp<W>("ImeName", &W::GetImeName, &W::SetImeName, AnsiString()); }
PropInfo OnDragDrop() { return EventProp<C, TDragDropEvent>("OnDragDrop", &C::OnDragDrop); }
PropInfo OnDragOver() { return EventProp<C, TDragOverEvent>("OnDragOver", &C::OnDragOver); }
PropInfo OnEndDock() { return EventProp<C, TEndDragEvent>("OnEndDock", &C::OnEndDock); }
PropInfo OnEndDrag() { return EventProp<C, TEndDragEvent>("OnEndDrag", &C::OnEndDrag); }
PropInfo OnStartDock() { return EventProp<C, TStartDockEvent>("OnStartDock", &C::OnStartDock); }
PropInfo OnStartDrag() { return EventProp<C, TStartDragEvent>("OnStartDrag", &C::OnStartDrag); }

} // namespace vclprops
