/*
 * Tests for the results export command, which writes either a show file or an event file.
 * ShowExportTest builds one show with two classes, and EventExportTest keeps a single event row.
 * Each test queues answers for the save dialog in ScriptedDialogs, calls
 * interchange::resultsExport, and then checks the written XML, the messages shown and the state of
 * the tables. A test that queues no save answer plays a cancelled dialog. The show tests also
 * check that results are copied into the dog table in memory only, and that the written file
 * imports back as the same show.
 */
#include "interchange/ResultsExport.h"
#include "InterchangeFixture.h"
#include "interchange/Import.h"
#include "interchange/InterchangeCommands.h"

#include <QDomDocument>
#include <QFileInfo>

namespace
{

// Expected text when there is nothing to export, used by the no-result tests of both fixtures.
const QString kNoData = "Es sind keine Daten zum Export vorhanden";

QDomElement parse(const QByteArray &xml)
{
    QDomDocument doc;
    // On bad XML this records a failure but still returns a null element, so later lookups yield
    // empty lists instead of crashing.
    EXPECT_TRUE(doc.setContent(xml));
    return doc.documentElement();
}

QStringList childNames(const QDomElement &e)
{
    QStringList out;
    // Direct children only, in document order, so comparisons also check the order of sections.
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        out << c.tagName();
    return out;
}

// The ROW elements of one section as "FIELD=text" of the named fields.
QStringList rows(const QDomElement &root, const QString &section, const QStringList &fields)
{
    QStringList out;
    const QDomElement s = root.firstChildElement(section);
    // A missing section gives a null element and an empty list. The row's tag is prefixed so the
    // checks also confirm that rows are ROW elements.
    for (QDomElement r = s.firstChildElement(); !r.isNull(); r = r.nextSiblingElement()) {
        QStringList cells;
        for (const QString &f : fields)
            cells << f + QLatin1Char('=') + r.firstChildElement(f).text();
        out << r.tagName() + QLatin1Char(':') + cells.join(QLatin1Char('|'));
    }
    return out;
}

// Field texts of every row; the file form cannot tell a field never set from an empty one.
QStringList texts(store::Table &t)
{
    QStringList out;
    // Leaves the cursor at eof, and a null field reads the same as an empty one, so compare these
    // lists only with each other.
    for (t.first(); !t.eof(); t.next()) {
        QStringList cells;
        for (const store::FieldDef &f : t.fields())
            cells << t.text(f.name);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class ShowExportTest : public InterchangeFixture
{
protected:
    void SetUp() override
    {
        InterchangeFixture::SetUp();
        // Class 12 is added before class 11 so the tests can see that the export orders classes
        // itself.
        addShow(1);
        addClass(12, 2, "Offene Klasse");
        addClass(11, 1, "Jugendklasse");
    }

    void addDogs(int count)
    {
        // Dog ids start at 101, odd i goes to class 12 and even i to class 11, and start numbers
        // count down. With a count of 10, dog 110 gets start number 1.
        for (int i = 0; i < count; ++i)
            addDog(101 + i, i % 2 ? 12 : 11, count - i, QStringLiteral("Hund %1").arg(i + 1));
    }

    QByteArray exportTo(const QString &name)
    {
        // Queues the answer for the one save dialog the command opens. If nothing was written, the
        // result is an empty array.
        dialogs.saveAnswers << path(name);
        interchange::resultsExport(tables);
        return readAll(path(name));
    }
};

TEST_F(ShowExportTest, WritesTheShowFileLayout)
{
    addDogs(3);
    // The quotes, ampersand and CRLF in the remark exercise the XML escaping that the golden file
    // fixes.
    addResult(102, "V1", "CAC, Jgd.-Best", "Gold", "Stark & \"typvoll\"\r\nGutes Gangwerk");
    addResult(103, "SG", "Ω-Titel", {}, {}); // Ω has no place in the 8-bit code page
    const QByteArray written = exportTo("Ausstellung.xml");
    EXPECT_EQ(dialogs.savePresets, QStringList{"Ausstellung.xml"});
    expectGolden("Ausstellung.xml", written);
    // Two participants: only dogs 102 and 103 have a result.
    EXPECT_EQ(dialogs.texts(), QStringList{"Die Ausstellungsergebnisse für 2 Teilnehmer wurden gespeichert"});
}

TEST_F(ShowExportTest, WritesEveryDogAndCountsOnlyResultsOfTheShow)
{
    addDogs(10);
    addResult(104, "V1", "CAC");
    // Because 999 is not a dog of this show, the message counts three participants (104, 101,
    // 110), not four.
    addResult(999, "V2", "CAC"); // no entry of this show
    addResult(101, "SG", "");
    addResult(110, "G", "", "Bronze", "ruhig");
    const QDomElement root = parse(exportTo("a.xml"));
    EXPECT_EQ(childNames(root), (QStringList{"ASST", "ASKL", "ASHU"}));
    const QStringList dogs =
        rows(root, "ASHU", {"ASHU_ID", "ASHU_START_NR", "ASHU_BEWERTUNG", "ASHU_TITEL2"});
    ASSERT_EQ(dogs.size(), 10);
    // Start-number order: dog 110 has number 1.
    EXPECT_EQ(dogs.first(), "ROW:ASHU_ID=110|ASHU_START_NR=1|ASHU_BEWERTUNG=G|ASHU_TITEL2=Bronze");
    // Ten dogs minus the three with a result of this show leave seven rows without a rating.
    EXPECT_EQ(dogs.filter("ASHU_BEWERTUNG=|").size(), 7);
    EXPECT_FALSE(QString::fromUtf8(readAll(path("a.xml"))).contains("999"));
    EXPECT_EQ(dialogs.texts(), QStringList{"Die Ausstellungsergebnisse für 3 Teilnehmer wurden gespeichert"});
}

TEST_F(ShowExportTest, IgnoresTheFiltersAJudgingWindowLeftAndSetsTheShowFilter)
{
    addDogs(4);
    addResult(101, "V1", "CAC");
    // These filters play the leftovers of a judging window. The export must still write both
    // classes and all four dogs.
    tables.CDSAskl.setFilter("ASKL_RING = 2");
    tables.CDSAskl.setFiltered(true);
    tables.CDSAshu.setFilter("ASHU_ASKL_ID = 12");
    tables.CDSAshu.setFiltered(true);
    const QDomElement root = parse(exportTo("a.xml"));
    EXPECT_EQ(rows(root, "ASKL", {"ASKL_ID"}), (QStringList{"ROW:ASKL_ID=11", "ROW:ASKL_ID=12"}));
    EXPECT_EQ(rows(root, "ASHU", {"ASHU_ID"}).size(), 4);
    // The class filter is put back unchanged, while the dog filter is replaced by the show filter.
    EXPECT_TRUE(tables.CDSAskl.filtered());
    EXPECT_EQ(tables.CDSAskl.filter(), "ASKL_RING = 2");
    EXPECT_TRUE(tables.CDSAshu.filtered());
    EXPECT_EQ(tables.CDSAshu.filter(), "ASHU_ASST_ID=1");
}

TEST_F(ShowExportTest, WithoutResultsSaysSoBeforeTheDialog)
{
    addDogs(2);
    // Without any result, the message comes before the save dialog, so no file name is offered.
    interchange::resultsExport(tables);
    EXPECT_EQ(dialogs.texts(), QStringList{kNoData});
    EXPECT_TRUE(dialogs.savePresets.isEmpty());
}

TEST_F(ShowExportTest, CancellingWritesAndCopiesNothing)
{
    addDogs(2);
    addResult(101, "V1", "CAC");
    // With no queued answer the dialog is cancelled: no message, and dog 101 does not get its
    // rating copied.
    interchange::resultsExport(tables);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_TRUE(tables.CDSAshu.locate("ASHU_ID", 101));
    EXPECT_TRUE(tables.CDSAshu.isNull("ASHU_BEWERTUNG"));
}

TEST_F(ShowExportTest, CopiesStayInMemoryOnlyAndLoseWhatEightBitsCannotHold)
{
    addDogs(2);
    // Saved first so the bytes on disk can be compared afterwards. The copied results must not
    // reach the file.
    tables.save(tables.CDSAshu, dataDir);
    const QByteArray ashuFile = readAll(path("Ashu.cds"));
    addResult(101, "V1", "CAC Ω", "Łódź", "Größe € ok");
    exportTo("a.xml");
    ASSERT_TRUE(tables.CDSAshu.locate("ASHU_ID", 101));
    // TITEL1 and TITEL2 turn characters outside the 8-bit code page into "?", but BEMERKUNG keeps
    // its text unchanged, € included.
    EXPECT_EQ(tables.CDSAshu.text("ASHU_TITEL1"), "CAC ?");
    EXPECT_EQ(tables.CDSAshu.text("ASHU_TITEL2"), "?\u00f3d?");
    EXPECT_EQ(tables.CDSAshu.text("ASHU_BEMERKUNG"), "Größe € ok");
    EXPECT_EQ(readAll(path("Ashu.cds")), ashuFile);
}

TEST_F(ShowExportTest, AFailedWriteKeepsTheOldFileAndTheCopies)
{
    addDogs(2);
    addResult(101, "V1", "CAC");
    // A directory at the target name cannot be replaced. The second answer points into a folder
    // that does not exist.
    QDir(dataDir).mkdir("Ausstellung.xml"); // a target that cannot be replaced
    dialogs.saveAnswers << path("Ausstellung.xml") << path("fehlt/Ausstellung.xml");
    interchange::resultsExport(tables);
    interchange::resultsExport(tables);
    ASSERT_EQ(dialogs.messages.size(), 2);
    for (const auto &m : dialogs.messages) {
        EXPECT_EQ(m.kind, "error");
        EXPECT_TRUE(m.text.startsWith("Fehler beim Speichern der Ausstellungsergebnisse: Die Datei "))
            << qPrintable(m.text);
    }
    // Unlike a cancel, a failed write keeps the results already copied into the dog rows.
    EXPECT_TRUE(QFileInfo(path("Ausstellung.xml")).isDir());
    ASSERT_TRUE(tables.CDSAshu.locate("ASHU_ID", 101));
    EXPECT_EQ(tables.CDSAshu.text("ASHU_BEWERTUNG"), "V1");
}

TEST_F(ShowExportTest, TheWrittenFileImportsAsTheSameShow)
{
    addDogs(5);
    addResult(103, "V1", "CAC", "Gold", "Zeile 1\r\nZeile 2 & <mehr>");
    exportTo("Ausstellung.xml");
    const QStringList ast = texts(tables.CDSAst);
    // The export left the show filter on the dog table, so both filters are switched off to
    // compare every row.
    tables.CDSAskl.setFiltered(false);
    tables.CDSAshu.setFiltered(false);
    const QStringList askl = texts(tables.CDSAskl);
    const QStringList ashu = texts(tables.CDSAshu);

    QTemporaryDir other;
    Tables again;
    const QString otherDir = other.path() + QLatin1Char('/');
    ASSERT_EQ(again.openAll(otherDir), QString());
    const interchange::ImportResult result =
        interchange::importShowOrEvent(again, otherDir, path("Ausstellung.xml"));
    EXPECT_TRUE(result.show);
    EXPECT_EQ(texts(again.CDSAst), ast);
    EXPECT_EQ(texts(again.CDSAskl), askl);
    EXPECT_EQ(texts(again.CDSAshu), ashu);
    // Results arrive inside the dog rows, so the import leaves the results table empty.
    EXPECT_TRUE(again.CDSRes.isEmpty());
}

class EventExportTest : public InterchangeFixture
{
protected:
    void SetUp() override
    {
        InterchangeFixture::SetUp();
        // ZTP_Z is one of the event kinds that are written.
        setEvent("ZTP_Z");
    }

    void setEvent(const QString &artInt)
    {
        store::Table &v = tables.CDSVer;
        // Only one event row exists: later calls edit it to change the kind of the same event.
        if (v.isEmpty())
            v.append();
        else
            v.edit();
        v.setValue("ID", 5301);
        v.setValue("NAME", "Frühjahrs-ZTP");
        v.setValue("ART_INT", artInt);
        v.setValue("LEITUNG", "Erika Groß & Co");
        v.post();
    }

    void addMember(int id, const QString &wdh)
    {
        store::Table &t = tables.CDSTeilInt;
        t.append();
        t.setValue("ID", id);
        t.setValue("NAME", QStringLiteral("Teilnehmer %1").arg(id));
        t.setValue("WDH", wdh);
        t.post();
    }

    // INTEXT "I" marks a member and "E" an external entry. HOEHE uses a decimal comma, and
    // BESCHREIBUNG contains a line break.
    void addZtp(int id, const QString &intext, const QString &n1 = "1")
    {
        store::Table &t = tables.CDSZtpErg;
        t.append();
        t.setValue("ID", id);
        t.setValue("INTEXT", intext);
        t.setValue("N1", n1);
        t.setValue("N74", "3");
        t.setValue("HOEHE", "63,5");
        t.setValue("FORM", "A");
        t.setValue("BESCHREIBUNG", "Ruhig,\nsicher");
        t.setValue("KOER_ERG", "K");
        t.post();
    }

    QByteArray exportTo(const QString &name)
    {
        dialogs.saveAnswers << path(name);
        interchange::resultsExport(tables);
        return readAll(path(name));
    }
};

TEST_F(EventExportTest, WritesTheEventFileLayout)
{
    addMember(7, "JA");
    addMember(8, "nein");
    addZtp(7, "I");
    // The external row -17 is written outside the member count. Row 8 has an empty N1.
    addZtp(-17, "E");
    addZtp(8, "I", "");
    const QByteArray written = exportTo("Veranstaltung.xml");
    EXPECT_EQ(dialogs.savePresets, QStringList{"Veranstaltung.xml"});
    expectGolden("Veranstaltung.xml", written);
    // Two participants: the two rows with INTEXT "I".
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Die Veranstaltungsergebnisse für 2 Teilnehmer wurden gespeichert"});
}

TEST_F(EventExportTest, MarksOnlyRepeatedExaminations)
{
    const std::pair<const char *, bool> cases[] = {{"JA", true},    {"ja", true}, {"Ja", true},
                                                   {"nein", false}, {"", false},  {"ja ", false}};
    int id = 1;
    for (const auto &[wdh, repeated] : cases) {
        addMember(id, wdh);
        addZtp(id++, "I");
    }
    // Row 99 has no member row, so it is not marked and ends with KOER_ERG like any plain row.
    addZtp(99, "I"); // no member row at all
    const QDomElement root = parse(exportTo("v.xml"));
    const QDomElement mgl = root.firstChildElement("TEILN_MGL");
    QDomElement row = mgl.firstChildElement("TEIL_B");
    for (const auto &[wdh, repeated] : cases) {
        ASSERT_FALSE(row.isNull());
        EXPECT_EQ(row.lastChildElement().tagName(), repeated ? "WDH" : "KOER_ERG") << wdh;
        if (repeated) {
            EXPECT_EQ(row.lastChildElement().text(), "WDH_1");
        }
        row = row.nextSiblingElement("TEIL_B");
    }
    EXPECT_EQ(row.lastChildElement().tagName(), "KOER_ERG");
}

TEST_F(EventExportTest, OnlyExternalResultsGiveAnEmptyMemberSection)
{
    addZtp(-3, "E");
    // The match on INTEXT is case-sensitive.
    addZtp(-4, "e"); // only an exact "I" counts as a member
    const QDomElement root = parse(exportTo("v.xml"));
    EXPECT_EQ(childNames(root), (QStringList{"VER", "TEILN_MGL"}));
    // With no members, the event section carries only ID and LEITUNG.
    EXPECT_EQ(childNames(root.firstChildElement("VER")), (QStringList{"ID", "LEITUNG"}));
    EXPECT_TRUE(childNames(root.firstChildElement("TEILN_MGL")).isEmpty());
    EXPECT_EQ(dialogs.texts(),
              QStringList{"Die Veranstaltungsergebnisse für 0 Teilnehmer wurden gespeichert"});
}

TEST_F(EventExportTest, WithoutResultsSaysSoAfterTheDialog)
{
    // Unlike the show export, the dialog opens first and the no-data message follows, with no file
    // written.
    exportTo("v.xml");
    EXPECT_EQ(dialogs.savePresets, QStringList{"Veranstaltung.xml"});
    EXPECT_EQ(dialogs.texts(), QStringList{kNoData});
    EXPECT_FALSE(QFileInfo::exists(path("v.xml")));
}

TEST_F(EventExportTest, OnlyZtpAndSurveyEventsAreWritten)
{
    addZtp(7, "I");
    const std::pair<const char *, bool> kinds[] = {
        {"KOER_K", true}, {"ZTP_Z", true}, {"BH", false}, {"_z_k", false}, {"", false}};
    for (const auto &[kind, written] : kinds) {
        setEvent(kind);
        // The dialog records add up across loop passes, so each event kind starts from empty
        // records.
        dialogs.messages.clear();
        dialogs.savePresets.clear();
        QFile::remove(path("v.xml"));
        exportTo("v.xml");
        // Every event kind opens the dialog, but the other kinds end silently without a file or a
        // message.
        EXPECT_EQ(dialogs.savePresets.size(), 1) << kind;
        EXPECT_EQ(QFileInfo::exists(path("v.xml")), written) << kind;
        EXPECT_EQ(dialogs.messages.size(), written ? 1 : 0) << kind;
    }
}

TEST_F(EventExportTest, CancellingEndsQuietly)
{
    addZtp(7, "I");
    interchange::resultsExport(tables);
    EXPECT_EQ(dialogs.savePresets.size(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(EventExportTest, AFailedWriteIsReportedWithTheEventPrefix)
{
    addZtp(7, "I");
    // A path in a missing folder makes the write fail.
    dialogs.saveAnswers << path("fehlt/v.xml");
    interchange::resultsExport(tables);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_TRUE(dialogs.messages[0].text.startsWith("Fehler beim Speichern der Veranstaltungsergebnisse: "));
}

TEST(ResultValueText, FormatsEachFieldType)
{
    using store::FieldType;
    const store::FieldDef number{"ID", FieldType::Number, 0, false, {}};
    const store::FieldDef integer{"NR", FieldType::Integer, 0, false, {}};
    const store::FieldDef text{"T", FieldType::Text, 50, false, {}};
    const store::FieldDef text8{"T8", FieldType::Text8, 50, false, {}};
    // Whole Number values print without decimals even beyond the 32-bit range. Fractions use the
    // decimal comma, and 0.1 + 0.2 prints as "0,3", not the full binary value. Null prints empty,
    // and texts pass through unchanged, with no escaping or trimming.
    const std::tuple<const store::FieldDef *, QVariant, QString> cases[] = {
        {&number, 4711.0, "4711"},
        {&number, 2147483648.0, "2147483648"},
        {&number, 123456789012.0, "123456789012"},
        {&number, -17.0, "-17"},
        {&number, 12.5, "12,5"}, // the tests run with a German locale
        {&number, 1234.25, "1234,25"},
        {&number, 0.1 + 0.2, "0,3"},
        {&number, QVariant(), ""},
        {&integer, -42, "-42"},
        {&integer, 0, "0"},
        {&integer, QVariant(), ""},
        {&text, " a & b ", " a & b "},
        {&text, "", ""},
        {&text8, "Größe", "Größe"},
    };
    for (const auto &[field, value, want] : cases)
        EXPECT_EQ(interchange::resultValueText(*field, value), want) << qPrintable(value.toString());
}

} // namespace
