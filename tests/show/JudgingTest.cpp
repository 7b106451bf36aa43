/*
 * Tests the judging helpers in show against the fixture tables: the filter texts built for a
 * ring's classes and their entries, applying a ring filter, reading and stepping through the
 * current entry, saving results to the result table and its file, searching by catalogue number,
 * and merging a picked list item into a text field. The JudgingRules fixture gives each test a
 * fresh temporary directory, opens every table there and fills it from the judging fixture. Every
 * test therefore starts from the same rows, and the tests expect the result table to start empty.
 */
#include "show/Judging.h"
#include "JudgingFixture.h"
#include "show/Vocabularies.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace judging_fixture;

namespace
{

TEST(JudgingFilterText, ClassFilterNamesShowAndRing)
{
    // Both values go into the text exactly as given, joined with AND, so "17" and "3" appear there
    // unchanged.
    EXPECT_EQ(show::classFilterText("17", "3"), "ASKL_ASST_ID = 17 AND ASKL_RING = 3");
}

TEST(JudgingFilterText, EntryFilterForNoneOneAndSeveralClasses)
{
    // With no class ids the filter asks for ASHU_ID = -1, which no entry matches. Otherwise each
    // id becomes one ASHU_ASKL_ID comparison, joined by OR, with one blank at each end of the
    // whole text.
    struct Case {
        QStringList ids;
        QString expected;
    };
    const Case cases[] = {
        {{}, "ASHU_ID = -1"},
        {{"11"}, " ASHU_ASKL_ID = 11 "},
        {{"11", "12", "305"}, " ASHU_ASKL_ID = 11 OR ASHU_ASKL_ID = 12 OR ASHU_ASKL_ID = 305 "},
    };
    // The joined ids in the message name the case that failed.
    for (const Case &c : cases)
        EXPECT_EQ(show::entryFilterText(c.ids), c.expected) << c.ids.join(',').toStdString();
}

class JudgingRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // openAll returns an empty string on success, and the tables are filled only after that.
        ASSERT_TRUE(dir.isValid());
        // The trailing slash lets later code append file names such as "Res.cds" directly.
        dataDir = dir.path() + QLatin1Char('/');
        ASSERT_EQ(tables.openAll(dataDir), QString());
        fill(tables);
    }

    QStringList catalogueOrder()
    {
        // Walks the filtered entries up to eof and then moves back to the first row, so a test
        // that reads the order does not leave the cursor at the end.
        QStringList numbers;
        for (tables.CDSAshu.first(); !tables.CDSAshu.eof(); tables.CDSAshu.next())
            numbers << tables.CDSAshu.text("ASHU_START_NR");
        tables.CDSAshu.first();
        return numbers;
    }

    QTemporaryDir dir;
    QString dataDir;
    Tables tables;
};

TEST_F(JudgingRules, RingFilterKeepsTheShowsClassesOfTheRingInCatalogueOrder)
{
    // Ring "1" of show 1 gives classes 11 and 12, and the entry filter ORs exactly those two class
    // ids.
    show::applyRingFilter(tables, "1");
    EXPECT_EQ(tables.CDSAskl.filter(), "ASKL_ASST_ID = 1 AND ASKL_RING = 1");
    // Classes are walked in the classes' own order (ring, name): Jugendklasse 11 before Offene Klasse 12.
    EXPECT_EQ(tables.CDSAshu.filter(), " ASHU_ASKL_ID = 11 OR ASHU_ASKL_ID = 12 ");
    EXPECT_TRUE(tables.CDSAskl.filtered());
    EXPECT_TRUE(tables.CDSAshu.filtered());
    EXPECT_EQ(tables.CDSAskl.recordCount(), 2); // the other show's class of ring 1 is left out
    // One sequence by catalogue number across both classes, not class by class.
    EXPECT_EQ(catalogueOrder(), QStringList({"1", "2", "3", "4"}));
}

TEST_F(JudgingRules, RingsWithoutClassesOrWithoutEntriesGiveNoEntries)
{
    // Ring 4 has no classes, so the entry filter falls back to the -1 id. Ring 3 has class 31 but
    // no entries. In both cases there is no current entry, and currentEntry returns a default
    // EntryDisplay.
    show::applyRingFilter(tables, "4");
    EXPECT_EQ(tables.CDSAshu.filter(), "ASHU_ID = -1");
    EXPECT_EQ(tables.CDSAshu.recordCount(), 0);
    EXPECT_FALSE(show::hasCurrentEntry(tables));
    EXPECT_EQ(show::currentEntry(tables), show::EntryDisplay{});

    show::applyRingFilter(tables, "3");
    EXPECT_EQ(tables.CDSAshu.filter(), " ASHU_ASKL_ID = 31 ");
    EXPECT_EQ(tables.CDSAshu.recordCount(), 0);

    // Saving and stepping without an entry do nothing and do not fail.
    show::saveCurrentEntry(tables, dataDir, {"Gut", "", "", ""});
    // Neither this move nor the save above adds a result row.
    show::moveEntry(tables, 1);
    EXPECT_EQ(tables.CDSRes.recordCount(), 0);
}

