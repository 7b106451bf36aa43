#pragma once

// The survey list ("Körliste"): every member dog of a breed-survey event with owner, survey mark,
// health codes, and a mark in the not-attended column when no result was stored.

#include "reports/engine/Report.h"

class Tables;

namespace reports
{

class TFormKoerListReport : public reportengine::ReportForm
{
public:
    explicit TFormKoerListReport(Tables &tables);
    reportengine::Report &report() override { return KoerListRep; }

    void KoerListRepBeforePrint();
    bool KoerListRepNeedData();
    void BandDetailBeforePrint(bool &print);
    void BandDetailAfterPrint(bool printed);

    reportengine::Report KoerListRep;
    reportengine::Band *BandHeader, *BandDetail;
    reportengine::Label *LabelDatum, *LabelGru, *LabelRichter;
    reportengine::Label *MemoHund, *MemoBesitzer, *LabelB, *LabelGekoert, *LabelNichtAngetreten, *LabelHZ,
        *LabelSP, *LabelHD, *LabelAuge, *LabelGebiss;

private:
    void buildHeader();
    void buildDetail();

    Tables &tables_;
};

} // namespace reports
