/*
 * Exercises the ring export and import commands against a show with two classes of five dogs each,
 * checking the scripted dialogs' messages, the in-memory result table, the saved Res.cds and the
 * import table's state. Each test seeds results through the fixture, writes a ring file from the
 * shared tables or from a separate Tables that stands for another terminal, then calls ringExport
 * or ringImport and compares dumps taken before and after. Answers to save, open and question
 * dialogs are queued on the dialogs object before the call; with none queued the tests expect a
 * cancelled save, no open file, or a No.
 */
#include "interchange/RingExchange.h"
#include "InterchangeFixture.h"
#include "interchange/InterchangeCommands.h"
#include "interchange/RingFile.h"

#include <QFileInfo>

namespace
{

// These three messages are compared verbatim: nothing to export, the overwrite question asked when
// the file touches existing results, and the refusal when none of the file's dogs belong to the
// show.
const QString kNoData = "Es sind keine Daten zum Export vorhanden";
const QString kOverlap = "Es sind bereits Daten zu diesem Ring vorhanden, überschreiben?";
const QString kForeign = "Die Daten des Rings gehören nicht zur Ausstellung";

using Msg = std::pair<QString, QString>;

// SetUp gives every test show 1 with classes 11 and 12 and ten dogs; the import tests rely on
// which ids exist and which class holds them.
class RingExchangeTest : public InterchangeFixture
{
protected:
    void SetUp() override
    {
        InterchangeFixture::SetUp();
        addShow(1);
        addClass(11, 1, "Jugendklasse Rüden");
        addClass(12, 2, "Offene Klasse Hündinnen");
        // i from 0 to 4 puts dogs 101 to 105 into class 11, i from 5 to 9 puts 106 to 110 into
        // class 12, numbered 1 to 10; ids 901, 902 and 999 used below match no dog.
        for (int i = 0; i < 10; ++i)
            addDog(101 + i, i < 5 ? 11 : 12, i + 1, QStringLiteral("Hund %1").arg(i + 1));
    }

    // Reduces the recorded messages to kind and text pairs, in order, so one EXPECT_EQ checks the
    // whole dialog sequence.
    QList<Msg> said() const
    {
        QList<Msg> out;
        for (const auto &m : dialogs.messages)
            out << Msg{m.kind, m.text};
        return out;
    }

    // A ring file written by "another terminal": its own result table, built from scratch.
    QString ringFile(const QString &name,
                     std::initializer_list<std::tuple<int, const char *, const char *>> rows)
    {
        // A fresh Tables keeps the file's table apart from the fixture's result table, so the
        // import really merges foreign rows; each row gets the same TITEL1.
        Tables other;
        other.CDSRes.createDataSet();
        for (const auto &[id, bewertung, bemerkung] : rows) {
            other.CDSRes.append();
            other.CDSRes.setValue("ASHU_ID", id);
            other.CDSRes.setValue("ASHU_BEWERTUNG", bewertung);
            other.CDSRes.setValue("ASHU_TITEL1", "CAC");
            // A nullptr remark leaves the field unset, which the dumps show as "-".
            if (bemerkung)
                other.CDSRes.setValue("ASHU_BEMERKUNG", bemerkung);
            other.CDSRes.post();
        }
        interchange::RingFile::write(other.CDSRes, path(name));
        return path(name);
    }

    // Passes the fixture's dataDir, where the import saves Res.cds after merging.
    void import(const QString &file) { interchange::ringImport(tables, dataDir, file); }

