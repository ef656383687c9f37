// SPDX-License-Identifier: MIT
#include "components/FancyButton.h"

#include "platform/vcl/actnlist.h"
#include "platform/vcl/forms.h"

// ---- TFancyButton ------------------------------------------------------------------------------

TFancyButton::TFancyButton(TComponent* AOwner) : TCustomControl(AOwner), FGlyph(std::make_unique<TButtonGlyph>())
{
    // Every change the strip reports goes to GlyphChanged, which decides whether the glyph still
    // counts as the action's.
    FGlyph->OnChange = [this](TObject* Sender) { GlyphChanged(Sender); };
    SetDefaultSize(23, 22);
    // csCaptureMouse keeps MouseMove and MouseUp coming while a press is dragged outside, for
    // Inside to judge. csDoubleClicks lets the second press arrive as WM_LBUTTONDBLCLK. Without
    // csOpaque, the parent shows where Paint draws nothing.
    FControlStyle = (FControlStyle + TControlStyle{csCaptureMouse, csDoubleClicks}) - TControlStyle{csOpaque};
    // Enter and Escape are handled through the control's own OnKeyPress, so code that assigns
    // OnKeyPress replaces this handling.
    OnKeyPress = [this](TObject* Sender, char& Key) { ButtonKeyPress(Sender, Key); };
}

TFancyButton::~TFancyButton()
{
    FGlyph.reset();
}

TBitmap* TFancyButton::GetGlyph() const
{
    return FGlyph->SourceBitmap();
}

void TFancyButton::SetGlyph(TBitmap* AValue)
{
    FGlyph->AssignSource(AValue);
    SizeToGlyph();
    Invalidate();
}

// One picture of the glyph as the screen shows it: each pixel a square of the pixel factor.
void TFancyButton::SizeToGlyph()
{
    TBitmap* Source = FGlyph->SourceBitmap();
    const int F = ScreenPixelFactor();
    // Width is one picture of the strip: an 80-pixel strip with five pictures at factor 2 gives 80
    // / 5 * 2 = 32. The division comes first, so an 82-pixel strip gives the same.
    SetBounds(FLeft, FTop, Source->GetWidth() / GetNumGlyphs() * F, Source->GetHeight() * F);
}

void TFancyButton::GlyphChanged(TObject*)
{
    // Any change but the action's own makes the glyph the button's.
    if (!FApplyingActionImage) FGlyphFromAction = false;
    Invalidate();
}

// Follows the action's image index, and the picture behind it when the list's images change.
class TFancyButtonActionLink : public TControlActionLink {
public:
    explicit TFancyButtonActionLink(TFancyButton* AClient) : TControlActionLink(AClient) {}
    void SetImageIndex(int AValue) override
    {
        // FClient is the button that made this link in CreateActionLink. An action that is not a
        // TCustomAction changes nothing here.
        if (auto* A = CustomAction()) static_cast<TFancyButton*>(FClient)->ApplyActionImage(A, AValue);
    }
};

std::unique_ptr<TControlActionLink> TFancyButton::CreateActionLink()
{
    // This link takes the place of the inherited one, so a new image index on the action reaches
    // ApplyActionImage.
    return std::make_unique<TFancyButtonActionLink>(this);
}

void TFancyButton::ActionChange(TObject* Sender, bool CheckDefaults)
{
    TCustomControl::ActionChange(Sender, CheckDefaults);
    if (auto* A = dynamic_cast<TCustomAction*>(Sender)) ApplyActionImage(A, A->GetImageIndex());
}

