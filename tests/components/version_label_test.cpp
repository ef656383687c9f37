// SPDX-License-Identifier: MIT
#include "components/Register.h"
#include "components/Version.h"
#include "platform/rtl/streaming.h"
#include "platform/win/winver.h"
#include "tests/vcl/vcl_fixture.h"
#include "tests/win/elf_writer.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Builds version information with one string table named "081304E4", holding CompanyName and
// FileVersion. The translation word 0x04E40813 names a table by its low half, then its high half,
// in hex (0813, then 04E4), which is how the cases below make a translation match a table or miss
// it.
verinfo::VersionInfo Info(const std::string& FileVersion)
{
    verinfo::VersionInfo I;
    I.Fixed = verinfo::FixedInfoFor("1.1.1.0");
    // FileVersion is the second entry; the cases edit it through Strings[1] and remove it with
    // pop_back.
    I.Tables.push_back({"081304E4", {{"CompanyName", "Orsolvek Software"}, {"FileVersion", FileVersion}}});
    I.Translations = {0x04E40813};
    return I;
}

// Labels read from a form, as the About box's is, with ExeName pointing at an ELF file the test
// writes (with or without a version block).
class VersionLabelTest : public VclTest {
protected:
    // Registering the component classes lets the form text name TVersionLabel. ExeName points into
    // a folder unique to this process and test, and no file exists there until WriteExe runs.
    void SetUp() override
    {
        VclTest::SetUp();
        RegisterComponentClasses();
        Dir = fs::temp_directory_path() /
              ("tav-version-label-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(Dir);
        Application->SetExeName((Dir / "program").string());
    }
    void TearDown() override
    {
        VclTest::TearDown();
        fs::remove_all(Dir);
    }
    // Writes an ELF file at ExeName with a two-byte .text section and, when Version is given, a
    // .tavver section holding the built block; std::nullopt gives a file with no version block.
    // trunc replaces any earlier file, which the tests use to tell whether a label read it again.
    void WriteExe(const std::optional<verinfo::VersionInfo>& Version)
    {
        std::vector<elftest::Section> Sections{{".text", {0x90, 0xC3}}};
        if (Version) Sections.push_back({".tavver", verinfo::BuildBlock(*Version)});
        std::vector<uint8_t> Bytes = elftest::MakeElf(Sections);
        std::ofstream(Dir / "program", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
    }
    TVersionLabel* LoadLabel()
    {
        auto* Root = new TForm(Application);
        TReader(Root).ReadRootComponent(ParseFormText("object VersionForm: TForm\n"
                                                      "  object VersionLabel1: TVersionLabel\n"
                                                      "    Left = 68\n"
                                                      "    Top = 44\n"
                                                      "    Width = 105\n"
                                                      "    Height = 13\n"
                                                      "    Alignment = taCenter\n"
                                                      "    AutoSize = False\n"
                                                      "    Caption = 'Version 6.0.10.165'\n"
                                                      "  end\n"
                                                      "end\n"));
        // Null when the component is absent or is not a TVersionLabel.
        return dynamic_cast<TVersionLabel*>(Root->FindComponent("VersionLabel1"));
    }
    fs::path Dir;
};

} // namespace

TEST_F(VersionLabelTest, LoadingShowsTheFileVersionUnderTheFirstTranslation)
{
    struct Case {
        const char* Name;
        std::function<void(verinfo::VersionInfo&)> Change;
        const char* Caption;
    };
    const Case Cases[] = {
        {"the program's own", [](auto&) {}, "Version 1.1.1.0"},
        {"commas and blanks, as stored", [](auto& I) { I.Tables[0].Strings[1].second = "1, 1, 1, 0"; }, "Version 1, 1, 1, 0"},
        {"0409/04B0 through a lower-case path",
         [](auto& I) {
             // The table name and the translation change together so they still match: 0x04B00409
             // names 040904B0.
             I.Tables[0].Name = "040904B0";
             I.Translations = {0x04B00409};
         },
         "Version 1.1.1.0"},
        {"a table of another code page", [](auto& I) { I.Translations = {0x04B00813}; }, "Version "},
        {"only the first translation is tried", [](auto& I) { I.Translations = {0x04B00409, 0x04E40813}; }, "Version "},
        {"no translation", [](auto& I) { I.Translations.clear(); }, "Version "},
        {"no FileVersion string", [](auto& I) { I.Tables[0].Strings.pop_back(); }, "Version "},
        {"23 characters fit", [](auto& I) { I.Tables[0].Strings[1].second = "1.2.3.4 (build 20240601"; },
         "Version 1.2.3.4 (build 20240601"},
        {"longer is cut to 23", [](auto& I) { I.Tables[0].Strings[1].second = "1.2.3.4 (build 20240601, nightly)"; },
         "Version 1.2.3.4 (build 20240601"},
    };
    for (const Case& C : Cases) {
        verinfo::VersionInfo I = Info("1.1.1.0");
        C.Change(I);
        WriteExe(I);
        TVersionLabel* Label = LoadLabel();
        ASSERT_NE(Label, nullptr);
        EXPECT_EQ(Label->GetCaption(), C.Caption) << C.Name;
        EXPECT_EQ("Version " + Label->GetVersion(), C.Caption) << C.Name;
    }
}

TEST_F(VersionLabelTest, WithoutVersionInformationTheCaptionIsVersionAloneAndTheNextCallReadsAgain)
{
    // First pass: no file at ExeName. Second pass: an ELF without a .tavver section. Both count as
    // having no version information.
    for (bool FileExists : {false, true}) {
        if (FileExists) WriteExe(std::nullopt);
        TVersionLabel* Label = LoadLabel();
        EXPECT_EQ(Label->GetCaption(), "Version ");
        EXPECT_EQ(Label->GetVersion(), "");

        // The version loaded was empty, so GetVersion reads the file again and sees 3.0.0.7.
        WriteExe(Info("3.0.0.7"));
        EXPECT_EQ(Label->GetVersion(), "3.0.0.7") << "an empty cache reads again";
        WriteExe(Info("4.0.0.0"));
        EXPECT_EQ(Label->GetVersion(), "3.0.0.7") << "a filled cache is never read again";
        EXPECT_EQ(Label->GetCaption(), "Version ") << "the caption is set when loading only";
        fs::remove(Dir / "program");
    }
}

// Rewriting the file after each load shows that each label kept the version present when it was
// loaded; the third write reaches neither.
TEST_F(VersionLabelTest, TwoLabelsEachReadOnce)
{
    WriteExe(Info("1.0.0.0"));
    TVersionLabel* First = LoadLabel();
    WriteExe(Info("2.0.0.0"));
    TVersionLabel* Second = LoadLabel();
    WriteExe(Info("3.0.0.0"));
    // Each label read the file when it was loaded, and neither has read it since.
    EXPECT_EQ(First->GetCaption(), "Version 1.0.0.0");
    EXPECT_EQ(Second->GetCaption(), "Version 2.0.0.0");
    EXPECT_EQ(First->GetVersion(), "1.0.0.0");
    EXPECT_EQ(Second->GetVersion(), "2.0.0.0");
}

// A label made with new is never loaded from a stream, so its caption stays empty. GetVersion
// still reads the file but does not set the caption.
TEST_F(VersionLabelTest, ALabelMadeInCodeLeavesItsCaptionToItsOwner)
{
    WriteExe(Info("1.1.1.0"));
    auto* Label = new TVersionLabel(Form);
    Label->SetParent(Form);
    EXPECT_EQ(Label->GetCaption(), "");
    EXPECT_EQ(Label->GetVersion(), "1.1.1.0");
    EXPECT_EQ(Label->GetCaption(), "");
}

TEST_F(VersionLabelTest, PublishesTheLabelsPropertiesAndWritesItsCaption)
{
    const ClassInfo& C = TVersionLabel::StaticClassInfo();
    EXPECT_EQ(C.Parent, &TLabel::StaticClassInfo());
    // Having the same property count as TLabel, while Caption is still found, means Caption is
    // redeclared.
    EXPECT_EQ(C.AllProperties().size(), TLabel::StaticClassInfo().AllProperties().size()) << "Caption is redeclared, not added";
    ASSERT_NE(C.FindProperty("Caption"), nullptr);

    WriteExe(Info("1.1.1.0"));
    TVersionLabel* Label = LoadLabel();
    const std::string Text = WriteFormText(WriteComponent(Label->GetOwner()));
    EXPECT_NE(Text.find("object VersionLabel1: TVersionLabel"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Caption = 'Version 1.1.1.0'"), std::string::npos) << Text;
    EXPECT_NE(Text.find("AutoSize = False"), std::string::npos) << Text;
}