    // What Res.cds holds, read by a table of its own.
    QStringList savedResults()
    {
        // Reading through a separate Tables checks what reached the disk rather than what the
        // shared table holds in memory.
        Tables fresh;
        fresh.CDSRes.loadFromFile(path("Res.cds"));
        return dump(fresh.CDSRes);
    }
};

// With no results the no-data notice comes first and the save dialog is never opened, so no preset
// is recorded.
TEST_F(RingExchangeTest, ExportWithoutResultsSaysSoBeforeAnyDialog)
{
    interchange::ringExport(tables, "3");
    EXPECT_EQ(said(), (QList<Msg>{{"information", kNoData}}));
    EXPECT_TRUE(dialogs.savePresets.isEmpty());
}

TEST_F(RingExchangeTest, ExportPresetsTheRingNumber)
{
    addResult(101, "V1", "CAC");
    // The ring number picks the preset name: "3" gives Ring3.xml, an empty number gives Ring.xml;
    // no save answer is queued, so no message and no xml file may follow.
    for (const auto &[sRing, preset] : {std::pair{"3", "Ring3.xml"}, std::pair{"", "Ring.xml"}}) {
        dialogs.savePresets.clear();
        interchange::ringExport(tables, sRing); // cancelled: nothing written, nothing said
        EXPECT_EQ(dialogs.savePresets, QStringList{preset});
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(QDir(dataDir).entryList({"*.xml"}).isEmpty());
}

TEST_F(RingExchangeTest, ExportWritesTheWholeResultTable)
{
    addResult(101, "V1", "CAC", "Gold", "sehr gut");
    addResult(107, "SG", "");
    dialogs.saveAnswers << path("Ring1.xml");
    interchange::ringExport(tables, "1");
    EXPECT_EQ(said(), (QList<Msg>{{"information", "Die Ringdaten wurden gespeichert"}}));
    interchange::RingFile::read(path("Ring1.xml"), tables.CDSImpRing);
    // Reading the export back and comparing dumps checks every row and field, including the empty
    // TITEL1 of dog 107.
    EXPECT_EQ(dump(tables.CDSImpRing), dump(tables.CDSRes));
}

TEST_F(RingExchangeTest, ExportFailureIsReportedAndChangesNothing)
{
    addResult(101, "V1", "CAC");
    const QStringList before = dump(tables.CDSRes);
    // The folder "fehlt" does not exist, so the write fails; the error must carry the fixed prefix
    // and leave the results as they were.
    dialogs.saveAnswers << path("fehlt/Ring1.xml");
    interchange::ringExport(tables, "1");
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Fehler beim Speichern der Ringdaten: Die Datei "))
        << qPrintable(dialogs.messages[0].text);
    EXPECT_EQ(dump(tables.CDSRes), before);
}

// Importing the terminal's own file overlaps on every id, so the question comes first; after Yes
// all three rows count, and the CRLF remark and unset fields must come back unchanged in memory
// and in Res.cds, with the import table closed afterwards.
TEST_F(RingExchangeTest, OwnFileIntoItselfAsksThenRewritesTheSameRows)
{
    addResult(101, "V1", "CAC", "Gold", "Zeile 1\r\nZeile 2");
    addResult(106, "SG", "", {}, {});
    addResult(102, "G", "");
    interchange::RingFile::write(tables.CDSRes, path("Ring1.xml"));
    const QStringList before = dump(tables.CDSRes);
    dialogs.questionAnswers << true;
    import(path("Ring1.xml"));
    EXPECT_EQ(said(),
              (QList<Msg>{{"question", kOverlap}, {"information", "Es wurden 3 Datensätze importiert"}}));
    EXPECT_EQ(dump(tables.CDSRes), before);
    EXPECT_EQ(savedResults(), before);
    EXPECT_FALSE(tables.CDSImpRing.active());
}

// With no answer queued the question is refused: the results, the bytes of Res.cds and the class
// filter stay as before, which shows the show filter is set only after the question.
TEST_F(RingExchangeTest, NoToTheOverlapQuestionChangesNothingAndSaysNothingMore)
{
    addResult(101, "V1", "CAC");
    tables.save(tables.CDSRes, dataDir);
    const QByteArray fileBefore = readAll(path("Res.cds"));
    const QStringList before = dump(tables.CDSRes);
    tables.CDSAshu.setFilter("ASHU_ASKL_ID = 12");
    tables.CDSAshu.setFiltered(true);
    const QString file = ringFile("Ring2.xml", {{106, "V", nullptr}, {101, "SG", "anders"}});

    import(file); // the script answers No
    EXPECT_EQ(said(), (QList<Msg>{{"question", kOverlap}}));
    EXPECT_EQ(dump(tables.CDSRes), before);
    EXPECT_EQ(readAll(path("Res.cds")), fileBefore);
    // The show filter comes only after the question.
    EXPECT_EQ(tables.CDSAshu.filter(), "ASHU_ASKL_ID = 12");
    EXPECT_FALSE(tables.CDSImpRing.active());
}

// Ids 901 and 902 are no dogs of show 1, so only the refusal is shown, without a question; the
// entries remain filtered to the show and Res.cds keeps its bytes.
TEST_F(RingExchangeTest, AFileOfAnotherShowChangesNothing)
{
    addResult(101, "V1", "CAC");
    tables.save(tables.CDSRes, dataDir);
    const QByteArray fileBefore = readAll(path("Res.cds"));
    import(ringFile("Ring1.xml", {{901, "V", nullptr}, { 902, "SG", nullptr }}));
    EXPECT_EQ(said(), (QList<Msg>{{"information", kForeign}}));
    EXPECT_EQ(tables.CDSRes.totalCount(), 1);
    EXPECT_EQ(readAll(path("Res.cds")), fileBefore);
    EXPECT_EQ(tables.CDSAshu.filter(), "ASHU_ASST_ID=1");
    EXPECT_TRUE(tables.CDSAshu.filtered());
    EXPECT_FALSE(tables.CDSImpRing.active());
}

// Dogs 107 (class 12) and 102 (class 11) belong to the show, 999 does not, so two rows are merged;
// 107 is merged although the class filter 11 would hide it, and row 102 is replaced whole, so its
// old TITEL2 and remark become unset.
TEST_F(RingExchangeTest, AMixedFileMergesOnlyTheShowsDogsAndReplacesWholeRows)
{
    addResult(102, "G", "CAC", "Bronze", "alt");
    // A judging window left the entries filtered to one class; the show filter replaces that.
    tables.CDSAshu.setFilter("ASHU_ASKL_ID = 11");
    tables.CDSAshu.setFiltered(true);
    const QString file =
        ringFile("Ring2.xml", {{107, "V1", "neu"}, {999, "SG", nullptr}, {102, "SG", nullptr}});
    dialogs.questionAnswers << true;
    import(file);
    EXPECT_EQ(said(),
              (QList<Msg>{{"question", kOverlap}, {"information", "Es wurden 2 Datensätze importiert"}}));
    const QStringList want{
        "ASHU_ID=102|ASHU_BEWERTUNG=SG|ASHU_TITEL1=CAC|ASHU_TITEL2=-|ASHU_BEMERKUNG=-",
        "ASHU_ID=107|ASHU_BEWERTUNG=V1|ASHU_TITEL1=CAC|ASHU_TITEL2=-|ASHU_BEMERKUNG=neu",
    };
    EXPECT_EQ(dump(tables.CDSRes), want);
    EXPECT_EQ(savedResults(), want);
    EXPECT_EQ(tables.CDSAshu.filter(), "ASHU_ASST_ID=1");
}

// The first import meets an empty table, so no question; the second overlaps on 102 only: 102
// takes the second file's values, 101 keeps the first's, 108 is added.
TEST_F(RingExchangeTest, TheLastFileWinsAndOtherDogsKeepTheirRows)
{
    import(ringFile("Ring1.xml", {{101, "V1", "erste"}, { 102, "V2", nullptr }}));
    dialogs.questionAnswers << true;
    import(ringFile("Ring2.xml", {{102, "SG1", "zweite"}, { 108, "G", nullptr }}));
    EXPECT_EQ(said(), (QList<Msg>{{"information", "Es wurden 2 Datensätze importiert"},
                                  {"question", kOverlap},
                                  {"information", "Es wurden 2 Datensätze importiert"}}));
    EXPECT_EQ(
        dump(tables.CDSRes),
        (QStringList{"ASHU_ID=101|ASHU_BEWERTUNG=V1|ASHU_TITEL1=CAC|ASHU_TITEL2=-|ASHU_BEMERKUNG=erste",
                     "ASHU_ID=102|ASHU_BEWERTUNG=SG1|ASHU_TITEL1=CAC|ASHU_TITEL2=-|ASHU_BEMERKUNG=zweite",
                     "ASHU_ID=108|ASHU_BEWERTUNG=G|ASHU_TITEL1=CAC|ASHU_TITEL2=-|ASHU_BEMERKUNG=-"}));
}

// A file with no rows gets its own notice and no question, and the import table is closed again.
TEST_F(RingExchangeTest, AnEmptyFileSaysSo)
{
    import(ringFile("Ring1.xml", {}));
    EXPECT_EQ(said(), (QList<Msg>{{"information", "Ringdaten sind leer"}}));
    EXPECT_FALSE(tables.CDSImpRing.active());
}

TEST_F(RingExchangeTest, ACorruptFileOrABadRowMergesNothing)
{
    addResult(101, "V1", "CAC");
    const QStringList before = dump(tables.CDSRes);
    const QString good =
        QString::fromUtf8(readAll(ringFile("gut.xml", {{102, "V", nullptr}, {103, "SG", nullptr}})));
    // Cutting the text in half leaves unclosed elements, so the parser fails.
    writeAll(path("kaputt.xml"), good.left(good.size() / 2).toUtf8());
    // The second row lacks its required rating; the first one must not be merged either.
    QString badRow = good;
    // Removing the attribute together with its trailing blank keeps the XML well formed, so only
    // the required rating is broken.
    badRow.replace("ASHU_BEWERTUNG=\"SG\" ", "");
    writeAll(path("zeile.xml"), badRow.toUtf8());
    writeAll(path("tabelle.xml"), "<ROWDATA><ASHU><ROW><ASHU_ID>1</ASHU_ID></ROW></ASHU></ROWDATA>");

    // Each broken file must yield exactly one error with the read prefix plus a reason, leave the
    // results as before and close the import table.
    for (const char *name : {"kaputt.xml", "zeile.xml", "tabelle.xml"}) {
        dialogs.messages.clear();
        import(path(name));
        ASSERT_EQ(dialogs.messages.size(), 1) << name;
        EXPECT_EQ(dialogs.messages[0].kind, "error");
        EXPECT_TRUE(dialogs.messages[0].text.startsWith("Fehler beim Einlesen der Ringdaten: "))
            << qPrintable(dialogs.messages[0].text);
        EXPECT_GT(dialogs.messages[0].text.size(), QString("Fehler beim Einlesen der Ringdaten: ").size());
        EXPECT_EQ(dump(tables.CDSRes), before) << name;
        EXPECT_FALSE(tables.CDSImpRing.active()) << name;
    }
}

TEST_F(RingExchangeTest, AnUnwritableResultFileIsReportedAfterTheMerge)
{
    const QString file = ringFile("Ring1.xml", {{101, "V1", nullptr}});
    // The data folder does not exist, so saving Res.cds fails after the merge and is reported with
    // the read prefix.
    interchange::ringImport(tables, dataDir + "fehlt/", file);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Fehler beim Einlesen der Ringdaten: "));
    // Rows merged before the failure stay in memory.
    EXPECT_EQ(tables.CDSRes.totalCount(), 1);
    EXPECT_FALSE(tables.CDSImpRing.active());
}

TEST_F(RingExchangeTest, ImportCommandAsksForTheFileFirst)
{
    // No open answer queued: the command returns without any message.
    interchange::ringImportCommand(tables, dataDir); // cancelled
    EXPECT_TRUE(dialogs.messages.isEmpty());
    dialogs.openAnswers << ringFile("Ring1.xml", {{104, "V", nullptr}});
    interchange::ringImportCommand(tables, dataDir);
    // Dog 104 has no result yet, so no question precedes the count.
    EXPECT_EQ(said(), (QList<Msg>{{"information", "Es wurden 1 Datensätze importiert"}}));
}

TEST(RingFileName, FollowsTheChosenRing)
{
    // The name is "Ring", the ring number as given, then ".xml", so an empty number gives
    // "Ring.xml".
    EXPECT_EQ(interchange::ringFileName("8"), "Ring8.xml");
    EXPECT_EQ(interchange::ringFileName(""), "Ring.xml");
}

} // namespace