TEST_F(JudgingRules, RefilteringForAnotherRingReplacesBothFilters)
{
    show::applyRingFilter(tables, "1");
    // The second call replaces both filters instead of adding to them; only catalogue number 5
    // belongs to ring 2's class 21.
    show::applyRingFilter(tables, "2");
    EXPECT_EQ(tables.CDSAshu.filter(), " ASHU_ASKL_ID = 21 ");
    EXPECT_EQ(catalogueOrder(), QStringList({"5"}));
}

TEST_F(JudgingRules, EntryDisplayJoinsTheCatalogueData)
{
    show::applyRingFilter(tables, "1");
    ASSERT_TRUE(show::findCatalogueNumber(tables, "2"));
    // The display joins several fields of the entry: zbNr joins three parts with " / ", and vater
    // and mutter each join three parts with ", ". Because nothing has been saved for this entry,
    // result is a default JudgingValues.
    const show::EntryDisplay d = show::currentEntry(tables);
    EXPECT_EQ(d.katNr, "2");
    EXPECT_EQ(d.klasse, "Offene Klasse Rüden gelb");
    EXPECT_EQ(d.richter, "Richter B");
    EXPECT_EQ(d.hund, "Bero");
    EXPECT_EQ(d.zbNr, "ZB Bero / 01.02.2022 / ZTP");
    EXPECT_EQ(d.vater, "Vater Bero, VZB, AD");
    EXPECT_EQ(d.mutter, "Mutter Bero, MZB, BH");
    EXPECT_EQ(d.besitzer1, "Besitzer Bero");
    EXPECT_EQ(d.besitzer2, "Weg 1");
    EXPECT_EQ(d.besitzer3, "12345 Ort");
    EXPECT_EQ(d.result, show::JudgingValues{});
    // The class row is left current for the judging sheet.
    EXPECT_EQ(tables.CDSAskl.text("ASKL_ID"), "12");
}

TEST_F(JudgingRules, SaveCreatesOneRowPerEntryUpdatesItAndRewritesTheFile)
{
    show::applyRingFilter(tables, "1");
    const show::JudgingValues first{"Vorzüglich 1", "Anw. Ch. (DV) Res", "Veteranen", "Kräftig"};
    // Two saves on the same entry update one row (the count stays 1), and the second values win.
    // After the move, the next save adds a second row. A fresh Tables reads both rows back from
    // Res.cds, so each save rewrote the file. ASHU_IDs 101 and 102 belong to catalogue numbers 1
    // and 2.
    show::saveCurrentEntry(tables, dataDir, first);
    show::saveCurrentEntry(tables, dataDir, {"Gut", "", "", ""});
    ASSERT_EQ(tables.CDSRes.recordCount(), 1);
    EXPECT_EQ(show::currentEntry(tables).result, (show::JudgingValues{"Gut", "", "", ""}));

    show::moveEntry(tables, 1);
    show::saveCurrentEntry(tables, dataDir, first);
    EXPECT_EQ(tables.CDSRes.recordCount(), 2);

    Tables reread;
    reread.CDSRes.loadFromFile(dataDir + "Res.cds");
    ASSERT_EQ(reread.CDSRes.recordCount(), 2);
    ASSERT_TRUE(reread.CDSRes.locate("ASHU_ID", 102));
    EXPECT_EQ(reread.CDSRes.text("ASHU_BEWERTUNG"), "Vorzüglich 1");
    EXPECT_EQ(reread.CDSRes.text("ASHU_TITEL1"), "Anw. Ch. (DV) Res");
    EXPECT_EQ(reread.CDSRes.text("ASHU_TITEL2"), "Veteranen");
    EXPECT_EQ(reread.CDSRes.text("ASHU_BEMERKUNG"), "Kräftig");
    ASSERT_TRUE(reread.CDSRes.locate("ASHU_ID", 101));
    // Empty results are stored as empty texts, which the required fields accept.
    EXPECT_EQ(reread.CDSRes.text("ASHU_BEWERTUNG"), "Gut");
    EXPECT_EQ(reread.CDSRes.text("ASHU_TITEL1"), "");
}

