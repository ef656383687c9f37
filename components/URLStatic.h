// SPDX-License-Identifier: MIT
// A label that looks like a hyperlink (blue, underlined, hand cursor) and hands its URL to the
// desktop's opener when the left button goes down on it.
#pragma once

#include "platform/vcl/stdctrls.h"

class TURLStatic : public TLabel {
public:
    explicit TURLStatic(TComponent* AOwner);

    AnsiString GetURL() const { return FURL; }
    // Stores the text as it is: no repaint, no new caption, no check.
    void SetURL(const AnsiString& Value) { FURL = Value; }
    void Dispatch(void* Message) override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

protected:
    // Opens the URL; the press goes no further, so no click is tracked and OnMouseDown stays
    // silent for the left button.
    void WMLButtonDown(TWMMouse Message);

private:
    AnsiString FURL;
};

namespace Urlstatic {
// Offers TURLStatic on the palette page "Orsolvek 2" (form designers only).
void Register();
} // namespace Urlstatic
