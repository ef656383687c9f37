// SPDX-License-Identifier: MIT
// Window messages, virtual keys and the user-interface functions (message boxes, capture,
// cursor, shell). Windows themselves live in the vcl; it installs the hooks these calls use.
#pragma once

#include "platform/win/windows.h"

#include <functional>

// A window handle. The vcl gives every windowed control one; only the vcl looks inside.
struct WindowHandle;
using HWND = WindowHandle*;
using HINSTANCE = void*;
using HICON = void*;

// ---- Messages ------------------------------------------------------------------------

enum : UINT {
    WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003, WM_SIZE = 0x0005,
    WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008, WM_ENABLE = 0x000A,
    WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014, WM_SYSCOLORCHANGE = 0x0015,
    WM_SHOWWINDOW = 0x0018, WM_SETCURSOR = 0x0020, WM_GETMINMAXINFO = 0x0024, WM_SETFONT = 0x0030,
    WM_WINDOWPOSCHANGED = 0x0047, WM_NOTIFY = 0x004E, WM_CONTEXTMENU = 0x007B, WM_NCPAINT = 0x0085, WM_GETDLGCODE = 0x0087,
    WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_SYSKEYDOWN = 0x0104, WM_SYSKEYUP = 0x0105,
    WM_SYSCHAR = 0x0106, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112, WM_TIMER = 0x0113,
    WM_HSCROLL = 0x0114, WM_VSCROLL = 0x0115,
    WM_MOUSEMOVE = 0x0200, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204, WM_RBUTTONUP = 0x0205, WM_RBUTTONDBLCLK = 0x0206, WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208, WM_MBUTTONDBLCLK = 0x0209, WM_MOUSEWHEEL = 0x020A, WM_CAPTURECHANGED = 0x0215,
    WM_CUT = 0x0300, WM_COPY = 0x0301, WM_PASTE = 0x0302, WM_CLEAR = 0x0303, WM_UNDO = 0x0304,
    EM_CANUNDO = 0x00C6, EM_UNDO = 0x00C7, EM_EMPTYUNDOBUFFER = 0x00CD,
    WM_USER = 0x0400,
};

// Key-state flags of mouse messages.
enum : WPARAM { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };
// WM_GETDLGCODE answers.
enum : LRESULT { DLGC_WANTARROWS = 0x1, DLGC_WANTTAB = 0x2, DLGC_WANTALLKEYS = 0x4, DLGC_WANTCHARS = 0x80 };

enum : UINT {
    VK_LBUTTON = 0x01, VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
    VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_INSERT = 0x2D,
    VK_DELETE = 0x2E, VK_APPS = 0x5D, VK_F1 = 0x70, VK_F4 = 0x73, VK_F10 = 0x79,
};

// Window styles of window creation (CreateWindowEx): general, extended and edit-control styles.
enum : DWORD {
    WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000, WS_DISABLED = 0x08000000, WS_BORDER = 0x00800000,
    WS_TABSTOP = 0x00010000, WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000, WS_CLIPCHILDREN = 0x02000000,
    WS_EX_CLIENTEDGE = 0x00000200,
    ES_LEFT = 0x0000, ES_CENTER = 0x0001, ES_RIGHT = 0x0002, ES_AUTOHSCROLL = 0x0080, ES_READONLY = 0x0800,
    ES_PASSWORD = 0x0020, ES_UPPERCASE = 0x0008, ES_LOWERCASE = 0x0010,
};

// ---- Message boxes ---------------------------------------------------------------------

enum : UINT {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4,
    MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30, MB_ICONWARNING = 0x30, MB_ICONASTERISK = 0x40, MB_ICONINFORMATION = 0x40,
    MB_TASKMODAL = 0x2000,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// Modal; returns the button pressed. Owner may be null.
int MessageBoxA(HWND Owner, LPCSTR Text, LPCSTR Caption, UINT Type);
// What MessageBoxA does without a display: the text goes to standard error; IDOK.
int MessageBoxToConsole(LPCSTR Text, LPCSTR Caption);
BOOL GetCursorPos(POINT* P);
HWND GetCapture();
BOOL MessageBeep(UINT Type);

enum : int { SW_HIDE = 0, SW_SHOWNORMAL = 1 };
// Hands File to the desktop's opener with the verb "open" (no shell is involved). Returns a
// value above 32 on success, as the original does.
HINSTANCE ShellExecuteA(HWND Owner, LPCSTR Verb, LPCSTR File, LPCSTR Parameters, LPCSTR Directory, int ShowCmd);

// Implementations the vcl (or a test) installs. Without one, a message box is written to
// standard error; the other calls do nothing and return their failure value.
struct UserHooks {
    std::function<int(HWND, LPCSTR, LPCSTR, UINT)> MessageBox;
    std::function<BOOL(POINT*)> GetCursorPos;
    std::function<HWND()> GetCapture;
    std::function<void(UINT)> Beep;
    std::function<void()> SysColorsChanged;  // after SetSysColors
};
UserHooks& GetUserHooks();
