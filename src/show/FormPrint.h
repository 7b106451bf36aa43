#pragma once

// The judging sheet of one dog: a one-page report with a single title band, filled from the current
// rows of CDSAst, CDSAshu, CDSAskl and CDSRes when it is created.

#include "reports/engine/Report.h"

class Tables;

class TFormPrint : public reportengine::ReportForm
{
public:
    explicit TFormPrint(Tables &tables);

    reportengine::Report &report() override { return QuickRep; }

    // A pen drawing of a dog's head in the proportions 407 x 347.
    static QImage dogHead();

    reportengine::Report QuickRep;
    reportengine::Band *QRBand1 = nullptr;
    reportengine::Label *LabelTitle, *LabelHund, *LabelHundE, *LabelZbnr, *QRLabel1, *LabelZbnrE,
        *LabelKatalog, *LabelKatalogE, *LabelKlasse, *LabelKlasseE, *LabelRichter, *LabelRichterE,
        *LabelBewert, *LabelBewertE, *LabelTitel, *MemoTitel, *LabelMedaillie, *MemoMedaille, *LabelBeschreib,
        *MemoBeschreib;
    reportengine::Picture *QRImage1 = nullptr;

private:
    void makeRoomForGrownLines();
};
