// SPDX-License-Identifier: MIT
#include "platform/vcl/popupwindow.h"

#include "platform/vcl/forms.h"

#include <algorithm>

namespace {
// A memory DC on a surface for the length of a scope.
struct SurfaceDC {
    explicit SurfaceDC(gfx::Surface* Target) : Handle(CreateSurfaceDC(Target)) {}
    ~SurfaceDC() { DeleteDC(Handle); }
    SurfaceDC(const SurfaceDC&) = delete;
    SurfaceDC& operator=(const SurfaceDC&) = delete;
    HDC Handle;
};
} // namespace

PopupWindow::PopupWindow(drv::WindowKind AKind) : FKind(AKind)
{
    if (Application) Application->AddPopup(this);
}

PopupWindow::~PopupWindow()
{
    Hide();
    if (Application) Application->RemovePopup(this);
}

void PopupWindow::ShowAt(const TRect& Bounds)
{
    if (!Application || Bounds.IsEmpty()) return;
    drv::Driver& D = Application->Driver();
    TRect Screen = D.ScreenBounds();
    int W = Bounds.Width(), H = Bounds.Height();
    int X = std::clamp(Bounds.Left, Screen.Left, std::max(Screen.Left, Screen.Right - W));
    int Y = std::clamp(Bounds.Top, Screen.Top, std::max(Screen.Top, Screen.Bottom - H));
    TRect Want = TRect::FromSize(X, Y, W, H);
    // A window the window manager does not place can simply move; a new size needs a new
    // surface, and a fresh window is as cheap as a resized one.
    if (FWindow && !(FBounds.Width() == W && FBounds.Height() == H)) Hide();
    FBounds = Want;
    if (FWindow) {
        D.SetWindowBounds(FWindow, Want);
    } else {
        drv::WindowDesc Desc;
        Desc.Kind = FKind;
        Desc.Bounds = Want;
        FWindow = D.CreateWindow(Desc);
        // Pixels presented before the window is mapped are lost on a real display: map first.
        D.ShowWindow(FWindow, true);
    }
    // A menu or list takes the mouse from the control whose press opened it (the driver ends
    // the capture as it maps one); that control's release comes to it as a plain release.
    if (TakesInput()) Application->SetCaptureControl(nullptr);
    FPixels = gfx::Surface(W, H);
    PaintNow();
}

void PopupWindow::Hide()
{
    if (!FWindow) return;
    if (Application && Application->HasDriver()) Application->Driver().DestroyWindow(FWindow);
    FWindow = 0;
    FNeedsPaint = false;
}

void PopupWindow::PaintNow()
{
    FNeedsPaint = false;
    if (!FWindow || !Application) return;
    {
        SurfaceDC DC(&FPixels);
        Paint(DC.Handle, FPixels.Bounds());
    }
    Application->Driver().Present(FWindow, FPixels, {});
}
