// SPDX-License-Identifier: MIT
#include "platform/vcl/edit_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Kind = EditModel::EditKind;

// One user step, as an edit box makes it of a key or a command.
struct Step {
    enum Op { Type, Back, Del, Caret, Extend, Select, Paste, Undo, ClearUndo } What;
    std::string Text;
    int A = 0, B = 0;
};

Step Type(std::string S) { return {Step::Type, std::move(S)}; }
Step Back(int N = 1) { return {Step::Back, {}, N}; }
Step Del(int N = 1) { return {Step::Del, {}, N}; }
Step CaretTo(int Pos) { return {Step::Caret, {}, Pos}; }
Step ExtendTo(int Pos) { return {Step::Extend, {}, Pos}; }
Step Select(int Anchor, int Caret) { return {Step::Select, {}, Anchor, Caret}; }
Step Paste(std::string S) { return {Step::Paste, std::move(S)}; }
Step UndoStep() { return {Step::Undo}; }

void Apply(EditModel& M, const Step& S)
{
    switch (S.What) {
    case Step::Type:
        for (char C : S.Text) M.ReplaceSelection(std::string(1, C), Kind::Typing);
        break;
    case Step::Back: for (int I = 0; I < S.A; ++I) M.DeleteAtCaret(false); break;
    case Step::Del: for (int I = 0; I < S.A; ++I) M.DeleteAtCaret(true); break;
    case Step::Caret: M.SetCaret(S.A, false); break;
    case Step::Extend: M.SetCaret(S.A, true); break;
    case Step::Select: M.Select(S.A, S.B); break;
    case Step::Paste: M.ReplaceSelection(S.Text); break;
    case Step::Undo: M.Undo(); break;
    case Step::ClearUndo: M.ClearUndo(); break;
    }
}

} // namespace

// Each case starts from "Delft" with the caret at its end, takes the steps, and then one more
// Undo: the undo steps a user meets, and the selection each leaves.
TEST(EditModel, EditsAndTheirUndoSteps)
{
    struct State {
        std::string Text;
        int Anchor, Caret;
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        State After;
        std::optional<State> Undone;  // none: nothing to undo
    };
    const std::vector<Case> Cases = {
        {"nothing done", {}, {"Delft", 5, 5}, std::nullopt},
        {"a run of typing is one step", {Type("zijl")}, {"Delftzijl", 9, 9}, State{"Delft", 5, 5}},
        {"typing after moving the caret is a new step", {Type("ab"), CaretTo(6), Type("x")},
         {"Delftaxb", 7, 7}, State{"Delftab", 6, 6}},
        {"typing after the caret went away and back is a new step",
         {Type("ab"), CaretTo(6), CaretTo(7), Type("x")}, {"Delftabx", 8, 8}, State{"Delftab", 7, 7}},
        {"backspaces in a row", {Back(3)}, {"De", 2, 2}, State{"Delft", 5, 5}},
        {"deletes in a row", {CaretTo(0), Del(2)}, {"lft", 0, 0}, State{"Delft", 0, 0}},
        {"typing then deleting: only the deleting undoes", {Type("xy"), Back()}, {"Delftx", 6, 6},
         State{"Delftxy", 7, 7}},
        {"deleting then typing: only the typing undoes", {Back(), Type("t")}, {"Delft", 5, 5},
         State{"Delf", 4, 4}},
        {"typing over a selection brings it back selected", {Select(1, 4), Type("ev")}, {"Devt", 3, 3},
         State{"Delft", 1, 4}},
        {"a backspace over a selection is a step of its own", {Select(5, 2), Back(2)}, {"D", 1, 1},
         State{"De", 2, 2}},
        {"each paste is a step", {Paste("zijl"), Paste("zijl")}, {"Delftzijlzijl", 13, 13},
         State{"Delftzijl", 9, 9}},
        {"undoing the undo redoes", {Type("ab"), UndoStep()}, {"Delft", 5, 5}, State{"Delftab", 7, 7}},
        {"typing after an undo is a new step", {Type("ab"), UndoStep(), Type("c")}, {"Delftc", 6, 6},
         State{"Delft", 5, 5}},
        {"nothing to delete at either end", {Del(), CaretTo(0), Back()}, {"Delft", 0, 0}, std::nullopt},
        {"an emptied undo", {Type("ab"), {Step::ClearUndo}}, {"Delftab", 7, 7}, std::nullopt},
        {"moves are kept inside the text", {CaretTo(-4), ExtendTo(99)}, {"Delft", 0, 5}, std::nullopt},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Name);
        AnsiString Text = "Delft";
        EditModel M(Text);
        M.SetCaret(5, false);
        for (const Step& S : K.Steps) Apply(M, S);
        EXPECT_EQ(Text, K.After.Text);
        EXPECT_EQ(M.Anchor(), K.After.Anchor);
        EXPECT_EQ(M.Caret(), K.After.Caret);
        EXPECT_EQ(M.CanUndo(), K.Undone.has_value());
        EXPECT_EQ(M.Undo(), K.Undone.has_value());
        const State& U = K.Undone ? *K.Undone : K.After;
        EXPECT_EQ(Text, U.Text);
        EXPECT_EQ(M.Anchor(), U.Anchor);
        EXPECT_EQ(M.Caret(), U.Caret);
    }
}

