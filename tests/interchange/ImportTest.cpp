/*
 * Tests importShowOrEvent by writing small XML files into one temporary folder and importing them
 * into Tables opened on a second, empty data folder. Each test then checks the tables in memory,
 * the table files on disk, or the German error text. The ImportTest fixture supplies write,
 * importError and files, and every suite builds on it: the parameterised edge cases, the
 * encodings, and the ImportReplacement tests. ImportReplacement starts from a loaded show with one
 * saved judging result, and uses FailingRenames to make chosen renames fail so the tests can watch
 * the rollback and the journal recovery.
 */
#include "interchange/Import.h"
#include "app/Tables.h"
#include "interchange/ImportFile.h"
#include "interchange/TableReplacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using interchange::ImportError;
using interchange::importShowOrEvent;

namespace
{

// Builds the single show row with ASST_ID 7; the ASKL_ASST_ID and ASHU_ASST_ID of askl and ashu
// point at this id.
QString asst(const QString &name = QStringLiteral("Landesgruppenschau"))
{
    return QStringLiteral(
               "<ASST><ROW><ASST_ID>7</ASST_ID><ASST_ADR_ID>70</ASST_ADR_ID><ASST_NAME>%1</ASST_NAME>"
               "<ASST_ORT>Görlitz</ASST_ORT><ASST_DATUM>14.06.2025</ASST_DATUM>"
               "<ASST_MS_NAME>Meldestelle</ASST_MS_NAME><ASST_MS_STRASSE>Weg 1</ASST_MS_STRASSE>"
               "<ASST_MS_PLZORT>02826 Görlitz</ASST_MS_PLZORT></ROW></ASST>")
        .arg(name);
}

// QString::arg fills the lowest-numbered placeholder first, wherever it stands: id goes to %1,
// ring to %2 and name to %3, even though %3 comes before %2 in the text.
QString askl(int id, int ring, const QString &name)
{
    return QStringLiteral("<ROW><ASKL_ID>%1</ASKL_ID><ASKL_ASST_ID>7</ASKL_ASST_ID><ASKL_NAME>%3</ASKL_NAME>"
                          "<ASKL_RING>%2</ASKL_RING></ROW>")
        .arg(id)
        .arg(ring)
        .arg(name);
}

// An entry with every required field; `extra` is added inside the row, `name` may be left out.
QString ashu(int id, int klasse, int start, const QString &name, const QString &extra = {})
{
    // A null name (QString()) leaves out the ASHU_NAME element entirely, while an empty but
    // non-null name would write an empty element. `extra` lands after ASHU_ASST_ID, just before
    // </ROW>, so a field repeated there comes later than the one written earlier in the row.
    return QStringLiteral(
               "<ROW><ASHU_ID>%1</ASHU_ID><ASHU_ASKL_ID>%2</ASHU_ASKL_ID><ASHU_START_NR>%3</ASHU_START_NR>"
               "%4<ASHU_WURFTAG>01.02.2023</ASHU_WURFTAG><ASHU_VATER_NAME>Vater</ASHU_VATER_NAME>"
               "<ASHU_MUTTER_NAME>Mutter</ASHU_MUTTER_NAME><ASHU_BESITZER_NAME>Besitzer</ASHU_BESITZER_NAME>"
               "<ASHU_BESITZER_STRASSE>Straße 2</ASHU_BESITZER_STRASSE>"
               "<ASHU_BESITZER_PLZORT>01067 Dresden</ASHU_BESITZER_PLZORT>"
               "<ASHU_ZUECHTER_NAME>Züchter</ASHU_ZUECHTER_NAME><ASHU_BESTAETIGT>J</ASHU_BESTAETIGT>"
               "<ASHU_BEZAHLT>J</ASHU_BEZAHLT><ASHU_ASST_ID>7</ASHU_ASST_ID>%5</ROW>")
        .arg(id)
        .arg(klasse)
        .arg(start)
        .arg(name.isNull() ? QString() : QStringLiteral("<ASHU_NAME>%1</ASHU_NAME>").arg(name))
        .arg(extra);
}

// The classes and entries are out of order on purpose. Class 2 has ring 1 and entry 12 has start
// number 1, so the first rows after sorting differ from the first rows in the file. That is what
// ShowFillsTheShowTablesAndTheFiles checks.
QString show()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATA>") + asst() + "<ASKL>" +
           askl(1, 2, "Jugendklasse Rüden") + askl(2, 1, "Offene Klasse Hündinnen") + "</ASKL><ASHU>" +
           ashu(11, 1, 3, "Anka vom Kirschgarten") + ashu(12, 2, 1, "Bärbel von der Öde") +
           ashu(13, 1, 2, "Caro") + "</ASHU></DATA>";
}

