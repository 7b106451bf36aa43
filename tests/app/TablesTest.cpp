/*
 * Checks the Tables collection that keeps the program's data in files in one directory. openAll
 * creates any missing file, loads each persistent table and returns an empty string or an error
 * message, and save writes one table back. Each test works in its own QTemporaryDir, and the file
 * tests reopen a fresh Tables object to see what reached the disk. The other tests open tables
 * only in memory with createDataSet. They check field definitions and the derived participant
 * columns, which look up CDSAdr rows with the same ID.
 */
#include "app/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// openAll and save get the directory with a separator already on the end, so this adds the
// trailing slash that QTemporaryDir::path lacks.
QString dirOf(const QTemporaryDir &dir)
{
    return dir.path() + QLatin1Char('/');
}

// These are the twelve files openAll must leave in an empty directory. The first test sorts both
// lists before comparing them, so the order here does not matter to it.
const QStringList kFiles{"Ashu.cds", "Askl.cds", "Ast.cds", "Res.cds", "Ver.cds", "Adr.cds",
                         "Int.cds",  "Ext.cds",  "Vae.cds", "Mue.cds", "Ztp.cds", "Erg.cds"};

// An invalid QVariant leaves STF unset, so a test can check a participant with no STF value at
// all. post commits the row so its derived columns can be read.
void addParticipant(store::Table &t, int id, const QString &kbez, const QVariant &stf)
{
    t.append();
    t.setValue("ID", id);
    t.setValue("KBEZ", kbez);
    if (stf.isValid())
        t.setValue("STF", stf);
    t.post();
}

void addAddress(store::Table &t, int id, const QString &role, const QString &name)
{
    t.append();
    t.setValue("ID", id);
    t.setValue("ROLE", role);
    t.setValue("NAME", name);
    t.post();
}

} // namespace

TEST(Tables, FirstStartCreatesTwelveEmptyFilesAndLoadsThem)
{
    QTemporaryDir dir;
    Tables tables;
    ASSERT_EQ(tables.openAll(dirOf(dir)), "");
    QStringList present = QDir(dir.path()).entryList(QDir::Files);
    present.sort();
    QStringList expected = kFiles;
    expected.sort();
    EXPECT_EQ(present, expected);
    for (const auto &p : tables.persistent()) {
        EXPECT_TRUE(p.table->active()) << p.file;
        EXPECT_EQ(p.table->totalCount(), 0) << p.file;
    }
    // CDSImpRing is not among the persistent tables and stays closed after openAll.
    EXPECT_FALSE(tables.CDSImpRing.active());
}

TEST(Tables, AMissingFileIsRecreatedAloneAndTheOthersKeepTheirRows)
{
    QTemporaryDir dir;
    {
        Tables tables;
        ASSERT_EQ(tables.openAll(dirOf(dir)), "");
        tables.CDSZtpErg.append();
        tables.CDSZtpErg.setValue("ID", 1);
        tables.CDSZtpErg.setValue("INTEXT", "I");
        tables.CDSZtpErg.post();
        tables.save(tables.CDSZtpErg, dirOf(dir));
        tables.CDSPruefErg.append();
        tables.CDSPruefErg.setValue("ID", -3);
        tables.CDSPruefErg.setValue("INTEXT", "E");
        tables.CDSPruefErg.post();
        tables.save(tables.CDSPruefErg, dirOf(dir));
    }
    // Only Ztp.cds is deleted. openAll must recreate it empty while CDSPruefErg still reads its
    // saved row with the negative ID.
    ASSERT_TRUE(QFile::remove(dir.filePath("Ztp.cds")));
    Tables tables;
    ASSERT_EQ(tables.openAll(dirOf(dir)), "");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Ztp.cds")));
    EXPECT_EQ(tables.CDSZtpErg.totalCount(), 0);
    EXPECT_EQ(tables.CDSPruefErg.totalCount(), 1);
    EXPECT_EQ(tables.CDSPruefErg.integer("ID"), -3);
}

TEST(Tables, AFailingFileStopsTheStepThereWithTheFixedPrefix)
{
    QTemporaryDir dir;
    {
        Tables tables;
        ASSERT_EQ(tables.openAll(dirOf(dir)), "");
    }
    QFile bad(dir.filePath("Ver.cds"));
    // Ver.cds stays present but holds bytes that are no table, so openAll fails while reading
    // instead of creating it.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("kaputt");
    bad.close();
    Tables tables;
    const QString error = tables.openAll(dirOf(dir));
    EXPECT_TRUE(error.startsWith("Fehler beim Erzeugen/Einlesen der Daten: ")) << error.toStdString();
    EXPECT_TRUE(error.contains("Ver.cds")) << error.toStdString();
    // Loaded before the failing table, closed from it on.
    EXPECT_TRUE(tables.CDSRes.active());
    EXPECT_FALSE(tables.CDSVer.active());
    EXPECT_FALSE(tables.CDSAdr.active());
    EXPECT_FALSE(tables.CDSPruefErg.active());
    // The failing table is left without rows as well as closed.
    EXPECT_TRUE(tables.CDSVer.isEmpty());
}

