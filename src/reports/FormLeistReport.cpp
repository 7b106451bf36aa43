/*
 * Lays out the performance test report in code and walks participants through ParticipantRows,
 * wired the same way as the endurance report. Each detail row fills the identity and the
 * examination from the row's table. It then fills the points, total, rating and TSB from the
 * stored result in CDSPruefErg, when one is found. performanceCells decides what those cells hold.
 * With A points, it fills the three point cells and their sum. Without them, it hides the dividers
 * and puts BEW in the middle cell. examinationText appends the level to the examination name.
 */
#include "reports/FormLeistReport.h"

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
using reportengine::Wrap;

namespace
{
const FontSpec kSmall = FontSpec::arial(8);
const FontSpec kBold10 = FontSpec::arial(10).bold();

// Empty or not a whole number counts 0.
int pointsOrZero(const QString &text)
{
    // For example, " 12 " counts 12 after trimming, while "12a" and "" count 0. A signed value
    // such as "-3" counts −3.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}
} // namespace

PerformanceCells performanceCells(const QString &pktea, const QString &pkteb, const QString &pktec,
                                  const QString &erg, const QString &bew, const QString &ktr)
{
    PerformanceCells cells;
    // The layout is chosen on the A points alone. For example, A "30", B "25" and C "" give a
    // total of "55" with an empty C cell. With no A points, the B and C points are not shown and
    // no total is printed.
    if (!pktea.isEmpty()) {
        cells.a = pktea;
        cells.b = pkteb;
        cells.c = pktec;
        cells.total = QString::number(pointsOrZero(pktea) + pointsOrZero(pkteb) + pointsOrZero(pktec));
    } else {
        cells.dividers = false;
        // BEW goes into the middle point cell. With the dividers hidden, its centred text can
        // spread over all three cells.
        cells.b = bew;
    }
    cells.rating = event::printedRating(erg, bew);
    // KTR is shown unchanged in the TSB cell, whichever layout was chosen.
    cells.tsb = ktr;
    return cells;
}

QString examinationText(const QString &kbez, const QString &stf)
{
    // An empty or "0" level prints only the name. For example, ("A", "0") gives "A", and ("A",
    // "2") gives "A 2".
    if (stf.isEmpty() || stf == QLatin1String("0"))
        return kbez;
    return kbez + QLatin1Char(' ') + stf;
}

// rows is handed LeistRep, which is declared before rows and is therefore already constructed.
// That member order must stay.
TFormLeistReport::TFormLeistReport(Tables &tables) : rows(tables, LeistRep), tables_(tables)
{
    LeistRep.title = QStringLiteral("Leistungsprüfung");
    LeistRep.page.margins = {10, 10, 20, 16};
    LeistRep.defaultFont = FontSpec::arial(10);
    LeistRep.previewZoom = reportengine::PreviewZoom::PageWidth;
    LeistRep.printIfEmpty = false;
    buildHeader();
    buildDetail();
    buildFooter();

    LeistRep.onStart = [this] { LeistRepBeforePrint(); };
    LeistRep.needData = [this] { return LeistRepNeedData(); };
    LeistRep.onStartPage = [this] { rows.pageBegun(); };
    BandDetail->beforePrint = [this](bool &print) { BandDetailBeforePrint(print); };
    BandDetail->afterPrint = [this](bool printed) { BandDetailAfterPrint(printed); };
    BandFooter->beforePrint = [this](bool &) {
        // Written each time the footer prints, so each page shows its own number.
        footer.LabelPage->setText(QString::number(LeistRep.pageNumber()));
    };
}

void TFormLeistReport::buildHeader()
{
    const double width = LeistRep.page.printableWidth();
    BandHeader = LeistRep.addBand(BandKind::PageHeader, "BandHeader", 64.1);
    Band *h = BandHeader;
    h->addLabel(
        "LabelHinweis1", QPointF(55.8, 3.8),
        QStringLiteral("Umgehend nach der Prüfung durch den PR-Leiter an die angegebenen Empfänger absenden"),
        kSmall);
    h->addLabel("LabelHinweis2", QPointF(55.8, 7.9),
                QStringLiteral("Fremdrassenmeldung nicht vergessen. Versand an Geschäftsstelle."), kSmall);
    h->addLabel("LabelHinweis3", QPointF(55.8, 12.3),
                QStringLiteral("Versand ist auch per Fax oder EMail möglich (bitte Lesbarkeit beachten)."),
                kSmall);
    h->addLabel("LabelVerein", QRectF(0, 12.9, 34.4, 8.9), clubName(), FontSpec::arial(10));
    addDistributionList(h, 17.0,
                        {clubOfficeLine(), QStringLiteral("2. An Leistungsrichter-Obmann"),
                         QStringLiteral("3. Zum Verbleib ausrichtende Gruppe"),
                         QStringLiteral("4. An Ldg.-Ausbildungswart"),
                         QStringLiteral("5. Für amtierenden LR")});
    header = addEventHeaderLines(h, QStringLiteral("Leistungsprüfung am:"), 34.8, 68.6);

    addIdentityHeads(h, width);
    auto centred = [&](const char *name, const QRectF &frame, const QString &text, const FontSpec &font) {
        h->addLabel(name, frame, text, font)->setAlignment(Align::Center);
    };
    // The heads follow the column edges used by the rules at 829: level 99.x to 110.9, points
    // 110.9 to 140.0 split at 120 and 130, total 140.0 to 155.0, TSB 155.0 to 162.5, reason from
    // 162.5 to the printable width.
    centred("LabelHeadStufe", QRectF(99.4, 47.5, 11.1, 12.0), QStringLiteral("Geführt in Stufe"), kSmall);
    centred("LabelHeadPunkte", QRectF(111.2, 47.5, 28.5, 7.2), QStringLiteral("Erreichte Punkte in:"),
            kSmall);
    h->addHLine("ShapeHeadPunkte", 110.9, 54.9, 29.1);
    centred("LabelHeadA", QRectF(111.2, 57.5, 8.5, 4.0), QStringLiteral("A"), kSmall);
    centred("LabelHeadB", QRectF(120.3, 57.5, 9.4, 4.0), QStringLiteral("B"), kSmall);
    centred("LabelHeadC", QRectF(130.3, 57.5, 9.4, 4.0), QStringLiteral("C"), kSmall);
    h->addVLine("ShapeHeadAB", 120.0, 54.9, 8.6);
    h->addVLine("ShapeHeadBC", 130.0, 54.9, 8.6);
    centred("LabelHeadGes", QRectF(140.3, 47.5, 14.4, 7.2), QStringLiteral("Ges.- Punkte"), kSmall);
    h->addHLine("ShapeHeadGes", 140.0, 54.9, 15.0);
    centred("LabelHeadWert", QRectF(140.3, 57.5, 14.4, 4.0), QStringLiteral("Wertnote"), kSmall);
    centred("LabelHeadTSB", QRectF(155.2, 53.0, 7.1, 4.0), QStringLiteral("TSB"), kSmall);
    // Broken as on the printed form; "Disquali-" ends its line.
    h->addLabel("LabelHeadGrund", QRectF(163.0, 46.5, width - 163.0, 17.0), QString(), FontSpec::arial(7))
        ->setLines({QStringLiteral("Abbruch"), QStringLiteral("oder"), QStringLiteral("Disquali-"),
                    QStringLiteral("fikations-"), QStringLiteral("grund  *")});
    addIdentityRules(h, 46.1, 63.5, false);
    // These edges must match the detail band's rules at 861, or the header and row grids would not
    // meet.
    for (const double x : {110.9, 140.0, 155.0, 162.5})
        h->addVLine(QStringLiteral("ShapeHead%1").arg(x), x, 46.1, 17.4);
}

void TFormLeistReport::buildDetail()
{
    const double width = LeistRep.page.printableWidth();
    BandDetail = LeistRep.addBand(BandKind::Detail, "BandDetail", 17.4);
    Band *d = BandDetail;
    identity_ = std::make_unique<IdentityCells>(d);
    LabelPruef = d->addLabel("LabelPruef", QRectF(100.0, 4.9, 10.8, 11.0), QString(), kSmall);
    // Wrapping anywhere lets a long examination text break even inside a word rather than cross
    // the 10.8-wide cell.
    LabelPruef->setAlignment(Align::Center).setWrap(Wrap::Anywhere);
    // Points and ratings are centred on their cells, so that a rating in the middle cell may use
    // all three when the dividers are hidden.
    auto centred = [&](const char *name, double centre, double top, const FontSpec &font) {
        Label *label = d->addLabel(name, QPointF(centre, top), QString(), font);
        label->setAlignment(Align::Center);
        return label;
    };
    // Each centre is the middle of its cell: A (110.9 + 120) / 2 = 115.45, B 125, C 135, and total
    // (140 + 155) / 2 = 147.5. The total sits above the rule at 8.3 and the rating below it.
    LabelPktA = centred("LabelPktA", 115.45, 6.0, kBold10);
    LabelPktB = centred("LabelPktB", 125.0, 6.0, kBold10);
    LabelPktC = centred("LabelPktC", 135.0, 6.0, kBold10);
    LabelGes = centred("LabelGes", 147.5, 1.5, kBold10);
    LabelBew = centred("LabelBew", 147.5, 11.0, kBold10);
    // "KTR_A" in 8 pt bold is wider than the TSB cell: it shrinks rather than cross the rules.
    LabelTSB = d->addLabel("LabelTSB", QRectF(156.3, 6.4, 5.5, 4.0), QString(), kSmall.bold());
    LabelTSB->setAlignment(Align::Center).setShrinkToFit();
    LabelGrund = d->addLabel("LabelGrund", QRectF(163.0, 6.0, width - 163.0, 4.0), QString(), kSmall);

    addIdentityRules(d, 0, 17.4, true);
    // These two rules are kept in fields because each row shows or hides them.
    ShapeAB = d->addVLine("ShapeAB", 120.0, 0, 17.4);
    ShapeBC = d->addVLine("ShapeBC", 130.0, 0, 17.4);
    for (const double x : {110.9, 140.0, 155.0, 162.5})
        d->addVLine(QStringLiteral("Shape%1").arg(x), x, 0, 17.4);
    // This rule splits the total cell, with the points sum above it and the rating below it.
    d->addHLine("ShapeGes", 140.0, 8.3, 15.0);
    d->setFrame({false, true, false, false});
}

void TFormLeistReport::buildFooter()
{
    const double width = LeistRep.page.printableWidth();
    BandFooter = LeistRep.addBand(BandKind::PageFooter, "BandFooter", 44.8);
    // The signature footer takes the top of the 44.8-tall band. The reason-code legend starts
    // below it at 32.5.
    footer = addSignatureFooter(BandFooter, QStringLiteral("Leistungsrichter:"), width);
    BandFooter->addLabel("LabelLegende", QPointF(1.1, 32.5), QString(), kSmall)
        ->setLines(
            {QStringLiteral("*) Legende:"), QStringLiteral("Code-Ziffer"), QStringLiteral("eingeben")});
    BandFooter->addLabel("LabelLegendeCodes", QPointF(22.7, 32.5), QString(), kSmall)
        ->setLines(
            {QStringLiteral("1  Wesensmangel/Unbefangenheit, BH/VT muß neu abgelegt werden   2  Krankheit "
                            "oder Verletzung des Hundes"),
             QStringLiteral("3  Krankheit/Verletzung/Ausfall des HF   4  unsportliches Verhalten des HF "
                            "(Disq.)   5  Disq. wegen Ungehorsam"),
             QStringLiteral("6  Wesensmangel/Unbefangenheit (Disq.)   7  Hund zeigt sich schußscheu   8  "
                            "Abbruch   9  Sonstiger Grund")});
}

void TFormLeistReport::LeistRepBeforePrint()
{
    rows.start();
    fillEventTexts(header, footer, tables_.CDSVer);
}

bool TFormLeistReport::LeistRepNeedData()
{
    return rows.moreRows();
}

void TFormLeistReport::BandDetailBeforePrint(bool &)
{
    // Every result cell is cleared and both dividers are shown first. A row whose result is not
    // found then prints empty cells with dividers rather than the previous row's values.
    for (Label *label : {LabelPktA, LabelPktB, LabelPktC, LabelGes, LabelBew, LabelTSB})
        label->clear();
    ShapeAB->setVisible(true);
    ShapeBC->setVisible(true);
    identity_->fill(participantIdentity(rows, tables_));
    const store::Table &t = rows.table();
    // The identity and the examination come from the row itself, so they print even when the early
    // return below is taken.
    LabelPruef->setText(examinationText(t.text(QStringLiteral("KBEZ")), t.text(QStringLiteral("STF"))));

    store::Table &results = tables_.CDSPruefErg;
    if (!rows.locateResult(results))
        return;
    const PerformanceCells cells =
        performanceCells(results.text(QStringLiteral("PKTEA")), results.text(QStringLiteral("PKTEB")),
                         results.text(QStringLiteral("PKTEC")), results.text(QStringLiteral("ERG")),
                         results.text(QStringLiteral("BEW")), results.text(QStringLiteral("KTR")));
    // The dividers hide only when the result had no A points, so the rating in the middle cell can
    // use all three.
    ShapeAB->setVisible(cells.dividers);
    ShapeBC->setVisible(cells.dividers);
    LabelPktA->setText(cells.a);
    LabelPktB->setText(cells.b);
    LabelPktC->setText(cells.c);
    LabelGes->setText(cells.total);
    LabelBew->setText(cells.rating);
    LabelTSB->setText(cells.tsb);
}

void TFormLeistReport::BandDetailAfterPrint(bool)
{
    // The rows advance only after the band has been handled. The printed flag is ignored.
    rows.rowPrinted();
}

} // namespace reports
