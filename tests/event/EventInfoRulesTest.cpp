/*
 * Tests the event rules that turn an event's artInt marker string and a participant key into
 * button states, a result entry form and a report choice. It also tests the table helpers that
 * read the current participant, locate stored results, build header texts and write the leader.
 * Each parameterized suite passes a raw C string through QString::fromUtf8 into one free function
 * and compares the answer with its row. The table fixture creates empty datasets for five tables
 * before each test and fills them with add. The EventReportTest lambda counts its calls, which
 * shows when stored results are consulted at all.
 */
#include "event/EventInfoRules.h"

#include "app/Tables.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using event::EventReport;
using event::ParticipantKey;
using event::ResultEntry;

namespace
{

// One row of the button table: a marker string and the two button states eventInfoButtons is
// expected to give for it.
struct ButtonCase {
    const char *artInt;
    bool workSheetVisible;
    bool entryEnabled;
};

class EventInfoButtonsTest : public ::testing::TestWithParam<ButtonCase>
{
};

TEST_P(EventInfoButtonsTest, FollowTheMarkers)
{
    const ButtonCase &c = GetParam();
    const event::EventInfoButtons buttons = event::eventInfoButtons(QString::fromUtf8(c.artInt));
    // Streaming the marker names the failing row, since all rows share one test name.
    EXPECT_EQ(buttons.workSheetVisible, c.workSheetVisible) << c.artInt;
    EXPECT_EQ(buttons.entryEnabled, c.entryEnabled) << c.artInt;
}

// By these rows, a K marker turns the work sheet on, and any of Z, K, A or L enables entry. An
// empty string enables nothing. "ZK" also enables nothing, so the letters only count after an
// underscore.
INSTANTIATE_TEST_SUITE_P(Markers, EventInfoButtonsTest,
                         ::testing::Values(ButtonCase{"", false, false}, ButtonCase{"VER_Z", false, true},
                                           ButtonCase{"VER_K", true, true}, ButtonCase{"_K_Z", true, true},
                                           ButtonCase{"_A", false, true}, ButtonCase{"_L", false, true},
                                           ButtonCase{"_A_Z", false, true},
                                           // case-sensitive: lower-case markers are no markers
                                           ButtonCase{"_z_k", false, false}, ButtonCase{"ZK", false, false}));

struct EntryCase {
    const char *artInt;
    ParticipantKey key;
    ResultEntry expected;
};

class ResultEntryTest : public ::testing::TestWithParam<EntryCase>
{
};

// Each row's marker and key go straight to resultEntryFor, and only the returned entry is
// compared.
TEST_P(ResultEntryTest, ExaminationMarkersWinAndTheZtpSheetIsForMembersOnly)
{
    const EntryCase &c = GetParam();
    EXPECT_EQ(event::resultEntryFor(QString::fromUtf8(c.artInt), c.key), c.expected) << c.artInt;
}

// _A or _L gives ExamEntry for members and externals alike, even next to _Z or _K. _Z or _K alone
// gives ZtpSheet only for a member key and None for an external one. Empty and lower-case markers
// give None.
INSTANTIATE_TEST_SUITE_P(Markers, ResultEntryTest,
                         ::testing::Values(EntryCase{"_A", event::memberKey(5), ResultEntry::ExamEntry},
                                           EntryCase{"_L", event::externalKey(17), ResultEntry::ExamEntry},
                                           EntryCase{"_A_Z", event::memberKey(5), ResultEntry::ExamEntry},
                                           EntryCase{"_K_L", event::externalKey(17), ResultEntry::ExamEntry},
                                           EntryCase{"_Z", event::memberKey(5), ResultEntry::ZtpSheet},
                                           EntryCase{"_K", event::memberKey(5), ResultEntry::ZtpSheet},
                                           EntryCase{"_K", event::externalKey(17), ResultEntry::None},
                                           EntryCase{"_Z", event::externalKey(17), ResultEntry::None},
                                           EntryCase{"", event::memberKey(5), ResultEntry::None},
                                           EntryCase{"_a_l_z", event::memberKey(5), ResultEntry::None}));

// stored is what the lookup callback answers, and located says whether eventReportFor must call it
// exactly once.
struct ReportCase {
    const char *artInt;
    ParticipantKey key;
    bool stored;
    EventReport expected;
    bool located; // whether the stored results were looked up at all
};

class EventReportTest : public ::testing::TestWithParam<ReportCase>
{
};

TEST_P(EventReportTest, ChosenByMarkerOrderAndStoredResult)
{
    const ReportCase &c = GetParam();
    int lookups = 0;
    // The lambda is passed as the stored-result query: it counts each call and answers with the
    // row's stored flag.
    const EventReport report = event::eventReportFor(QString::fromUtf8(c.artInt), c.key, [&] {
        ++lookups;
        return c.stored;
    });
    EXPECT_EQ(report, c.expected) << c.artInt << " stored " << c.stored;
    // One call when located and none otherwise shows the query is made lazily and at most once.
    EXPECT_EQ(lookups, c.located ? 1 : 0) << c.artInt;
}

// Member 5 keeps its ID, while external 17 becomes key -17, so the two kinds of row can never
// share a key.
const ParticipantKey kMember = event::memberKey(5);
const ParticipantKey kExternal = event::externalKey(17);

// _A wins over everything, even in "_K_A" where K comes first, and beats _L in "_A_L". _L beats _Z
// in "_Z_L". Only a member with _Z or _K triggers the query, giving ZtpCover when results are
// stored and NoStoredResults otherwise. An external with _Z gets NoStoredResults without any
// lookup.
INSTANTIATE_TEST_SUITE_P(
    Markers, EventReportTest,
    ::testing::Values(ReportCase{"_A", kMember, true, EventReport::EnduranceReport, false},
                      ReportCase{"_A_L", kExternal, false, EventReport::EnduranceReport, false},
                      ReportCase{"_L", kMember, false, EventReport::PerformanceReport, false},
                      ReportCase{"_Z_L", kExternal, true, EventReport::PerformanceReport, false},
                      ReportCase{"_K_A", kMember, true, EventReport::EnduranceReport, false},
                      ReportCase{"_Z", kMember, true, EventReport::ZtpCover, true},
                      ReportCase{"_K", kMember, true, EventReport::ZtpCover, true},
                      ReportCase{"_Z", kMember, false, EventReport::NoStoredResults, true},
                      ReportCase{"_K", kMember, false, EventReport::NoStoredResults, true},
                      // the cover sheet prints the member row: never for an external
                      ReportCase{"_Z", kExternal, true, EventReport::NoStoredResults, false},
                      ReportCase{"", kMember, true, EventReport::None, false},
                      ReportCase{"_z_k_a_l", kMember, true, EventReport::None, false}));

// memberKey keeps the ID and tags it "I", and externalKey negates it and tags it "E"; isMember
// follows the tag.
TEST(ParticipantKey, MembersKeepTheirIdExternalsAreNegated)
{
    EXPECT_EQ(event::memberKey(17), (ParticipantKey{17, "I"}));
    EXPECT_EQ(event::externalKey(17), (ParticipantKey{-17, "E"}));
    EXPECT_TRUE(event::memberKey(17).isMember());
    EXPECT_FALSE(event::externalKey(17).isMember());
}

// Only the exact text "R" counts, so isMale neither trims spaces nor folds case.
TEST(ParticipantSex, OnlyUpperCaseRIsMale)
{
    EXPECT_TRUE(event::isMale("R"));
    for (const char *other : {"r", "", " R", "R ", "RR", "H"})
        EXPECT_FALSE(event::isMale(QString::fromUtf8(other))) << '"' << other << '"';
}

class EventTablesTest : public ::testing::Test
{
protected:
    // Every test starts from empty datasets of the five tables it may touch; gtest builds a fresh
    // fixture per TEST_F.
    void SetUp() override
    {
        for (store::Table *t :
             {&tables.CDSVer, &tables.CDSTeilInt, &tables.CDSTeilExt, &tables.CDSAdr, &tables.CDSZtpErg})
            t->createDataSet();
    }

