#pragma once

// The performance report: the result list of a performance-test event, one row per participant
// (members first, then externals) with the examination, its points, total, rating and TSB.

#include "reports/ParticipantRows.h"
#include "reports/engine/Report.h"

#include <memory>

class Tables;

namespace reports
{

// The points, total and rating cells of one result row, as printed.
struct PerformanceCells {
    QString a, b, c, total, rating, tsb;
    bool dividers = true; // the rules between the points cells
    bool operator==(const PerformanceCells &) const = default;
};
// From a CDSPruefErg row's values. Without points the stored rating sits in the middle cell and
// the dividers are hidden; the total counts empty and non-numeric points as 0.
PerformanceCells performanceCells(const QString &pktea, const QString &pkteb, const QString &pktec,
                                  const QString &erg, const QString &bew, const QString &ktr);
// "IPO" and "3" give "IPO 3"; a level that is empty or "0" adds nothing.
QString examinationText(const QString &kbez, const QString &stf);

class TFormLeistReport : public reportengine::ReportForm
{
public:
    explicit TFormLeistReport(Tables &tables);
    reportengine::Report &report() override { return LeistRep; }

    void LeistRepBeforePrint();
    bool LeistRepNeedData();
    void BandDetailBeforePrint(bool &print);
    void BandDetailAfterPrint(bool printed);

    reportengine::Report LeistRep;
    reportengine::Band *BandHeader, *BandDetail, *BandFooter;
    reportengine::Label *LabelPruef, *LabelPktA, *LabelPktB, *LabelPktC, *LabelGes, *LabelBew, *LabelTSB,
        *LabelGrund;
    reportengine::Shape *ShapeAB, *ShapeBC;
    EventHeaderLabels header;
    SignatureFooterLabels footer;

    ParticipantRows rows;

private:
    void buildHeader();
    void buildDetail();
    void buildFooter();

    Tables &tables_;
    std::unique_ptr<IdentityCells> identity_;
};

} // namespace reports
