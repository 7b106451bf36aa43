/*
 * Lays out and fills a one-dog sheet: a ZTP sheet or, for other event kinds, a Körschein. The
 * sheet has a page header, a title band, a loop band printed once per catalogue item, and a
 * summary band. The constructor builds all bands and then calls FormCreate, which reads the event
 * kind from CDSVer's ART_INT and relabels the summary for Körschein mode. At report start
 * ZtpDeckblattRepBeforePrint fills the labels from the current rows; each loop band pass then
 * fills one item and its chosen option. bIsZTP, set once in FormCreate, decides which bands print,
 * how pages are numbered and where the marks come from.
 */
#include "reports/ZtpReport.h"

#include "app/Tables.h"
#include "event/ZtpCatalog.h"
#include "reports/ClubIdentity.h"

using reportengine::Align;
using reportengine::Band;
using reportengine::BandKind;
using reportengine::FontSpec;
using reportengine::Label;
using reports::MarkBox;

namespace
{

const FontSpec kPlain = FontSpec::arial(10);
const FontSpec kBold = FontSpec::arial(10).bold();
const FontSpec kValue = FontSpec::arial(11);
const FontSpec kBold12 = FontSpec::arial(12).bold();
const FontSpec kBold16 = FontSpec::arial(16).bold();

constexpr double kRuleLeft = 4.0;
constexpr double kRuleLength = 159.4;
constexpr double kRulePen = 2;

// Verdict boxes of the title page and the summary, left to right.
const char *const kVerdictCaptions[3] = {event::ZtpVerdict::SuitableText, event::ZtpVerdict::NotSuitableText,
                                         event::ZtpVerdict::BreedingBanText};

// Rows that open a section of the catalogue carry its title.
QString sectionTitle(int row)
{
    // Returns a title only for a row that opens a section; LoopBandBeforePrint hides the section
    // label when the text is empty.
    return event::ZtpCatalog::sectionHeaderBeforeItem(row);
}

// A text box is filled line by line from the stored text's line breaks.
QString storedLines(QString text)
{
    // CRLF must be replaced before a lone CR. Otherwise "a\r\nb" would first become "a\n\nb", with
    // a blank line between.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Middle of a verdict line's boxes: level with the 12 pt caption that opens the line.
double verdictMiddle(double top)
{
    // Places the middle half the 12 pt bold line height below `top`. Example: a caption at 153.0
    // with a 5 mm line height gives a box middle at 155.5.
    return top + reportengine::TextMeasure(kBold12).lineHeight() / 2;
}

void setMarks(const std::array<MarkBox, 3> &boxes, const event::ZtpVerdict::Marks &marks)
{
    // The order follows kVerdictCaptions: suitable, not suitable, breeding ban.
    boxes[0].set(marks.suitable);
    boxes[1].set(marks.notSuitable);
    boxes[2].set(marks.ban);
}

void copyMarks(const std::array<MarkBox, 3> &from, const std::array<MarkBox, 3> &to)
{
    // Copies only the X text, so the summary repeats the title's marks. Visibility is left as it
    // is, which keeps Körschein mode's hidden third boxes hidden.
    for (int k = 0; k < 3; ++k)
        to[k].x->setText(from[k].x->text());
}

} // namespace

TFormZTPDeckblatt::TFormZTPDeckblatt(Tables &tables) : m_tables(tables)
{
    using namespace reportengine;
    ZtpDeckblattRep.page.margins = {20, 10, 10, 5};
    ZtpDeckblattRep.defaultFont = kPlain;
    ZtpDeckblattRep.previewZoom = PreviewZoom::PageWidth;
    // Bands are added in this order. FormCreate must run last because it writes into labels that
    // createHeader and createSummary create.
    createHeader();
    createTitle();
    createItemBand();
    createSummary();

    // onStart fills the whole sheet once per run. The band hooks decide on each print whether
    // their band appears, and fill the per-page or per-item text.
    ZtpDeckblattRep.onStart = [this] { ZtpDeckblattRepBeforePrint(); };
    BandHeader->beforePrint = [this](bool &print) { BandHeaderBeforePrint(print); };
    BandTitle->beforePrint = [this](bool &print) { BandTitleBeforePrint(print); };
    LoopBand->beforePrint = [this](bool &print) { LoopBandBeforePrint(print); };
    FormCreate();
}

Label *TFormZTPDeckblatt::fixed(Band *band, double left, double top, const QString &text,
                                const FontSpec &font)
{
    // Fixed captions get generated names QRLabel1, QRLabel2 and so on from one counter shared by
    // all bands, so no two names collide.
    return band->addLabel(QStringLiteral("QRLabel%1").arg(++m_fixedCount), QPointF(left, top), text, font);
}

void TFormZTPDeckblatt::createHeader()
{
    // The page header repeats the dog's name, sex and studbook number. Its page text is set per
    // page in BandHeaderBeforePrint.
    Band *b = BandHeader = ZtpDeckblattRep.addBand(BandKind::PageHeader, QStringLiteral("BandHeader"), 20.7);
    b->addLabel(QStringLiteral("LabelHeadClub"), QPointF(0.4, 2.2), reports::clubName(), kBold);
    LabelHeadKind = b->addLabel(QStringLiteral("LabelHeadKind"), QPointF(62.2, 2.2), {}, kBold.underline());
    LabelPage = b->addLabel(QStringLiteral("LabelPage"), QPointF(130.1, 2.2), {}, kBold);
    LabelHeadName = b->addLabel(QStringLiteral("LabelHeadName"), QPointF(0.4, 8.8), {}, kBold12);
    LabelHeadSex = b->addLabel(QStringLiteral("LabelHeadSex"), QPointF(0.4, 14.6), {}, kValue);
    fixed(b, 43.0, 14.6, QStringLiteral("ZB-Nr:"), kPlain);
    LabelHeadZbnr = b->addLabel(QStringLiteral("LabelHeadZbnr"), QPointF(55.3, 14.6), {}, kValue);
}

void TFormZTPDeckblatt::createTitle()
{
    Band *b = BandTitle = ZtpDeckblattRep.addBand(BandKind::Title, QStringLiteral("BandTitle"), 246.1);
    // field adds an empty label that is filled at report start. text adds a fixed caption, read as
    // UTF-8 because of the umlauts. rule adds a rule with the common left edge, length and pen.
    auto field = [b](const char *name, double left, double top, const FontSpec &font = kValue) {
        return b->addLabel(QString::fromLatin1(name), QPointF(left, top), {}, font);
    };
    auto text = [this, b](double left, double top, const char *caption, const FontSpec &font = kPlain) {
        return fixed(b, left, top, QString::fromUtf8(caption), font);
    };
    auto rule = [b](const char *name, double top) {
        b->addHLine(QString::fromLatin1(name), kRuleLeft, top, kRuleLength, kRulePen);
    };

    b->addLabel(QStringLiteral("LabelTitleClub"), QPointF(4.9, 0), reports::clubName(), kBold16);
    // The emblem starts at y -0.9, slightly above the band's top edge.
    b->addPicture(QStringLiteral("ImageEmblem"), QRectF(116.6, -0.9, 49.6, 49.6), reports::clubEmblem());
    text(4.6, 23.8, "Zuchttauglichkeitsprüfung", kBold16);

    LabelName = field("LabelName", 4.9, 50.3, kBold12);
    LabelSex = field("LabelSex", 82.7, 50.3);
    text(121.3, 50.3, "ZB-Nr:");
    LabelZbnr = field("LabelZbnr", 136.0, 50.3);
    text(4.9, 60.0, "Wurftag:");
    LabelWTag = field("LabelWTag", 19.0, 60.0);
    text(45.0, 60.0, "HD-Befund:");
    LabelHD = field("LabelHD", 64.8, 60.0);
    text(82.7, 60.0, "Herz-Befund:");
    LabelHZ = field("LabelHZ", 105.0, 60.0);
    text(120.8, 60.0, "Spondylose-Befund:");
    LabelSP = field("LabelSP", 153.9, 60.0);
    rule("ShapeRule1", 67.5);

    // Parents: the sire's column at 4.9, the dam's at 82.7.
    text(4.9, 72.3, "Vater:", kBold);
    LabelVName = field("LabelVName", 17.4, 72.3, kPlain);
    text(82.7, 72.3, "Mutter:", kBold);
    LabelMName = field("LabelMName", 96.1, 72.3, kPlain);
    text(4.9, 79.4, "ZB-Nr:");
    LabelVZbnr = field("LabelVZbnr", 17.4, 79.4, kPlain);
    text(82.7, 79.4, "ZB-Nr:");
    LabelMZbnr = field("LabelMZbnr", 96.1, 79.4, kPlain);
    text(4.9, 86.9, "Auge:");
    LabelVAuge = field("LabelVAuge", 17.4, 86.9, kPlain);
    text(29.1, 86.9, "Gebiss:");
    LabelVZahn = field("LabelVZahn", 42.3, 86.9, kPlain);
    text(56.4, 86.9, "HD-Bef:");
    LabelVHD = field("LabelVHD", 70.6, 86.9, kPlain);
    text(82.7, 86.9, "Auge:");
    LabelMAuge = field("LabelMAuge", 96.1, 86.9, kPlain);
    text(109.8, 86.9, "Gebiss:");
    LabelMZahn = field("LabelMZahn", 123.0, 86.9, kPlain);
    text(138.7, 86.9, "HD-Bef:");
    LabelMHD = field("LabelMHD", 152.6, 86.9, kPlain);
    text(4.9, 95.0, "Herz-Befund:");
    LabelVHZ = field("LabelVHZ", 25.8, 95.0, kPlain);
    text(38.4, 95.0, "Spondylose-Befund:");
    LabelVSP = field("LabelVSP", 70.8, 95.0, kPlain);
    text(82.7, 95.0, "Herz-Befund:");
    LabelMHZ = field("LabelMHZ", 103.8, 95.0, kPlain);
    text(119.9, 95.0, "Spondylose-Befund:");
    LabelMSP = field("LabelMSP", 152.6, 95.0, kPlain);
    rule("ShapeRule2", 101.6);

    text(4.9, 104.7, "Eigentümer: ", kBold);
    LabelBesName = field("LabelBesName", 28.7, 104.7, kPlain);
    text(117.7, 104.7, "Mitglieds-Nr.:");
    LabelBesNr = field("LabelBesNr", 144.2, 104.7, kPlain);
    text(4.9, 114.7, "Züchter: ", kBold);
    LabelZuName = field("LabelZuName", 28.7, 114.7, kPlain);
    text(117.7, 114.7, "Mitglieds-Nr.:");
    LabelZuNr = field("LabelZuNr", 144.2, 114.7, kPlain);
    rule("ShapeRule3", 120.2);

    text(4.9, 123.0, "Beurteilung:", kBold12);
    text(4.9, 130.3, "Höhe:");
    LabelHoehe = field("LabelHoehe", 22.5, 130.3, kPlain);
    text(55.1, 130.3, "Länge:");
    LabelLaenge = field("LabelLaenge", 78.9, 130.3, kPlain);
    text(108.3, 130.3, "Brusttiefe:");
    LabelTiefe = field("LabelTiefe", 134.1, 130.3, kPlain);
    text(4.9, 143.1, "Farbe:");
    LabelFarbe = field("LabelFarbe", 22.5, 143.1, kPlain);
    text(55.1, 143.1, "Augenfarbe:");
    LabelAuge = field("LabelAuge", 78.9, 143.1, kPlain);
    text(108.3, 143.1, "Gebissformel:");
    LabelGebiss = field("LabelGebiss", 134.1, 143.1, kPlain);

    // Box and caption positions are paired per column, and each caption starts about 9 to 10 mm
    // right of its box, e.g. 36.6 and 46.3.
    const double boxLefts[3] = {36.6, 75.4, 120.8};
    const double captionLefts[3] = {46.3, 84.2, 129.9};
    auto verdictLine = [&](std::array<MarkBox, 3> &boxes, const char *prefix, const char *caption,
                           double top) {
        text(4.9, top, caption, kBold12);
        for (int k = 0; k < 3; ++k) {
            // Names come from the prefix and the column: prefix "Form" with k 0 gives ShapeForm1
            // and LabelFormX1. The box is 36 pt and the X 9 pt, both centred on the caption line.
            boxes[k] =
                reports::addMarkBox(b, QStringLiteral("Shape%1%2").arg(QLatin1String(prefix)).arg(k + 1),
                                    QStringLiteral("Label%1X%2").arg(QLatin1String(prefix)).arg(k + 1),
                                    boxLefts[k], verdictMiddle(top), 36, 9);
            text(captionLefts[k], top, kVerdictCaptions[k]);
        }
    };
    verdictLine(TitleForm, "Form", "Formwert:", 153.0);
    verdictLine(TitleWesen, "Wesen", "Wesen:", 161.8);

    text(4.9, 187.4, "Datum: ");
    LabelDatum = field("LabelDatum", 18.7, 187.4, kPlain);
    text(44.1, 187.4, "Gruppe:");
    // The group gets a fixed frame 44.1 wide and 9.0 high instead of an auto-sized label.
    LabelGru = b->addLabel(QStringLiteral("LabelGru"), QRectF(58.0, 187.4, 44.1, 9.0), {}, kPlain);
    text(103.4, 187.4, "Körmeister:");
    LabelRichter = field("LabelRichter", 123.0, 187.4, kPlain);

    const char *const distribution[] = {"1. Dravonbesitzer", "2. TOLM", "3. Körmeister", "4. LGR-Zuchtwart",
                                        "5. Zuchtwart"};
    for (int i = 0; i < 5; ++i)
        text(4.6, 224.7 + 4.0 * i, distribution[i], FontSpec::arial(8));
}

void TFormZTPDeckblatt::createItemBand()
{
    // One 7.5 mm band is printed kItemRows times, and its bottom frame line separates the items.
    Band *b = LoopBand = ZtpDeckblattRep.addLoopBand(QStringLiteral("LoopBand"), 7.5, kItemRows);
    reportengine::BandFrame frame;
    frame.bottom = true;
    b->setFrame(frame);

    const FontSpec small = FontSpec::arial(8);
    // The section title takes the upper 3.8 mm and the item caption the part below. Both frames
    // reach past the first box's left edge at 33.3, so they are transparent.
    LabelSection = b->addLabel(QStringLiteral("LabelSection"), QRectF(0.3, 0, 33.2, 3.8), {}, small.bold());
    LabelSection->setTransparent();
    LabelItem = b->addLabel(QStringLiteral("LabelItem"), QRectF(2.0, 3.8, 32.1, 3.6), {}, small);
    LabelItem->setTransparent();
    const double boxLefts[5] = {33.3, 65.5, 97.9, 130.3, 162.5};
    const double columnLefts[5] = {39.2, 71.6, 104.0, 136.4, 168.7};
    constexpr double kColumnWidth = 26.5;
    // Each of the five columns has a mark box, the option number above and the option text below.
    // The text column starts 5.9 to 6.2 mm right of its box and is 26.5 mm wide.
    for (int k = 0; k < 5; ++k) {
        // A middle of 7.5 / 2 = 3.75 centres each box in the band's height; the box is 32 pt and
        // its X 8 pt.
        ItemBox[k] = reports::addMarkBox(b, QStringLiteral("ShapeBox%1").arg(k + 1),
                                         QStringLiteral("LabelX%1").arg(k + 1), boxLefts[k], 7.5 / 2, 32, 8);
        Label *digit =
            b->addLabel(QStringLiteral("LabelDigit%1").arg(k + 1),
                        QRectF(columnLefts[k], 0.3, kColumnWidth, 3.6), QString::number(k + 1), small);
        digit->setAlignment(Align::Center).setTransparent();
        LabelOption[k] = b->addLabel(QStringLiteral("LabelOption%1").arg(k + 1),
                                     QRectF(columnLefts[k], 4.1, kColumnWidth, 3.2), {}, FontSpec::arial(7));
        LabelOption[k]->setAlignment(Align::Center).setAutoStretch().setTransparent();
    }
}

void TFormZTPDeckblatt::createSummary()
{
    Band *b = BandSummary = ZtpDeckblattRep.addBand(BandKind::Summary, QStringLiteral("BandSummary"), 78.5);
    fixed(b, 0.2, 1.3, QStringLiteral("Beschreibung der Wesensüberprüfung"), kBold12);
    MemoBeschreibung = b->addMemo(QStringLiteral("MemoBeschreibung"), QRectF(0.2, 7.5, 187.9, 30.2));

    const double boxLefts[3] = {32.4, 71.0, 116.4};
    const double captionLefts[3] = {41.9, 80.0, 126.6};
    auto verdictLine = [&](std::array<MarkBox, 3> &boxes, std::array<Label *, 3> &captions,
                           const char *prefix, double top) {
        // The line caption starts empty because FormCreate writes it per mode. That is why it and
        // the three option captions are handed back for relabelling.
        Label *caption =
            b->addLabel(QStringLiteral("Label%1").arg(QLatin1String(prefix)), QPointF(0.4, top), {}, kBold12);
        for (int k = 0; k < 3; ++k) {
            boxes[k] =
                reports::addMarkBox(b, QStringLiteral("Shape%1%2").arg(QLatin1String(prefix)).arg(k + 1),
                                    QStringLiteral("Label%1X%2").arg(QLatin1String(prefix)).arg(k + 1),
                                    boxLefts[k], verdictMiddle(top), 36, 9);
            captions[k] =
                b->addLabel(QStringLiteral("Label%1Caption%2").arg(QLatin1String(prefix)).arg(k + 1),
                            QPointF(captionLefts[k], top), QString::fromUtf8(kVerdictCaptions[k]));
        }
        return caption;
    };
    LabelSumVerdict1 = verdictLine(SumForm, LabelSumFormCaption, "SumForm", 45.9);
    LabelSumVerdict2 = verdictLine(SumWesen, LabelSumWesenCaption, "SumWesen", 55.1);

    fixed(b, 0.4, 69.7, QStringLiteral("Datum: "), kPlain);
    LabelSumDatum = b->addLabel(QStringLiteral("LabelSumDatum"), QPointF(14.3, 69.7));
    fixed(b, 39.7, 69.7, QStringLiteral("Gruppe:"), kPlain);
    LabelSumGru = b->addLabel(QStringLiteral("LabelSumGru"), QRectF(54.0, 69.7, 45.0, 9.0));
    LabelSumGru->setAutoStretch();
    fixed(b, 99.0, 69.7, QStringLiteral("Unterschrift des Körmeisters:"), kPlain);
}

void TFormZTPDeckblatt::FormCreate()
{
    // Without an active event table the kind code is empty, which selects Körschein mode.
    const QString artInt =
        m_tables.CDSVer.active() ? m_tables.CDSVer.text(QStringLiteral("ART_INT")) : QString();
    // Uses the same case-sensitive substring test as resultListFor.
    bIsZTP = artInt.contains(QLatin1String("_Z"));
    if (bIsZTP) {
        LabelHeadKind->setText(QStringLiteral("Zuchttauglichkeitsprüfung"));
        LabelSumVerdict1->setText(QStringLiteral("Formwert:"));
        LabelSumVerdict2->setText(QStringLiteral("Wesen:"));
        ZtpDeckblattRep.title = QStringLiteral("Zuchttauglichkeitsprüfung");
        // ZTP mode keeps the summary's three option captions as created from kVerdictCaptions.
        return;
    }
    // In Körschein mode the first summary line becomes passed/not passed and the second the
    // reasons Formwert and Wesen. The third box, its X and its caption in each line are cleared
    // and hidden.
    LabelHeadKind->setText(QStringLiteral("Körschein"));
    LabelSumVerdict1->setText(QStringLiteral("Körung B:"));
    LabelSumFormCaption[0]->setText(QString::fromUtf8(event::KoerVerdict::PassedText));
    LabelSumFormCaption[1]->setText(QString::fromUtf8(event::KoerVerdict::NotPassedText));
    LabelSumVerdict2->setText(QStringLiteral("wegen:"));
    LabelSumWesenCaption[0]->setText(QStringLiteral("Formwert"));
    LabelSumWesenCaption[1]->setText(QStringLiteral("Wesen"));
    SumForm[2].hide(LabelSumFormCaption[2]);
    SumWesen[2].hide(LabelSumWesenCaption[2]);
    ZtpDeckblattRep.title = QStringLiteral("Körschein");
}

void TFormZTPDeckblatt::ZtpDeckblattRepBeforePrint()
{
    // iLoop restarts at 0 on every run, so each run numbers its catalogue items from 1 again.
    iLoop = 0;
    // All text comes from the tables' current rows, so the dog must be selected in CDSTeilInt
    // before the report starts.
    store::Table &dog = m_tables.CDSTeilInt;
    store::Table &result = m_tables.CDSZtpErg;
    store::Table &ver = m_tables.CDSVer;

    const QString name = dog.text(QStringLiteral("NAME"));
    // Only "R" gives Rüde; any other value, an empty one included, prints Hündin.
    const QString sex = dog.text(QStringLiteral("GESCHL")) == QLatin1String("R") ? QStringLiteral("Rüde")
                                                                                 : QStringLiteral("Hündin");
    const QString zbnr = dog.text(QStringLiteral("ZBNR"));
    LabelName->setText(name);
    LabelHeadName->setText(name);
    LabelSex->setText(sex);
    LabelHeadSex->setText(sex);
    LabelZbnr->setText(zbnr);
    LabelHeadZbnr->setText(zbnr);
    LabelWTag->setText(dog.text(QStringLiteral("WTAG")));
    LabelHD->setText(dog.text(QStringLiteral("HD")));
    LabelHZ->setText(dog.text(QStringLiteral("HZ")));
    LabelSP->setText(dog.text(QStringLiteral("SP")));

    // Parents and addresses are looked up by the dog's ID, which moves those tables' cursors.
    fillParent(true);
    fillParent(false);
    fillAddress(QStringLiteral("B"), LabelBesName, LabelBesNr);
    fillAddress(QStringLiteral("Z"), LabelZuName, LabelZuNr);

    // The unit is printed also without a value: the line is then filled in by hand.
    const QString cm = QStringLiteral(" cm");
    // Example: HOEHE "58" prints "58 cm", and an empty HOEHE prints " cm".
    LabelHoehe->setText(result.text(QStringLiteral("HOEHE")) + cm);
    LabelLaenge->setText(result.text(QStringLiteral("LAENGE")) + cm);
    LabelTiefe->setText(result.text(QStringLiteral("TIEFE")) + cm);
    LabelFarbe->setText(result.text(QStringLiteral("FARBE")));
    LabelAuge->setText(result.text(QStringLiteral("AUGE")));
    LabelGebiss->setText(result.text(QStringLiteral("GEBISS")));

    // Both title lines start from default-constructed marks rather than a previous run's marks. In
    // Körschein mode no verdict is read for them.
    setMarks(TitleForm, {});
    setMarks(TitleWesen, {});
    if (bIsZTP) {
        setMarks(TitleForm, event::ZtpVerdict::marks(result.text(QStringLiteral("FORM"))));
        setMarks(TitleWesen, event::ZtpVerdict::marks(result.text(QStringLiteral("WESEN"))));
        // The summary repeats the title's verdicts in ZTP mode.
        copyMarks(TitleForm, SumForm);
        copyMarks(TitleWesen, SumWesen);
    } else {
        // Copying resets the summary boxes first. The Körschein marks set below must come after
        // the copy, or the copy would overwrite them.
        copyMarks(TitleForm, SumForm);
        copyMarks(TitleWesen, SumWesen);
        const QString stat = result.text(QStringLiteral("KOER_STAT"));
        // Box 0 marks passed and box 1 not passed, by exact match of KOER_STAT; a value matching
        // neither leaves both empty.
        SumForm[0].set(stat == QLatin1String(event::KoerVerdict::Passed));
        SumForm[1].set(stat == QLatin1String(event::KoerVerdict::NotPassed));
        const QString reason = result.text(QStringLiteral("KOER_ERG"));
        // The reason text can mark Formwert, Wesen, both or neither.
        SumWesen[0].set(event::KoerVerdict::reasonHasFormwert(reason));
        SumWesen[1].set(event::KoerVerdict::reasonHasWesen(reason));
    }

    // Line breaks in any stored style become newlines before the memo gets the text.
    MemoBeschreibung->setText(storedLines(result.text(QStringLiteral("BESCHREIBUNG"))));
    const QString datum = ver.text(QStringLiteral("DATUM"));
    const QString gru = ver.text(QStringLiteral("GRU"));
    // Date and group print on both the title band and the summary.
    LabelDatum->setText(datum);
    LabelSumDatum->setText(datum);
    LabelGru->setText(gru);
    LabelSumGru->setText(gru);
    LabelRichter->setText(ver.text(QStringLiteral("RICHTER")));
}

void TFormZTPDeckblatt::fillParent(bool sire)
{
    // sire picks CDSVaeter and the V labels, otherwise CDSMuetter and the M labels. fields and
    // names share one order, so field i shows column names[i].
    store::Table &parents = sire ? m_tables.CDSVaeter : m_tables.CDSMuetter;
    const std::array<Label *, 7> fields =
        sire ? std::array<Label *, 7>{LabelVName, LabelVZbnr, LabelVAuge, LabelVZahn,
                                      LabelVHD,   LabelVHZ,   LabelVSP}
             : std::array<Label *, 7>{LabelMName, LabelMZbnr, LabelMAuge, LabelMZahn,
                                      LabelMHD,   LabelMHZ,   LabelMSP};
    static const char *const names[7] = {"NAME", "ZBNR", "AUGE", "ZAHN", "HD", "HZ", "SP"};
    // An inactive table, or no row for the dog's ID, empties all seven labels, so values from a
    // previous run do not remain.
    const bool found = parents.active() &&
                       parents.locate(QStringLiteral("ID"), m_tables.CDSTeilInt.value(QStringLiteral("ID")));
    for (int i = 0; i < 7; ++i)
        fields[i]->setText(found ? parents.text(QString::fromLatin1(names[i])) : QString());
}

void TFormZTPDeckblatt::fillAddress(const QString &role, Label *name, Label *number)
{
    store::Table &adr = m_tables.CDSAdr;
    // Role "B" fills the owner and "Z" the breeder; without a matching row both labels are
    // emptied.
    const bool found = adr.active() && adr.locate({QStringLiteral("ID"), QStringLiteral("ROLE")},
                                                  {m_tables.CDSTeilInt.value(QStringLiteral("ID")), role});
    name->setText(found ? adr.text(QStringLiteral("NAME")) : QString());
    number->setText(found ? adr.text(QStringLiteral("NR")) : QString());
}

void TFormZTPDeckblatt::BandHeaderBeforePrint(bool &print)
{
    const int page = ZtpDeckblattRep.pageNumber();
    // The title page is not counted in ZTP mode: the first item page is page 1.
    print = !(bIsZTP && page <= 1);
    // Example in ZTP mode: the title page is page 1 and prints no header, and page 2 shows "Seite:
    // 1". In Körschein mode each page shows its own number.
    LabelPage->setText(QStringLiteral("Seite: ") + QString::number(bIsZTP ? page - 1 : page));
}

void TFormZTPDeckblatt::BandTitleBeforePrint(bool &print)
{
    // The title band prints only in ZTP mode, so a Körschein starts with the header, the items and
    // then the summary.
    print = bIsZTP;
}

void TFormZTPDeckblatt::LoopBandBeforePrint(bool &)
{
    // iLoop counts passes since report start and gives the 1-based catalogue row i.
    const int i = ++iLoop;
    // Items 1, 26 and 54 each start a new page. Item 1 thus leaves the title page, and items 1–25,
    // 26–53 and 54 onwards each get pages of their own.
    if (i == 1 || i == 26 || i == 54)
        ZtpDeckblattRep.newPage();

    const QString section = sectionTitle(i);
    LabelSection->setText(section);
    // A row that opens no section hides the bold title line.
    LabelSection->setVisible(!section.isEmpty());
    LabelItem->setText(event::ZtpCatalog::GetLabelCaption(i));
    for (int k = 1; k <= 5; ++k)
        LabelOption[k - 1]->setText(event::ZtpCatalog::GetRadioCaption(i, k).mid(2).trimmed());

    store::Table &result = m_tables.CDSZtpErg;
    const QString field = event::ZtpCatalog::fieldName(i);
    // An item whose field is missing from the result table gets 0, which matches no k from 1 to 5,
    // so all five boxes stay empty. Otherwise only the box of the stored option gets an X.
    const int chosen =
        result.fieldIndex(field) >= 0 ? event::ZtpCatalog::optionFromStoredValue(result.text(field)) : 0;
    // set() empties each X first, so the previous item's mark never carries over to this one.
    for (int k = 1; k <= 5; ++k)
        ItemBox[k - 1].set(k == chosen);
}
