/*
 * Lays out and fills a one-page breed-survey work sheet on a single title band. The constructor
 * creates that band, then adds the data section and the hand-filled section as labels, rectangles
 * and lines, placed from the coordinate tables in the anonymous namespace. Pieces that are never
 * read again get sequential names from one counter shared by fixed() and the shape lambdas. The
 * only callback is onStart, in which KoerscheinRepBeforePrint copies the CDSVer event row, the
 * current CDSTeilInt dog row and its owner and breeder rows from CDSAdr into the named labels.
 */
#include "reports/KoerscheinReport.h"

#include "app/Tables.h"
#include "reports/ClubIdentity.h"

using reportengine::Align;
using reportengine::BandKind;
using reportengine::FontSpec;
using reportengine::Label;

namespace
{

constexpr double kWidth = 174.8; // the rules run across the printable width
// This is the side of every tick square: the two sex squares and the five squares of each gait
// line.
constexpr double kSquare = 4.4;
// Left edge of the hand-filled captions and measurement lines.
constexpr double kHandColumn = 23.8;
// Choice texts use size 7 so that up to three lines (the number plus a choice split in two) fit
// the 9.0-high box.
const FontSpec kChoiceFont = FontSpec::arial(7);

// caption is the item name printed left of the squares. choices holds the five texts in square
// order, each printed under its number 1 to 5.
struct ChoiceLine {
    double top;
    const char *caption;
    const char *choices[5];
};

// The gait items and the gun-shyness item as the survey master ticks them; "\n" splits a choice
// over the lines it is printed on.
const ChoiceLine kChoiceLines[] = {
    {128.5,
     "Gesamteindruck",
     {"kurztretend", "unregelmäßig", "raumgreifend", "gleichmäßig\nausgreifend", "Passgänger"}},
    {140.7, "Rücken", {"aufgezogen", "leicht erhöht", "ruhig, fest", "nachgebend", "schaukelnd"}},
    {153.0,
     "Treten der Hinterhand",
     {"hackeneng", "kurztretend", "in gerader Linie", "breit", "zu weit vortretend"}},
    {165.1, "Schub", {"schwach", "ausreichend", "sehr gut", "gut", "zu stark"}},
    {177.3, "Vorhand", {"durchtretend", "überkreuzend", "in gerader Linie", "nachgebend", "lose"}},
    {189.4, "Vortritt", {"steppend", "kurz", "sehr gut", "gut", "---"}},
    {201.5,
     "Schussfestigkeit",
     {"schussscheu", "schussaufmerksam", "schussgleichgültig", "---", "aggressive Reaktion"}},
};
// There is one rule under each choice line, about 9.5 to 9.8 below its top (128.5 gives 138.0),
// seven in all to match kChoiceLines.
const double kChoiceRules[] = {138.0, 150.4, 162.5, 174.6, 186.8, 198.9, 211.2};
// These are the left edges of the five squares on every choice line. Each square's text runs up to
// the next edge, and the last runs to kWidth.
const double kChoiceSquares[] = {35.9, 59.8, 91.5, 122.1, 144.4};

// Describes one row of the measurement block: its top, its caption, and the unit printed after
// each of its four writing lines.
struct Measurement {
    double top;
    const char *caption;
    const char *unit;
};
const Measurement kMeasurements[] = {{84.7, "Gewicht:", "kg"},
                                     {92.2, "Höhe:", "cm"},
                                     {99.7, "Länge:", "cm"},
                                     {106.9, "Brusttiefe:", "cm"},
                                     {114.4, "Brustumfang:", "cm"}};
// These three arrays go together by index: a mark for each of the three readings and the average,
// its left edge, and the left edge of the unit that closes that column.
const char *const kMeasureMarks[] = {"(1)", "(2)", "(3)", "ø"};
const double kMeasureMarkLefts[] = {50.3, 82.0, 113.8, 145.5};
const double kMeasureUnitLefts[] = {71.4, 103.2, 134.9, 164.0};
// This is the length of every measurement writing line.
constexpr double kWritingLine = 20.1;

} // namespace

