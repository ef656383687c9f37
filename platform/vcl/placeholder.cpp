// SPDX-License-Identifier: MIT
#include "platform/vcl/placeholder.h"

#include "platform/win/windows.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// True when any property of the object has this name, compared with SameText; the value and its
// type are not looked at.
bool Names(const FormObject& Object, const char* Name)
{
    return std::any_of(Object.Properties.begin(), Object.Properties.end(),
                       [&](const FormProperty& P) { return SameText(P.Name, Name); });
}

// The kept integer of that name, within a range any control can hold.
std::optional<int> KeptInt(const TKeptFormText* Kept, const char* Name, int Low)
{
    const FormProperty* P = Kept ? Kept->Find(Name) : nullptr;
    // A missing or non-integer property counts as absent, so the caller keeps the control's
    // current value.
    if (!P || P->Value.Type != FormValue::Kind::Integer) return std::nullopt;
    constexpr int64_t Far = 1 << 20;
    // Clamps to [max(Low, -1048576), 1048576]: a Width of -5 with Low 0 gives 0, a Left of
    // INT32_MIN gives -1048576, and 5000000 gives 1048576.
    return int(std::clamp<int64_t>(P->Value.Int, std::max<int64_t>(Low, -Far), Far));
}

} // namespace

// ---- TPlaceholderControl --------------------------------------------------------------------

TPlaceholderControl::TPlaceholderControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    FControlStyle << csAcceptsControls << csOpaque;
    FColor = clBtnFace;
    FParentColor = false;
}

std::string TPlaceholderControl::StandInClassName() const
{
    const TKeptFormText* Kept = GetKeptFormText();
    // Falls back to this class's own name when there is no kept text or its class name is empty.
    return Kept && !Kept->ClassName.empty() ? Kept->ClassName : ClassName();
}

void TPlaceholderControl::Loaded()
{
    TCustomControl::Loaded();
    // Its properties were kept unread: the bounds are taken from them.
    const TKeptFormText* Kept = GetKeptFormText();
    // Each bound left absent by KeptInt keeps its current field value; Left and Top may go
    // negative, Width and Height not.
    SetBounds(KeptInt(Kept, "Left", INT32_MIN).value_or(FLeft), KeptInt(Kept, "Top", INT32_MIN).value_or(FTop),
              KeptInt(Kept, "Width", 0).value_or(FWidth), KeptInt(Kept, "Height", 0).value_or(FHeight));
}

void TPlaceholderControl::Paint()
{
    const TRect R = GetClientRect();
    FCanvas->GetBrush()->SetColor(clBtnFace);
    FCanvas->FillRect(R);
    FCanvas->GetBrush()->SetColor(clBtnShadow);
    FCanvas->FrameRect(R);
    // For example "Button1: TFoo", or just "TFoo" when the component has no name.
    const std::string Text = GetName().empty() ? StandInClassName() : GetName() + ": " + StandInClassName();
    // Insets 3 pixels across and 2 down so the text stays clear of the frame.
    RECT Inside = FromGfx(Rect(R.Left + 3, R.Top + 2, R.Right - 3, R.Bottom - 2));
    HDC DC = FCanvas->GetHandle();
    // The text is drawn with raw GDI, so the control's font must be selected into the canvas's DC
    // first.
    SelectObject(DC, FFont->GetHandle());
    SetTextColor(DC, ColorToRGB(clBtnText));
    SetBkMode(DC, TRANSPARENT);
    // One line, clipped with an ellipsis, with '&' shown as itself rather than as an accelerator.
    DrawTextA(DC, Text.c_str(), -1, &Inside, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

const ClassInfo& TPlaceholderControl::StaticClassInfo()
{
    static const ClassInfo Info{"TPlaceholderControl", &TCustomControl::StaticClassInfo()};
    return Info;
}

const ClassInfo* TPlaceholderControl::GetClassInfo() const { return &StaticClassInfo(); }

// ---- TPlaceholderComponent ------------------------------------------------------------------

void TPlaceholderComponent::SetParentComponent(TComponent* AValue)
{
    // Setting the same parent again returns early, leaving the existing notification in place.
    if (FParentComponent == AValue) return;
    if (FParentComponent) RemoveFreeNotification(FParentComponent);
    FParentComponent = AValue;
    // Asks to be told when the new parent is freed, so Notification can clear the pointer.
    if (AValue) FreeNotification(AValue);
}

void TPlaceholderComponent::Notification(TComponent* AComponent, bool Removing)
{
    TComponent::Notification(AComponent, Removing);
    // Clears the pointer so GetParentComponent never returns a freed component.
    if (Removing && AComponent == FParentComponent) FParentComponent = nullptr;
}

const ClassInfo& TPlaceholderComponent::StaticClassInfo()
{
    static const ClassInfo Info{"TPlaceholderComponent", &TComponent::StaticClassInfo()};
    return Info;
}

const ClassInfo* TPlaceholderComponent::GetClassInfo() const { return &StaticClassInfo(); }

// ---- Making them ------------------------------------------------------------------------------

TComponent* MakePlaceholder(const FormObject& Object, TComponent* Owner)
{
    if (Names(Object, "Width") || Names(Object, "Height") || !Object.Children.empty())
        return new TPlaceholderControl(Owner);
    return new TPlaceholderComponent(Owner);
}
