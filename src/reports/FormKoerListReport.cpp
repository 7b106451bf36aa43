/*
 * Lays out the survey list in code and walks CDSTeilInt directly. onStart moves to the first
 * member and fills the event date, group and judge from CDSVer, and needData continues until eof.
 * Before each detail row prints, it looks up the member's result in CDSZtpErg and the owner
 * address in CDSAdr. afterPrint then moves to the next member. The header heads, the row cells and
 * all vertical rules take their edges from kColumns, so moving one edge keeps them all aligned.
 */
#include "reports/FormKoerListReport.h"

#include "app/Tables.h"
#include "event/EventInfoRules.h"
#include "reports/ClubIdentity.h"

#include <algorithm>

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
const FontSpec kSmall = FontSpec::arial(8);
const FontSpec kBold16 = FontSpec::arial(16).bold();
// Eleven edges bound ten columns: column i runs from kColumns[i] to kColumns[i + 1]. kColumns[10],
// 174.4, is the full width used for the horizontal rules.
constexpr double kColumns[] = {0, 46.1, 82.0, 88.0, 102.0, 116.0, 127.0, 138.5, 149.5, 161.0, 174.4};
constexpr double kMarkSquare = 4.4;
} // namespace

TFormKoerListReport::TFormKoerListReport(Tables &tables) : tables_(tables)
{
    KoerListRep.title = QStringLiteral("Körliste");
    KoerListRep.page.margins = {20, 10, 20, 15};
    KoerListRep.defaultFont = kNormal;
    KoerListRep.previewZoom = reportengine::PreviewZoom::PageWidth;
    KoerListRep.printIfEmpty = false;
    buildHeader();
    buildDetail();

    KoerListRep.onStart = [this] { KoerListRepBeforePrint(); };
    KoerListRep.needData = [this] { return KoerListRepNeedData(); };
    BandDetail->beforePrint = [this](bool &print) { BandDetailBeforePrint(print); };
    BandDetail->afterPrint = [this](bool printed) { BandDetailAfterPrint(printed); };
}

