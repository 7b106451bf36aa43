/*
 * Checks the rules for one ZTP or breed-survey sheet: which missing entry checkZtpSheet reports
 * first, which fields each mode writes, how a stored row is read back, and how sheets are stored
 * in and loaded from the result table. Most tests start from completeSheet, which passes every
 * check, break chosen parts and compare the answer. The table fixture builds a fresh data set per
 * test, so stored rows never leak between tests.
 */
#include "event/ZtpSheetRules.h"

#include "app/Tables.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>

using namespace event;

namespace
{

// A sheet on which every check passes; options cycle so that the codes differ per item.
ZtpSheetValues completeSheet()
{
    // Options are 1 + item % 5, so they stay in 1..5. Item 12 gets 3 and item 74 gets 5, matching
    // the codes the write tests expect.
    ZtpSheetValues v;
    v.hoehe = QStringLiteral("62,5");
    v.laenge = QStringLiteral("70");
    v.tiefe = QStringLiteral("28");
    v.umfang = QStringLiteral("80");
    v.gewicht = QStringLiteral("41");
    v.farbe = QStringLiteral("gg");
    v.auge = QStringLiteral("2a");
    v.gebiss = QStringLiteral("1aB");
    // Form is marked suitable and Wesen not suitable, so both verdicts are filled without the
    // third mark.
    v.form.suitable = true;
    v.wesen.notSuitable = true;
    v.koerBestanden = true;
    v.beschreibung = QStringLiteral("ruhig");
    for (int item = 1; item <= kZtpItemCount; ++item)
        v.setOption(item, 1 + item % 5);
    return v;
}

using Breaker = std::function<void(ZtpSheetValues &)>;
// A check pairs the message checkZtpSheet must answer with a breaker that empties only the entry
// that check guards.
struct Check {
    const char *message;
    Breaker breakIt;
};

// Whitespace-only entries count as missing, as the blanked height and depth show.
const Check kMeasures[] = {
    {"Fehlender Eintrag im Feld Höhe", [](ZtpSheetValues &v) { v.hoehe = QStringLiteral("   "); }},
    {"Fehlender Eintrag im Feld Länge", [](ZtpSheetValues &v) { v.laenge.clear(); }},
    {"Fehlender Eintrag im Feld Brusttiefe", [](ZtpSheetValues &v) { v.tiefe = QStringLiteral(" "); }},
    {"Fehlender Eintrag im Feld Farbe", [](ZtpSheetValues &v) { v.farbe.clear(); }},
    {"Fehlender Eintrag im Feld Augenfarbe", [](ZtpSheetValues &v) { v.auge.clear(); }},
    {"Fehlender Eintrag im Feld Gebissformel", [](ZtpSheetValues &v) { v.gebiss.clear(); }},
};
const Check kSurveyMeasures[] = {
    {"Fehlender Eintrag im Feld Brustumfang", [](ZtpSheetValues &v) { v.umfang = QStringLiteral(" "); }},
    {"Fehlender Eintrag im Feld Gewicht", [](ZtpSheetValues &v) { v.gewicht.clear(); }},
};
const Check kZtpVerdicts[] = {
    {"Fehlender Eintrag im Feld Formwert zuchttauglich/nicht zuchttauglich",
     [](ZtpSheetValues &v) {
         // The third mark alone still counts as no form verdict.
         v.form = {false, false, true};
     }},
    {"Fehlender Eintrag im Feld Wesen zuchttauglich/nicht zuchttauglich",
     [](ZtpSheetValues &v) { v.wesen = {}; }},
};
const Check kSurveyVerdict{"Fehlender Eintrag im Feld Körung B bestanden/nicht bestanden",
                           [](ZtpSheetValues &v) {
                               v.koerBestanden = false;
                               v.koerNichtBestanden = false;
                           }};
// Display order puts item 74 before 69; the item check must still report 69 first.
const Check kItems{"Fehlender Wert in Zeile: 70 Triebstärke", [](ZtpSheetValues &v) {
                       // The message names item 69 by its displayed caption "70 Triebstärke", not
                       // by its item number.
                       for (int item : {74, 69, 70, 73})
                           v.setOption(item, 0);
                   }};
// A description of only a newline and spaces counts as missing.
const Check kDescription{"Fehlender Eintrag im Feld Wesensüberprüfung",
                         [](ZtpSheetValues &v) { v.beschreibung = QStringLiteral("\n  "); }};

// Builds the expected order: six measures, then either the two ZTP verdicts (10 checks) or girth,
// weight and the Körung verdict (11 checks), then items and description. The instantiations below
// cover indices 0..9 and 0..10 to match.
QList<Check> checksInOrder(ZtpMode mode)
{
    QList<Check> checks(std::begin(kMeasures), std::end(kMeasures));
    if (mode == ZtpMode::Ztp) {
        checks.append(QList<Check>(std::begin(kZtpVerdicts), std::end(kZtpVerdicts)));
    } else {
        checks.append(QList<Check>(std::begin(kSurveyMeasures), std::end(kSurveyMeasures)));
        checks.append(kSurveyVerdict);
    }
    checks << kItems << kDescription;
    return checks;
}

struct OrderCase {
    ZtpMode mode;
    int check;
};

// Lets gtest print a case as its mode and 1-based check number in failure output.
void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << (c.mode == ZtpMode::Ztp ? "ZTP" : "breed survey") << ", check " << c.check + 1;
}