TEST_F(JudgingRules, FailedSaveThrowsAndLeavesTheResultTableUsable)
{
    show::applyRingFilter(tables, "1");
    // The title is one character longer than kTitleMaxLength, so the save throws TableError. The
    // result table is then back in Browse state with no row, so later saves can still run.
    const QString tooLong(show::kTitleMaxLength + 1, QLatin1Char('x'));
    EXPECT_THROW(show::saveCurrentEntry(tables, dataDir, {"", tooLong, "", ""}), store::TableError);
    EXPECT_EQ(tables.CDSRes.state(), store::Table::State::Browse);
    EXPECT_EQ(tables.CDSRes.recordCount(), 0);

    // An unwritable file fails the save as well.
    ASSERT_TRUE(QFile::remove(dataDir + "Res.cds"));
    // A directory in place of Res.cds makes the file write fail, which also comes out as
    // TableError.
    ASSERT_TRUE(QDir().mkdir(dataDir + "Res.cds"));
    EXPECT_THROW(show::saveCurrentEntry(tables, dataDir, {"Gut", "", "", ""}), store::TableError);
}

TEST_F(JudgingRules, MovesStopAtEitherEnd)
{
    show::applyRingFilter(tables, "1");
    struct Step {
        int tag;
        const char *katNr;
    };
    // Each tag is a relative step, clamped at both ends. Starting on 1: -1 stays on 1, +1 goes to
    // 2, +2 to 4, +1 stays on 4, -1 goes to 3, -2 clamps to 1, and 0 stays on 1.
    const Step steps[] = {{-1, "1"}, {1, "2"}, {2, "4"}, {1, "4"}, {-1, "3"}, {-2, "1"}, {0, "1"}};
    for (const Step &s : steps) {
        show::moveEntry(tables, s.tag);
        EXPECT_EQ(show::currentEntry(tables).katNr, s.katNr) << "tag " << s.tag;
    }
}

TEST_F(JudgingRules, SearchFindsOnlyNumbersOfTheRing)
{
    show::applyRingFilter(tables, "1");
    show::moveEntry(tables, 1); // on 2
    struct Case {
        const char *text;
        bool found;
        const char *katNr;
    };
    // A failed search leaves the cursor where the last hit left it, here on 3. The text is trimmed
    // and read as a number, so leading zeros still match, while empty or non-numeric text never
    // does. Numbers outside the filtered ring are not found.
    const Case cases[] = {
        {" 3 ", true, "3"},  // trimmed
        {"5", false, "3"},   // a dog of ring 2
        {"6", false, "3"},   // a dog of another show's class
        {"99", false, "3"},  // no such number
        {"3x", false, "3"},  // pasted text that is no number
        {"", false, "3"},    //
        {"0004", true, "4"}, // leading zeros are still the number
    };
    for (const Case &c : cases) {
        EXPECT_EQ(show::findCatalogueNumber(tables, c.text), c.found) << c.text;
        EXPECT_EQ(show::currentEntry(tables).katNr, c.katNr) << c.text;
    }
}

TEST(JudgingPick, ReplaceAddCancelAndOverflow)
{
    const QString gold = show::medalTexts()[0];
    const QString vet = show::medalTexts()[1];
    struct Case {
        int result;
        QString current, item;
        int max;
        QString text;
        bool refused;
    };
    // PickerReplace puts the item in place of the text. PickerAdd appends one blank and the item,
    // even to empty text. Any other result, such as 0 or 2, keeps the current text. An addition
    // past max is refused and also keeps the text. Example: "Goldene Klubmedaille" (20 characters)
    // plus a blank plus "Veteranen" (9) is exactly 30.
    const Case cases[] = {
        {show::PickerReplace, "Alt", gold, 30, gold, false},
        {show::PickerAdd, "", vet, 30, " Veteranen", false},
        // Exactly the field's width fits; one more addition does not.
        {show::PickerAdd, gold, vet, 30, "Goldene Klubmedaille Veteranen", false},
        {show::PickerAdd, "Goldene Klubmedaille Veteranen", vet, 30, "Goldene Klubmedaille Veteranen", true},
        {show::PickerAdd, gold, gold, 255, gold + " " + gold, false}, // no duplicate check
        {2, "Alt", gold, 30, "Alt", false},
        {0, "Alt", gold, 30, "Alt", false},
    };
    for (const Case &c : cases) {
        const show::PickOutcome o = show::applyListPick(c.result, c.current, c.item, c.max);
        EXPECT_EQ(o.text, c.text) << c.result << " " << c.current.toStdString();
        EXPECT_EQ(o.refused, c.refused) << c.result << " " << c.current.toStdString();
    }
    // The joined medal text fills kMedalMaxLength exactly, and the two boundary cases above depend
    // on that.
    EXPECT_EQ(QString("Goldene Klubmedaille Veteranen").size(), show::kMedalMaxLength);
}

} // namespace
