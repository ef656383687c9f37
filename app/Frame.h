// SPDX-License-Identifier: MIT
// The lookup window: an input box, a read-only output box for the postal code, the list of
// places with their codes, and two buttons. Built from its form file; the list is filled
// from TAVENDOR.DAT in the constructor.
#pragma once

#include "platform/vcl/comctrls.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/stdctrls.h"

// The list's sort state, kept together so its address can travel as the sort's user value.
struct TSortState {
    int32_t SortColumn = 0;  // 0: name column, 1: postal-code column
    bool SortDescending = false;
};

class TTavendorForm : public TForm {
public:
    explicit TTavendorForm(TComponent* Owner);

    void CloseButtonClick(TObject* Sender);
    void AboutClick(TObject* Sender);
    void EditChange(TObject* Sender);
    void ListView1Click(TObject* Sender);
    void ListView1ColumnClick(TObject* Sender, TListColumn* Column);
    // The sort's compare callback: Item1 and Item2 are rows, ParamSort the TSortState.
    static int CompareRows(intptr_t Item1, intptr_t Item2, intptr_t ParamSort);

    const ClassInfo* GetClassInfo() const override;
    static const ClassInfo& StaticClassInfo();

    bool Selecting = false;
    TSortState SortState;
    TListView* ListView1 = nullptr;
    TPanel* TopPanel = nullptr;
    TPanel* BottomPanel = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TEdit* In = nullptr;
    TEdit* Out = nullptr;

private:
    void LoadPlaces();
};

extern TTavendorForm* TavendorForm;

// Makes the program's form files known to the form reader (idempotent).
void RegisterAppResources();
