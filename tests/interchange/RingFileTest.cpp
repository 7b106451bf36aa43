/*
 * Tests the ring file format on its own: writing a result table as a data packet, reading it back
 * into the import table, and refusing files that do not match the fixed field list. The golden and
 * round-trip cases cover escaping of markup, line breaks, long and non-Latin-1 text, and keeping
 * an empty value apart from an unset one. Reader cases build packets from kFields by replacing one
 * piece of text, so each breaks one rule and checks the reason; the import table's earlier row
 * must survive every refusal. Write tests check that a failed write keeps the old target and
 * leaves no temporary file, and that a replaced file keeps nothing of a longer old one.
 */
#include "interchange/RingFile.h"
#include "InterchangeFixture.h"
#include "interchange/XmlOutput.h"

#include <QFileInfo>

using interchange::InterchangeError;
using interchange::RingFile;

namespace
{

class RingFileTest : public InterchangeFixture
{
};

TEST_F(RingFileTest, WritesTheDataPacketLayout)
{
    // The remark holds a comma, a newline, quotes, an ampersand and angle brackets, and the second
    // row has an empty TITEL1 with unset TITEL2 and remark, so the golden file pins the escaping
    // and how unset fields are written.
    addResult(101, "V1", "CAC, CACIB", "Gold", "Kräftiger Rüde,\nsehr gutes \"Gangwerk\" & <Ausdruck>");
    addResult(102, "SG", "", {}, {});
    expectGolden("Ring3.xml", RingFile::toXml(tables.CDSRes));
}

// An invalid QVariant stands for an unset field; the label becomes the test name with blanks
// turned into underscores.
struct RoundTripCase {
    const char *label;
    QVariant bewertung;
    QVariant titel1;
    QVariant titel2;
    QVariant bemerkung;
};

class RingFileRoundTrip : public InterchangeFixture, public ::testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(RingFileRoundTrip, ReadsBackWhatItWrote)
{
    const RoundTripCase &c = GetParam();
    // 2147483647 is the largest 32-bit signed int, so the id must keep its full range through
    // text.
    addResult(2147483647, c.bewertung, c.titel1, c.titel2, c.bemerkung);
    addResult(5, "V", "x"); // a second row keeps row boundaries honest
    RingFile::write(tables.CDSRes, path("ring.xml"));
    RingFile::read(path("ring.xml"), tables.CDSImpRing);

    ASSERT_EQ(tables.CDSImpRing.recordCount(), 2);
    tables.CDSImpRing.first();
    EXPECT_EQ(tables.CDSImpRing.integer("ASHU_ID"), 2147483647);
    const QVariantList want{c.bewertung, c.titel1, c.titel2, c.bemerkung};
    const QStringList fields{"ASHU_BEWERTUNG", "ASHU_TITEL1", "ASHU_TITEL2", "ASHU_BEMERKUNG"};
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant got = tables.CDSImpRing.value(fields[i]);
        // toString gives "" for both an unset and an empty value, so isValid is compared too: the
        // "empty texts stay set" case must read back set, the "no values" case unset.
        EXPECT_EQ(got.isValid(), want[i].isValid()) << qPrintable(fields[i]);
        EXPECT_EQ(got.toString(), want[i].toString()) << qPrintable(fields[i]);
    }
    tables.CDSImpRing.next();
    // dump covers every row whatever the cursor, so two entries show the odd values did not split
    // or merge rows.
    EXPECT_EQ(dump(tables.CDSImpRing).size(), 2);
    EXPECT_EQ(tables.CDSImpRing.text("ASHU_TITEL1"), "x");
}

// 1990 umlauts followed by CR, LF, tab and the five XML markup characters make 1998 characters,
// under the width 2000 that kFields gives ASHU_BEMERKUNG.
const QString kLong = QString(1990, QChar(u'ä')) + QStringLiteral("\r\n\t&\"<>'");

