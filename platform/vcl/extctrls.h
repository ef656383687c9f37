// SPDX-License-Identifier: MIT
// Panels, images and timers.
#pragma once

#include "platform/vcl/controls.h"

#include <memory>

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