class ZtpCheckOrder : public ::testing::TestWithParam<OrderCase>
{
};

// Names each instance by its 1-based check number, so check 0 becomes "Check1".
std::string checkName(const ::testing::TestParamInfo<OrderCase> &info)
{
    return "Check" + std::to_string(info.param.check + 1);
}

// Breaking check k and every later one must still report check k.
TEST_P(ZtpCheckOrder, FirstFailingCheckReportsItsMessage)
{
    const QList<Check> checks = checksInOrder(GetParam().mode);
    const int k = GetParam().check;
    ASSERT_LT(k, checks.size());
    ZtpSheetValues v = completeSheet();
    // The base sheet must pass first, so a later failure can only come from the breakers.
    ASSERT_EQ(checkZtpSheet(v, GetParam().mode, true), QString());
    // Checks before k stay intact. Breaking all later checks too proves that check k is tested
    // before them.
    for (int i = k; i < checks.size(); ++i)
        checks[i].breakIt(v);
    EXPECT_EQ(checkZtpSheet(v, GetParam().mode, true), QString::fromUtf8(checks[k].message));
}

INSTANTIATE_TEST_SUITE_P(Ztp, ZtpCheckOrder,
                         ::testing::Values(OrderCase{ZtpMode::Ztp, 0}, OrderCase{ZtpMode::Ztp, 1},
                                           OrderCase{ZtpMode::Ztp, 2}, OrderCase{ZtpMode::Ztp, 3},
                                           OrderCase{ZtpMode::Ztp, 4}, OrderCase{ZtpMode::Ztp, 5},
                                           OrderCase{ZtpMode::Ztp, 6}, OrderCase{ZtpMode::Ztp, 7},
                                           OrderCase{ZtpMode::Ztp, 8}, OrderCase{ZtpMode::Ztp, 9}),
                         checkName);
INSTANTIATE_TEST_SUITE_P(
    BreedSurvey, ZtpCheckOrder,
    ::testing::Values(OrderCase{ZtpMode::BreedSurvey, 0}, OrderCase{ZtpMode::BreedSurvey, 1},
                      OrderCase{ZtpMode::BreedSurvey, 2}, OrderCase{ZtpMode::BreedSurvey, 3},
                      OrderCase{ZtpMode::BreedSurvey, 4}, OrderCase{ZtpMode::BreedSurvey, 5},
                      OrderCase{ZtpMode::BreedSurvey, 6}, OrderCase{ZtpMode::BreedSurvey, 7},
                      OrderCase{ZtpMode::BreedSurvey, 8}, OrderCase{ZtpMode::BreedSurvey, 9},
                      OrderCase{ZtpMode::BreedSurvey, 10}),
    checkName);

