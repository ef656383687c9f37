// SPDX-License-Identifier: MIT
// The class library's messages: its own CM_* control messages, the record every message handler
// receives, and the typed views ("crackers") handlers read it through.
#pragma once

#include "platform/win/winuser.h"

#include <cstdint>

// The class library's own control messages.
enum : UINT {
    CM_BASE = 0xB000,
    CM_ACTIVATE = CM_BASE + 0, CM_DEACTIVATE = CM_BASE + 1, CM_DIALOGKEY = CM_BASE + 5,
    CM_DIALOGCHAR = CM_BASE + 6, CM_FOCUSCHANGED = CM_BASE + 7, CM_PARENTFONTCHANGED = CM_BASE + 8,
    CM_PARENTCOLORCHANGED = CM_BASE + 9, CM_HITTEST = CM_BASE + 10, CM_VISIBLECHANGED = CM_BASE + 11,
    CM_ENABLEDCHANGED = CM_BASE + 12, CM_COLORCHANGED = CM_BASE + 13, CM_FONTCHANGED = CM_BASE + 14,
    CM_CURSORCHANGED = CM_BASE + 15, CM_TEXTCHANGED = CM_BASE + 18, CM_MOUSEENTER = CM_BASE + 19,
    CM_MOUSELEAVE = CM_BASE + 20, CM_BUTTONPRESSED = CM_BASE + 24, CM_SHOWINGCHANGED = CM_BASE + 25,
    CM_ENTER = CM_BASE + 26, CM_EXIT = CM_BASE + 27, CM_DESIGNHITTEST = CM_BASE + 28,
    CM_WANTSPECIALKEY = CM_BASE + 38, CM_SHOWHINTCHANGED = CM_BASE + 39, CM_PARENTSHOWHINTCHANGED = CM_BASE + 40,
    CM_SYSCOLORCHANGE = CM_BASE + 36, CM_BIDIMODECHANGED = CM_BASE + 60, CM_PARENTBIDIMODECHANGED = CM_BASE + 61,
    CM_MOUSEWHEEL = CM_BASE + 67,
};

// A message as it travels through Perform, WndProc and a class's Dispatch.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// Crackers are views over the TMessage they are made from: their named members refer to its
// fields, so a handler that sets Result or clears CharCode answers through the original record.
// Made at the dispatch site (`WMLButtonDown(TWMMouse(M))`) and passed by value.
struct TWMMouse {
    explicit TWMMouse(TMessage& M) : Raw(M), Msg(M.Msg), Keys(M.WParam), Pos(M.LParam), Result(M.Result) {}
    TMessage& Raw;  // the record itself, to pass the message on
    UINT& Msg;
    WPARAM& Keys;
    LPARAM& Pos;  // x in the low 16 bits, y in the high 16 bits, both signed
    LRESULT& Result;
    int XPos() const { return int16_t(uint16_t(Pos & 0xFFFF)); }
    int YPos() const { return int16_t(uint16_t((Pos >> 16) & 0xFFFF)); }
};
struct TWMKey {
    explicit TWMKey(TMessage& M) : Raw(M), Msg(M.Msg), CharCode(M.WParam), KeyData(M.LParam), Result(M.Result) {}
    TMessage& Raw;
    UINT& Msg;
    WPARAM& CharCode;  // virtual key (WM_KEYDOWN) or cp1252 character (WM_CHAR)
    LPARAM& KeyData;
    LRESULT& Result;
};
using TWMChar = TWMKey;
using TWMKeyDown = TWMKey;
using TCMDialogChar = TWMKey;
using TCMDialogKey = TWMKey;
using TWMLButtonDown = TWMMouse;
using TWMLButtonDblClk = TWMMouse;
using TWMMouseMove = TWMMouse;

constexpr LPARAM MakeMousePos(int X, int Y) { return LPARAM((uint32_t(uint16_t(int16_t(X)))) | (uint32_t(uint16_t(int16_t(Y))) << 16)); }
