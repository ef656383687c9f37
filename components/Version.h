// SPDX-License-Identifier: MIT
// A label that shows "Version " and the FileVersion of the running executable's version
// information. The text is read once, when the label is loaded from a form, and cached.
#pragma once

#include "platform/vcl/stdctrls.h"

class TVersionLabel : public TLabel {
public:
    explicit TVersionLabel(TComponent* AOwner);

    // The FileVersion string of Application's ExeName under its first translation, as stored
    // (cut to 23 characters). Reads the file while the cache is empty; "" when there is none.
    AnsiString GetVersion();
    void Loaded() override;
    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

private:
    char FVersion[24] = {};
};

namespace Version {
// Offers TVersionLabel on the palette page "Orsolvek 2" (form designers only).
void Register();
} // namespace Version