TEST(ZtpChecks, OptionalItemsDependOnSexAndMode)
{
    struct Case {
        ZtpMode mode;
        bool male;
        int emptyItem;
        const char *message;
    };
    // Item 45 is demanded only for males in ZTP mode. Item 74 is skipped in ZTP mode but demanded
    // in survey mode, where its message uses the displayed number 69. Items such as 44 and 1 are
    // always demanded.
    const Case cases[] = {
        {ZtpMode::Ztp, false, 45, ""},
        {ZtpMode::Ztp, true, 45, "Fehlender Wert in Zeile: 45 Hoden"},
        {ZtpMode::BreedSurvey, false, 45, ""},
        {ZtpMode::Ztp, true, 74, ""},
        {ZtpMode::BreedSurvey, false, 74, "Fehlender Wert in Zeile: 69 Gehorsam im Schutzd."},
        {ZtpMode::Ztp, false, 44, "Fehlender Wert in Zeile: 44 Bauchlinie"},
        {ZtpMode::Ztp, false, 1, "Fehlender Wert in Zeile: 01 Konstitution"},
    };
    for (const Case &c : cases) {
        ZtpSheetValues v = completeSheet();
        v.setOption(c.emptyItem, 0);
        EXPECT_EQ(checkZtpSheet(v, c.mode, c.male), QString::fromUtf8(c.message)) << c.emptyItem;
    }
}

TEST(ZtpChecks, HiddenBoxesAndStripAreNotDemanded)
{
    // ZTP mode ignores the survey-only girth, weight and Körung strip; survey mode ignores the
    // form and Wesen verdicts.
    ZtpSheetValues v = completeSheet();
    v.umfang.clear();
    v.gewicht.clear();
    v.koerBestanden = false;
    EXPECT_EQ(checkZtpSheet(v, ZtpMode::Ztp, true), QString());

    v = completeSheet();
    v.form = {};
    v.wesen = {};
    EXPECT_EQ(checkZtpSheet(v, ZtpMode::BreedSurvey, true), QString());
}

TEST(ZtpMode, FromEventCode)
{
    // These four event codes fix the mapping: "_K_Z" selects ZTP, while "_z_K" selects the breed
    // survey.
    EXPECT_EQ(ztpModeFor(QStringLiteral("V_Z")), ZtpMode::Ztp);
    EXPECT_EQ(ztpModeFor(QStringLiteral("V_K")), ZtpMode::BreedSurvey);
    EXPECT_EQ(ztpModeFor(QStringLiteral("_K_Z")), ZtpMode::Ztp);
    EXPECT_EQ(ztpModeFor(QStringLiteral("_z_K")), ZtpMode::BreedSurvey);
}

QHash<QString, QString> written(const ZtpSheetValues &v, ZtpMode mode)
{
    // Collects the field/value pairs into a hash, so the size check below also counts distinct
    // field names.
    QHash<QString, QString> row;
    for (const auto &[field, value] : ztpFieldsToWrite(v, mode))
        row.insert(field, value);
    return row;
}

TEST(ZtpWrite, ZtpModeWritesFormAndWesenOnly)
{
    ZtpSheetValues v = completeSheet();
    // Values are written as entered, spaces included. Empty fields are still written as empty
    // text, and hidden fields keep their loaded value.
    v.hoehe = QStringLiteral(" 62,5 ");
    v.umfang.clear();
    v.gewicht = QStringLiteral("38"); // a loaded hidden value is written back
    v.form = {true, false, true};
    v.wesen = {false, true, true};
    v.setOption(45, 0);
    const QHash<QString, QString> row = written(v, ZtpMode::Ztp);
    EXPECT_EQ(row.value("HOEHE"), QStringLiteral(" 62,5 "));
    EXPECT_TRUE(row.contains("UMFANG"));
    EXPECT_EQ(row.value("UMFANG"), QString());
    EXPECT_EQ(row.value("GEWICHT"), QStringLiteral("38"));
    // Form marks {true,false,true} give "T" and Wesen marks {false,true,true} give "V", by the
    // ZtpVerdict mark rules.
    EXPECT_EQ(row.value("FORM"), QStringLiteral("T"));
    EXPECT_EQ(row.value("WESEN"), QStringLiteral("V"));
    EXPECT_FALSE(row.contains("KOER_STAT"));
    EXPECT_FALSE(row.contains("KOER_ERG"));
    EXPECT_EQ(row.value("N12"), QStringLiteral("T3_N12_W3"));
    EXPECT_EQ(row.value("N74"), QStringLiteral("T3_N74_W5"));
    EXPECT_TRUE(row.contains("N45"));
    EXPECT_EQ(row.value("N45"), QString());
    EXPECT_EQ(row.value("BESCHREIBUNG"), QStringLiteral("ruhig"));
    // Eight measure and look fields, FORM and WESEN, one field per item and the description make
    // 85 fields, with no Körung field.
    EXPECT_EQ(row.size(), 8 + 2 + 74 + 1);
}