// The image is drawn over clFuchsia into a one-picture glyph with that transparent colour, so
// the button shows it in every look and takes its size, as a stored glyph would. A glyph of the
// button's own is never replaced; one from the action goes when the action has no image.
void TFancyButton::ApplyActionImage(TCustomAction* Action, int ImageIndex)
{
    // No image work is done while the button is being torn down.
    if (GetComponentState().Contains(TComponentStateItem::csDestroying)) return;
    // Goes on only when the glyph is empty or came from the action.
    if (!FGlyph->SourceBitmap()->GetEmpty() && !FGlyphFromAction) return;
    TCustomActionList* List = Action->GetActionList();
    TCustomImageList* Images = List ? List->GetImages() : nullptr;
    // While Guard lives, GlyphChanged keeps FGlyphFromAction. Its destructor clears
    // FApplyingActionImage on every way out, exceptions included.
    struct Applying {
        bool& Flag;
        explicit Applying(bool& F) : Flag(F) { Flag = true; }
        ~Applying() { Flag = false; }
    } Guard(FApplyingActionImage);
    // An index below 0, or at or beyond GetCount(), counts as no image and goes to the else
    // branch.
    if (Images && ImageIndex >= 0 && ImageIndex < Images->GetCount()) {
        const int W = Images->GetWidth(), H = Images->GetHeight();
        TBitmap Image;
        Image.SetSize(W, H);
        TCanvas* C = Image.GetCanvas();
        C->GetBrush()->SetColor(clFuchsia);
        C->FillRect(Rect(0, 0, W, H));
        Images->Draw(C, 0, 0, ImageIndex, true);
        Image.SetTransparentColor(clFuchsia);
        FGlyph->AssignSource(&Image);
        // With one picture, LookOf maps every look to column 0. fbsDown, for one, becomes fbsUp
        // because the count is below 3.
        FGlyph->SetGlyphCount(1);
        FGlyphFromAction = true;
        SizeToGlyph();
    } else if (FGlyphFromAction) {
        // Only a glyph the action gave is dropped, and the button keeps its size. An empty glyph
        // of the button's own stays as it is.
        FGlyph->AssignSource(nullptr);
        FGlyphFromAction = false;
    }
    Invalidate();
}

int TFancyButton::GetNumGlyphs() const
{
    return FGlyph->GlyphCount();
}

void TFancyButton::SetNumGlyphs(int AValue)
{
    // Values outside 1 to 5 are pulled in, so 0 becomes 1 and 7 becomes 5. An unchanged count
    // neither resizes nor repaints.
    AValue = std::clamp(AValue, 1, 5);
    if (AValue == GetNumGlyphs()) return;
    FGlyph->SetGlyphCount(AValue);
    SizeToGlyph();
    Invalidate();
}

void TFancyButton::SetState(TFancyButtonState AValue)
{
    if (AValue == FState) return;
    FState = AValue;
    // Setting fbsDisabled disables the control, and any other look enables it again.
    SetEnabled(AValue != fbsDisabled);
    // The new look's image is built before Repaint paints it at once.
    FGlyph->BuildStateImage(AValue, false);
    Repaint();
}

void TFancyButton::ChangeScale(int M, int D)
{
    TCustomControl::ChangeScale(M, D);
    // Only a real, positive scale touches the offsets. At M = 144 and D = 96, a TextOffsetLeft of
    // 4 becomes MulDiv(4, 144, 96) = 6.
    if (M == D || M <= 0 || D <= 0) return;
    FTextOffsetLeft = MulDiv(FTextOffsetLeft, M, D);
    FTextOffsetTop = MulDiv(FTextOffsetTop, M, D);
}

void TFancyButton::SetTextOffsetLeft(int AValue)
{
    FTextOffsetLeft = AValue;
    Invalidate();
}

void TFancyButton::SetTextOffsetTop(int AValue)
{
    FTextOffsetTop = AValue;
    Invalidate();
}

void TFancyButton::SetTextShadowColor(TColor AValue)
{
    FTextShadowColor = AValue;
    Invalidate();
}

HPALETTE TFancyButton::GetPalette() const
{
    return GetGlyph()->GetPalette();
}

void TFancyButton::Loaded()
{
    TCustomControl::Loaded();
    // The glyph is read in place, after the stored size: its size wins.
    if (!FGlyph->SourceBitmap()->GetEmpty()) SizeToGlyph();
    // The image for the streamed State is built once every property, NumGlyphs included, has been
    // read.
    FGlyph->BuildStateImage(FState, false);
}

bool TFancyButton::Inside(int X, int Y) const
{
    // The row just below the client area counts as inside; the column right of it does not.
    return X >= 0 && X < GetClientWidth() && Y >= 0 && Y <= GetClientHeight();
}