// An event file with traps: a lowercase <besitzer> holding plain text, an owner with its own ID
// 999 and ROLE X, a dam with ID 5, and for row 102 an empty <BESITZER/> followed by a second
// BESITZER element that has a name. The tests below expect none of these to decide the result.
QString event()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATA><ASST/>\n"
        "<VER><ID>5</ID><NAME>Frühjahrs-ZTP</NAME><ART>ZTP</ART><ART_INT>VA_Z</ART_INT><ORT>Köln</ORT></"
        "VER>\n"
        "<TEILN_MGL>\n"
        " <ROW><ID>101</ID><NAME>Arko</NAME><KBEZ>ZTP</KBEZ><STF>0</STF><besitzer>kein Feld</besitzer>\n"
        "  <BESITZER><ID>999</ID><ROLE>X</ROLE><NAME>Hans Müller</NAME><ORT>Bonn</ORT></BESITZER>\n"
        "  <HUNDEFUEHRER><NAME>Eva Schön</NAME></HUNDEFUEHRER>\n"
        "  <ZUECHTER><NAME>Zucht am Hang</NAME></ZUECHTER>\n"
        "  <VATER><NAME>Vater Eins</NAME><HD>a1</HD></VATER>\n"
        "  <MUTTER><ID>5</ID><NAME>Mutter Eins</NAME></MUTTER>\n"
        " </ROW>\n"
        " <ROW><ID>102</ID><NAME>Bella</NAME><KBEZ>ZTP</KBEZ><STF>1</STF><BESITZER/>"
        "<BESITZER><NAME>zweites Element</NAME></BESITZER></ROW>\n"
        "</TEILN_MGL>\n"
        "<TEILN_EXT><ROW><ID>17</ID><NAME>Gast</NAME><BESITZER>Fremd</BESITZER>"
        "<HUNDEFUEHRER>Führer</HUNDEFUEHRER></ROW></TEILN_EXT>\n"
        "</DATA>");
}