TEST(ZtpWrite, BreedSurveyWritesKoerFieldsOnly)
{
    struct Case {
        bool ja, nein, form, wesen;
        const char *stat, *erg;
    };
    // KOER_STAT is "1" when passed and "0" when not. KOER_ERG is the reason code from the Formwert
    // and Wesen flags (both set gives "3"), and it is written whether or not the dog passed.
    const Case cases[] = {{false, true, true, true, "0", "3"},
                          {true, false, false, false, "1", ""},
                          {true, false, true, false, "1", "1"},
                          {false, true, false, true, "0", "2"}};
    for (const Case &c : cases) {
        ZtpSheetValues v = completeSheet();
        v.koerBestanden = c.ja;
        v.koerNichtBestanden = c.nein;
        v.koerFormwert = c.form;
        v.koerWesen = c.wesen;
        const QHash<QString, QString> row = written(v, ZtpMode::BreedSurvey);
        EXPECT_EQ(row.value("KOER_STAT"), QString::fromLatin1(c.stat));
        EXPECT_EQ(row.value("KOER_ERG"), QString::fromLatin1(c.erg));
        EXPECT_FALSE(row.contains("FORM"));
        EXPECT_FALSE(row.contains("WESEN"));
    }
}

TEST(ZtpLoad, StoredRowRestoresTheSheet)
{
    // Writing, reading back and writing again must give the same row in both modes. The emptied
    // item 45 stays 0 after the round trip.
    for (ZtpMode mode : {ZtpMode::Ztp, ZtpMode::BreedSurvey}) {
        ZtpSheetValues v = completeSheet();
        v.form = {false, true, true};
        v.koerBestanden = false;
        v.koerNichtBestanden = true;
        v.koerWesen = true;
        v.setOption(45, 0);
        const QHash<QString, QString> row = written(v, mode);
        const ZtpSheetValues back = ztpValuesFromRow([&row](const QString &f) { return row.value(f); }, mode);
        EXPECT_EQ(written(back, mode), row);
        EXPECT_EQ(back.option(45), 0);
    }
}

TEST(ZtpLoad, ForeignValuesRestoreNothing)
{
    // Each stored value is kept only if valid. Colour "blau" and bite "1ab" are not in their
    // lists, and FORM "X" is no code. Option 9, non-code text and a padded item number all give
    // option 0, while "2a", "V" and "T3_N2_W2" come through.
    QHash<QString, QString> row{{"FARBE", "blau"},  {"AUGE", "2a"},      {"GEBISS", "1ab"},
                                {"FORM", "X"},      {"WESEN", "V"},      {"N1", "T3_N1_W9"},
                                {"N2", "T3_N2_W2"}, {"N3", "irgendwas"}, {"N4", "T3_N04_W1"}};
    const ZtpSheetValues v =
        ztpValuesFromRow([&row](const QString &f) { return row.value(f); }, ZtpMode::Ztp);
    EXPECT_EQ(v.farbe, QString());
    EXPECT_EQ(v.auge, QStringLiteral("2a"));
    EXPECT_EQ(v.gebiss, QString());
    EXPECT_EQ(v.form, ZtpVerdict::Marks{});
    EXPECT_EQ(v.wesen, (ZtpVerdict::Marks{false, true, true}));
    EXPECT_EQ(v.option(1), 0);
    EXPECT_EQ(v.option(2), 2);
    EXPECT_EQ(v.option(3), 0);
    EXPECT_EQ(v.option(4), 0);
    // An unknown stored colour reopens empty, and OK then asks for it.
    ZtpSheetValues full = completeSheet();
    // A colour dropped on load makes an otherwise full sheet fail with the colour message.
    full.farbe = v.farbe;
    EXPECT_EQ(checkZtpSheet(full, ZtpMode::Ztp, true), QStringLiteral("Fehlender Eintrag im Feld Farbe"));
}

TEST(ZtpMeasureFields, CaptionsAndWidths)
{
    const QList<ZtpMeasureField> &f = ztpMeasureFields();
    ASSERT_EQ(f.size(), 5);
    const char *captions[] = {"Höhe (cm)", "Länge (cm)", "Brusttiefe (cm)", "Brustumfang (cm)",
                              "Gewicht (kg)"};
    // Height, length and depth allow 5 characters; the two survey-only fields allow 255.
    const int widths[] = {5, 5, 5, 255, 255};
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(f[i].caption, captions[i]);
        EXPECT_EQ(f[i].maxLength, widths[i]);
        EXPECT_EQ(f[i].surveyOnly, i >= 3);
    }
}