// Row values travel as attributes, and an XML parser turns raw CR, LF and tab in attributes into
// blanks, so the line-break case passes only if the writer escapes them; the markup case adds
// "]]>" and a value that looks like a ROW element.
INSTANTIATE_TEST_SUITE_P(
    Values, RingFileRoundTrip,
    ::testing::Values(RoundTripCase{"umlauts", "V1", "Jgd.-Best, BOB", "Silber",
                                    QString::fromUtf8("Größe, Übergänge, Maß ß")},
                      RoundTripCase{"markup", "\"SG\"", "a & b < c > d 'e'", "]]>", "<ROW ASHU_ID=\"1\"/>"},
                      RoundTripCase{"line breaks", "V", "x", "\t",
                                    "Zeile 1\r\nZeile 2\nZeile 3\rZeile 4\t  Ende  "},
                      RoundTripCase{"2000 characters", "V", "x", {}, kLong},
                      RoundTripCase{"beyond Latin 1", "V", "Ω €", {}, QString::fromUtf8("Łódź 🐕")},
                      RoundTripCase{"empty texts stay set", "", "", "", ""},
                      RoundTripCase{"no values", "V", "x", {}, {}}),
    [](const ::testing::TestParamInfo<RoundTripCase> &info) {
        // gtest names may hold no blanks, so the label's blanks become underscores.
        return QString::fromLatin1(info.param.label)
            .replace(QLatin1Char(' '), QLatin1Char('_'))
            .toStdString();
    });

// The filter shows only row 2, yet all three rows must be written and the cursor must stay on row
// 2.
TEST_F(RingFileTest, WritesEveryRowWhateverTheFilterAndKeepsTheCurrentRow)
{
    addResult(1, "V", "a");
    addResult(2, "SG", "b");
    addResult(3, "G", "c");
    tables.CDSRes.setFilter("ASHU_ID = 2");
    tables.CDSRes.setFiltered(true);
    RingFile::write(tables.CDSRes, path("ring.xml"));
    EXPECT_EQ(tables.CDSRes.integer("ASHU_ID"), 2);
    RingFile::read(path("ring.xml"), tables.CDSImpRing);
    QList<int> ids;
    for (tables.CDSImpRing.first(); !tables.CDSImpRing.eof(); tables.CDSImpRing.next())
        ids << tables.CDSImpRing.integer("ASHU_ID");
    EXPECT_EQ(ids, (QList<int>{1, 2, 3}));
}

// A file the reader must refuse, and a word its reason has to contain.
struct BadFile {
    const char *label;
    const char *reason;
};

// The exact field list the reader accepts: names, types, widths and required flags; the bad-file
// cases each alter one piece of it.
const char *const kFields = R"(<METADATA><FIELDS>
<FIELD attrname="ASHU_ID" fieldtype="number" required="true"/>
<FIELD attrname="ASHU_BEWERTUNG" fieldtype="text" WIDTH="30" required="true"/>
<FIELD attrname="ASHU_TITEL1" fieldtype="text" WIDTH="255" required="true"/>
<FIELD attrname="ASHU_TITEL2" fieldtype="text" WIDTH="30" required="false"/>
<FIELD attrname="ASHU_BEMERKUNG" fieldtype="text" WIDTH="2000" required="false"/>
</FIELDS></METADATA>)";

// Wraps field definitions and rows in the DATAPACKET root with its ROWDATA element.
std::string packet(const QString &fields, const QString &rows)
{
    return (QStringLiteral("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\">") + fields +
            QStringLiteral("<ROWDATA>") + rows + QStringLiteral("</ROWDATA></DATAPACKET>"))
        .toStdString();
}

// QString::replace changes every occurrence, so each "from" text in the cases is chosen to occur
// once in kFields; the row is a valid one with the three required fields.
std::string withField(const char *from, const char *to)
{
    return packet(QString::fromLatin1(kFields).replace(QLatin1String(from), QLatin1String(to)),
                  QStringLiteral("<ROW ASHU_ID=\"1\" ASHU_BEWERTUNG=\"V\" ASHU_TITEL1=\"x\"/>"));
}

std::string withRows(const char *rows)
{
    return packet(QString::fromLatin1(kFields), QString::fromUtf8(rows));
}

class RingFileReader : public InterchangeFixture,
                       public ::testing::WithParamInterface<std::pair<BadFile, std::string>>
{
};

