/*
 * Checks the fixed ZTP catalogue of 74 judged items against its expected texts. It covers
 * captions, options and panels per item, the display order and section split, option codes and
 * their parsing, the fixed result lists, and how verdict marks become one-letter codes and printed
 * abbreviations. Every lookup is a static call, so the tests share no state. Items or options out
 * of range must answer null or empty rather than fail.
 */
#include "event/ZtpCatalog.h"

#include <gtest/gtest.h>

using namespace event;

namespace
{

// One spot check: an item number, its label caption, one option number and that option's radio
// caption, which is the option digit, a space and the option text.
struct CaptionCase {
    int item;
    const char *caption;
    int option;
    const char *radioCaption;
};

class ZtpCatalogCaptions : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(ZtpCatalogCaptions, LookupsAnswerTheCatalogueTexts)
{
    const CaptionCase &c = GetParam();
    EXPECT_EQ(ZtpCatalog::GetLabelCaption(c.item), QString::fromUtf8(c.caption));
    EXPECT_EQ(ZtpCatalog::GetRadioCaption(c.item, c.option), QString::fromUtf8(c.radioCaption));
    // mid(2) drops exactly the digit and the space, so "2 adelig" gives "adelig"; this fits
    // because options run 1 to 5.
    EXPECT_EQ(ZtpCatalog::optionText(c.item, c.option), QString::fromUtf8(c.radioCaption).mid(2));
    ASSERT_NE(ZtpCatalog::GetPanel(c.item), nullptr);
    EXPECT_EQ(ZtpCatalog::GetPanel(c.item)->number, c.item);
}

// Items 69 to 74 are shown under other numbers: item 69 carries "70" and item 74 carries "69", so
// captions follow the displayed number, not the item number.
INSTANTIATE_TEST_SUITE_P(SpotChecks, ZtpCatalogCaptions,
                         ::testing::Values(CaptionCase{1, "01 Konstitution", 2, "2 adelig"},
                                           CaptionCase{7, "07 Oberkopfwölbung", 2, "2 ausreichend gewölbt"},
                                           CaptionCase{8, "08 Oberkopf von vorn", 3, "3 kantig"},
                                           CaptionCase{12, "12 Stulp", 5, "5 --"},
                                           CaptionCase{36, "36 Rücken", 3, "3 fest, gerade"},
                                           CaptionCase{45, "45 Hoden", 1, "1 unterschiedl. entwickelt"},
                                           CaptionCase{63, "63 Rücken", 1, "1 aufgezogen"},
                                           CaptionCase{68, "68 Nervenverfassung", 5, "5 hektisch"},
                                           CaptionCase{69, "70 Triebstärke", 4, "4 übersteigert"},
                                           CaptionCase{70, "71 Mut", 1, "1 ausreichend"},
                                           CaptionCase{72, "73 Wesen", 1, "1 ängstlich"},
                                           CaptionCase{73, "74 Schussfestigkeit", 5, "5 aggressive Reaktion"},
                                           CaptionCase{74, "69 Gehorsam im Schutzd.", 1, "1 vorhanden"},
                                           CaptionCase{74, "69 Gehorsam im Schutzd.", 5,
                                                       "5 nicht vorhanden"}));

// Only items 1..74 and options 1..5 are valid; zero, negatives and numbers past the end give a
// null panel and empty texts.
TEST(ZtpCatalog, NumbersOutsideTheCatalogueAnswerNothing)
{
    for (int item : {-1, 0, 75, 100}) {
        EXPECT_EQ(ZtpCatalog::GetPanel(item), nullptr) << item;
        EXPECT_EQ(ZtpCatalog::GetLabelCaption(item), QString()) << item;
        EXPECT_EQ(ZtpCatalog::GetRadioCaption(item, 1), QString()) << item;
        EXPECT_EQ(ZtpCatalog::optionCode(item, 1), QString()) << item;
    }
    for (int option : {-1, 0, 6})
        EXPECT_EQ(ZtpCatalog::GetRadioCaption(1, option), QString()) << option;
}

// In display order the shown numbers run 01..74 without a gap, which pins both the order
// and the renumbering of section 7 at once.
TEST(ZtpCatalog, DisplayOrderShowsNumbersConsecutively)
{
    // Items 1..68 keep their place, item 74 moves up behind 68, and items 69..73 follow it.
    const QList<int> order = ZtpCatalog::displayOrder();
    QList<int> expected;
    for (int i = 1; i <= 68; ++i)
        expected.append(i);
    expected << 74 << 69 << 70 << 71 << 72 << 73;
    EXPECT_EQ(order, expected);

    for (int pos = 0; pos < order.size(); ++pos) {
        const QString caption = ZtpCatalog::GetLabelCaption(order[pos]);
        // The first three characters must be the 1-based position padded to two digits plus a
        // space. For example, position 68 holds item 74, whose caption starts "69 ".
        EXPECT_EQ(caption.left(3), QStringLiteral("%1 ").arg(pos + 1, 2, 10, QLatin1Char('0')))
            << caption.toStdString();
        for (int option = 1; option <= kZtpOptionCount; ++option)
            EXPECT_FALSE(ZtpCatalog::optionText(order[pos], option).isEmpty());
    }
}

TEST(ZtpCatalog, SectionsInDisplayOrder)
{
    struct Expected {
        const char *header;
        int first;
        int count;
    };
    // Sections are given by first item number and size: 4+27+14+8+8+6+7 = 74, so every item lies
    // in exactly one section.
    const Expected expected[] = {{"1 Gesamterscheinung", 1, 4}, {"2 Kopf", 5, 27},
                                 {"3 Gebäude", 32, 14},         {"4 Vorhand", 46, 8},
                                 {"5 Hinterhand", 54, 8},       {"6 Gangwerk", 62, 6},
                                 {"7 Wesensveranlagung", 68, 7}};
    const QList<ZtpSection> &sections = ZtpCatalog::sections();
    ASSERT_EQ(sections.size(), 7);
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(sections[s].header, QString::fromUtf8(expected[s].header));
        EXPECT_EQ(sections[s].items.size(), expected[s].count) << s;
        EXPECT_EQ(sections[s].items.first(), expected[s].first) << s;
    }
    // sectionOf answers the zero-based index into sections(), or -1 for an item outside the
    // catalogue.
    EXPECT_EQ(ZtpCatalog::sectionOf(74), 6);
    EXPECT_EQ(ZtpCatalog::sectionOf(45), 2);
    EXPECT_EQ(ZtpCatalog::sectionOf(75), -1);
}

