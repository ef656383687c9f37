// SPDX-License-Identifier: MIT
#include "platform/rtl/streaming.h"
#include "platform/vcl/actnlist.h"
#include "platform/vcl/stdctrls.h"
#include "tests/vcl/vcl_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class ActionTest : public VclTest {
protected:
    void SetUp() override
    {
        VclTest::SetUp();
        List = new TActionList(Form);
        Action = new TAction(Form);
        Action->SetActionList(List);
        Action->SetOnExecute([this](TObject* Sender) {
            Log.push_back(std::string("execute") + (Sender == Action ? "" : " ?"));
        });
        Button = new TButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 10, 80, 24);
    }

    TActionList* List = nullptr;
    TAction* Action = nullptr;
    TButton* Button = nullptr;
    std::vector<std::string> Log;
};

// What the button shows of the properties an action carries.
struct Shown {
    AnsiString Caption;
    bool Enabled;
    AnsiString Hint;
    bool Visible;
    THelpContext HelpContext;
    bool operator==(const Shown&) const = default;
};

Shown Of(TControl* C)
{
    return {C->GetCaption(), C->GetEnabled(), C->GetHint(), C->GetVisible(), C->GetHelpContext()};
}

std::ostream& operator<<(std::ostream& O, const Shown& S)
{
    return O << "{" << S.Caption << ", " << S.Enabled << ", " << S.Hint << ", " << S.Visible << ", " << S.HelpContext << "}";
}

TEST_F(ActionTest, TheControlTakesTheActionsPropertiesAndFollowsTheirChanges)
{
    Action->SetCaption("&Opslaan");
    Action->SetHint("Slaat op");
    Action->SetHelpContext(42);
    Action->SetEnabled(false);
    Button->SetCaption("Oud");
    Button->SetHint("Oude hint");
    Button->SetAction(Action);
    EXPECT_EQ(Button->GetAction(), Action);
    EXPECT_EQ(Of(Button), (Shown{"&Opslaan", false, "Slaat op", true, 42}));
    EXPECT_EQ(Button->GetHelpType(), htContext);

    const std::pair<std::function<void()>, Shown> Changes[] = {
        {[&] { Action->SetCaption("Bewaren"); }, {"Bewaren", false, "Slaat op", true, 42}},
        {[&] { Action->SetEnabled(true); }, {"Bewaren", true, "Slaat op", true, 42}},
        {[&] { Action->SetHint("Bewaart"); }, {"Bewaren", true, "Bewaart", true, 42}},
        {[&] { Action->SetVisible(false); }, {"Bewaren", true, "Bewaart", false, 42}},
        {[&] { Action->SetHelpContext(7); }, {"Bewaren", true, "Bewaart", false, 7}},
        {[&] { Action->SetVisible(true); }, {"Bewaren", true, "Bewaart", true, 7}},
    };
    for (const auto& [Change, Expected] : Changes) {
        Change();
        EXPECT_EQ(Of(Button), Expected);
    }
}

TEST_F(ActionTest, APropertySetByHandIsKeptAndNeverReachesTheAction)
{
    Action->SetCaption("Opslaan");
    Action->SetHint("Slaat op");
    Button->SetAction(Action);
    Button->SetCaption("Eigen");
    Button->SetEnabled(false);
    EXPECT_EQ(Action->GetCaption(), "Opslaan");
    EXPECT_TRUE(Action->GetEnabled());

    // The hand-set caption no longer shows the action's, so its changes pass it by; the
    // properties still linked follow.
    Action->SetCaption("Bewaren");
    Action->SetHint("Bewaart");
    EXPECT_EQ(Button->GetCaption(), "Eigen");
    EXPECT_EQ(Button->GetHint(), "Bewaart");
    // Enabled: the action's change to false meets a control that is false already; the
    // change back reaches it again.
    Action->SetEnabled(false);
    Action->SetEnabled(true);
    EXPECT_TRUE(Button->GetEnabled());

    // Made equal to the action's again, the caption is linked once more.
    Button->SetCaption("Bewaren");
    Action->SetCaption("Opslaan");
    EXPECT_EQ(Button->GetCaption(), "Opslaan");
}

TEST_F(ActionTest, AClickRunsTheActionOnceOrTheControlsOwnHandler)
{
    Button->SetAction(Action);
    Show();
    Click(Button, 10, 10);
    EXPECT_EQ(Log, (std::vector<std::string>{"execute"}));
    EXPECT_EQ(Action->GetActionComponent(), nullptr);  // only while it runs

    // The list's OnExecute comes first and may handle it alone.
    List->OnExecute = [this](TBasicAction* A, bool& Handled) {
        Log.push_back(std::string("list") + (A == Action ? "" : " ?") +
                      (Action->GetActionComponent() == Button ? " from button" : ""));
        Handled = Log.size() > 2;
    };
    Log.clear();
    Click(Button, 10, 10);
    Click(Button, 10, 10);
    EXPECT_EQ(Log, (std::vector<std::string>{"list from button", "execute", "list from button"}));

    // A disabled action does not run even when its control is clicked in code.
    List->OnExecute = nullptr;
    Action->SetEnabled(false);
    Button->SetEnabled(true);
    Log.clear();
    Button->Click();
    EXPECT_TRUE(Log.empty());
    Action->SetEnabled(true);

    // A handler of the button's own replaces the action's, and a later OnExecute leaves it.
    Button->OnClick = [this](TObject*) { Log.push_back("own"); };
    Action->SetOnExecute([this](TObject*) { Log.push_back("new execute"); });
    Click(Button, 10, 10);
    EXPECT_EQ(Log, (std::vector<std::string>{"own"}));
}