void TFancyButton::Paint()
{
    // fbsUp and fbsMouseOut are re-chosen at every paint from FMouseInControl, so code that sets
    // either gets the one the pointer calls for.
    if (FState == fbsUp || FState == fbsMouseOut) FState = FMouseInControl ? fbsUp : fbsMouseOut;
    // A disabled button ends any press being followed, so a later MouseMove or MouseUp leaves its
    // look alone.
    if (FState == fbsDisabled) FDragging = false;
    TCanvas* C = GetCanvas();
    C->SetFont(GetFont());
    TRect PaintRect = Rect(0, 0, FWidth, FHeight);
    // A one-picture glyph moves the whole paint rectangle, image and caption alike, by
    // ScaleToScreen(2) right and down.
    if (GetNumGlyphs() == 1) PaintRect = PaintRect.Offset(ScaleToScreen(2), ScaleToScreen(2));
    TPoint Offset{FTextOffsetLeft, FTextOffsetTop};
    // Down and latched looks move only the caption, by one screen pixel line. CalcLayout places
    // the image from PaintRect alone.
    if (FState == fbsDown || FState == fbsExclusive) {
        if (FState == fbsExclusive) {
            // The latched look fills a pattern of clBtnFace and clBtnHighlight under the image.
            // The brush bitmap is cleared afterwards so later fills on this canvas are plain.
            C->GetBrush()->SetBitmap(AllocPatternBitmap(clBtnFace, clBtnHighlight));
            C->FillRect(PaintRect);
            C->GetBrush()->SetBitmap(nullptr);
        }
        const int Line = ScreenPixelFactor();
        Offset = {FTextOffsetLeft + Line, FTextOffsetTop + Line};
    }
    FGlyph->Draw(C, PaintRect, Offset, GetCaption(), FState, FTextShadowColor, DrawTextBiDiModeFlags(0));
}

void TFancyButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // Only the left button presses. A latched button keeps its look but is still followed, so
    // MouseMove shows fbsExclusive.
    if (Button == mbLeft && FState != fbsDisabled) {
        if (!FDown) {
            FState = fbsDown;
            Invalidate();
        }
        FDragging = true;
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TFancyButton::MouseMove(TShiftState Shift, int X, int Y)
{
    if (FDragging) {
        // While a press is followed, a latched button stays fbsExclusive. Otherwise a pointer
        // Inside shows fbsDown and one outside shows fbsUp, and only a change repaints.
        const TFancyButtonState New = FDown ? fbsExclusive : Inside(X, Y) ? fbsDown : fbsUp;
        if (New != FState) {
            FState = New;
            Invalidate();
        }
    } else if (!FMouseInControl) {
        // Without a press, a pointer not yet counted in is checked against the cursor position,
        // which may send CM_MOUSEENTER.
        UpdateTracking();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TFancyButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (FDragging) {
        FDragging = false;
        const bool Hit = Inside(X, Y);
        // Group 0 is a plain push: the look drops to fbsMouseOut and the pointer is taken as gone.
        // UpdateTracking below sends CM_MOUSEENTER if the cursor is still over the button.
        if (FGroupIndex == 0) {
            if (FState != fbsDisabled) FState = fbsMouseOut;
            FMouseInControl = false;
            Invalidate();
        } else if (Hit) {
            // A hit toggles Down. In a group without AllowAllUp, a latched button stays latched,
            // since SetDown refuses to raise it.
            SetDown(!FDown);
            if (FDown) Repaint();
        } else {
            // A release outside leaves Down as it was and only repaints.
            if (FDown) FState = fbsExclusive;
            Repaint();
        }
        // A press taken back by releasing outside closes no dialog.
        if (Hit) SetOwnerModalResult();
        UpdateTracking();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TFancyButton::SetOwnerModalResult()
{
    // Only an owner that is a TCustomForm gets the result, whatever its value, 0 included.
    if (auto* Form = dynamic_cast<TCustomForm*>(GetOwner())) Form->SetModalResult(FModalResult);
}

void TFancyButton::UpdateTracking()
{
    if (FState == fbsDisabled) return;
    POINT P;
    if (!GetCursorPos(&P)) return;
    // FindDragTarget with true also finds disabled controls, so the test is only whether this
    // button is the control under the cursor.
    const bool Over = FindDragTarget({P.x, P.y}, true) == this;
    // Only a mismatch sends a message: leave when the pointer is counted in, enter otherwise. The
    // CM handlers then update FMouseInControl.
    if (Over != FMouseInControl) Perform(FMouseInControl ? CM_MOUSELEAVE : CM_MOUSEENTER, 0, 0);
}

void TFancyButton::SetDown(bool AValue)
{
    // Outside a group a button is never down, so Down true only holds once GroupIndex is non-zero.
    if (FGroupIndex == 0) AValue = false;
    if (AValue == FDown) return;
    // A latched button in a group without AllowAllUp is never raised here. CMButtonPressed raises
    // it directly when another member latches.
    if (FDown && !FAllowAllUp) return;
    FDown = AValue;
    if (AValue) {
        // The latched look shows at once, whatever look the button had.
        if (FState != fbsExclusive) Invalidate();
        FState = fbsExclusive;
        // Latching tells the rest of the group, which raises any other latched member.
        UpdateExclusive();
    } else {
        FState = FMouseInControl ? fbsUp : fbsMouseOut;
        Repaint();
    }
}

void TFancyButton::SetGroupIndex(int AValue)
{
    if (AValue == FGroupIndex) return;
    FGroupIndex = AValue;
    UpdateExclusive();
}

void TFancyButton::SetAllowAllUp(bool AValue)
{
    if (AValue == FAllowAllUp) return;
    FAllowAllUp = AValue;
    // The broadcast spreads the new AllowAllUp, because every receiver in the group copies it from
    // the sender.
    UpdateExclusive();
}

void TFancyButton::UpdateExclusive()
{
    if (FGroupIndex == 0 || !GetParent()) return;
    // WParam carries the group and LParam this button as a TControl pointer. Broadcast reaches the
    // parent's controls, this one included, and CMButtonPressed skips itself.
    TMessage Msg{CM_BUTTONPRESSED, WPARAM(FGroupIndex), reinterpret_cast<LPARAM>(static_cast<TControl*>(this)), 0};
    GetParent()->Broadcast(Msg);
}

void TFancyButton::CMButtonPressed(TMessage& Message)
{
    if (int(Message.WParam) != FGroupIndex) return;
    // Only another fancy button speaks for the group; anything else sending this is ignored.
    auto* Sender = dynamic_cast<TFancyButton*>(reinterpret_cast<TControl*>(Message.LParam));
    if (!Sender || Sender == this) return;
    // When both are down this one rises without SetDown, so AllowAllUp cannot keep it latched.
    if (Sender->FDown && FDown) {
        FDown = false;
        FState = fbsUp;
        Invalidate();
    }
    // Any message from the group, down or not, leaves every receiver with the sender's AllowAllUp.
    FAllowAllUp = Sender->FAllowAllUp;
}

void TFancyButton::ButtonKeyPress(TObject*, char& Key)
{
    // Enter always clicks. Escape clicks only when the modal result is 2. Key is left unchanged.
    if (Key != 13 && !(Key == 27 && FModalResult == 2)) return;
    SetOwnerModalResult();
    Click();
}

void TFancyButton::WMLButtonDblClk(TWMMouse Message)
{
    // A latched button takes a double click as DblClick alone, with no new press.
    if (FDown) {
        DblClick();
        return;
    }
    // Not latched: the second press of a quick double click is a press like the first.
    TControl::WMLButtonDown(Message);
}

void TFancyButton::CMDialogChar(TCMDialogChar Message)
{
    if (IsAccel(WORD(Message.CharCode), GetCaption()) && FState != fbsDisabled && GetVisible() && GetParent() &&
        GetParent()->Showing()) {
        Click();
        Message.Result = 1;  // one accelerator clicks one control
    }
}

void TFancyButton::CMFontChanged(TMessage&)
{
    Invalidate();
}

void TFancyButton::CMTextChanged(TMessage&)
{
    Invalidate();
}

void TFancyButton::CMMouseEnter(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    // The inherited handling runs first. The pointer is not counted in while disabled, during
    // automatic dragging, or while some window has captured the mouse.
    if (FMouseInControl || FState == fbsDisabled || GetDragMode() == dmAutomatic || GetCapture()) return;
    FMouseInControl = true;
    Repaint();
}

void TFancyButton::CMMouseLeave(TMessage& Message)
{
    TCustomControl::Dispatch(&Message);
    // While a press is followed the pointer stays counted in, so the look holds until MouseUp
    // settles it.
    if (!FMouseInControl || FState == fbsDisabled || FDragging) return;
    FMouseInControl = false;
    Invalidate();
}

void TFancyButton::CMSyscolorChange(TMessage&)
{
    // On a system colour change only the disabled look's image is rebuilt, in place.
    FGlyph->BuildStateImage(fbsDisabled, true);
    Repaint();
}

void TFancyButton::Dispatch(void* Message)
{
    auto& M = *static_cast<TMessage*>(Message);
    // Only CM_MOUSEENTER and CM_MOUSELEAVE also reach TCustomControl::Dispatch, from inside their
    // handlers. The other listed messages stop here.
    switch (M.Msg) {
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(TWMMouse(M)); break;
    case CM_DIALOGCHAR: CMDialogChar(TCMDialogChar(M)); break;
    case CM_FONTCHANGED: CMFontChanged(M); break;
    case CM_TEXTCHANGED: CMTextChanged(M); break;
    case CM_MOUSEENTER: CMMouseEnter(M); break;
    case CM_MOUSELEAVE: CMMouseLeave(M); break;
    case CM_BUTTONPRESSED: CMButtonPressed(M); break;
    case CM_SYSCOLORCHANGE: CMSyscolorChange(M); break;
    default: TCustomControl::Dispatch(Message);
    }
}

// ---- Published properties ----------------------------------------------------------------------

namespace {

const IdentMap& StateIdents()
{
    return IdentsOf<FancyButtonStateNames>();
}

} // namespace

const ClassInfo& TFancyButton::StaticClassInfo()
{
    // Built once, on the first call, and shared by every button.
    static const ClassInfo Info = [] {
        using B = TFancyButton;
        ClassInfo I;
        I.Name = "TFancyButton";
        I.Parent = &TCustomControl::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TFancyButton(Owner); };
        PropInfo Modal = IntProp<B, TFancyModalResult>("ModalResult", &B::GetModalResult, &B::SetModalResult, 0);
        Modal.Set = [Inner = Modal.Set](TPersistent* O, const FormValue& V, TReader& R) {
            // Integer values outside 0 to 8 are reported through OutOfRange before the inner
            // setter runs. Values of other kinds go straight through.
            if (V.Type == FormValue::Kind::Integer && (V.Int < 0 || V.Int > 8)) TypInfoDetail::OutOfRange(0, 8);
            Inner(O, V, R);
        };
        PropInfo Glyph = ClassProp<B, TBitmap>("Glyph", &B::GetGlyph);
        // An empty glyph is not stored either.
        Glyph.Stored = [](TPersistent* O) {
            auto* Button = static_cast<B*>(O);
            return !Button->GetGlyph()->GetEmpty() && !Button->GlyphFromAction();
        };
        PropInfo ParentBiDiMode = BoolProp<TControl>("ParentBiDiMode", &TControl::GetParentBiDiMode,
                                                     &TControl::SetParentBiDiMode, true);
        I.Properties = {
            EnumProp<B, TFancyButtonState>("State", &B::GetState, &B::SetState, fbsMouseOut, &StateIdents()),
            Modal,
            BoolProp<B>("AllowAllUp", &B::GetAllowAllUp, &B::SetAllowAllUp, false),
            IntProp<B, int>("GroupIndex", &B::GetGroupIndex, &B::SetGroupIndex, 0),
            BoolProp<B>("Down", &B::GetDown, &B::SetDown, false),
            Glyph,
            IntProp<B, int>("NumGlyphs", &B::GetNumGlyphs, &B::SetNumGlyphs, 0),
            IntProp<B, int>("TextOffsetLeft", &B::GetTextOffsetLeft, &B::SetTextOffsetLeft, 0),
            IntProp<B, int>("TextOffsetTop", &B::GetTextOffsetTop, &B::SetTextOffsetTop, 0),
            IntProp<B, TColor>("TextShadowColor", &B::GetTextShadowColor, &B::SetTextShadowColor, clNone, &ColorIdents()),
            vclprops::Action(),
            vclprops::Anchors(),
            vclprops::BiDiMode(),
            vclprops::Constraints(),
            vclprops::Caption(),
            vclprops::Font(),
            vclprops::ParentFont(),
            vclprops::ParentShowHint(),
            ParentBiDiMode,
            vclprops::PopupMenu(),
            vclprops::ShowHint(),
            vclprops::Visible(),
            vclprops::OnClick(),
            vclprops::OnDblClick(),
            vclprops::OnMouseDown(),
            vclprops::OnMouseMove(),
            vclprops::OnMouseUp(),
        };
        return I;
    }();
    return Info;
}

const ClassInfo* TFancyButton::GetClassInfo() const { return &StaticClassInfo(); }

void Fancybutton::Register()
{
    RegisterComponents("Orsolvek 2", {&TFancyButton::StaticClassInfo()});
}