TEST(EditModel, ModifiedByEditsAndUndoNotByMovesAndResetForgetsAll)
{
    AnsiString Text = "Ede";
    EditModel M(Text);
    M.SelectAll();
    EXPECT_FALSE(M.Modified());
    EXPECT_EQ(M.SelText(), "Ede");
    EXPECT_TRUE(M.DeleteAtCaret(false));
    EXPECT_TRUE(M.Modified());
    EXPECT_EQ(Text, "");
    M.SetModified(false);
    EXPECT_TRUE(M.Undo());
    EXPECT_TRUE(M.Modified()) << "undo is an edit too";
    EXPECT_EQ(Text, "Ede");

    // A text replaced around the model: Reset puts the caret first and forgets the rest.
    Text = "Zwolle";
    M.Select(2, 6);
    M.Reset();
    EXPECT_EQ(M.Caret(), 0);
    EXPECT_EQ(M.Anchor(), 0);
    EXPECT_FALSE(M.Modified());
    EXPECT_FALSE(M.CanUndo());

    // A shorter text without Reset: the ends come back inside it.
    M.Select(1, 6);
    Text = "Ee";
    M.ClampSelection();
    EXPECT_EQ(M.SelStart(), 1);
    EXPECT_EQ(M.SelLength(), 1);
}

// Ctrl+Left/Right and the double-clicked word over runs of word, space and other characters;
// cp1252 letters count as word characters.
TEST(EditModel, WordMovesAndTheWordAtAPosition)
{
    // Bytes 16 and 17 are \xE9 and a no-break space.
    AnsiString Text = "foo  bar-baz caf\xE9\xA0x";
    EditModel M(Text);
    struct Case {
        int Pos, Left, Right;
    };
    const Case Cases[] = {
        {0, 0, 5},    // "foo" and the spaces after it
        {2, 0, 5},    // from inside a word
        {4, 0, 5},    // from among the spaces
        {5, 0, 8},    // "bar" up to the dash
        {8, 5, 9},    // the dash is a run of its own
        {9, 8, 13},   // "baz" and its space
        {13, 9, 18},  // "caf\xE9" is one word, the no-break space a space: on to "x"
        {18, 13, 19},
        {19, 18, 19},
    };
    for (const Case& K : Cases) {
        SCOPED_TRACE(K.Pos);
        EXPECT_EQ(M.WordLeft(K.Pos), K.Left);
        EXPECT_EQ(M.WordRight(K.Pos), K.Right);
    }
    EXPECT_EQ(M.WordAt(6), (std::pair{5, 8}));
    EXPECT_EQ(M.WordAt(3), (std::pair{3, 5})) << "the spaces between words";
    EXPECT_EQ(M.WordAt(8), (std::pair{8, 9}));
    EXPECT_EQ(M.WordAt(15), (std::pair{13, 17}));
    EXPECT_EQ(M.WordAt(99), (std::pair{18, 19})) << "past the end: the last run";
    AnsiString Empty;
    EXPECT_EQ(EditModel(Empty).WordAt(0), (std::pair{0, 0}));
}