// The import table first holds one row; after each refusal it must still hold that row, so the
// file is checked before the table is touched.
TEST_P(RingFileReader, RefusesAFileThatIsNotSuchATableAndKeepsTheOldRows)
{
    const auto &[bad, content] = GetParam();
    tables.CDSImpRing.createDataSet();
    tables.CDSImpRing.append();
    tables.CDSImpRing.setValue("ASHU_ID", 9);
    tables.CDSImpRing.setValue("ASHU_BEWERTUNG", "alt");
    tables.CDSImpRing.setValue("ASHU_TITEL1", "alt");
    tables.CDSImpRing.post();
    try {
        RingFile::fromXml(QByteArray::fromStdString(content), tables.CDSImpRing);
        FAIL() << "accepted";
    } catch (const InterchangeError &e) {
        EXPECT_TRUE(e.text().contains(QString::fromUtf8(bad.reason))) << qPrintable(e.text());
    }
    EXPECT_EQ(dump(tables.CDSImpRing),
              QStringList{"ASHU_ID=9|ASHU_BEWERTUNG=alt|ASHU_TITEL1=alt|ASHU_TITEL2=-|"
                          "ASHU_BEMERKUNG=-"});
}

// Pairs a label and expected reason with the file content for one parameterised case.
std::pair<BadFile, std::string> bad(const char *label, const std::string &content, const char *reason)
{
    return {BadFile{label, reason}, content};
}

// "RING" appears twice: once as an extra field definition, once as an undefined row attribute;
// "truncated" stops a valid packet after 400 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RingFileReader,
    ::testing::Values(
        bad("not_xml", "Ringdaten von Ring 3", "keine gültige XML-Datei"), bad("empty", "", "leer"),
        bad("truncated",
            withRows("<ROW ASHU_ID=\"1\" ASHU_BEWERTUNG=\"V\" ASHU_TITEL1=\"x\"/>").substr(0, 400),
            "keine gültige XML-Datei"),
        bad("wrong_root", "<ROWDATA><ASST/></ROWDATA>", "Wurzelelement \"ROWDATA\" statt \"DATAPACKET\""),
        bad("no_metadata", "<DATAPACKET><ROWDATA/></DATAPACKET>", "keine Felddefinitionen"),
        bad("no_fields", "<DATAPACKET><METADATA/><ROWDATA/></DATAPACKET>", "keine Felddefinitionen"),
        bad("missing_field",
            withField("<FIELD attrname=\"ASHU_TITEL2\" fieldtype=\"text\" WIDTH=\"30\" required=\"false\"/>",
                      ""),
            "\"ASHU_TITEL2\" fehlt"),
        bad("renamed_field", withField("ASHU_BEMERKUNG", "BEMERKUNG"), "\"ASHU_BEMERKUNG\" fehlt"),
        bad("other_type",
            withField("attrname=\"ASHU_ID\" fieldtype=\"number\"", "attrname=\"ASHU_ID\" fieldtype=\"text\""),
            "\"ASHU_ID\" hat den Typ \"text\" statt \"number\""),
        bad("other_width", withField("WIDTH=\"2000\"", "WIDTH=\"255\""),
            "\"ASHU_BEMERKUNG\" hat die Länge \"255\" statt 2000"),
        bad("not_required", withField("WIDTH=\"30\" required=\"true\"", "WIDTH=\"30\" required=\"false\""),
            "\"ASHU_BEWERTUNG\" ist in der Datei kein Pflichtfeld"),
        bad("extra_field",
            withField("</FIELDS>",
                      "<FIELD attrname=\"RING\" fieldtype=\"integer\" required=\"false\"/></FIELDS>"),
            "unbekannte Feld \"RING\""),
        bad("duplicate_field",
            withField("</FIELDS>",
                      "<FIELD attrname=\"ASHU_ID\" fieldtype=\"number\" required=\"true\"/></FIELDS>"),
            "\"ASHU_ID\" ist mehrfach definiert"),
        bad("unknown_attribute",
            withRows("<ROW ASHU_ID=\"1\" ASHU_BEWERTUNG=\"V\" ASHU_TITEL1=\"x\" RING=\"3\"/>"),
            "unbekannte Feld \"RING\""),
        bad("foreign_element", withRows("<ROW ASHU_ID=\"1\" ASHU_BEWERTUNG=\"V\" ASHU_TITEL1=\"x\"/><HUND/>"),
            "Unerwartetes Element \"HUND\"")),
    [](const ::testing::TestParamInfo<std::pair<BadFile, std::string>> &info) {
        return std::string(info.param.first.label);
    });

