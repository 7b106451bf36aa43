/*
 * Lays out the endurance test report in code and feeds it participant rows through
 * ParticipantRows. The constructor builds the header, detail and footer bands and then wires the
 * callbacks. onStart resets the rows and fills the event texts, needData asks the rows for more,
 * and onStartPage tells the rows that a page began. Each detail band is filled before it prints
 * and advances the rows after it prints. enduranceMarks turns the stored ERG code into an "X" in
 * one of the two squares.
 */
#include "reports/FormAdReport.h"

#include "app/Tables.h"
#include "event/ExamCodes.h"
#include "reports/ClubIdentity.h"

namespace reports
{

using reportengine::Align;
using reportengine::Band;
using reportengine::BandKind;
using reportengine::FontSpec;
using reportengine::Label;

namespace
{
const FontSpec kSmall = FontSpec::arial(8);
constexpr double kSquare = 7.6;
} // namespace

// An ERG that matches neither code, an empty one for example, leaves both texts empty, so neither
// square is marked.
EnduranceMarks enduranceMarks(const QString &erg)
{
    EnduranceMarks marks;
    if (erg == QLatin1String(event::ExamResult::Passed))
        marks.passed = QStringLiteral("X");
    else if (erg == QLatin1String(event::ExamResult::Failed))
        marks.failed = QStringLiteral("X");
    return marks;
}

// rows is handed AdRep, which is declared before rows and is therefore already constructed here.
// That member order must stay.
TFormAdReport::TFormAdReport(Tables &tables) : rows(tables, AdRep), tables_(tables)
{
    AdRep.title = QStringLiteral("Ausdauerprüfung");
    AdRep.page.margins = {10, 10, 20, 16};
    AdRep.defaultFont = FontSpec::arial(10);
    AdRep.previewZoom = reportengine::PreviewZoom::PageWidth;
    AdRep.printIfEmpty = false;
    buildHeader();
    buildDetail();
    BandFooter = AdRep.addBand(BandKind::PageFooter, "BandFooter", 32.3);
    footer = addSignatureFooter(BandFooter, QStringLiteral("Körmeister / Leistungsrichter:"),
                                AdRep.page.printableWidth());

    AdRep.onStart = [this] { AdRepBeforePrint(); };
    AdRep.needData = [this] { return AdRepNeedData(); };
    AdRep.onStartPage = [this] { rows.pageBegun(); };
    BandDetail->beforePrint = [this](bool &print) { BandDetailBeforePrint(print); };
    BandDetail->afterPrint = [this](bool printed) { BandDetailAfterPrint(printed); };
    // The page number is written each time the footer is about to print, so every page shows its
    // own number.
    BandFooter->beforePrint = [this](bool &) {
        footer.LabelPage->setText(QString::number(AdRep.pageNumber()));
    };
}

void TFormAdReport::buildHeader()
{
    const double width = AdRep.page.printableWidth();
    BandHeader = AdRep.addBand(BandKind::PageHeader, "BandHeader", 64.1);
    Band *h = BandHeader;
    h->addLabel("LabelVerein", QRectF(0, 12.9, 32.9, 9.3), clubName(), FontSpec::arial(10));
    h->addLabel("LabelHinweis1", QPointF(173.8, 13.6),
                QStringLiteral(
                    "Umgehend nach der Prüfung durch den PR-Leiter an die angegebenen Empfänger absenden"),
                kSmall)
        ->setAlignment(Align::Right);
    addDistributionList(h, 18.1,
                        {clubOfficeLine(), QStringLiteral("2. An KM im TOLM"),
                         QStringLiteral("3. Zum Verbleib ausrichtende Gruppe"),
                         QStringLiteral("4. An Ldg.-Zuchtwart"),
                         QStringLiteral("5. Für amtierenden LR / KM")});
    header = addEventHeaderLines(h, QStringLiteral("Ausdauerprüfung am:"), 34.4, 68.0);

    addIdentityHeads(h, width);
    h->addLabel("LabelHeadBst", QRectF(99.3, 53.0, 35.0, 4.0), QStringLiteral("bestanden"), kSmall)
        ->setAlignment(Align::Center);
    // The "nicht bestanden" head starts at 134.9, just right of the column rule at 134.6, and
    // stops 0.3 short of the printable width.
    h->addLabel("LabelHeadNB", QRectF(134.9, 53.0, width - 135.2, 4.0), QStringLiteral("nicht bestanden"),
                kSmall)
        ->setAlignment(Align::Center);
    addIdentityRules(h, 46.1, 63.5, false);
    h->addVLine("ShapeHead134", 134.6, 46.1, 17.4);
}

void TFormAdReport::buildDetail()
{
    BandDetail = AdRep.addBand(BandKind::Detail, "BandDetail", 17.4);
    Band *d = BandDetail;
    identity_ = std::make_unique<IdentityCells>(d);
    // Each square is centred in its column: the "bestanden" column runs from 99.3 to 134.6, and
    // 113.2 + 7.6 / 2 = 117.0 is its middle.
    d->addRect("ShapeBst", QRectF(113.2, 4.5, kSquare, kSquare));
    d->addRect("ShapeNB", QRectF(150.2, 4.5, kSquare, kSquare));
    // The marks sit inside the squares; transparent so that they never cover the squares' rules.
    LabelBst = d->addLabel("LabelBst", QRectF(113.4, 6.3, kSquare - 0.4, 4.4), QString(),
                           FontSpec::arial(10).bold());
    LabelNB =
        d->addLabel("LabelNB", QRectF(150.4, 6.3, kSquare - 0.4, 4.4), QString(), FontSpec::arial(10).bold());
    for (Label *mark : {LabelBst, LabelNB})
        mark->setAlignment(Align::Center).setTransparent();
    addIdentityRules(d, 0, 17.4, true);
    d->addVLine("Shape134", 134.6, 0, 17.4);
    d->setFrame({false, true, false, false});
}

void TFormAdReport::AdRepBeforePrint()
{
    rows.start();
    // The event header and the signature footer are filled once per run from CDSVer, not once per
    // page.
    fillEventTexts(header, footer, tables_.CDSVer);
}

bool TFormAdReport::AdRepNeedData()
{
    return rows.moreRows();
}

void TFormAdReport::BandDetailBeforePrint(bool &)
{
    // Both marks are cleared first, so a row whose result cannot be found shows no mark left over
    // from the previous row.
    LabelBst->clear();
    LabelNB->clear();
    // The identity cells are filled before the result lookup, so they print even when the early
    // return is taken.
    identity_->fill(participantIdentity(rows, tables_));
    store::Table &results = tables_.CDSPruefErg;
    if (!rows.locateResult(results))
        return;
    const EnduranceMarks marks = enduranceMarks(results.text(QStringLiteral("ERG")));
    LabelBst->setText(marks.passed);
    LabelNB->setText(marks.failed);
}

void TFormAdReport::BandDetailAfterPrint(bool)
{
    // The rows advance only after the band has been handled. The printed flag is ignored.
    rows.rowPrinted();
}

} // namespace reports