void TFormKoerListReport::buildHeader()
{
    BandHeader = KoerListRep.addBand(BandKind::PageHeader, "BandHeader", 70.6);
    Band *h = BandHeader;
    h->addLabel("LabelVerein", QPointF(0.4, 0), clubName(), kBold16);
    // A 49.6 mm emblem at 137.1 would reach 11.7 mm into the right margin, where printers cut it
    // off: it keeps its corner and shrinks to end at the printable width.
    const double emblem = std::min(49.6, KoerListRep.page.printableWidth() - 137.1);
    h->addPicture("ImageEmblem", QRectF(137.1, 0, emblem, emblem), clubEmblem());
    h->addLabel("LabelKoerliste", QPointF(0.4, 14.3), QStringLiteral("Körliste"), kBold16);
    // The last argument is a length, written as end minus start, so this rule runs from 24.6 to
    // 82.8.
    h->addHLine("ShapeKoerliste", 24.6, 20.4, 82.8 - 24.6);

    h->addLabel("LabelKoerbezirk", QPointF(0.4, 28.7), QStringLiteral("Körbezirk"));
    h->addHLine("ShapeKoerbezirk", 17.0, 34.0, 76.1 - 17.0);
    h->addLabel("LabelKoertag", QPointF(78.9, 28.7), QStringLiteral("Körtag"));
    LabelDatum = h->addLabel("LabelDatum", QPointF(91.9, 28.7));
    h->addHLine("ShapeDatum", 91.9, 34.0, 122.8 - 91.9);

    h->addLabel("LabelKoerort", QPointF(0.4, 42.8), QStringLiteral("Körort"));
    LabelGru = h->addLabel("LabelGru", QRectF(13.2, 42.8, 62.8, 4.6));
    // Kept to one line so that a long group name cannot grow into the rule at 47.8 below it.
    LabelGru->setWrap(Wrap::None);
    h->addHLine("ShapeGru", 13.2, 47.8, 62.8);
    h->addLabel("LabelKoermeister", QPointF(78.9, 42.8), QStringLiteral("Körmeister:"));
    LabelRichter = h->addLabel("LabelRichter", QRectF(101.4, 42.8, 39.0, 4.6));
    LabelRichter->setWrap(Wrap::None);
    h->addHLine("ShapeRichter", 101.4, 47.6, 39.0);

    h->addLabel(
        "LabelAbkuerzungen", QPointF(0.4, 50.3),
        QStringLiteral("Abkürzungen: FT = Formwert Typ, FA = Formwert Auge, FG = Formwert Größe, FL = "
                       "Formwert Länge, FZK = Formwert Zähne/Kiefer"),
        kSmall);

    const double headTop = 57.1, headBottom = 69.7;
    struct Head {
        const char *name;
        int column;
        QStringList lines;
    };
    // Each head is placed by its column index. For example, "Herz" in column 5, which spans 116.0
    // to 127.0, gets a label at 116.4 that is 10.2 wide, inset 0.4 on both sides and 11.4 tall
    // from 57.7.
    const Head heads[] = {
        {"LabelHeadHund",
         0,
         {QStringLiteral("Name des Hundes, ZB-Nr."), QStringLiteral("Wurftag, Chip-/Tät.-Nr."),
          QStringLiteral("Ausb.-Kennzeichen")}},
        {"LabelHeadBesitzer", 1, {QStringLiteral("Eigentümer"), QStringLiteral("PLZ, Ort")}},
        {"LabelHeadB", 2, {QStringLiteral("B")}},
        {"LabelHeadGekoert",
         3,
         {QStringLiteral("nicht an-"), QStringLiteral("gekört"), QStringLiteral("F / W")}},
        {"LabelHeadAngetreten", 4, {QStringLiteral("nicht "), QStringLiteral("angetret.")}},
        {"LabelHeadHZ", 5, {QStringLiteral("Herz")}},
        {"LabelHeadSP", 6, {QStringLiteral("Spond.")}},
        {"LabelHeadHD", 7, {QStringLiteral("HD")}},
        {"LabelHeadAuge", 8, {QStringLiteral("Augen")}},
        {"LabelHeadGebiss", 9, {QStringLiteral("Gebiss")}},
    };
    for (const Head &head : heads) {
        const double left = kColumns[head.column], right = kColumns[head.column + 1];
        Label *label = h->addLabel(head.name, QRectF(left + 0.4, headTop + 0.6, right - left - 0.8, 11.4),
                                   QString(), kSmall);
        label->setWrap(Wrap::None).setLines(head.lines);
        // Only the dog and owner heads, columns 0 and 1, stay left aligned. All narrower heads are
        // centred.
        if (head.column > 1)
            label->setAlignment(Align::Center);
    }
    h->addHLine("ShapeHeadTop", 0, headTop, kColumns[10]);
    h->addHLine("ShapeHeadBottom", 0, headBottom, kColumns[10]);
    // Down to the band's bottom, so that the column rules meet those of the first row.
    for (const double x : kColumns)
        h->addVLine(QStringLiteral("ShapeHead%1").arg(x), x, headTop, 70.6 - headTop);
}

void TFormKoerListReport::buildDetail()
{
    BandDetail = KoerListRep.addBand(BandKind::Detail, "BandDetail", 13.2);
    Band *d = BandDetail;
    MemoHund = d->addMemo("MemoHund", QRectF(1.0, 0.6, 44.1, 11.7), kSmall);
    MemoBesitzer = d->addMemo("MemoBesitzer", QRectF(46.9, 0.6, 34.2, 10.8), kSmall);
    // Without wrapping, each of the memo's lines set per row stays a single printed line.
    for (Label *memo : {MemoHund, MemoBesitzer})
        memo->setWrap(Wrap::None);

    auto square = [&](const char *shape, const char *mark, int column) {
        // The square is centred between the column's edges. For column 2, which spans 82.0 to
        // 88.0: (82.0 + 88.0 − 4.4) / 2 = 82.8, so the square covers 82.8 to 87.2. Its mark is
        // inset 0.2 and is transparent over the square's rules.
        const double left = (kColumns[column] + kColumns[column + 1] - kMarkSquare) / 2;
        d->addRect(shape, QRectF(left, 4.4, kMarkSquare, kMarkSquare));
        Label *label = d->addLabel(mark, QRectF(left + 0.2, 4.8, kMarkSquare - 0.4, 3.6), QString(), kSmall);
        label->setAlignment(Align::Center).setTransparent();
        return label;
    };
    LabelB = square("ShapeB", "LabelB", 2);
    LabelNichtAngetreten = square("ShapeNichtAngetreten", "LabelNichtAngetreten", 4);

    auto cell = [&](const char *name, int column) {
        const double left = kColumns[column], right = kColumns[column + 1];
        // Text cells are inset 0.3 from both edges and centred, and do not wrap.
        Label *label = d->addLabel(name, QRectF(left + 0.3, 4.6, right - left - 0.6, 3.6), QString(), kSmall);
        label->setAlignment(Align::Center).setWrap(Wrap::None);
        return label;
    };
    LabelGekoert = cell("LabelGekoert", 3);
    LabelHZ = cell("LabelHZ", 5);
    LabelSP = cell("LabelSP", 6);
    LabelHD = cell("LabelHD", 7);
    LabelAuge = cell("LabelAuge", 8);
    LabelGebiss = cell("LabelGebiss", 9);

    // The rules run the full row height, and the bottom rule closes each row. Together with the
    // header's rules reaching its band bottom, they form one continuous grid.
    for (const double x : kColumns)
        d->addVLine(QStringLiteral("Shape%1").arg(x), x, 0, 13.2);
    d->addHLine("ShapeBottom", 0, 13.2, kColumns[10]);
}