    // Appends one record, sets each named field, then posts it, so the table is back in browse
    // state afterwards.
    static void add(store::Table &t, const QList<QPair<const char *, QVariant>> &values)
    {
        t.append();
        for (const auto &[field, value] : values)
            t.setValue(QLatin1String(field), value);
        t.post();
    }

    Tables tables;
};

// The bool picks the list to read, true for the member list and false for the external list, and
// the other list is never used as a fallback.
TEST_F(EventTablesTest, CurrentParticipantComesFromTheSelectedListOnly)
{
    add(tables.CDSTeilExt, {{"ID", 17}, {"NAME", "Cito"}, {"GESCHL", "R"}});
    // first() puts the cursor on the record, because currentParticipant reads the current row.
    tables.CDSTeilExt.first();
    // The member list is selected but empty: no participant, although an external exists.
    EXPECT_FALSE(event::currentParticipant(true, tables.CDSTeilInt, tables.CDSTeilExt).has_value());

    // The stored external ID 17 comes back as key -17/"E", and GESCHL "R" makes the participant
    // male.
    const auto external = event::currentParticipant(false, tables.CDSTeilInt, tables.CDSTeilExt);
    ASSERT_TRUE(external.has_value());
    EXPECT_EQ(external->key, (ParticipantKey{-17, "E"}));
    EXPECT_EQ(external->name, "Cito");
    EXPECT_TRUE(external->male);

    // Lower-case "r" yields a female participant, in line with isMale.
    add(tables.CDSTeilInt, {{"ID", 5}, {"NAME", "Asta"}, {"GESCHL", "r"}});
    tables.CDSTeilInt.first();
    const auto member = event::currentParticipant(true, tables.CDSTeilInt, tables.CDSTeilExt);
    ASSERT_TRUE(member.has_value());
    EXPECT_EQ(member->key, (ParticipantKey{5, "I"}));
    EXPECT_EQ(member->name, "Asta");
    EXPECT_FALSE(member->male);

    // With the external list emptied, selecting it gives no participant even though the member
    // list has a row.
    tables.CDSTeilExt.emptyTable();
    EXPECT_FALSE(event::currentParticipant(false, tables.CDSTeilInt, tables.CDSTeilExt).has_value());
}

// The two rows share the number 17 but differ in sign and INTEXT. locateResult must match both
// fields and leave the cursor on the hit, which is what FORM is read from.
TEST_F(EventTablesTest, ResultsAreLocatedByBothHalvesOfTheKey)
{
    add(tables.CDSZtpErg, {{"ID", 17}, {"INTEXT", "I"}, {"FORM", "1"}});
    add(tables.CDSZtpErg, {{"ID", -17}, {"INTEXT", "E"}, {"FORM", "2"}});
    EXPECT_TRUE(event::locateResult(tables.CDSZtpErg, event::externalKey(17)));
    EXPECT_EQ(tables.CDSZtpErg.text("FORM"), "2");
    EXPECT_TRUE(event::locateResult(tables.CDSZtpErg, event::memberKey(17)));
    EXPECT_EQ(tables.CDSZtpErg.text("FORM"), "1");
    // {17, "E"} matches neither row, because ID 17 is stored only with "I".
    EXPECT_FALSE(event::locateResult(tables.CDSZtpErg, ParticipantKey{17, "E"}));
    EXPECT_FALSE(event::locateResult(tables.CDSZtpErg, event::memberKey(5)));
}

TEST_F(EventTablesTest, HeaderTextsJoinEvenEmptyParts)
{
    add(tables.CDSVer, {{"NAME", "Frühjahrsprüfung"},
                        {"GRU", "OG Nord"},
                        {"ART", "ZTP"},
                        {"DATUM", "01.04.2024"},
                        {"LEITUNG", "Hans Huber"},
                        {"RICHTER", "Dr. Weiß"}});
    // gruppe starts with " / " because the part before the group is not set in this row, so the
    // separator is kept even around an empty part.
    const event::EventHeaderTexts texts = event::eventHeaderTexts(tables.CDSVer);
    EXPECT_EQ(texts.name, "Frühjahrsprüfung");
    EXPECT_EQ(texts.gruppe, " / OG Nord");
    EXPECT_EQ(texts.artDatum, "ZTP / 01.04.2024");
    EXPECT_EQ(texts.leitung, "Hans Huber");
    EXPECT_EQ(texts.richter, "Dr. Weiß");
}

TEST_F(EventTablesTest, TheLeaderIsWrittenOnlyWhenChangedAndUntrimmed)
{
    add(tables.CDSVer, {{"NAME", "Prüfung"}, {"LEITUNG", "Hans Huber"}});
    // The spy counts dataChanged emissions to prove an unchanged leader causes no write.
    QSignalSpy changes(&tables.CDSVer, &store::Table::dataChanged);
    // The same text returns false, emits nothing and leaves the table in Browse, so no edit is
    // opened.
    EXPECT_FALSE(event::writeLeader(tables.CDSVer, "Hans Huber"));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(tables.CDSVer.state(), store::Table::State::Browse);

    // Spaces are stored verbatim, and the state returns to Browse, so writeLeader posts its own
    // edit.
    EXPECT_TRUE(event::writeLeader(tables.CDSVer, "  Eva Maier "));
    EXPECT_EQ(tables.CDSVer.text("LEITUNG"), "  Eva Maier ");
    EXPECT_EQ(tables.CDSVer.state(), store::Table::State::Browse);
    EXPECT_TRUE(event::writeLeader(tables.CDSVer, ""));
    // An empty text is written as an empty value, not as null.
    EXPECT_FALSE(tables.CDSVer.isNull("LEITUNG")); // an empty box stores an empty text
    EXPECT_EQ(tables.CDSVer.text("LEITUNG"), "");
    // All writes edit the one record in place and append nothing.
    EXPECT_EQ(tables.CDSVer.recordCount(), 1);
}

} // namespace
