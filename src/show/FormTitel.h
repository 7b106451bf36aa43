#pragma once

// Title picker "Titelanwartschaften": one title candidacy to put into, or add to, the title memo.

#include "show/PickerBase.h"

class TFormTitel : public show::ListPicker
{
    Q_OBJECT
public:
    explicit TFormTitel(QWidget *owner = nullptr);

    // The one picker of the run: created by CreatePicker at start, or on first use with the main window
    // as owner.
    static TFormTitel &instance();
    static void CreatePicker(QWidget *owner);

    RadioGroup *RGTitel;
    TMLBitBtn *ButtonOK;
    TMLBitBtn *ButtonAdd;
    TMLBitBtn *ButtonCancel;
};
