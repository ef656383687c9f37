// SPDX-License-Identifier: MIT
// Panels, images, timers, radio groups, bevels and shapes.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/stdctrls.h"

#include <memory>
#include <vector>

enum class TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
using enum TBevelCut;
inline constexpr EnumIdent<TBevelCut> BevelCutNames[] = {
    {bvNone, "bvNone"}, {bvLowered, "bvLowered"}, {bvRaised, "bvRaised"}, {bvSpace, "bvSpace"},
};
static_assert(NamesEveryEnumerator(BevelCutNames));

class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);
    TBevelCut GetBevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut AValue);
    TBevelCut GetBevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut AValue);
    int GetBevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int AValue);
    int GetBorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int AValue);
    TAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    // The border is a gap and scales with the form; the bevels are lines, drawn at the screen's
    // line width whatever the form's scale.
    void ChangeScale(int M, int D) override;
    void Paint() override;
    void AlignControls(TControl* AControl) override;
    void CMTextChanged(TMessage& Message);
    int BevelExtent() const;

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TAlignment FAlignment = taCenter;
};

class TPanel : public TCustomPanel {
public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

class TPicture;

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    TPicture* GetPicture() const { return FPicture.get(); }
    void SetPicture(TPicture* AValue);
    bool GetStretch() const { return FStretch; }
    void SetStretch(bool AValue);
    bool GetCenter() const { return FCenter; }
    void SetCenter(bool AValue);
    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool AValue);
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValue);
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Paint() override;
    TRect DestRect() const;
    std::unique_ptr<TPicture> FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
    bool FAutoSize = false;
};

// Calls OnTimer every Interval milliseconds through the message loop while Enabled, Interval
// is above 0 and a handler is set.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    unsigned GetInterval() const { return FInterval; }
    void SetInterval(unsigned AValue);
    TNotifyEvent GetOnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent AValue);
    bool Active() const { return FEnabled && FInterval > 0 && static_cast<bool>(FOnTimer); }
    uint64_t DueAt() const { return FDueAt; }
    // Called by the application's loop when the interval has elapsed.
    void Fire(uint64_t Now);
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    virtual void Timer() { FOnTimer(this); }

private:
    void UpdateTimer();
    bool FEnabled = true;
    unsigned FInterval = 1000;
    TNotifyEvent FOnTimer;
    uint64_t FDueAt = 0;
};

// ---- Radio groups (radiogroup.cpp) ------------------------------------------------------------

// A group box of radio buttons made from Items, laid out top to bottom in Columns columns; its
// buttons are its own (not the form's, and not stored). ItemIndex is the checked one (-1:
// none); the user checking a button, or ItemIndex set by a program (not while loading),
// raises OnClick. With none checked, the first button is the tab stop, so Tab still reaches
// the group; the arrow keys move among the buttons and check them.
class TCustomRadioGroup : public TCustomGroupBox {
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    ~TCustomRadioGroup() override;
    TStrings* GetItems() const;
    void SetItems(TStrings* AValue);
    int GetItemIndex() const { return FItemIndex; }
    void SetItemIndex(int AValue);
    int GetColumns() const { return FColumns; }
    void SetColumns(int AValue);
    int ButtonCount() const { return int(FButtons.size()); }
    TRadioButton* GetButton(int Index) const { return FButtons.at(size_t(Index)); }
    void Loaded() override;
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void AlignControls(TControl* AControl) override;
    void CMEnabledChanged(TMessage& Message);

private:
    friend class TGroupButton;
    // A button the user checked (not one the group checked itself).
    void ButtonClicked(TRadioButton* Button);
    // As many buttons as items, with their captions, the checked one and the tab stop.
    void UpdateButtons();
    void UpdateTabStops();
    void ArrangeButtons();

    std::unique_ptr<TStringList> FItems;
    std::vector<TRadioButton*> FButtons;  // owned as components of the group
    int FItemIndex = -1;
    int FColumns = 1;
    bool FUpdating = false;  // the group itself is checking buttons
};

class TRadioGroup : public TCustomRadioGroup {
public:
    explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();
};

// ---- Bevels and shapes (bevel_shape.cpp) -----------------------------------------------------

enum class TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
using enum TBevelShape;
inline constexpr EnumIdent<TBevelShape> BevelShapeNames[] = {
    {bsBox, "bsBox"}, {bsFrame, "bsFrame"}, {bsTopLine, "bsTopLine"}, {bsBottomLine, "bsBottomLine"},
    {bsLeftLine, "bsLeftLine"}, {bsRightLine, "bsRightLine"}, {bsSpacer, "bsSpacer"},
};
static_assert(NamesEveryEnumerator(BevelShapeNames));
enum class TBevelStyle : uint8_t { bsLowered, bsRaised };
using enum TBevelStyle;
inline constexpr EnumIdent<TBevelStyle> BevelStyleNames[] = {{bsLowered, "bsLowered"}, {bsRaised, "bsRaised"}};
static_assert(NamesEveryEnumerator(BevelStyleNames));

// A bevel: a box, an etched frame or one etched line along a side, lowered or raised, in
// lines of the screen's line width; bsSpacer draws nothing.
class TBevel : public TGraphicControl {
public:
    explicit TBevel(TComponent* AOwner);
    TBevelShape GetShape() const { return FShape; }
    void SetShape(TBevelShape AValue);
    TBevelStyle GetStyle() const { return FStyle; }
    void SetStyle(TBevelStyle AValue);
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Paint() override;
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};

enum class TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
using enum TShapeType;
inline constexpr EnumIdent<TShapeType> ShapeTypeNames[] = {
    {stRectangle, "stRectangle"}, {stSquare, "stSquare"}, {stRoundRect, "stRoundRect"},
    {stRoundSquare, "stRoundSquare"}, {stEllipse, "stEllipse"}, {stCircle, "stCircle"},
};
static_assert(NamesEveryEnumerator(ShapeTypeNames));

// A shape filled with Brush and outlined with Pen inside its bounds; the square, round
// square and circle are centred in them at their smaller side. Brush and Pen are stored as
// sub-objects (Brush.Color, Pen.Width ...).
class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;
    TShapeType GetShape() const { return FShape; }
    void SetShape(TShapeType AValue);
    TBrush* GetBrush() const { return FBrush.get(); }
    void SetBrush(TBrush* AValue) { FBrush->Assign(AValue); }
    TPen* GetPen() const { return FPen.get(); }
    void SetPen(TPen* AValue) { FPen->Assign(AValue); }
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    void Paint() override;
    TShapeType FShape = stRectangle;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
};