// Input files go to `inputs`, not `dir`, so the data folder holds only table files and the counts
// of 12 files stay exact.
class ImportTest : public ::testing::Test
{
protected:
    // openAll returns an empty text on success; each test imports into tables that are already
    // open.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(inputs.isValid());
        dataDir = dir.path() + QLatin1Char('/');
        ASSERT_EQ(tables.openAll(dataDir), QString());
    }

    // Files are numbered in1.xml, in2.xml and so on, so each write in a test gets its own path.
    // QFile closes when it leaves scope, which flushes the bytes before the import reads the path.
    QString write(const QByteArray &content)
    {
        const QString path = inputs.filePath(QStringLiteral("in%1.xml").arg(++m_files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Encodes as UTF-8, which matches the declaration in show() and event(); the encoding tests
    // use the byte overload instead.
    QString write(const QString &xml) { return write(xml.toUtf8()); }

    // Returns the ImportError text, or an empty text when the import succeeds. Other exception
    // types are not caught here and end the test.
    QString importError(const QString &path)
    {
        try {
            importShowOrEvent(tables, dataDir, path);
        } catch (const ImportError &e) {
            return e.text();
        }
        return QString();
    }

    // Every file of the data directory with a hash of its bytes.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> out;
        // QDir::Files lists no folders, so the folders that some tests create as obstacles never
        // appear in the hash map. Comparing two maps catches a changed, added or removed file.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files)) {
            QFile file(dataDir + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            // SHA-1 of the whole content; equal maps mean byte-identical files.
            out.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
        }
        return out;
    }

    // The data folder the tables read and write.
    QTemporaryDir dir;
    // Holds the XML files the tests import.
    QTemporaryDir inputs;
    QString dataDir;
    Tables tables;

private:
    // Counter behind the in<N>.xml names.
    int m_files = 0;
};

TEST_F(ImportTest, ShowFillsTheShowTablesAndTheFiles)
{
    const auto result = importShowOrEvent(tables, dataDir, write(show()));
    EXPECT_TRUE(result.show);
    EXPECT_EQ(result.message(), QStringLiteral("Ausstellung mit 2 Klassen und 3 Teilnehmern wurde geladen"));
    EXPECT_EQ(tables.CDSAst.text("ASST_NAME"), QStringLiteral("Landesgruppenschau"));
    EXPECT_EQ(tables.CDSAst.integer("ASST_ID"), 7);
    // The loaded tables keep their own orders: classes by ring, entries by start number.
    tables.CDSAskl.first();
    EXPECT_EQ(tables.CDSAskl.text("ASKL_NAME"), QStringLiteral("Offene Klasse Hündinnen"));
    tables.CDSAshu.first();
    EXPECT_EQ(tables.CDSAshu.text("ASHU_NAME"), QStringLiteral("Bärbel von der Öde"));
    // A show import empties the results table.
    EXPECT_EQ(tables.CDSRes.totalCount(), 0);
    EXPECT_EQ(tables.CDSVer.totalCount(), 0);

    // A fresh Tables on the same folder proves that the import wrote the files and did not only
    // fill memory.
    Tables reread;
    ASSERT_EQ(reread.openAll(dataDir), QString());
    EXPECT_EQ(reread.CDSAst.totalCount(), 1);
    EXPECT_EQ(reread.CDSAskl.totalCount(), 2);
    EXPECT_EQ(reread.CDSAshu.totalCount(), 3);
    // locate moves the cursor to entry 13, so the next text() reads that row.
    EXPECT_TRUE(reread.CDSAshu.locate("ASHU_ID", 13));
    EXPECT_EQ(reread.CDSAshu.text("ASHU_NAME"), QStringLiteral("Caro"));
    // Nothing is left beside the table files.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 12);
}

// Shows the reader's rules. The lowercase ashu_notiz still fills ASHU_NOTIZ and its attribute is
// ignored. ASHU_ZBNR inside the unknown FOO is not read. Of two ASHU_NAME elements, the later one
// is kept. An empty element makes a number field null, but gives a text field an empty value.
TEST_F(ImportTest, ReaderRuleMatchesFieldNamesWithoutCaseAndIgnoresTheRest)
{
    const QString xml = "<DATA>" + asst() + "<ASKL>" + askl(1, 1, "K") + "</ASKL><ASHU>" +
                        ashu(11, 1, 1, "erster Name",
                             "<ashu_notiz lang=\"de\">klein geschrieben</ashu_notiz>"
                             "<FOO><ASHU_ZBNR>in fremdem Element</ASHU_ZBNR></FOO>"
                             "<ASHU_NAME>zweiter Name</ASHU_NAME>"
                             "<ASHU_EING_NR></ASHU_EING_NR><ASHU_ZUECHTER_STRASSE/>") +
                        "</ASHU></DATA>";
    importShowOrEvent(tables, dataDir, write(xml));
    ASSERT_EQ(tables.CDSAshu.totalCount(), 1);
    EXPECT_EQ(tables.CDSAshu.text("ASHU_NOTIZ"), QStringLiteral("klein geschrieben"));
    EXPECT_EQ(tables.CDSAshu.text("ASHU_NAME"), QStringLiteral("zweiter Name")); // the later one wins
    EXPECT_TRUE(tables.CDSAshu.isNull("ASHU_ZBNR"));
    EXPECT_TRUE(tables.CDSAshu.isNull("ASHU_EING_NR"));           // empty text leaves a number without value
    EXPECT_FALSE(tables.CDSAshu.isNull("ASHU_ZUECHTER_STRASSE")); // an empty text is a value
    EXPECT_EQ(tables.CDSAshu.text("ASHU_ZUECHTER_STRASSE"), QString());
}

TEST_F(ImportTest, EventReadsParticipantsWithTheirPeopleAndParents)
{
    const auto result = importShowOrEvent(tables, dataDir, write(event()));
    EXPECT_FALSE(result.show);
    EXPECT_EQ(
        result.message(),
        QStringLiteral("Veranstaltung mit 2 internen Teilnehmern und 1 externen Teilnehmern wurde geladen"));
    EXPECT_EQ(tables.CDSVer.text("NAME"), QStringLiteral("Frühjahrs-ZTP"));
    EXPECT_EQ(tables.CDSVer.text("ORT"), QStringLiteral("Köln"));
    EXPECT_EQ(tables.CDSAst.totalCount(), 0);

    // Address, sire and dam rows belong to their participant whatever ID or ROLE the file gives.
    ASSERT_EQ(tables.CDSAdr.totalCount(), 3);
    // The expected order of the address rows for participant 101: owner, handler, breeder.
    const QStringList roles{"B", "F", "Z"};
    const QStringList names{"Hans Müller", "Eva Schön", "Zucht am Hang"};
    tables.CDSAdr.first();
    for (int i = 0; i < 3; ++i, tables.CDSAdr.next()) {
        // Each row carries participant 101, although the owner element said ID 999 and ROLE X.
        EXPECT_EQ(tables.CDSAdr.integer("ID"), 101);
        EXPECT_EQ(tables.CDSAdr.text("ROLE"), roles[i]);
        EXPECT_EQ(tables.CDSAdr.text("NAME"), names[i]);
    }
    ASSERT_EQ(tables.CDSVaeter.totalCount(), 1);
    EXPECT_EQ(tables.CDSVaeter.integer("ID"), 101);
    EXPECT_EQ(tables.CDSVaeter.text("HD"), QStringLiteral("a1"));
    ASSERT_EQ(tables.CDSMuetter.totalCount(), 1);
    // The dam's own ID 5 is replaced by the participant's.
    EXPECT_EQ(tables.CDSMuetter.integer("ID"), 101);

    // An empty BESITZER gives no address row: the participant's owner stays empty.
    ASSERT_TRUE(tables.CDSTeilInt.locate("ID", 101));
    EXPECT_EQ(tables.CDSTeilInt.text("BESITZER"), QStringLiteral("Hans Müller"));
    EXPECT_EQ(tables.CDSTeilInt.text("HUNDEFUEHRER"), QStringLiteral("Eva Schön"));
    // Pruef is built from KBEZ and STF: "ZTP" with STF 0 gives "ZTP", and with STF 1 gives "ZTP
    // 1".
    EXPECT_EQ(tables.CDSTeilInt.text("Pruef"), QStringLiteral("ZTP"));
    ASSERT_TRUE(tables.CDSTeilInt.locate("ID", 102));
    // Row 102 reads only its first, empty BESITZER; the named second element is ignored, which
    // also keeps CDSAdr at 3 rows.
    EXPECT_EQ(tables.CDSTeilInt.text("BESITZER"), QString());
    EXPECT_EQ(tables.CDSTeilInt.text("Pruef"), QStringLiteral("ZTP 1"));

    ASSERT_EQ(tables.CDSTeilExt.totalCount(), 1);
    tables.CDSTeilExt.first();
    EXPECT_EQ(tables.CDSTeilExt.text("BESITZER"), QStringLiteral("Fremd"));
    EXPECT_EQ(tables.CDSTeilExt.text("HUNDEFUEHRER"), QStringLiteral("Führer"));
}

// A case succeeds when errorHas is empty, and its summary must then equal `message`; otherwise
// every part of errorHas must appear in the error text.
struct EdgeCase {
    const char *name;
    QString xml;
    QString message;      // the summary of a successful import
    QStringList errorHas; // parts of the error of a failing one
};

void PrintTo(const EdgeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Combining the fixture with the parameter gives each case fresh folders and open tables.
class ImportEdgeCases : public ImportTest, public ::testing::WithParamInterface<EdgeCase>
{
};

TEST_P(ImportEdgeCases, EndAsTheRulesSay)
{
    const EdgeCase &c = GetParam();
    const QString path = write(c.xml);
    if (c.errorHas.isEmpty()) {
        interchange::ImportResult result;
        try {
            result = importShowOrEvent(tables, dataDir, path);
        } catch (const ImportError &e) {
            // FAIL returns from the test, so an unexpected ImportError is reported with its own
            // text.
            FAIL() << e.text().toStdString();
        }
        EXPECT_EQ(result.message(), c.message);
    } else {
        const QString error = importError(path);
        ASSERT_FALSE(error.isEmpty());
        for (const QString &part : c.errorHas)
            EXPECT_TRUE(error.contains(part)) << error.toStdString() << " lacks " << part.toStdString();
    }
}

// The summary of a show import that read nothing.
const QString kShowNone = QStringLiteral("Ausstellung mit 0 Klassen und 0 Teilnehmern wurde geladen");
// The summary when no show was found; a file that is neither show nor event ends with this text.
const QString kEventNone =
    QStringLiteral("Veranstaltung mit 0 internen Teilnehmern und 0 externen Teilnehmern wurde geladen");

// Nests `levels` <a> elements inside DATA; deep(100000) is expected to hit the nesting limit
// rather than exhaust the stack.
QString deep(int levels)
{
    return "<DATA>" + QString("<a>").repeated(levels) + QString("</a>").repeated(levels) + "</DATA>";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ImportEdgeCases,
    ::testing::Values(
        EdgeCase{"ShowWithoutClassesOrEntries", "<DATA>" + asst() + "</DATA>", kShowNone, {}},
        EdgeCase{"NeitherShowNorEvent", "<DATA><OTHER>x</OTHER></DATA>", kEventNone, {}},
        EdgeCase{"AnyRootName", "<html><body/></html>", kEventNone, {}},
        EdgeCase{"VerWithoutChildrenReadsNoParticipants",
                 "<DATA><VER/><TEILN_MGL><ROW><ID>1</ID></ROW></TEILN_MGL>"
                 "<TEILN_EXT><ROW><ID>2</ID></ROW></TEILN_EXT></DATA>",
                 kEventNone,
                 {}},
        EdgeCase{"SecondAsstSectionIsNotRead",
                 "<DATA>" + asst("Erste") + "<ASST><ROW/></ASST><ASKL>" + askl(1, 1, "K") + "</ASKL></DATA>",
                 QStringLiteral("Ausstellung mit 1 Klassen und 0 Teilnehmern wurde geladen"),
                 {}},
        EdgeCase{
            "AsstWithAnEmptyRow", "<DATA><ASST><ROW/></ASST></DATA>", {}, {"ASST", "Zeile 1", "ASST_ID"}},
        EdgeCase{"EntryWithoutName",
                 "<DATA>\n" + asst() + "\n<ASKL>" + askl(1, 1, "K") + "</ASKL>\n<ASHU>\n" +
                     ashu(11, 1, 1, "A") + "\n" + ashu(12, 1, 2, QString()) + "</ASHU></DATA>",
                 {},
                 {"ASHU", "Datensatz 2", "Zeile 6", "ASHU_NAME", "ein Wert ist erforderlich"}},
        EdgeCase{"RingIsNoNumber",
                 "<DATA>" + asst() + "<ASKL>" + askl(1, 1, "K").replace("<ASKL_RING>1", "<ASKL_RING>eins") +
                     "</ASKL></DATA>",
                 {},
                 {"ASKL", "Datensatz 1", "ASKL_RING", "eins"}},
        EdgeCase{"FieldHoldingAnElement",
                 "<DATA>" + asst().replace("<ASST_NAME>Landesgruppenschau", "<ASST_NAME><b>fett</b>") +
                     "</DATA>",
                 {},
                 {"ASST_NAME", "keinen reinen Text"}},
        EdgeCase{"FaultInAnUnreadSectionDoesNotCount",
                 "<DATA>" + asst() + "<TEILN_MGL><ROW><NAME><x/></NAME></ROW></TEILN_MGL></DATA>",
                 kShowNone,
                 {}},
        EdgeCase{"NotWellFormed", "<DATA><ASST></DATA>", {}, {"XML-Fehler", "Zeile 1"}},
        EdgeCase{"EmptyFile", "", {}, {"XML-Fehler"}},
        EdgeCase{
            "EntityExpansion",
            "<?xml version=\"1.0\"?><!DOCTYPE DATA [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
            "<DATA><VER><NAME>&b;</NAME></VER></DATA>",
            {},
            {"Entitätsdeklarationen"}},
        EdgeCase{"ExternalEntity",
                 "<?xml version=\"1.0\"?><!DOCTYPE DATA [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                 "<DATA><VER><NAME>&x;</NAME></VER></DATA>",
                 {},
                 {"Entitätsdeklarationen"}},
        EdgeCase{"UndeclaredEntity", "<DATA><VER><NAME>&x;</NAME></VER></DATA>", {}, {"Zeile 1"}},
        EdgeCase{"DeepNesting", deep(100000), {}, {"zu tief verschachtelt"}}),
    [](const ::testing::TestParamInfo<EdgeCase> &info) { return std::string(info.param.name); });

TEST_F(ImportTest, MissingFileIsReported)
{
    // A path that does not exist yields an ImportError, not another exception.
    EXPECT_TRUE(importError(inputs.filePath("fehlt.xml")).contains("kann nicht geöffnet werden"));
}

// One way of writing the same show file; bom writes a byte order mark.
struct Encoding {
    const char *name;
    const char *declared; // nullptr: no declaration
    const char *codec;
    bool bom;
};

class ImportEncodings : public ImportTest, public ::testing::WithParamInterface<Encoding>
{
};

TEST_P(ImportEncodings, KeepUmlauts)
{
    const Encoding &e = GetParam();
    const QString name = QStringLiteral("Bärbel vom Öhrsdorfer Maß");
    // "„" and "€" exist in windows-1252 but not in ISO-8859-1.
    const QString note = QLatin1String(e.codec) == QLatin1String("ISO-8859-1")
                             ? QStringLiteral("Größe ÄÖÜ")
                             : QStringLiteral("„Preis“ 5 €");
    // Built without a declaration; the declaration, when given, is put in front.
    QString xml = "<DATA>" + asst() + "<ASKL>" + askl(1, 1, "Jüngstenklasse") + "</ASKL><ASHU>" +
                  ashu(11, 1, 1, name, "<ASHU_NOTIZ>" + note + "</ASHU_NOTIZ>") + "</ASHU></DATA>";
    if (e.declared)
        xml.prepend(
            QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(QLatin1String(e.declared)));
    // The UTF-16 cases declare only "UTF-16" and write a BOM, so the byte order has to come from
    // the BOM.
    QStringEncoder encoder(e.codec,
                           e.bom ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    ASSERT_TRUE(encoder.isValid()) << e.codec;
    const QByteArray bytes = encoder.encode(xml);
    // Fails if any character cannot be encoded, so a lost umlaut can only come from the import.
    ASSERT_FALSE(encoder.hasError());

    importShowOrEvent(tables, dataDir, write(bytes));
    ASSERT_EQ(tables.CDSAshu.totalCount(), 1);
    tables.CDSAshu.first();
    EXPECT_EQ(tables.CDSAshu.text("ASHU_NAME"), name);
    EXPECT_EQ(tables.CDSAshu.text("ASHU_NOTIZ"), note);
    tables.CDSAskl.first();
    EXPECT_EQ(tables.CDSAskl.text("ASKL_NAME"), QStringLiteral("Jüngstenklasse"));
}

// The cases cover a declared and undeclared UTF-8, a BOM, both UTF-16 byte orders, and two
// single-byte codecs.
INSTANTIATE_TEST_SUITE_P(Declared, ImportEncodings,
                         ::testing::Values(Encoding{"Utf8", "UTF-8", "UTF-8", false},
                                           Encoding{"Utf8Bom", "UTF-8", "UTF-8", true},
                                           Encoding{"Utf8Undeclared", nullptr, "UTF-8", false},
                                           Encoding{"Utf16", "UTF-16", "UTF-16LE", true},
                                           Encoding{"Utf16BigEndian", "UTF-16", "UTF-16BE", true},
                                           Encoding{"Latin1", "ISO-8859-1", "ISO-8859-1", false},
                                           Encoding{"Windows1252", "windows-1252", "windows-1252", false}),
                         [](const ::testing::TestParamInfo<Encoding> &info) {
                             return std::string(info.param.name);
                         });

// A file with one bad row must not cost the loaded show its judging results.
TEST_F(ImportTest, FailedImportLeavesTablesAndFilesAsTheyWere)
{
    importShowOrEvent(tables, dataDir, write(show()));
    // A result for entry 11, saved to disk so that the snapshot includes the results file.
    tables.CDSRes.append();
    tables.CDSRes.setValue("ASHU_ID", 11);
    tables.CDSRes.setValue("ASHU_BEWERTUNG", "V1");
    tables.CDSRes.setValue("ASHU_TITEL1", "");
    tables.CDSRes.post();
    tables.save(tables.CDSRes, dataDir);
    const auto before = files();

    const QString bad = "<DATA>" + asst("Neue Schau") + "<ASKL>" + askl(1, 1, "K") + "</ASKL><ASHU>" +
                        ashu(21, 1, 1, "gut") + ashu(22, 1, 2, QString()) + "</ASHU></DATA>";
    EXPECT_TRUE(importError(write(bad)).contains("ASHU_NAME"));

    EXPECT_EQ(files(), before);
    EXPECT_EQ(tables.CDSAst.text("ASST_NAME"), QStringLiteral("Landesgruppenschau"));
    EXPECT_EQ(tables.CDSAshu.totalCount(), 3);
    EXPECT_EQ(tables.CDSRes.totalCount(), 1);
    // Browse means no table was left in insert or edit mode after the abort.
    EXPECT_EQ(tables.CDSAshu.state(), store::Table::State::Browse);
}

TEST_F(ImportTest, FailureWhileWritingLeavesTheOldFilesWhole)
{
    importShowOrEvent(tables, dataDir, write(show()));
    // A directory where the new file of the sires would go makes that write fail half-way.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Vae.cds.import")));
    const auto before = files();

    const QString error = importError(write(event()));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(files(), before);
    EXPECT_EQ(tables.CDSAst.totalCount(), 1);
    // The event's participants never reach memory; the show stays loaded.
    EXPECT_EQ(tables.CDSTeilInt.totalCount(), 0);
    Tables reread;
    ASSERT_EQ(reread.openAll(dataDir), QString());
    EXPECT_EQ(reread.CDSAshu.totalCount(), 3);
}

TEST_F(ImportTest, FiltersOfTheTablesSurviveAnImport)
{
    importShowOrEvent(tables, dataDir, write(show()));
    tables.CDSAshu.setFilter(QStringLiteral("ASHU_ASKL_ID = 2"));
    tables.CDSAshu.setFiltered(true);

    // Re-importing the same show must keep the filter that was set before.
    const auto result = importShowOrEvent(tables, dataDir, write(show()));
    // The summary counts whole tables; the filter still narrows what windows see.
    EXPECT_EQ(result.second, 3);
    EXPECT_TRUE(tables.CDSAshu.filtered());
    EXPECT_EQ(tables.CDSAshu.filter(), QStringLiteral("ASHU_ASKL_ID = 2"));
    EXPECT_EQ(tables.CDSAshu.recordCount(), 1);
}

// A results file with the root ROWDATA and judging fields still imports as a show. The judging
// values stay in the entries, and CDSRes is emptied.
TEST_F(ImportTest, ShowResultsFileImportsAsShow)
{
    const QString results =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROWDATA>" + asst() + "<ASKL>" + askl(1, 1, "Klasse") +
        "</ASKL><ASHU>" +
        ashu(
            11, 1, 1, "Anka",
            "<ASHU_BEWERTUNG>V1</ASHU_BEWERTUNG><ASHU_TITEL1>CAC</ASHU_TITEL1><ASHU_TITEL2>Gold</ASHU_TITEL2>"
            "<ASHU_BEMERKUNG>Schöner Rüde</ASHU_BEMERKUNG>") +
        "</ASHU></ROWDATA>";
    const auto result = importShowOrEvent(tables, dataDir, write(results));
    EXPECT_TRUE(result.show);
    tables.CDSAshu.first();
    EXPECT_EQ(tables.CDSAshu.text("ASHU_BEWERTUNG"), QStringLiteral("V1"));
    EXPECT_EQ(tables.CDSAshu.text("ASHU_TITEL1"), QStringLiteral("CAC"));
    EXPECT_EQ(tables.CDSAshu.text("ASHU_TITEL2"), QStringLiteral("Gold"));
    EXPECT_EQ(tables.CDSAshu.text("ASHU_BEMERKUNG"), QStringLiteral("Schöner Rüde"));
    EXPECT_EQ(tables.CDSRes.totalCount(), 0);
}

// Lets renames fail on purpose for the life of one test.
class FailingRenames
{
public:
    // `fails` decides per rename; every call is counted.
    explicit FailingRenames(std::function<bool(const QString &from, const QString &to)> fails)
    {
        // The hook captures `this` to record calls, so the object must outlive every import it
        // covers. The destructor removes the hook, and copying is deleted so that no second object
        // can remove it early. A rename that is not made to fail is done for real with
        // std::rename, and it fails when the source file is missing.
        interchange::setRenameFunction([this, fails](const QString &from, const QString &to) {
            calls << QFileInfo(from).fileName() + QStringLiteral(" -> ") + QFileInfo(to).fileName();
            if (fails(from, to))
                return false;
            return QFile::exists(from) &&
                   std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
        });
    }
    ~FailingRenames() { interchange::setRenameFunction(nullptr); }
    FailingRenames(const FailingRenames &) = delete;
    FailingRenames &operator=(const FailingRenames &) = delete;

    QStringList calls;
};

// True only when a file ending in kNewFileSuffix is moved onto the named table file, for example
// "Ext.cds.import" onto "Ext.cds".
bool movesNewFileTo(const QString &from, const QString &to, const char *table)
{
    return from.endsWith(interchange::kNewFileSuffix) && QFileInfo(to).fileName() == QLatin1String(table);
}

class ImportReplacement : public ImportTest
{
protected:
    // A loaded show with one stored judging result: what a failed import must not cost.
    void SetUp() override
    {
        ImportTest::SetUp();
        // Twelve table files, one of them holding a judging result, are the state every failed
        // import must leave behind.
        importShowOrEvent(tables, dataDir, write(show()));
        tables.CDSRes.append();
        tables.CDSRes.setValue("ASHU_ID", 11);
        tables.CDSRes.setValue("ASHU_BEWERTUNG", "V1");
        tables.CDSRes.setValue("ASHU_TITEL1", "CAC");
        tables.CDSRes.post();
        tables.save(tables.CDSRes, dataDir);
        before = files();
        ASSERT_EQ(before.size(), 12);
    }

    void expectTheShowOnDisk()
    {
        // Checks both the bytes and what a fresh Tables reads from them.
        EXPECT_EQ(files(), before);
        Tables reread;
        ASSERT_EQ(reread.openAll(dataDir), QString());
        EXPECT_EQ(reread.CDSAst.totalCount(), 1);
        EXPECT_EQ(reread.CDSAshu.totalCount(), 3);
        EXPECT_EQ(reread.CDSRes.totalCount(), 1);
        EXPECT_EQ(reread.CDSTeilInt.totalCount(), 0);
    }

    QMap<QString, QByteArray> before;
};

// The seventh of twelve files cannot be moved into place: the six before it must go back.
TEST_F(ImportReplacement, AFailedRenamePartwayPutsEveryOldFileBack)
{
    QString error;
    {
        FailingRenames renames(
            [](const QString &from, const QString &to) { return movesNewFileTo(from, to, "Ext.cds"); });
        // The predicate fails only the move of the new external-participants file.
        error = importError(write(event()));
        // Six new files were in place before the failure, then six backups were put back.
        ASSERT_GE(renames.calls.size(), 13);
        EXPECT_EQ(renames.calls[6], QStringLiteral("Ext.cds.import -> Ext.cds"));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("Ext.cds\" kann nicht ersetzt werden"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Die bisherigen Daten bleiben unverändert.")))
        << error.toStdString();
    expectTheShowOnDisk();
    // The tables in memory were never touched.
    EXPECT_EQ(tables.CDSAshu.totalCount(), 3);
    EXPECT_EQ(tables.CDSRes.totalCount(), 1);
    EXPECT_EQ(tables.CDSVer.totalCount(), 0);
    // With nothing interrupted, recovery reports no error and changes no file.
    EXPECT_EQ(interchange::recoverInterruptedImport(tables, dataDir), QString());
    EXPECT_EQ(files(), before);
}

TEST_F(ImportReplacement, AnOldFileThatCannotBeBackedUpStopsBeforeAnyRename)
{
    // A folder where a table file should be cannot get a second name.
    ASSERT_TRUE(QFile::remove(dataDir + "Mue.cds"));
    // A non-empty folder under the table's name cannot be renamed to its backup.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Mue.cds/inhalt")));
    // files() does not list folders, so the snapshot no longer has Mue.cds.
    before.remove(QStringLiteral("Mue.cds"));
    FailingRenames renames([](const QString &, const QString &) { return false; });

    const QString error = importError(write(event()));
    EXPECT_TRUE(error.contains(QStringLiteral("Mue.cds\" kann keine Sicherung angelegt werden")))
        << error.toStdString();
    // No call reached the hook, so the backups are made before any rename through it.
    EXPECT_TRUE(renames.calls.isEmpty());
    EXPECT_EQ(files(), before);
}

// When not even the old files can be put back (or the program dies half-way), the journal stays; the
// next start or the next import restores the show as it was before the failed import.
TEST_F(ImportReplacement, AnInterruptedReplacementIsUndoneAtTheNextStartOrImport)
{
    // The second pass starts on the show that the first pass restored on disk. The `tables` in
    // memory still hold the show in both passes.
    for (const bool byNextImport : {false, true}) {
        SCOPED_TRACE(byNextImport ? "next import" : "next start");
        {
            FailingRenames renames([](const QString &from, const QString &to) {
                // Backups cannot be moved back either, so the rollback fails and the journal
                // stays.
                return movesNewFileTo(from, to, "Ext.cds") || from.endsWith(interchange::kBackupSuffix);
            });
            const QString error = importError(write(event()));
            EXPECT_TRUE(error.contains(QStringLiteral("beim nächsten Programmstart nachgeholt")))
                << error.toStdString();
        }
        // Half of the files belong to the event now, the journal tells which were replaced.
        EXPECT_TRUE(QFile::exists(dataDir + interchange::kReplacementJournal));
        EXPECT_NE(files(), before);

        if (byNextImport) {
            const auto result = importShowOrEvent(tables, dataDir, write(event()));
            // The import first restores the show and then loads the event's two internal
            // participants; 12 files means neither a journal nor leftovers remain.
            EXPECT_EQ(result.first, 2);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 12);
            EXPECT_EQ(tables.CDSAst.totalCount(), 0);
        } else {
            Tables next;
            // A fresh Tables stands for the next program start.
            EXPECT_EQ(interchange::recoverInterruptedImport(next, dataDir), QString());
            expectTheShowOnDisk();
        }
    }
}

TEST_F(ImportReplacement, LeftoversOfAFinishedReplacementGoAtTheNextStart)
{
    // A backup and a new file left behind, say because the program ended while removing them.
    ASSERT_TRUE(QFile::copy(dataDir + "Ast.cds", dataDir + "Ast.cds" + interchange::kBackupSuffix));
    ASSERT_TRUE(QFile::copy(dataDir + "Res.cds", dataDir + "Res.cds" + interchange::kNewFileSuffix));
    // A copy the user made by hand is no leftover.
    ASSERT_TRUE(QFile::copy(dataDir + "Res.cds", dataDir + "Res.cds.bak"));
    // The hand-made copy must survive with the same bytes as Res.cds.
    before.insert(QStringLiteral("Res.cds.bak"), before.value(QStringLiteral("Res.cds")));

    // Without a journal, recovery only deletes files ending in kBackupSuffix or kNewFileSuffix.
    EXPECT_EQ(interchange::recoverInterruptedImport(tables, dataDir), QString());
    expectTheShowOnDisk();
}

} // namespace