TEST_F(ActionTest, AnOnExecuteSetLaterBecomesTheClickOfControlsThatHadTheOldOne)
{
    Button->SetAction(Action);
    Action->SetOnExecute([this](TObject*) { Log.push_back("second"); });
    Show();
    Click(Button, 10, 10);
    EXPECT_EQ(Log, (std::vector<std::string>{"second"}));
}

TEST_F(ActionTest, DestroyingTheActionOrTheControlLeavesNoDanglingLink)
{
    Button->SetAction(Action);
    auto* Other = new TButton(Form);
    Other->SetAction(Action);
    EXPECT_EQ(Action->ClientCount(), 2);
    delete Other;
    EXPECT_EQ(Action->ClientCount(), 1);

    delete Action;
    Action = nullptr;
    EXPECT_EQ(Button->GetAction(), nullptr);
    EXPECT_EQ(List->ActionCount(), 0);
    // The click still works: the handler copied from the action stays the button's.
    Show();
    Log.clear();
    Click(Button, 10, 10);
    EXPECT_EQ(Log, (std::vector<std::string>{"execute ?"}));
    Button->SetAction(nullptr);
    EXPECT_EQ(Button->GetActionLink(), nullptr);
}

TEST_F(ActionTest, TheListDestroysItsActionsAndForgetsADestroyedImageList)
{
    auto* Images = new TImageList(Form);
    List->SetImages(Images);
    Button->SetAction(Action);
    auto* Second = new TAction(Form);
    Second->SetActionList(List);
    EXPECT_EQ(Second->GetIndex(), 1);
    Second->SetIndex(0);
    EXPECT_EQ(List->GetAction(0), Second);
    EXPECT_EQ(Action->GetIndex(), 1);

    delete Images;
    EXPECT_EQ(List->GetImages(), nullptr);
    // An image list owned elsewhere is forgotten too.
    auto* Foreign = new TImageList(nullptr);
    List->SetImages(Foreign);
    delete Foreign;
    EXPECT_EQ(List->GetImages(), nullptr);

    const int Before = Form->ComponentCount();
    delete List;
    List = nullptr;
    EXPECT_EQ(Form->ComponentCount(), Before - 3);  // the list and both actions
    EXPECT_EQ(Button->GetAction(), nullptr);
}

TEST_F(ActionTest, FormFilesNestActionsInTheirListAndApplyTheActionAfterLoading)
{
    const std::string Text = R"(object F: TForm
  object Go: TButton
    Left = 8
    Top = 8
    Action = GoAction
    Hint = 'Eigen hint'
  end
  object Actions: TActionList
    object GoAction: TAction
      Caption = 'Ga'
      Hint = 'Gaat'
      HelpContext = 12
      Visible = False
      OnExecute = GoExecute
    end
  end
end
)";
    auto* Copy = new TForm(Application);
    TReader Reader(Copy);
    Reader.OnMethodNotFound = [](const std::string&) { return true; };
    Reader.ReadRootComponent(ParseFormText(Text));
    auto* Go = dynamic_cast<TButton*>(Copy->FindComponent("Go"));
    auto* GoAction = dynamic_cast<TAction*>(Copy->FindComponent("GoAction"));
    ASSERT_NE(Go, nullptr);
    ASSERT_NE(GoAction, nullptr);
    EXPECT_EQ(GoAction->GetActionList(), Copy->FindComponent("Actions"));
    EXPECT_EQ(Go->GetAction(), GoAction);
    // The stored hint is kept; what the file left at its default comes from the action.
    EXPECT_EQ(Of(Go), (Shown{"Ga", true, "Eigen hint", false, 12}));
    EXPECT_EQ(Go->OnClick.MethodName(), "GoExecute");

    // Written back: what the button has from the action stays with the action.
    const FormObject Out = WriteComponent(Copy);
    ASSERT_EQ(Out.Children.size(), 2u);
    EXPECT_EQ(WriteFormText(Out.Children[0]), R"(object Go: TButton
  Left = 8
  Top = 8
  Width = 75
  Height = 25
  Hint = 'Eigen hint'
  Action = GoAction
  TabOrder = 0
end
)");
    EXPECT_EQ(WriteFormText(Out.Children[1]), R"(object Actions: TActionList
  object GoAction: TAction
    Caption = 'Ga'
    HelpContext = 12
    Hint = 'Gaat'
    Visible = False
    OnExecute = GoExecute
  end
end
)");

    EXPECT_THROW(TReader(new TForm(Application))
                     .ReadRootComponent(ParseFormText("object F: TForm\n  object B: TButton\n    Action = B\n  end\nend\n")),
                 EReadError);
}

} // namespace
