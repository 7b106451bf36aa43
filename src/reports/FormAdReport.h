#pragma once

// The endurance test report: one row per participant (members first, then externals) with the
// "bestanden" or "nicht bestanden" square marked from the stored result.

#include "reports/ParticipantRows.h"
#include "reports/engine/Report.h"

#include <memory>

class Tables;

namespace reports
{

// Which square the stored ERG marks: "X" in one of them, or neither.
struct EnduranceMarks {
    QString passed, failed;
    bool operator==(const EnduranceMarks &) const = default;
};
EnduranceMarks enduranceMarks(const QString &erg);

class TFormAdReport : public reportengine::ReportForm
{
public:
    explicit TFormAdReport(Tables &tables);
    reportengine::Report &report() override { return AdRep; }

    void AdRepBeforePrint();
    bool AdRepNeedData();
    void BandDetailBeforePrint(bool &print);
    void BandDetailAfterPrint(bool printed);

    reportengine::Report AdRep;
    reportengine::Band *BandHeader, *BandDetail, *BandFooter;
    reportengine::Label *LabelBst, *LabelNB;
    EventHeaderLabels header;
    SignatureFooterLabels footer;

    ParticipantRows rows;

private:
    void buildHeader();
    void buildDetail();

    Tables &tables_;
    std::unique_ptr<IdentityCells> identity_;
};

} // namespace reports
