#pragma once

// The ZTP result list: every member dog of a ZTP event with its verdict, studbook number, HD, eye
// and teeth codes, followed by five numbered blank rows for late entries.

#include "reports/engine/Report.h"

class Tables;

namespace reports
{

class TFormZTPListReport : public reportengine::ReportForm
{
public:
    static constexpr int kExtraRows = 5;

    explicit TFormZTPListReport(Tables &tables);
    reportengine::Report &report() override { return ZTPListRep; }

    void ZTPListRepBeforePrint();
    bool ZTPListRepNeedData();
    void BandHeaderBeforePrint(bool &print);
    void BandDetailBeforePrint(bool &print);
    void BandDetailAfterPrint(bool printed);

    reportengine::Report ZTPListRep;
    reportengine::Band *BandHeader, *BandDetail, *BandFooter;
    reportengine::Label *LabelPage, *LabelGru, *LabelDatum, *LabelRichter, *LabelFootRichter,
        *LabelFootLeitung;
    reportengine::Label *LabelLfdNr, *LabelName, *LabelUrteil, *LabelZBNr, *LabelHD, *LabelAuge, *LabelGebiss;

    int iLfdNr = 0;
    int iZusatzZeilen = 0;

private:
    void buildHeader();
    void buildDetail();
    void buildFooter();

    Tables &tables_;
};

} // namespace reports