// The title band must exist before createData and createHandFilled, because both add to BandTitle.
// At 276.9 high it holds the whole form, with the signature line at 270.9 the lowest item.
TFormKoerscheinReport::TFormKoerscheinReport(Tables &tables) : m_tables(tables)
{
    using namespace reportengine;
    KoerscheinRep.page.margins = {10, 10, 20, 15};
    KoerscheinRep.defaultFont = FontSpec::arial(10);
    KoerscheinRep.previewZoom = PreviewZoom::WholePage;
    KoerscheinRep.title = QStringLiteral("Arbeitsbogen zum Körschein");
    BandTitle = KoerscheinRep.addBand(BandKind::Title, QStringLiteral("BandTitle"), 276.9);
    createData();
    createHandFilled();
    KoerscheinRep.onStart = [this] { KoerscheinRepBeforePrint(); };
}

// Labels that are never referenced again are named QRLabel1, QRLabel2 and so on. m_fixedCount is
// also used for the Shape names, so each number appears once across both prefixes.
Label *TFormKoerscheinReport::fixed(double left, double top, const QString &text, const FontSpec &font)
{
    return BandTitle->addLabel(QStringLiteral("QRLabel%1").arg(++m_fixedCount), QPointF(left, top), text,
                               font);
}

// These named fields are filled later in KoerscheinRepBeforePrint. The height defaults to 4.6 for
// one line, and LabelOrt takes 9.0 for two.
Label *TFormKoerscheinReport::field(const char *name, double left, double top, double width, double height)
{
    return BandTitle->addLabel(QString::fromLatin1(name), QRectF(left, top, width, height));
}

void TFormKoerscheinReport::createData()
{
    fixed(0.4, 0, reports::clubName(), FontSpec::arial(16).bold());
    fixed(0.4, 12.1, QStringLiteral("Arbeitsbogen zum Körschein"), FontSpec::arial(12).bold());
    fixed(63.5, 12.1, QStringLiteral("(Original mit allen Unterlagen an den Körmeister im TOLM)"),
          FontSpec::arial(12));

    fixed(0.4, 21.2, QStringLiteral("Körbezirk:"));
    LabelKoerbezirk = field("LabelKoerbezirk", 17.2, 21.2, 20.0);
    fixed(38.4, 21.2, QStringLiteral("Datum: "));
    LabelDatum = field("LabelDatum", 51.6, 21.2, 18.5);
    fixed(70.6, 21.2, QStringLiteral("Ort:"));
    LabelOrt = field("LabelOrt", 77.6, 21.2, 44.3, 9.0);
    fixed(123.3, 21.2, QStringLiteral("Körmeister:"));
    LabelKoermeister = field("LabelKoermeister", 142.9, 21.2, 31.9);

    // Sex squares: the mark is centred in the square.
    auto sexSquare = [this](const char *name, double left, const char *caption, double captionLeft) {
        BandTitle->addRect(QStringLiteral("Shape%1").arg(++m_fixedCount),
                           QRectF(left, 31.3, kSquare, kSquare));
        // The mark label is 4.6 high and the square 4.4, so its top is 31.3 + (4.4 - 4.6) / 2 =
        // 31.2, centring the line vertically. Its width equals the square's, so the centre
        // alignment puts the x in the middle.
        Label *mark = field(name, left, 31.3 + (kSquare - 4.6) / 2, kSquare);
        mark->setFont(FontSpec::arial(10).bold()).setAlignment(Align::Center).setTransparent();
        fixed(captionLeft, 31.3, QString::fromUtf8(caption));
        return mark;
    };
    LabelMarkRuede = sexSquare("LabelMarkRuede", 0.4, "Rüde", 6.6);
    LabelMarkHuendin = sexSquare("LabelMarkHuendin", 18.1, "Hündin", 24.0);
    fixed(38.4, 31.3, QStringLiteral("Name:"));
    LabelName = field("LabelName", 49.4, 31.3, 75.0);
    fixed(127.0, 31.3, QStringLiteral("Körung B:"));
    LabelKoerungB = field("LabelKoerungB", 144.2, 31.3, 20.0);
    // This placeholder is set once here; KoerscheinRepBeforePrint never changes it.
    LabelKoerungB->setText(QStringLiteral("___"));

    fixed(0.4, 39.2, QStringLiteral("WT:"));
    LabelWTag = field("LabelWTag", 8.4, 39.2, 22.0);
    fixed(30.9, 39.2, QStringLiteral("HD-Befund:"));
    LabelHD = field("LabelHD", 49.8, 39.2, 11.0);
    fixed(61.1, 39.2, QStringLiteral("Herz:"));
    LabelHZ = field("LabelHZ", 70.6, 39.2, 11.3);
    fixed(82.2, 39.2, QStringLiteral("Spondylose:"));
    LabelSP = field("LabelSP", 102.7, 39.2, 11.2);
    fixed(114.2, 39.2, QStringLiteral("AK:"));
    LabelAK = field("LabelAK", 121.7, 39.2, 53.1);

    fixed(0.4, 47.2, QStringLiteral("Farbe:"));
    LabelFarbe = field("LabelFarbe", 11.7, 47.2, 30.0);
    fixed(42.1, 47.2, QStringLiteral("Augen:"));
    LabelAuge = field("LabelAuge", 54.5, 47.2, 19.3);
    fixed(74.1, 47.2, QStringLiteral("Gebiss:"));
    LabelZahn = field("LabelZahn", 87.3, 47.2, 18.0);
    fixed(105.6, 47.2, QStringLiteral("Chip-/Tät.-Nr."));
    LabelChip = field("LabelChip", 127.7, 47.2, 47.1);

    fixed(0.4, 55.1, QStringLiteral("Eigentümer:"));
    fixed(22.3, 55.1, QStringLiteral("Mitglieds-Nr.:"));
    LabelBesNr = field("LabelBesNr", 44.5, 55.1, 34.5);
    fixed(79.4, 55.1, QStringLiteral("Name:"));
    LabelBesName = field("LabelBesName", 91.1, 55.1, 83.7);
    fixed(0.4, 63.1, QStringLiteral("Züchter:"));
    fixed(22.3, 63.1, QStringLiteral("Mitglieds-Nr.:"));
    LabelZuNr = field("LabelZuNr", 44.5, 63.1, 34.5);
    fixed(79.4, 63.1, QStringLiteral("Name:"));
    LabelZuName = field("LabelZuName", 91.1, 63.1, 83.7);
    BandTitle->addHLine(QStringLiteral("ShapeRuleData"), 0, 69.2, kWidth);
}