void TFormKoerListReport::KoerListRepBeforePrint()
{
    // The cursor is reset first, so a second run of the report starts again at the first member.
    tables_.CDSTeilInt.first();
    const store::Table &ver = tables_.CDSVer;
    LabelDatum->setText(ver.text(QStringLiteral("DATUM")));
    LabelGru->setText(ver.text(QStringLiteral("GRU")));
    LabelRichter->setText(ver.text(QStringLiteral("RICHTER")));
}

bool TFormKoerListReport::KoerListRepNeedData()
{
    // Rows end at the end of CDSTeilInt; no other condition limits them.
    return !tables_.CDSTeilInt.eof();
}

void TFormKoerListReport::BandDetailBeforePrint(bool &)
{
    store::Table &member = tables_.CDSTeilInt;
    store::Table &results = tables_.CDSZtpErg;
    const int id = member.integer(QStringLiteral("ID"));
    // The result is looked up by the member's ID key. Whether it was found decides below between a
    // surveyed row and a not-attended row.
    const bool found = event::locateResult(results, event::memberKey(id));

    MemoHund->setLines(
        {member.text(QStringLiteral("NAME")) + QStringLiteral(", ") + member.text(QStringLiteral("ZBNR")),
         member.text(QStringLiteral("WTAG")) + QStringLiteral(", ") + member.text(QStringLiteral("CHIP")) +
             member.text(QStringLiteral("TATOO")),
         member.text(QStringLiteral("AK"))});
    // Cleared first, so a member without an owner address prints an empty owner cell rather than
    // the previous row's.
    MemoBesitzer->clear();
    store::Table &addresses = tables_.CDSAdr;
    // The owner is the address record with this member's ID and the role "B". Its name and place
    // fill the two lines.
    if (addresses.locate({QStringLiteral("ID"), QStringLiteral("ROLE")}, {id, QStringLiteral("B")}))
        MemoBesitzer->setLines(
            {addresses.text(QStringLiteral("NAME")), addresses.text(QStringLiteral("ORT"))});

    LabelGekoert->clear();
    // The health codes HZ, SP and HD come from the member record, so they print whether or not a
    // result exists.
    LabelHZ->setText(member.text(QStringLiteral("HZ")));
    LabelSP->setText(member.text(QStringLiteral("SP")));
    LabelHD->setText(member.text(QStringLiteral("HD")));
    if (found) {
        // The survey square gets "x" only when KOER_STAT is exactly "1". Any other value leaves it
        // empty.
        LabelB->setText(results.text(QStringLiteral("KOER_STAT")) == QLatin1String("1") ? QStringLiteral("x")
                                                                                        : QString());
        LabelNichtAngetreten->clear();
        LabelAuge->setText(results.text(QStringLiteral("AUGE")));
        LabelGebiss->setText(results.text(QStringLiteral("GEBISS")));
    } else {
        LabelB->clear();
        // No stored result counts as not attended: that square is marked, and the eye and teeth
        // cells stay empty.
        LabelNichtAngetreten->setText(QStringLiteral("x"));
        LabelAuge->clear();
        LabelGebiss->clear();
    }
}

void TFormKoerListReport::BandDetailAfterPrint(bool)
{
    // Advancing here moves on to the next member once the row has been handled, which is what lets
    // needData eventually see eof.
    tables_.CDSTeilInt.next();
}

} // namespace reports