class ZtpTable : public ::testing::Test
{
protected:
    // A fresh data set per test keeps rows from earlier tests out of the counts.
    void SetUp() override { tables.CDSZtpErg.createDataSet(); }
    store::Table &results() { return tables.CDSZtpErg; }
    Tables tables;
};

TEST_F(ZtpTable, StoresOneRowPerParticipantKey)
{
    ZtpSheetValues v = completeSheet();
    // Rows are keyed by ID and INTEXT, so 17/"I" and -17/"E" are separate rows. Storing 17/"I"
    // again updates that row, which leaves two rows.
    storeZtpSheet(results(), 17, QStringLiteral("I"), v, ZtpMode::Ztp);
    storeZtpSheet(results(), -17, QStringLiteral("E"), v, ZtpMode::Ztp);
    v.hoehe = QStringLiteral("63");
    storeZtpSheet(results(), 17, QStringLiteral("I"), v, ZtpMode::Ztp);
    EXPECT_EQ(results().totalCount(), 2);

    ZtpSheetValues back;
    ASSERT_TRUE(loadZtpSheet(results(), 17, QStringLiteral("I"), ZtpMode::Ztp, &back));
    // A successful load leaves the table positioned on the loaded row.
    EXPECT_EQ(results().integer("ID"), 17);
    EXPECT_EQ(back.hoehe, QStringLiteral("63"));
    EXPECT_EQ(ztpFieldsToWrite(back, ZtpMode::Ztp), ztpFieldsToWrite(v, ZtpMode::Ztp));
    ASSERT_TRUE(loadZtpSheet(results(), -17, QStringLiteral("E"), ZtpMode::Ztp, &back));
    EXPECT_EQ(back.hoehe, QStringLiteral("62,5"));
    // With no row for the key, the load answers false.
    EXPECT_FALSE(loadZtpSheet(results(), 18, QStringLiteral("I"), ZtpMode::Ztp, &back));
}

TEST_F(ZtpTable, ModeLeavesTheOtherVerdictsAsStored)
{
    ZtpSheetValues v = completeSheet();
    v.koerNichtBestanden = true;
    v.koerBestanden = false;
    // Each mode writes only its own fields. Storing in ZTP mode after a survey store keeps
    // KOER_STAT "0" and sets FORM to "V".
    storeZtpSheet(results(), 5, QStringLiteral("I"), v, ZtpMode::BreedSurvey);
    v.form = {false, true, true};
    storeZtpSheet(results(), 5, QStringLiteral("I"), v, ZtpMode::Ztp);
    ASSERT_TRUE(results().locate({"ID", "INTEXT"}, {5, "I"}));
    EXPECT_EQ(results().text("KOER_STAT"), QStringLiteral("0"));
    EXPECT_EQ(results().text("FORM"), QStringLiteral("V"));
}

TEST_F(ZtpTable, FailedWriteLeavesTheStoredRowAndNoEditBehind)
{
    ZtpSheetValues v = completeSheet();
    storeZtpSheet(results(), 5, QStringLiteral("I"), v, ZtpMode::Ztp);
    // Six characters exceed the height field's width of 5, so the store throws.
    v.hoehe = QStringLiteral("123456"); // wider than the field
    v.beschreibung = QStringLiteral("neu");
    EXPECT_THROW(storeZtpSheet(results(), 5, QStringLiteral("I"), v, ZtpMode::Ztp), store::TableError);
    // After the failure the table is back in Browse state and the row keeps its old description,
    // so no part of the update remains. A failing store for a new key adds no row either.
    EXPECT_EQ(results().state(), store::Table::State::Browse);
    ASSERT_TRUE(results().locate({"ID", "INTEXT"}, {5, "I"}));
    EXPECT_EQ(results().text("BESCHREIBUNG"), QStringLiteral("ruhig"));
    EXPECT_THROW(storeZtpSheet(results(), 6, QStringLiteral("I"), v, ZtpMode::Ztp), store::TableError);
    EXPECT_EQ(results().totalCount(), 1);
}

} // namespace