void TFormKoerscheinReport::createHandFilled()
{
    const FontSpec bold12 = FontSpec::arial(12).bold();
    auto writingLine = [this](double from, double to, double top) {
        BandTitle->addHLine(QStringLiteral("Shape%1").arg(++m_fixedCount), from, top, to - from);
    };

    // On one line it would run into "Farbe:", so it wraps in the room left of that column.
    BandTitle
        ->addLabel(QStringLiteral("QRLabel%1").arg(++m_fixedCount),
                   QRectF(0.4, 75.0, kHandColumn - 0.4 - 0.4, 15.0), QStringLiteral("Ausfüllen durch den KM"),
                   bold12)
        ->setTransparent();
    fixed(kHandColumn, 77.4, QStringLiteral("Farbe:"));
    fixed(120.6, 77.4, QStringLiteral("Augen:"));
    fixed(146.8, 77.4, QStringLiteral("Gebiss:"));
    writingLine(41.5, 101.5, 81.6);

    // Three readings and their average; each writing line ends just before its unit.
    for (const Measurement &m : kMeasurements) {
        fixed(kHandColumn, m.top, QString::fromUtf8(m.caption));
        for (int i = 0; i < 4; ++i) {
            fixed(kMeasureMarkLefts[i], m.top, QString::fromUtf8(kMeasureMarks[i]));
            // Traced for the first column: the unit at 71.4 gives an end of 71.1, so the line runs
            // from 51.0 to 71.1. It starts just right of the "(1)" mark at 50.3 and lies 4.2 below
            // the row top.
            const double end = kMeasureUnitLefts[i] - 0.3;
            writingLine(end - kWritingLine, end, m.top + 4.2);
            fixed(kMeasureUnitLefts[i], m.top, QString::fromLatin1(m.unit));
        }
    }

    fixed(0.4, 119.1, QStringLiteral("Gangwerk"), bold12);
    for (const ChoiceLine &line : kChoiceLines) {
        // The caption box spans 0 to 34.4, ending left of the first square at 35.9, and the text
        // is centred in that width.
        Label *caption = BandTitle->addLabel(QStringLiteral("QRLabel%1").arg(++m_fixedCount),
                                             QRectF(0, line.top, 34.4, 9.0), QString::fromUtf8(line.caption));
        caption->setAlignment(Align::Center);
        for (int k = 0; k < 5; ++k) {
            const double left = kChoiceSquares[k];
            BandTitle->addRect(QStringLiteral("Shape%1").arg(++m_fixedCount),
                               QRectF(left, line.top, kSquare, kSquare));
            // Traced for the first square: the text runs from 35.9 + 4.4 + 0.6 = 40.9 to 59.8 -
            // 0.6 = 59.2, which is 18.3 wide. The fifth square's text runs from 149.4 to kWidth.
            const double textLeft = left + kSquare + 0.6;
            const double textRight = k < 4 ? kChoiceSquares[k + 1] - 0.6 : kWidth;
            Label *choice = BandTitle->addLabel(
                QStringLiteral("QRLabel%1").arg(++m_fixedCount),
                QRectF(textLeft, line.top, textRight - textLeft, 9.0),
                QString::number(k + 1) + QLatin1Char('\n') + QString::fromUtf8(line.choices[k]), kChoiceFont);
            // With wrapping off, only the newline characters break lines. The number sits on the
            // first line and the choice below it, and "gleichmäßig" and "ausgreifend" take one
            // line each.
            choice->setAlignment(Align::Center).setWrap(reportengine::Wrap::None);
        }
    }
    // These rules are drawn after all choice rows, one under each row at the tops in kChoiceRules.
    for (double top : kChoiceRules)
        BandTitle->addHLine(QStringLiteral("Shape%1").arg(++m_fixedCount), 0, top, kWidth);

    fixed(kHandColumn, 213.4, QStringLiteral("Notizen für Nervenverfassung und Wesensüberprüfung"));
    fixed(0, 266.3, QStringLiteral("Körmeister:"), bold12);
    fixed(81.4, 266.3, QStringLiteral("Unterschrift Körmeister:"));
    // Drawn to 175.5 it would end in the margin: it stops at the printable width.
    writingLine(25.7, kWidth, 270.9);
}

