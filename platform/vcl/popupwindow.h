// SPDX-License-Identifier: MIT
// Small top-level windows that belong to no form: hints and popup menus. The window manager
// leaves them alone (no frame, no placement, no focus); the library paints them into a buffer
// of their own and presents it once they are mapped and again whenever the window system
// exposes them. The application hands each the pointer records of its window.
#pragma once

#include "platform/drivers/driver.h"
#include "platform/gfx/surface.h"
#include "platform/vcl/graphics.h"

class PopupWindow {
public:
    explicit PopupWindow(drv::WindowKind AKind = drv::WindowKind::Popup);
    virtual ~PopupWindow();
    PopupWindow(const PopupWindow&) = delete;
    PopupWindow& operator=(const PopupWindow&) = delete;

    // Maps the window with its client area at Bounds (screen coordinates), moved inside the
    // screen where it would stick out, and paints it.
    void ShowAt(const TRect& Bounds);
    void Hide();
    bool IsVisible() const { return FWindow != 0; }
    // Where the window is now (screen coordinates); empty while hidden.
    TRect BoundsRect() const { return FWindow ? FBounds : TRect{}; }
    drv::WindowId WindowId() const { return FWindow; }
    // Repaints the whole window on the application's next paint pass.
    void Invalidate() { FNeedsPaint = FWindow != 0; }
    bool NeedsPaint() const { return FNeedsPaint; }
    void PaintNow();

    // Pointer records for the window (client coordinates).
    virtual void MouseInput(const drv::InputEvent& E) { (void)E; }
    // Menus take the keyboard while shown and are dismissed by a press anywhere outside them;
    // hints are not.
    virtual bool TakesInput() const { return false; }
    virtual bool KeyDown(uint32_t Key, uint32_t Modifiers) { (void)Key; (void)Modifiers; return false; }
    virtual bool KeyChar(char Ch) { (void)Ch; return false; }
    // A press outside, the owner window losing the focus, or a new modal loop ends it.
    virtual void Dismiss() { Hide(); }

protected:
    // Draws the whole client area (0, 0, width, height) into DC.
    virtual void Paint(HDC DC, const TRect& Client) = 0;

private:
    drv::WindowKind FKind;
    drv::WindowId FWindow = 0;
    TRect FBounds;
    gfx::Surface FPixels;
    bool FNeedsPaint = false;
};