TEST(Tables, DefinitionsMatchTheCentralSystemsWidthsAndFlags)
{
    Tables t;
    struct Expect {
        store::Table *table;
        const char *field;
        store::FieldType type;
        int size;
        bool required;
    };
    using store::FieldType;
    // Each entry names a table and a field, with the type, size and required flag its definition
    // must have. Integer and Binary fields carry size 0.
    const Expect cases[] = {
        {&t.CDSAst, "ASST_DATUM", FieldType::Text, 10, true},
        {&t.CDSAst, "ASST_IBAN", FieldType::Text, 40, false},
        {&t.CDSAskl, "ASKL_RING", FieldType::Integer, 0, true},
        {&t.CDSAshu, "ASHU_BESTAETIGT", FieldType::Text, 1, true},
        {&t.CDSAshu, "ASHU_START_NR", FieldType::Integer, 0, false},
        {&t.CDSAshu, "ASHU_BEMERKUNG", FieldType::Text8, 2000, false},
        {&t.CDSRes, "ASHU_TITEL1", FieldType::Text, 255, true},
        {&t.CDSImpRing, "ASHU_TITEL2", FieldType::Text, 30, false},
        {&t.CDSVer, "ORT", FieldType::Text8, 255, false},
        {&t.CDSTeilInt, "VE7H", FieldType::Text, 25, false},
        {&t.CDSTeilInt, "Pruef", FieldType::Text8, 20, false},
        {&t.CDSTeilExt, "BESITZER", FieldType::Text, 255, false},
        {&t.CDSAdr, "ROLE", FieldType::Text, 1, false},
        {&t.CDSMuetter, "KOER_STAT", FieldType::Text, 255, false},
        {&t.CDSZtpErg, "N74", FieldType::Text, 10, false},
        {&t.CDSZtpErg, "KOER_ERG", FieldType::Text8, 1, false},
        {&t.CDSPruefErg, "PKTEC", FieldType::Text, 3, false},
        {&t.CDSBlob, "PDF", FieldType::Binary, 0, false},
    };
    for (const Expect &e : cases) {
        const store::FieldDef &f = e.table->field(e.field);
        EXPECT_EQ(f.type, e.type) << e.field;
        EXPECT_EQ(f.size, e.size) << e.field;
        EXPECT_EQ(f.required, e.required) << e.field;
    }
    EXPECT_EQ(t.CDSAshu.fieldCount(), 28);
    EXPECT_EQ(t.CDSTeilInt.fieldCount(), 1 + 39 + 3); // ID, the stored texts, three calculated
    EXPECT_EQ(t.CDSZtpErg.fieldCount(), 2 + 74 + 13);
    EXPECT_EQ(t.CDSVaeter.fieldCount(), 12);
    // BESITZER is a stored field in CDSTeilExt but a computed one in CDSTeilInt.
    EXPECT_FALSE(t.CDSTeilExt.field("BESITZER").calculated());
    EXPECT_TRUE(t.CDSTeilInt.field("BESITZER").calculated());
}

TEST(Tables, ParticipantsShowExaminationOwnerAndHandler)
{
    Tables t;
    // Only these three tables are opened, in memory. CDSAdr is needed because the participant
    // columns read it.
    for (store::Table *x : {&t.CDSTeilInt, &t.CDSAdr, &t.CDSTeilExt})
        x->createDataSet();
    addParticipant(t.CDSTeilInt, 1, "ZTP", "0");
    addParticipant(t.CDSTeilInt, 2, "IPO", "3");
    addParticipant(t.CDSTeilInt, 3, "BH", QVariant());
    addParticipant(t.CDSTeilInt, 4, "A-very-long-exam-code", "12");
    addAddress(t.CDSAdr, 2, "B", "Erste Besitzerin");
    addAddress(t.CDSAdr, 2, "B", "Zweiter Besitzer");
    addAddress(t.CDSAdr, 2, "F", "Hundeführer");
    addAddress(t.CDSAdr, 3, "Z", "Züchter");

    struct Row {
        int id;
        const char *pruef;
        const char *owner;
        const char *handler;
    };
    // Pruef joins KBEZ and STF with a space, and an STF of "0" or none adds nothing. The result is
    // cut to the field's 20 characters, so "A-very-long-exam-code 12" becomes
    // "A-very-long-exam-cod". BESITZER shows the first of the two "B" addresses for ID 2 and
    // HUNDEFUEHRER its "F" address. ID 3 has only a "Z" address, so both stay empty.
    const Row rows[] = {{1, "ZTP", "", ""},
                        {2, "IPO 3", "Erste Besitzerin", "Hundeführer"},
                        {3, "BH", "", ""},
                        {4, "A-very-long-exam-cod", "", ""}};
    for (const Row &r : rows) {
        ASSERT_TRUE(t.CDSTeilInt.locate("ID", r.id));
        EXPECT_EQ(t.CDSTeilInt.text("Pruef"), QString::fromUtf8(r.pruef)) << r.id;
        EXPECT_EQ(t.CDSTeilInt.text("BESITZER"), QString::fromUtf8(r.owner)) << r.id;
        EXPECT_EQ(t.CDSTeilInt.text("HUNDEFUEHRER"), QString::fromUtf8(r.handler)) << r.id;
    }
    // Order KBEZ;STF;NAME
    QStringList order;
    for (t.CDSTeilInt.first(); !t.CDSTeilInt.eof(); t.CDSTeilInt.next())
        order << t.CDSTeilInt.text("KBEZ");
    // Rows come back ordered by KBEZ, not by ID as they were added.
    EXPECT_EQ(order, (QStringList{"A-very-long-exam-code", "BH", "IPO", "ZTP"}));

    // CDSTeilExt computes Pruef the same way; here it is read from the row just posted.
    addParticipant(t.CDSTeilExt, 17, "FH", "2");
    EXPECT_EQ(t.CDSTeilExt.text("Pruef"), "FH 2");
}