TEST(ZtpCatalog, SectionHeadersOfTheCoverSheetRows)
{
    // These are the first items of the sections. Only these rows get a header, and it must equal
    // that section's header.
    const QList<int> headed{1, 5, 32, 46, 54, 62, 68};
    for (int item = 1; item <= kZtpItemCount; ++item) {
        const QString header = ZtpCatalog::sectionHeaderBeforeItem(item);
        if (headed.contains(item))
            EXPECT_EQ(header, ZtpCatalog::sections()[headed.indexOf(item)].header) << item;
        else
            EXPECT_EQ(header, QString()) << item;
    }
}

TEST(ZtpCatalog, OptionCodesNameItemAndOption)
{
    // A code is "T3_N", the unpadded item number, "_W" and the option digit. The longest, item 74
    // option 5, is 9 characters.
    EXPECT_EQ(ZtpCatalog::optionCode(12, 3), QStringLiteral("T3_N12_W3"));
    EXPECT_EQ(ZtpCatalog::optionCode(1, 1), QStringLiteral("T3_N1_W1"));
    EXPECT_EQ(ZtpCatalog::optionCode(74, 5), QStringLiteral("T3_N74_W5"));
    EXPECT_EQ(ZtpCatalog::optionCode(74, 5).size(), 9);
    EXPECT_EQ(ZtpCatalog::optionCode(12, 6), QString());
    EXPECT_EQ(ZtpCatalog::fieldName(69), QStringLiteral("N69"));

    // Every valid code round-trips: parsing gives back item and option, and optionFromStoredValue
    // reads back the option.
    for (int item = 1; item <= kZtpItemCount; ++item) {
        for (int option = 1; option <= kZtpOptionCount; ++option) {
            const QString code = ZtpCatalog::optionCode(item, option);
            int i = 0;
            int o = 0;
            ASSERT_TRUE(ZtpCatalog::parseOptionCode(code, &i, &o)) << code.toStdString();
            EXPECT_EQ(i, item);
            EXPECT_EQ(o, option);
            EXPECT_EQ(ZtpCatalog::optionFromStoredValue(code), option);
        }
    }
}

TEST(ZtpCatalog, ForeignTextsAreNoOptionCodes)
{
    // Parsing is strict. It rejects zero padding, an item or option out of range, surrounding
    // spaces, a lowercase or different prefix, a missing underscore, a sign and a missing option
    // digit. Null out pointers are accepted.
    for (const char *text :
         {"", "T3_N012_W3", "T3_N12_W03", "T3_N12_W6", "T3_N75_W1", "T3_N0_W1", "T3_N12_W3 ", " T3_N12_W3",
          "t3_N12_W3", "T3_N12W3", "T3_N+12_W3", "T4_N12_W3", "T3_N12_W"}) {
        EXPECT_FALSE(ZtpCatalog::parseOptionCode(QString::fromLatin1(text), nullptr, nullptr)) << text;
    }
    // Empty text and a well-formed code with option 7 both give 0, while "x2", which is no option
    // code, still yields 2.
    EXPECT_EQ(ZtpCatalog::optionFromStoredValue(QString()), 0);
    EXPECT_EQ(ZtpCatalog::optionFromStoredValue(QStringLiteral("T3_N12_W7")), 0);
    EXPECT_EQ(ZtpCatalog::optionFromStoredValue(QStringLiteral("x2")), 2);
}

