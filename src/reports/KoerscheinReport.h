#pragma once

// The one-page breed-survey work sheet of a member dog (module koerschein_report): the top third
// printed from the event and the current member row of CDSTeilInt with owner and breeder from
// CDSAdr, the rest a fixed form the survey master fills in by hand.

#include "reports/engine/Report.h"

class Tables;

class TFormKoerscheinReport : public reportengine::ReportForm
{
public:
    explicit TFormKoerscheinReport(Tables &tables);

    reportengine::Report &report() override { return KoerscheinRep; }

    // Report start: fills every data field from the tables.
    void KoerscheinRepBeforePrint();

    reportengine::Report KoerscheinRep;
    reportengine::Band *BandTitle = nullptr;

    reportengine::Label *LabelDatum, *LabelOrt, *LabelKoermeister, *LabelKoerbezirk, *LabelKoerungB;
    reportengine::Label *LabelMarkRuede, *LabelMarkHuendin;
    reportengine::Label *LabelName, *LabelWTag, *LabelHD, *LabelHZ, *LabelSP, *LabelAK;
    reportengine::Label *LabelFarbe, *LabelAuge, *LabelZahn, *LabelChip;
    reportengine::Label *LabelBesNr, *LabelBesName, *LabelZuNr, *LabelZuName;

private:
    void createData();
    void createHandFilled();
    reportengine::Label *fixed(double left, double top, const QString &text,
                               const reportengine::FontSpec &font = reportengine::FontSpec::arial(10));
    reportengine::Label *field(const char *name, double left, double top, double width, double height = 4.6);
    void fillAddress(const QString &role, reportengine::Label *number, reportengine::Label *name);

    Tables &m_tables;
    int m_fixedCount = 0; // names the fixed labels and shapes
};