// The second row lacks its rating, then a row without id, a non-numeric id and a 31-character
// rating against width 30; these come from the table as store::TableError, not InterchangeError.
TEST_F(RingFileTest, ARowTheTableRefusesFailsWithTheTableError)
{
    // Every case would break the required or width rules of the result table.
    const char *rows[] = {
        "<ROW ASHU_ID=\"1\" ASHU_BEWERTUNG=\"V\" ASHU_TITEL1=\"x\"/><ROW ASHU_ID=\"2\" ASHU_TITEL1=\"x\"/>",
        "<ROW ASHU_BEWERTUNG=\"V\" ASHU_TITEL1=\"x\"/>",
        "<ROW ASHU_ID=\"zwei\" ASHU_BEWERTUNG=\"V\" ASHU_TITEL1=\"x\"/>",
        "<ROW ASHU_ID=\"2\" ASHU_BEWERTUNG=\"0123456789012345678901234567890\" ASHU_TITEL1=\"x\"/>",
    };
    for (const char *r : rows)
        EXPECT_THROW(RingFile::fromXml(QByteArray::fromStdString(withRows(r)), tables.CDSImpRing),
                     store::TableError)
            << r;
}

TEST_F(RingFileTest, AFileWithoutRowsGivesAnEmptyTable)
{
    // An empty ROWDATA is accepted and leaves the table open and empty; the import command is what
    // reports an empty file.
    RingFile::fromXml(QByteArray::fromStdString(withRows("")), tables.CDSImpRing);
    EXPECT_TRUE(tables.CDSImpRing.active());
    EXPECT_TRUE(tables.CDSImpRing.isEmpty());
}

TEST_F(RingFileTest, AMissingFileIsReportedWithItsName)
{
    try {
        // The reason must name the file so the user knows which one is gone.
        RingFile::read(path("fehlt.xml"), tables.CDSImpRing);
        FAIL() << "accepted";
    } catch (const InterchangeError &e) {
        EXPECT_TRUE(e.text().contains("fehlt.xml")) << qPrintable(e.text());
    }
}

TEST_F(RingFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    addResult(1, "V", "a");
    // A missing folder, and a target that is a folder itself.
    QDir(dataDir).mkdir("Ring1.xml");
    for (const QString &target : {path("fehlt/Ring1.xml"), path("Ring1.xml")})
        EXPECT_THROW(RingFile::write(tables.CDSRes, target), InterchangeError) << qPrintable(target);
    EXPECT_TRUE(QFileInfo(path("Ring1.xml")).isDir());
    // The failed writes neither replaced the directory nor created the missing folder.
    EXPECT_FALSE(QFileInfo::exists(path("fehlt")));
    // A replaced file holds exactly the new content, nothing of a longer old one.
    writeAll(path("Ring2.xml"), QByteArray(100000, 'x'));
    RingFile::write(tables.CDSRes, path("Ring2.xml"));
    EXPECT_EQ(readAll(path("Ring2.xml")), RingFile::toXml(tables.CDSRes));
    // The pattern with QDir::Files catches any leftover file next to the target while skipping the
    // Ring1.xml directory.
    EXPECT_EQ(QDir(dataDir).entryList({"*.xml*"}, QDir::Files), QStringList{"Ring2.xml"});
}

TEST_F(RingFileTest, AReadOnlyFolderKeepsTheOldFile)
{
    addResult(1, "V", "a");
    QDir(dataDir).mkdir("ro");
    writeAll(path("ro/Ring1.xml"), "alt");
    // Owner read and execute only, so files cannot be created in the folder.
    QFile::setPermissions(path("ro"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(path("ro/probe"));
    // If the probe can still be created the user ignores permissions, so the folder is made
    // writable again and the test skipped.
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(path("ro"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "the folder stays writable for this user (root)";
    }
    EXPECT_THROW(RingFile::write(tables.CDSRes, path("ro/Ring1.xml")), InterchangeError);
    // Write permission is restored before reading back the old content.
    QFile::setPermissions(path("ro"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(path("ro/Ring1.xml")), "alt");
}

} // namespace
