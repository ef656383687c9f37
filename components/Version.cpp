// SPDX-License-Identifier: MIT
#include "components/Version.h"

#include "platform/vcl/forms.h"
#include "platform/win/winver.h"

#include <memory>

TVersionLabel::TVersionLabel(TComponent* AOwner) : TLabel(AOwner) {}

AnsiString TVersionLabel::GetVersion()
{
    // A non-empty cache is returned as it is. An empty one, including a failed earlier read, leads
    // to the file being read again on each call.
    if (FVersion[0]) return FVersion;
    try {
        DWORD Handle = 0;
        DWORD Size = GetFileVersionInfoSizeA(Application->GetExeName().c_str(), &Handle);
        // A size of 0 means the file has no version information or could not be read, and the
        // result stays "".
        if (Size) {
            auto Block = std::make_unique<char[]>(Size + 1);
            if (GetFileVersionInfoA(Application->GetExeName().c_str(), 0, Size + 1, Block.get())) {
                void* Value = nullptr;
                UINT Len = 0;
                // Len must cover at least two 16-bit words before the first entry can be split.
                if (VerQueryValueA(Block.get(), "\\VarFileInfo\\Translation", &Value, &Len) && Len >= 4) {
                    // Only the first entry counts: language in its low word, code page in the high one.
                    const auto* T = static_cast<const uint8_t*>(Value);
                    // For example, bytes 09 04 E4 04 give Language 0x0409 and CodePage 0x04E4, so
                    // the query path becomes \StringFileInfo\040904e4\FileVersion.
                    unsigned Language = T[0] | (T[1] << 8), CodePage = T[2] | (T[3] << 8);
                    char Path[64];
                    wsprintfA(Path, "\\StringFileInfo\\%04x%04x\\FileVersion", Language, CodePage);
                    if (VerQueryValueA(Block.get(), Path, &Value, &Len))
                        lstrcpynA(FVersion, static_cast<const char*>(Value), sizeof FVersion);
                }
            }
        }
    } catch (...) {
        // A version that cannot be read is an empty one; nothing is reported.
        FVersion[0] = '\0';
    }
    return FVersion;
}

void TVersionLabel::Loaded()
{
    TLabel::Loaded();
    // The base class finishes loading first. A missing version shows as "Version " with nothing
    // after it.
    SetCaption("Version " + GetVersion());
}

const ClassInfo& TVersionLabel::StaticClassInfo()
{
    static const ClassInfo Info = [] {
        ClassInfo I;
        I.Name = "TVersionLabel";
        I.Parent = &TLabel::StaticClassInfo();
        I.Create = [](TComponent* Owner) -> TComponent* { return new TVersionLabel(Owner); };
        I.Properties = {vclprops::Caption()};
        return I;
    }();
    return Info;
}

const ClassInfo* TVersionLabel::GetClassInfo() const { return &StaticClassInfo(); }

void Version::Register()
{
    RegisterComponents("Orsolvek 2", {&TVersionLabel::StaticClassInfo()});
}