TEST(ZtpCatalog, ResultPanelListsExact)
{
    // The colour and bite lists end with an empty entry; the eye list has none.
    EXPECT_EQ(farbeEntries(), (QStringList{"dggstr", "dgstr", "gg", "ggstr", "hg", "hgestr", "hggstr", "hr",
                                           "rbr", "rge", "rggstr", "scheck", QString::fromUtf8("weiß"), ""}));
    EXPECT_EQ(augeEntries(),
              (QStringList{"ce", "dm", "1a", "1b", "2a", "2b", "3a", "3b", "4a", "4b", "5", "6"}));
    EXPECT_EQ(gebissEntries(),
              (QStringList{"1aB", "1aE", "1aM", "1bB", "1bE", "1bM", "1cB", "1cE", "1cM", "1dB",
                           "1dM", "1eB", "1eM", "2a",  "2aB", "2aE", "2aM", "2bB", "2bE", "2bM",
                           "2cB", "2cE", "2cM", "2dB", "2dE", "2dM", "2eB", "2eE", "2eM", ""}));
}

TEST(ZtpVerdict, CodesFromMarks)
{
    using M = ZtpVerdict::Marks;
    struct Case {
        M marks;
        const char *code;
    };
    // Marks read as suitable, not suitable, third flag. With only suitable set, the code is "T"
    // whatever the third flag; with only not suitable it is "N", or "V" when the third flag is
    // also set; with neither it is empty.
    const Case cases[] = {
        {{true, false, false}, "T"}, {{false, true, false}, "N"}, {{false, true, true}, "V"},
        {{true, false, true}, "T"}, // the ban counts only beside "nicht zuchttauglich"
        {{false, false, false}, ""}, {{false, false, true}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZtpVerdict::code(c.marks), QString::fromLatin1(c.code)) << c.code;

    // Reading a code back is case-sensitive: "t" and empty text give all flags clear.
    EXPECT_EQ(ZtpVerdict::marks(QStringLiteral("T")), (M{true, false, false}));
    EXPECT_EQ(ZtpVerdict::marks(QStringLiteral("N")), (M{false, true, false}));
    EXPECT_EQ(ZtpVerdict::marks(QStringLiteral("V")), (M{false, true, true}));
    EXPECT_EQ(ZtpVerdict::marks(QStringLiteral("t")), M{});
    EXPECT_EQ(ZtpVerdict::marks(QString()), M{});
}

TEST(KoerVerdict, ReasonCodes)
{
    // The reason packs two flags as one digit: 1 for Formwert, 2 for Wesen, 3 for both, empty for
    // none. The readers accept only these exact strings, so "13" counts as neither.
    EXPECT_EQ(KoerVerdict::reasonCode(true, false), QStringLiteral("1"));
    EXPECT_EQ(KoerVerdict::reasonCode(false, true), QStringLiteral("2"));
    EXPECT_EQ(KoerVerdict::reasonCode(true, true), QStringLiteral("3"));
    EXPECT_EQ(KoerVerdict::reasonCode(false, false), QString());
    for (const char *code : {"1", "2", "3", "", "0", "13"}) {
        const QString c = QString::fromLatin1(code);
        EXPECT_EQ(KoerVerdict::reasonHasFormwert(c), c == "1" || c == "3") << code;
        EXPECT_EQ(KoerVerdict::reasonHasWesen(c), c == "2" || c == "3") << code;
    }
}

TEST(ZtpVerdict, ResultListAbbreviation)
{
    struct Case {
        const char *form, *wesen, *printed;
    };
    // "T" on both sides prints nothing. Otherwise the text is "NB/" plus F for a failing form, W
    // for failing Wesen or WF for both, with " ZV" added when either is "V". An empty form counts
    // as failing, so ("", "T") gives "NB/F".
    const Case cases[] = {
        {"T", "T", ""},         {"N", "T", "NB/F"},    {"T", "N", "NB/W"},     {"N", "N", "NB/WF"},
        {"V", "T", "NB/F ZV"},  {"T", "V", "NB/W ZV"}, {"V", "N", "NB/WF ZV"}, {"N", "V", "NB/WF ZV"},
        {"V", "V", "NB/WF ZV"}, {"", "T", "NB/F"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(verdictAbbreviation(QString::fromLatin1(c.form), QString::fromLatin1(c.wesen)),
                  QString::fromLatin1(c.printed))
            << c.form << "/" << c.wesen;
    }
}

} // namespace
