/*
 * Tests the exam code tables and rules. They cover the ordered result and tsb code lists with
 * texts and short forms, the exam kind captions laid out in five lines, and the scoring chain from
 * a kind text to an ExamFamily. From the family the chain goes on to a details shape, rating
 * thresholds and a derived rating. evaluateExamEntry turns raw entry values into a checked
 * ExamStoreOutcome. examFieldsToWrite and storeExamResult then use that outcome to write a row of
 * CDSPruefErg under the participant's ID and INTEXT. The parameterized suites get readable test
 * names and failure prints through PrintTo overloads and name generators.
 */
#include "event/ExamCodes.h"

#include "app/Tables.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace event;

namespace
{

// Both lists are ordered by text, and the index, code and short form round-trip for every entry.
TEST(ExamCodes, ListsInOrderWithTextsAndShortForms)
{
    struct Row {
        const char *text, *code, *shortForm;
    };
    // Row order is the expected list order. In these rows each short form is the lower-cased part
    // of the code after the underscore.
    const Row results[] = {{"abgebrochen", "ERG_ABR", "abr"},
                           {"abgebrochen wegen Verletzung", "ERG_ABV", "abv"},
                           {"bestanden", "ERG_BST", "bst"},
                           {"disqualifiziert", "ERG_DIS", "dis"},
                           {"nicht bestanden", "ERG_NB", "nb"}};
    ASSERT_EQ(resultCodes().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(resultCodes()[i].text, results[i].text);
        EXPECT_EQ(resultCodeAt(i), QString::fromLatin1(results[i].code));
        EXPECT_EQ(resultIndexOf(QString::fromLatin1(results[i].code)), i);
        EXPECT_EQ(resultShortForm(QString::fromLatin1(results[i].code)),
                  QString::fromLatin1(results[i].shortForm));
    }
    // The tsb list has no short forms, so the empty third column is never read.
    const Row tsb[] = {
        {"ausgeprägt", "KTR_A", ""}, {"nicht genügend", "KTR_N", ""}, {"vorhanden", "KTR_V", ""}};
    ASSERT_EQ(tsbCodes().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(tsbCodes()[i].text, tsb[i].text);
        EXPECT_EQ(tsbCodeAt(i), QString::fromLatin1(tsb[i].code));
        EXPECT_EQ(tsbIndexOf(QString::fromLatin1(tsb[i].code)), i);
    }
    // Out-of-range indices on either side give a null QString.
    for (int bad : {-1, 5})
        EXPECT_EQ(resultCodeAt(bad), QString());
    EXPECT_EQ(tsbCodeAt(3), QString());
    // A null code has no index, and "KTR_a" is not found, so lookups are case-sensitive.
    EXPECT_EQ(resultIndexOf(QString()), -1);
    EXPECT_EQ(tsbIndexOf(QStringLiteral("KTR_a")), -1);

    // Ratings get short forms the same way, for example BEW_GUT gives "gut".
    const char *ratings[][2] = {{"BEW_V", "v"},     {"BEW_SG", "sg"},   {"BEW_GUT", "gut"},
                                {"BEW_BEF", "bef"}, {"BEW_MGH", "mgh"}, {"BEW_UNG", "ung"}};
    for (const auto &r : ratings)
        EXPECT_EQ(ratingShortForm(QString::fromLatin1(r[0])), QString::fromLatin1(r[1])) << r[0];
}

// printedRating takes the result first and the rating second, and a known rating wins. An unknown
// rating such as BEW_X falls back to the result's short form, and when neither is known the result
// is a null string.
TEST(ExamCodes, PrintedRatingPrefersTheRating)
{
    EXPECT_EQ(printedRating(QStringLiteral("ERG_BST"), QString()), QStringLiteral("bst"));
    EXPECT_EQ(printedRating(QStringLiteral("ERG_ABV"), QStringLiteral("BEW_MGH")), QStringLiteral("mgh"));
    EXPECT_EQ(printedRating(QString(), QStringLiteral("BEW_UNG")), QStringLiteral("ung"));
    EXPECT_EQ(printedRating(QStringLiteral("ERG_NB"), QStringLiteral("BEW_X")), QStringLiteral("nb"));
    EXPECT_EQ(printedRating(QStringLiteral("X"), QStringLiteral("Y")), QString());
}

// Each kind carries a line from 0 to 4 and a column. Requiring column to equal the number already
// seen on its line proves that columns are dense and listed in order.
TEST(ExamKinds, FiveLinesOfCaptions)
{
    const QStringList lines[] = {{"AD", "BH", "RH"},
                                 {"FH 1", "FH 2", "IPOFH"},
                                 {"IFH 1", "IFH 2", "IGFH"},
                                 {"IPOV", "IPO 1", "IPO 2", "IPO 3"},
                                 {"IGPV", "IGP 1", "IGP 2", "IGP 3"}};
    QStringList seen[5];
    for (const ExamKind &kind : examKinds()) {
        EXPECT_EQ(kind.column, seen[kind.line].size()) << kind.caption;
        seen[kind.line].append(QString::fromLatin1(kind.caption));
    }
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(seen[line], lines[line]) << line;
}

// examKindText joins kbez and stufe with a space, but drops a stufe that is empty or "0".
// matchExamKind needs an exact, case-sensitive caption match. "IGPFH", "IGP V" and "ipo 1" match
// no caption and so fall into ExamFamily::Other.
TEST(ExamKinds, KindTextChoosesTheExactCaptionOrOther)
{
    struct Case {
        const char *kbez, *stufe, *text, *button;
        ExamFamily family;
    };
    const Case cases[] = {
        {"IPO", "3", "IPO 3", "RBIpo3", ExamFamily::ThreeSections},
        {"FH", "1", "FH 1", "RBFh1", ExamFamily::Tracking},
        {"IGPFH", "", "IGPFH", nullptr, ExamFamily::Other},
        {"BH", "0", "BH", "RBBh", ExamFamily::NoPoints},
        {"AD", "", "AD", "RBAd", ExamFamily::NoPoints},
        {"IGFH", "", "IGFH", "RBIgpFH", ExamFamily::TwoSections},
        {"IPOFH", "0", "IPOFH", "RBIpoFH", ExamFamily::TwoSections},
        {"IGP", "V", "IGP V", nullptr, ExamFamily::Other},
        {"ipo", "1", "ipo 1", nullptr, ExamFamily::Other},
        {"IFH", "2", "IFH 2", "RBIFh2", ExamFamily::Tracking},
    };
    for (const Case &c : cases) {
        const QString text = examKindText(QString::fromLatin1(c.kbez), QString::fromLatin1(c.stufe));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        const ExamKind *kind = matchExamKind(text);
        // A null button marks the rows whose text matches no caption.
        if (c.button) {
            ASSERT_NE(kind, nullptr) << c.text;
            EXPECT_STREQ(kind->button, c.button);
        } else {
            EXPECT_EQ(kind, nullptr) << c.text;
        }
        // The family follows the caption's line: IPO levels give three sections, FH and IFH give
        // tracking, BH and AD give no points, and IGFH and IPOFH give two sections.
        EXPECT_EQ(examFamilyFor(text), c.family) << c.text;
    }
}

// NoPoints hides the area and preselects Passed. Tracking shows the tracking page, and two or
// three sections show the points page, with section C only for three; these three clear the result
// choice. Other hides the area and leaves the result unchanged.
TEST(ExamKinds, DetailsShapePerFamily)
{
    struct Case {
        ExamFamily family;
        bool area;
        DetailsPage page;
        bool c;
        ResultAfterShaping result;
    };
    const Case cases[] = {
        {ExamFamily::NoPoints, false, DetailsPage::None, false, ResultAfterShaping::Passed},
        {ExamFamily::Tracking, true, DetailsPage::Tracking, false, ResultAfterShaping::NoSelection},
        {ExamFamily::TwoSections, true, DetailsPage::Points, false, ResultAfterShaping::NoSelection},
        {ExamFamily::ThreeSections, true, DetailsPage::Points, true, ResultAfterShaping::NoSelection},
        {ExamFamily::Other, false, DetailsPage::None, false, ResultAfterShaping::Unchanged},
    };
    for (const Case &c : cases) {
        const DetailsShape s = detailsShape(c.family);
        EXPECT_EQ(s.areaVisible, c.area);
        EXPECT_EQ(s.page, c.page);
        EXPECT_EQ(s.sectionCVisible, c.c);
        EXPECT_EQ(s.result, c.result);
    }
}

struct ThresholdCase {
    ExamFamily family;
    int score;
    const char *bew;
};

// gtest calls this overload to print the parameter in failure messages.
void PrintTo(const ThresholdCase &c, std::ostream *os)
{
    *os << "family " << int(c.family) << ", score " << c.score;
}

class RatingThresholdEdges : public ::testing::TestWithParam<ThresholdCase>
{
};

TEST_P(RatingThresholdEdges, ScoreGivesGrade)
{
    EXPECT_EQ(ratingForScore(GetParam().family, GetParam().score), QString::fromLatin1(GetParam().bew));
}

// The name is built as, for example, Tracking with -1 giving "TrackingMinus1", since test names
// cannot contain a minus sign. The array is indexed by the enum value, so it relies on the enum
// order from NoPoints to Other.
std::string thresholdName(const ::testing::TestParamInfo<ThresholdCase> &info)
{
    const char *families[] = {"NoPoints", "Tracking", "TwoSections", "ThreeSections", "Other"};
    const int score = info.param.score;
    return families[int(info.param.family)] + std::string(score < 0 ? "Minus" : "") +
           std::to_string(std::abs(score));
}

using F = ExamFamily;
// Tracking bands: below 70 is MGH, 70 to 79 BEF, 80 to 89 GUT, 90 to 95 SG and 96 upward V. Both
// edges of each band are checked, and -1 still gives MGH.
INSTANTIATE_TEST_SUITE_P(
    Tracking, RatingThresholdEdges,
    ::testing::Values(ThresholdCase{F::Tracking, -1, "BEW_MGH"}, ThresholdCase{F::Tracking, 69, "BEW_MGH"},
                      ThresholdCase{F::Tracking, 70, "BEW_BEF"}, ThresholdCase{F::Tracking, 79, "BEW_BEF"},
                      ThresholdCase{F::Tracking, 80, "BEW_GUT"}, ThresholdCase{F::Tracking, 89, "BEW_GUT"},
                      ThresholdCase{F::Tracking, 90, "BEW_SG"}, ThresholdCase{F::Tracking, 95, "BEW_SG"},
                      ThresholdCase{F::Tracking, 96, "BEW_V"}, ThresholdCase{F::Tracking, 100, "BEW_V"}),
    thresholdName);
// The two-section edges 140, 160, 180 and 192 are exactly twice the tracking edges.
INSTANTIATE_TEST_SUITE_P(TwoSections, RatingThresholdEdges,
                         ::testing::Values(ThresholdCase{F::TwoSections, 139, "BEW_MGH"},
                                           ThresholdCase{F::TwoSections, 140, "BEW_BEF"},
                                           ThresholdCase{F::TwoSections, 159, "BEW_BEF"},
                                           ThresholdCase{F::TwoSections, 160, "BEW_GUT"},
                                           ThresholdCase{F::TwoSections, 179, "BEW_GUT"},
                                           ThresholdCase{F::TwoSections, 180, "BEW_SG"},
                                           ThresholdCase{F::TwoSections, 191, "BEW_SG"},
                                           ThresholdCase{F::TwoSections, 192, "BEW_V"}),
                         thresholdName);
// The three-section edges 210, 240 and 270 are three times the tracking ones, while the top edge
// is 286 rather than 288.
INSTANTIATE_TEST_SUITE_P(ThreeSections, RatingThresholdEdges,
                         ::testing::Values(ThresholdCase{F::ThreeSections, 209, "BEW_MGH"},
                                           ThresholdCase{F::ThreeSections, 210, "BEW_BEF"},
                                           ThresholdCase{F::ThreeSections, 239, "BEW_BEF"},
                                           ThresholdCase{F::ThreeSections, 240, "BEW_GUT"},
                                           ThresholdCase{F::ThreeSections, 269, "BEW_GUT"},
                                           ThresholdCase{F::ThreeSections, 270, "BEW_SG"},
                                           ThresholdCase{F::ThreeSections, 285, "BEW_SG"},
                                           ThresholdCase{F::ThreeSections, 286, "BEW_V"}),
                         thresholdName);
// Families without points give an empty rating whatever the score.
INSTANTIATE_TEST_SUITE_P(NoPoints, RatingThresholdEdges,
                         ::testing::Values(ThresholdCase{F::NoPoints, 300, ""},
                                           ThresholdCase{F::Other, 300, ""}),
                         thresholdName);

// Rows show that -1 marks an unused section. Tracking is never forced, so 69 is plain MGH. In two
// sections a missing or sub-70 B forces MGH, while C is ignored: 96+96 gives 192, which is V.
// Three sections sum all three, so 95+90+100 gives 285, which is SG, while any single score below
// 70 forces failure.
TEST(DeriveRating, ForcedFailureBelowSeventyPerSection)
{
    struct Case {
        ExamFamily family;
        int a, b, c;
        const char *bew;
        bool forced;
    };
    const Case cases[] = {
        {F::Tracking, 69, -1, -1, "BEW_MGH", false},       {F::Tracking, 96, -1, -1, "BEW_V", false},
        {F::TwoSections, 96, 96, -1, "BEW_V", false},      {F::TwoSections, 100, 69, 100, "BEW_MGH", true},
        {F::TwoSections, 70, 70, -1, "BEW_BEF", false},    {F::TwoSections, 96, -1, 100, "BEW_MGH", true},
        {F::ThreeSections, 95, 90, 100, "BEW_SG", false},  {F::ThreeSections, 100, 100, 69, "BEW_MGH", true},
        {F::ThreeSections, 69, 100, 100, "BEW_MGH", true}, {F::ThreeSections, 70, 70, 70, "BEW_BEF", false},
        {F::NoPoints, 100, 100, 100, "", false},
    };
    for (const Case &c : cases) {
        const RatingDerivation d = deriveRating(c.family, c.a, c.b, c.c);
        EXPECT_EQ(d.bew, QString::fromLatin1(c.bew)) << c.a << "/" << c.b << "/" << c.c;
        EXPECT_EQ(d.forcedFailure, c.forced) << c.a << "/" << c.b << "/" << c.c;
    }
}

// trackingAutoPass gives no answer for an empty or non-numeric text and otherwise compares with
// 70. sectionsAutoPass needs every section the family uses to parse and reach 70, so three
// sections need C and two sections ignore it. pointsValue maps an empty text to -1 and accepts
// leading zeros.
TEST(AutoPass, OnLeavingAPointsBox)
{
    EXPECT_EQ(trackingAutoPass(QString()), std::nullopt);
    EXPECT_EQ(trackingAutoPass(QStringLiteral("7x")), std::nullopt);
    EXPECT_EQ(trackingAutoPass(QStringLiteral("69")), std::optional<bool>(false));
    EXPECT_EQ(trackingAutoPass(QStringLiteral("70")), std::optional<bool>(true));

    EXPECT_FALSE(sectionsAutoPass(F::ThreeSections, "80", "65", "90"));
    EXPECT_TRUE(sectionsAutoPass(F::ThreeSections, "80", "70", "90"));
    EXPECT_FALSE(sectionsAutoPass(F::ThreeSections, "80", "70", ""));
    EXPECT_FALSE(sectionsAutoPass(F::ThreeSections, "80", "9x", "90"));
    EXPECT_TRUE(sectionsAutoPass(F::TwoSections, "80", "70", ""));
    EXPECT_FALSE(sectionsAutoPass(F::TwoSections, "69", "100", "100"));
    EXPECT_EQ(pointsValue(QString()), -1);
    EXPECT_EQ(pointsValue(QStringLiteral("095")), 95);
}

// As the rows use it, in holds the family, the designation, a result index into resultCodes, the
// tracking points, the points for sections A, B and C, and a tsb index, with -1 meaning no choice.
// The remaining fields are the expected outcome.
struct StoreCase {
    const char *name;
    ExamEntryValues in;
    const char *message;
    ExamBox focus;
    const char *erg, *bew, *a, *b, *c, *ktr;
};

void PrintTo(const StoreCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExamStore : public ::testing::TestWithParam<StoreCase>
{
};

// An empty message with focus None means the entry was accepted; for a rejected entry only the
// message and focus are compared.
TEST_P(ExamStore, ChecksDerivesAndShapesTheRow)
{
    const StoreCase &c = GetParam();
    const ExamStoreOutcome o = evaluateExamEntry(c.in);
    EXPECT_EQ(o.message, QString::fromUtf8(c.message));
    EXPECT_EQ(o.focus, c.focus);
    if (!o.ok())
        return;
    EXPECT_EQ(o.erg, QString::fromLatin1(c.erg));
    EXPECT_EQ(o.bew, QString::fromLatin1(c.bew));
    EXPECT_EQ(o.pktea, QString::fromLatin1(c.a));
    EXPECT_EQ(o.pkteb, QString::fromLatin1(c.b));
    EXPECT_EQ(o.pktec, QString::fromLatin1(c.c));
    EXPECT_EQ(o.ktr, QString::fromLatin1(c.ktr));
    // The designation is written only for the Other family.
    EXPECT_EQ(o.writeKbez, c.in.family == F::Other);
}

// These indices follow the order of the result list checked above.
constexpr int kAbr = 0, kAbv = 1, kBst = 2, kDis = 3, kNb = 4;
// The message expected whenever a required points box is empty.
const char *const kNoPoints = "Geben Sie eine Punktzahl an";

// A pass with C at 69 becomes ERG_NB with MGH, while tracking at 69 keeps its pass with MGH. Two
// sections drop C and the tsb value, and NoPoints and Other drop all points. Aborted results store
// MGH without needing points, and a disqualification keeps its points with no rating. Whitespace
// counts as empty, and only a pass demands points. Junk text is rejected whatever the result, and
// the designation is checked before any points.
INSTANTIATE_TEST_SUITE_P(Cases, ExamStore,
                         ::testing::Values(StoreCase{"ThreeSg",
                                                     {F::ThreeSections, "", kBst, "", "95", "90", "100", 0},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_BST",
                                                     "BEW_SG",
                                                     "95",
                                                     "90",
                                                     "100",
                                                     "KTR_A"},
                                           StoreCase{"ThreeForcedFail",
                                                     {F::ThreeSections, "", kBst, "", "95", "90", "69", 2},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_NB",
                                                     "BEW_MGH",
                                                     "95",
                                                     "90",
                                                     "69",
                                                     "KTR_V"},
                                           StoreCase{"TwoIgnoresC",
                                                     {F::TwoSections, "", kBst, "", "96", "96", "50", 1},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_BST",
                                                     "BEW_V",
                                                     "96",
                                                     "96",
                                                     "",
                                                     ""},
                                           StoreCase{"TrackingFailed",
                                                     {F::Tracking, "", kNb, "69", "", "", "", -1},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_NB",
                                                     "BEW_MGH",
                                                     "69",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"TrackingNoForcedFailure",
                                                     {F::Tracking, "", kBst, "69", "", "", "", -1},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_BST",
                                                     "BEW_MGH",
                                                     "69",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"AbortedNoPoints",
                                                     {F::ThreeSections, "", kAbr, "", "", "", "", 1},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_ABR",
                                                     "BEW_MGH",
                                                     "",
                                                     "",
                                                     "",
                                                     "KTR_N"},
                                           StoreCase{"AbortedInjuryTracking",
                                                     {F::Tracking, "", kAbv, "", "", "", "", -1},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_ABV",
                                                     "BEW_MGH",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"Disqualified",
                                                     {F::TwoSections, "", kDis, "", "80", "", "", -1},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_DIS",
                                                     "",
                                                     "80",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"NoResult",
                                                     {F::ThreeSections, "", -1, "", "100", "100", "100", -1},
                                                     "",
                                                     ExamBox::None,
                                                     "",
                                                     "",
                                                     "100",
                                                     "100",
                                                     "100",
                                                     ""},
                                           StoreCase{"NoPointsKind",
                                                     {F::NoPoints, "", kBst, "90", "90", "90", "90", 0},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_BST",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"OtherStoresDesignationOnly",
                                                     {F::Other, " SchH 3", kBst, "", "90", "", "", 0},
                                                     "",
                                                     ExamBox::None,
                                                     "ERG_BST",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"OtherWithoutDesignation",
                                                     {F::Other, "  ", -1, "", "", "", "x", 0},
                                                     "Geben Sie eine Prüfungsbezeichnung ein",
                                                     ExamBox::Kbez,
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"TrackingPassedWithoutPoints",
                                                     {F::Tracking, "", kBst, " ", "", "", "", -1},
                                                     kNoPoints,
                                                     ExamBox::FhA,
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"PassedWithoutA",
                                                     {F::TwoSections, "", kBst, "", "", "x", "", -1},
                                                     kNoPoints,
                                                     ExamBox::A,
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"PassedWithoutB",
                                                     {F::ThreeSections, "", kBst, "", "80", "", "", -1},
                                                     kNoPoints,
                                                     ExamBox::B,
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"PassedWithoutC",
                                                     {F::ThreeSections, "", kBst, "", "80", "80", " ", -1},
                                                     kNoPoints,
                                                     ExamBox::C,
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"PastedJunk",
                                                     {F::ThreeSections, "", kNb, "", "80", "8x", "80", -1},
                                                     "Keine gültige Zahl im Feld Punkte für Abt. B",
                                                     ExamBox::B,
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""},
                                           StoreCase{"PastedJunkTracking",
                                                     {F::Tracking, "", kAbr, "x", "", "", "", -1},
                                                     "Keine gültige Zahl im Feld Punkte für Abt. A",
                                                     ExamBox::FhA,
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     "",
                                                     ""}),
                         [](const ::testing::TestParamInfo<StoreCase> &info) {
                             // The row's own name becomes the test name, so cases appear as
                             // ExamStore/Cases/ThreeSg and so on.
                             return std::string(info.param.name);
                         });

TEST(ExamStore, FieldsToWriteCarryKbezOnlyForOther)
{
    auto fields = [](ExamFamily family) {
        // The written pairs are gathered by field name so single fields can be queried.
        QHash<QString, QString> row;
        for (const auto &[f, v] :
             examFieldsToWrite(evaluateExamEntry({family, "SchH", kNb, "", "", "", "", -1})))
            row.insert(f, v);
        return row;
    };
    // Only Other adds KBEZ, three sections write exactly six fields, and STF is never among them.
    EXPECT_EQ(fields(F::Other).value("KBEZ"), QStringLiteral("SchH"));
    EXPECT_FALSE(fields(F::ThreeSections).contains("KBEZ"));
    EXPECT_EQ(fields(F::ThreeSections).keys().size(), 6);
    EXPECT_FALSE(fields(F::ThreeSections).contains("STF"));
}

// storeExamResult updates the row found by ID and INTEXT and appends one when none exists.
TEST(ExamStore, WritesUnderTheParticipantKeyAndKeepsTheLevel)
{
    Tables tables;
    store::Table &results = tables.CDSPruefErg;
    results.createDataSet();
    results.append();
    results.setValue("ID", -17);
    results.setValue("INTEXT", "E");
    results.setValue("KBEZ", "IPO");
    results.setValue("STF", "3");
    results.setValue("BEW", "BEW_V");
    results.post();

    // The external row -17/"E" already exists and is updated, while 17/"I" has no row and gets one
    // appended.
    storeExamResult(results, -17, "E", evaluateExamEntry({F::ThreeSections, "", kAbr, "", "", "", "", -1}));
    storeExamResult(results, 17, "I", evaluateExamEntry({F::Other, "SchH", kBst, "", "", "", "", -1}));
    // One updated row and one appended row leave two records.
    EXPECT_EQ(results.totalCount(), 2);
    ASSERT_TRUE(results.locate({"ID", "INTEXT"}, {-17, "E"}));
    EXPECT_EQ(results.text("ERG"), QStringLiteral("ERG_ABR"));
    EXPECT_EQ(results.text("BEW"), QStringLiteral("BEW_MGH"));
    // KBEZ and STF survive because a non-Other outcome does not write them, while BEW_V is
    // replaced by the derived MGH.
    EXPECT_EQ(results.text("KBEZ"), QStringLiteral("IPO"));
    EXPECT_EQ(results.text("STF"), QStringLiteral("3"));
    ASSERT_TRUE(results.locate({"ID", "INTEXT"}, {17, "I"}));
    EXPECT_EQ(results.text("KBEZ"), QStringLiteral("SchH"));
    EXPECT_EQ(results.text("ERG"), QStringLiteral("ERG_BST"));
    // The Other family writes an empty rating, as in OtherStoresDesignationOnly.
    EXPECT_EQ(results.text("BEW"), QString());
}

} // namespace
