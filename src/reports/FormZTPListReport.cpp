/*
 * Lays out and fills the ZTP result list. The constructor builds three bands once, and the report
 * engine's callbacks then supply the data. At start the CDSTeilInt cursor is rewound and both
 * counters are reset. Each detail row numbers itself, prints the current member with its CDSZtpErg
 * result, and advances the cursor after printing. Once the members run out, the needData condition
 * lets kExtraRows more rows through, which carry only their running number. Event fields from
 * CDSVer fill the header and footer once per run.
 */
#include "reports/FormZTPListReport.h"

#include "app/Tables.h"
#include "event/EventInfoRules.h"
#include "event/ZtpCatalog.h"
#include "reports/ClubIdentity.h"

namespace reports
{

using reportengine::Align;
using reportengine::Band;
using reportengine::BandKind;
using reportengine::FontSpec;
using reportengine::Label;
using reportengine::Wrap;

namespace
{
const FontSpec kNormal = FontSpec::arial(10);
const FontSpec kBold10 = FontSpec::arial(10).bold();
const FontSpec kBold16 = FontSpec::arial(16).bold();
// The column rules of the heads and of every row.
constexpr double kColumns[] = {0, 15.0, 76.1, 100.0, 121.9, 139.6, 155.8, 174.6};
} // namespace

// The layout has to be built before the callbacks are wired, because the lambdas below go through
// BandHeader and BandDetail, which only buildHeader and buildDetail assign.
TFormZTPListReport::TFormZTPListReport(Tables &tables) : tables_(tables)
{
    ZTPListRep.title = QStringLiteral("Zusammenstellung der Ergebnisse der Zuchttauglichkeitsprüfung");
    ZTPListRep.page.margins = {20, 10, 20, 15};
    ZTPListRep.defaultFont = kNormal;
    ZTPListRep.previewZoom = reportengine::PreviewZoom::PageWidth;
    buildHeader();
    buildDetail();
    buildFooter();

    ZTPListRep.onStart = [this] { ZTPListRepBeforePrint(); };
    ZTPListRep.needData = [this] { return ZTPListRepNeedData(); };
    BandHeader->beforePrint = [this](bool &print) { BandHeaderBeforePrint(print); };
    BandDetail->beforePrint = [this](bool &print) { BandDetailBeforePrint(print); };
    BandDetail->afterPrint = [this](bool printed) { BandDetailAfterPrint(printed); };
}

void TFormZTPListReport::buildHeader()
{
    // The band is 65.2 high and the column heads fill its last strip, from the top rule at 58.8 to
    // the band's bottom. That is why the head rules below are 65.2 - 58.8 = 6.4 long.
    BandHeader = ZTPListRep.addBand(BandKind::PageHeader, "BandHeader", 65.2);
    Band *h = BandHeader;
    h->addLabel("LabelVerein", QPointF(0.4, 0), clubName(), kBold16);
    // LabelPage starts empty; BandHeaderBeforePrint sets its text on each page.
    LabelPage = h->addLabel("LabelPage", QPointF(108.1, 1.7), QString(), kBold10);
    h->addPicture("ImageEmblem", QRectF(131.3, 1.1, 42.5, 42.5), clubEmblem());
    h->addLabel("LabelTitel", QPointF(0.4, 15.9), QString(), kBold16)
        ->setLines({QStringLiteral("Zusammenstellung der Ergebnisse"),
                    QStringLiteral("der Zuchttauglichkeitsprüfung")});
    h->addLabel("LabelGruppe", QPointF(0.2, 45.9), QStringLiteral("Gruppe:"));
    // Group and judge get a fixed box with wrapping off, so a long name stays on one line inside
    // its box instead of running into the row below.
    LabelGru = h->addLabel("LabelGru", QRectF(13.4, 45.9, 66.5, 4.6));
    LabelGru->setWrap(Wrap::None);
    h->addLabel("LabelDatumCaption", QPointF(80.1, 45.9), QStringLiteral("Datum:"));
    LabelDatum = h->addLabel("LabelDatum", QPointF(92.4, 45.9));
    h->addLabel("LabelKoermeister", QPointF(0, 51.6), QStringLiteral("Körmeister:"));
    LabelRichter = h->addLabel("LabelRichter", QRectF(18.5, 51.6, 57.5, 4.6));
    LabelRichter->setWrap(Wrap::None);

    h->addHLine("ShapeHeadTop", 0, 58.8, kColumns[7]);
    h->addLabel("LabelHeadNr", QPointF(0.5, 60.1), QStringLiteral("Lfd. Nr."), kBold10);
    h->addLabel("LabelHeadName", QPointF(16.3, 60.1), QStringLiteral("Name des Hundes"), kBold10);
    h->addLabel("LabelHeadUrteil", QRectF(76.4, 60.1, 23.3, 4.6), QStringLiteral("NB/W. o. F."), kBold10)
        ->setAlignment(Align::Center);
    h->addLabel("LabelHeadZBNr", QPointF(100.5, 60.1), QStringLiteral("ZB-Nr."), kBold10);
    h->addLabel("LabelHeadHD", QPointF(122.4, 60.1), QStringLiteral("HD"), kBold10);
    h->addLabel("LabelHeadAuge", QPointF(140.1, 60.1), QStringLiteral("Augen"), kBold10);
    h->addLabel("LabelHeadGebiss", QPointF(156.3, 60.1), QStringLiteral("Gebiss"), kBold10);
    // There is one rule per kColumns entry, eight in all, from 0 to the right edge at 174.6. Each
    // rule is named after its coordinate, e.g. ShapeHead76.1, and the names stay distinct because
    // the values do.
    for (const double x : kColumns)
        h->addVLine(QStringLiteral("ShapeHead%1").arg(x), x, 58.8, 65.2 - 58.8);
}

void TFormZTPListReport::buildDetail()
{
    BandDetail = ZTPListRep.addBand(BandKind::Detail, "BandDetail", 7.9);
    Band *d = BandDetail;
    // cell places a one-line label between two x positions at a top of 1.6 in the 7.9 row. Each
    // cell lies just inside the kColumns rules around it, e.g. LabelUrteil spans 77.1 to 99.8
    // between the rules at 76.1 and 100.0.
    auto cell = [&](const char *name, double left, double right, Align align) {
        Label *label = d->addLabel(name, QRectF(left, 1.6, right - left, 4.6));
        label->setAlignment(align).setWrap(Wrap::None);
        return label;
    };
    LabelLfdNr = cell("LabelLfdNr", 0.4, 15.1, Align::Center);
    LabelName = cell("LabelName", 16.3, 16.3 + 59.8, Align::Left);
    LabelUrteil = cell("LabelUrteil", 77.1, 99.8, Align::Center);
    LabelZBNr = cell("LabelZBNr", 100.3, 121.6, Align::Center);
    LabelHD = cell("LabelHD", 122.2, 139.3, Align::Center);
    LabelAuge = cell("LabelAuge", 139.9, 155.5, Align::Center);
    LabelGebiss = cell("LabelGebiss", 156.1, 174.3, Align::Center);
    for (const double x : kColumns)
        d->addVLine(QStringLiteral("Shape%1").arg(x), x, 0, 7.9);
    // Each row draws its own top and bottom rule, so the grid is closed on whichever row ends a
    // page.
    d->addHLine("ShapeTop", 0, 0, kColumns[7]);
    d->addHLine("ShapeBottom", 0, 7.9, kColumns[7]);
}

void TFormZTPListReport::buildFooter()
{
    BandFooter = ZTPListRep.addBand(BandKind::PageFooter, "BandFooter", 28.0);
    Band *f = BandFooter;
    f->addLabel("LabelFootKoermeister", QPointF(0.2, 6.4), QStringLiteral("Körmeister:"));
    f->addLabel("LabelFootLeiter", QPointF(86.9, 6.4), QStringLiteral("Prüfungsleiter:"));
    LabelFootRichter = f->addLabel("LabelFootRichter", QPointF(0.8, 16.1));
    LabelFootLeitung = f->addLabel("LabelFootLeitung", QPointF(86.7, 16.1));
    f->addHLine("ShapeSign", 0, 21.7, kColumns[7]);
    f->addLabel("LabelName1", QPointF(0.8, 23.1), QStringLiteral("Name in Druckschrift"));
    f->addLabel("LabelUnterschrift1", QPointF(47.1, 23.1), QStringLiteral("Unterschrift"));
    f->addLabel("LabelName2", QPointF(86.7, 23.1), QStringLiteral("Name in Druckschrift"));
    f->addLabel("LabelUnterschrift2", QPointF(137.6, 23.1), QStringLiteral("Unterschrift"));
}

void TFormZTPListReport::ZTPListRepBeforePrint()
{
    // Rewinding the cursor and resetting both counters lets a second run of the same form start
    // again at the first member with row number 1.
    tables_.CDSTeilInt.first();
    iLfdNr = 0;
    iZusatzZeilen = 0;
    // Event data comes from the current CDSVer row. RICHTER fills both the header's Körmeister
    // field and the footer's signature name.
    const store::Table &ver = tables_.CDSVer;
    LabelGru->setText(ver.text(QStringLiteral("GRU")));
    LabelDatum->setText(ver.text(QStringLiteral("DATUM")));
    LabelRichter->setText(ver.text(QStringLiteral("RICHTER")));
    LabelFootRichter->setText(ver.text(QStringLiteral("RICHTER")));
    LabelFootLeitung->setText(ver.text(QStringLiteral("LEITUNG")));
}

bool TFormZTPListReport::ZTPListRepNeedData()
{
    // Traced with 3 members: rows 1 to 3 print the members, and after the third, next() leaves eof
    // set with iZusatzZeilen at 0. Rows 4 to 8 follow, each raising iZusatzZeilen. After row 8 it
    // equals kExtraRows (5), and this returns false.
    return !tables_.CDSTeilInt.eof() || iZusatzZeilen < kExtraRows;
}

void TFormZTPListReport::BandHeaderBeforePrint(bool &)
{
    const int page = ZTPListRep.pageNumber();
    // Page 1 shows no page number; from page 2 on the label reads e.g. "Seite 2".
    LabelPage->setText(page > 1 ? QStringLiteral("Seite ") + QString::number(page) : QString());
}

void TFormZTPListReport::BandDetailBeforePrint(bool &)
{
    store::Table &members = tables_.CDSTeilInt;
    // The running number counts every row, blank ones included, so the extra rows continue the
    // numbering after the last member.
    ++iLfdNr;
    if (members.eof())
        ++iZusatzZeilen;
    LabelLfdNr->setText(QString::number(iLfdNr));
    // Clearing first keeps the previous row's text out of a blank row or a member without a
    // result.
    for (Label *label : {LabelName, LabelUrteil, LabelZBNr, LabelHD, LabelAuge, LabelGebiss})
        label->clear();
    if (members.eof())
        return;
    store::Table &results = tables_.CDSZtpErg;
    // The lookup key is built from the member's ID. A member with no CDSZtpErg row keeps its
    // number but prints with every other cell empty.
    if (!event::locateResult(results, event::memberKey(members.integer(QStringLiteral("ID")))))
        return;
    LabelName->setText(members.text(QStringLiteral("NAME")));
    // The verdict cell is an abbreviation derived from both the FORM and WESEN values of the
    // result row.
    LabelUrteil->setText(event::verdictAbbreviation(results.text(QStringLiteral("FORM")),
                                                    results.text(QStringLiteral("WESEN"))));
    // Studbook number and HD come from the member row, while eyes and teeth come from the result
    // row.
    LabelZBNr->setText(members.text(QStringLiteral("ZBNR")));
    LabelHD->setText(members.text(QStringLiteral("HD")));
    LabelAuge->setText(results.text(QStringLiteral("AUGE")));
    LabelGebiss->setText(results.text(QStringLiteral("GEBISS")));
}

void TFormZTPListReport::BandDetailAfterPrint(bool)
{
    // Advancing only after printing keeps the member fixed while BandDetailBeforePrint reads it.
    // This also runs for the blank rows, when the cursor is already at eof.
    tables_.CDSTeilInt.next();
}

} // namespace reports
