#pragma once

// Medal picker "Medaillen Auswahl": one club medal to put into, or add to, the medal box.

#include "show/PickerBase.h"

class TFormMedaillen : public show::ListPicker
{
    Q_OBJECT
public:
    explicit TFormMedaillen(QWidget *owner = nullptr);

    // The one picker of the run: created by CreatePicker at start, or on first use with the main window
    // as owner.
    static TFormMedaillen &instance();
    static void CreatePicker(QWidget *owner);

    RadioGroup *RGMedaillen;
    TMLBitBtn *MLBitBtn1;
    TMLBitBtn *ButtonAdd;
    TMLBitBtn *MLBitBtn2;
};