void TFormKoerscheinReport::KoerscheinRepBeforePrint()
{
    store::Table &ver = m_tables.CDSVer;
    store::Table &dog = m_tables.CDSTeilInt;
    LabelDatum->setText(ver.text(QStringLiteral("DATUM")));
    // The Ort field is filled from the event's GRU value.
    LabelOrt->setText(ver.text(QStringLiteral("GRU")));
    LabelKoermeister->setText(ver.text(QStringLiteral("RICHTER")));

    // Only the code "R" marks the male square. Any other value, empty included, marks the female
    // one, so exactly one square carries an x.
    const bool male = dog.text(QStringLiteral("GESCHL")) == QLatin1String("R");
    LabelMarkRuede->setText(male ? QStringLiteral("x") : QString());
    LabelMarkHuendin->setText(male ? QString() : QStringLiteral("x"));

    // Each pair maps a data label to a column of the current CDSTeilInt dog row.
    const std::pair<Label *, const char *> fields[] = {
        {LabelName, "NAME"}, {LabelWTag, "WTAG"},   {LabelHD, "HD"},     {LabelHZ, "HZ"},    {LabelSP, "SP"},
        {LabelAK, "AK"},     {LabelFarbe, "FARBE"}, {LabelAuge, "AUGE"}, {LabelZahn, "ZAHN"}};
    for (const auto &[label, name] : fields)
        label->setText(dog.text(QString::fromLatin1(name)));
    // Chip and tattoo numbers are joined without a separator, so when only one is stored the cell
    // shows just that one.
    LabelChip->setText(dog.text(QStringLiteral("CHIP")) + dog.text(QStringLiteral("TATOO")));

    // Role "B" fills the owner row of the sheet and role "Z" the breeder row.
    fillAddress(QStringLiteral("B"), LabelBesNr, LabelBesName);
    fillAddress(QStringLiteral("Z"), LabelZuNr, LabelZuName);
}

void TFormKoerscheinReport::fillAddress(const QString &role, Label *number, Label *name)
{
    store::Table &adr = m_tables.CDSAdr;
    // locate runs only on an active CDSAdr and must match both the dog's ID and the role. When the
    // table is inactive or no row matches, both cells are set empty.
    const bool found = adr.active() && adr.locate({QStringLiteral("ID"), QStringLiteral("ROLE")},
                                                  {m_tables.CDSTeilInt.value(QStringLiteral("ID")), role});
    number->setText(found ? adr.text(QStringLiteral("NR")) : QString());
    name->setText(found ? adr.text(QStringLiteral("NAME")) : QString());
}
