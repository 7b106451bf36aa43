// Entered results must survive what an old laptop at the ring side does to its files: table files that
// are cut short, empty, foreign or in the way at start, and a disk that runs full while saving.

#include "app/MainWindow.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLEdit.h"
#include "controls/MLMemo.h"
#include "controls/MLRadioButton.h"
#include "interchange/InterchangeCommands.h"
#include "show/FormData.h"
#include "show/FormRing.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// Leading text of the error box shown when a table file cannot be opened at start; the rest of the
// text is not checked.
const QString kOpenError = QStringLiteral("Fehler beim Erzeugen/Einlesen der Daten: ");

// Adds one row to t by appending, setting each field by its Latin-1 name, then posting.
void set(store::Table &t, std::initializer_list<std::pair<const char *, QVariant>> values)
{
    t.append();
    for (const auto &[field, value] : values)
        t.setValue(QString::fromLatin1(field), value);
    t.post();
}

// One show with one class, one dog and its result, linked by ID: class 1 belongs to show 7, and
// dog 11 belongs to class 1 and show 7.
void addShow(Tables &t)
{
    set(t.CDSAst, {{"ASST_ID", 7},
                   {"ASST_ADR_ID", 1},
                   {"ASST_NAME", "Landesschau"},
                   {"ASST_ORT", "Ulm"},
                   {"ASST_DATUM", "03.05.2025"},
                   {"ASST_MS_NAME", "MS"},
                   {"ASST_MS_STRASSE", "Weg 1"},
                   {"ASST_MS_PLZORT", "89073 Ulm"}});
    set(t.CDSAskl, {{"ASKL_ID", 1}, {"ASKL_ASST_ID", 7}, {"ASKL_NAME", "Offene Klasse"}, {"ASKL_RING", 1}});
    set(t.CDSAshu, {{"ASHU_ID", 11},
                    {"ASHU_ASKL_ID", 1},
                    {"ASHU_NAME", "Anka"},
                    {"ASHU_WURFTAG", "01.01.2023"},
                    {"ASHU_VATER_NAME", "V"},
                    {"ASHU_MUTTER_NAME", "M"},
                    {"ASHU_BESITZER_NAME", "B"},
                    {"ASHU_BESITZER_STRASSE", "S"},
                    {"ASHU_BESITZER_PLZORT", "P"},
                    {"ASHU_ZUECHTER_NAME", "Z"},
                    {"ASHU_BESTAETIGT", "J"},
                    {"ASHU_BEZAHLT", "J"},
                    {"ASHU_ASST_ID", 7},
                    {"ASHU_START_NR", 1}});
    set(t.CDSRes, {{"ASHU_ID", 11}, {"ASHU_BEWERTUNG", "Vorzüglich"}, {"ASHU_TITEL1", ""}});
}

// Every table gets a row, so that a cut file has rows to lose.
void addEverything(Tables &t)
{
    addShow(t);
    set(t.CDSVer, {{"ID", 5}, {"NAME", "Herbstprüfung"}, {"ART", "ZTP"}, {"ART_INT", "VA_Z"}});
    // These five tables are given the same two fields, so one loop fills them.
    for (store::Table *p : {&t.CDSTeilInt, &t.CDSTeilExt, &t.CDSAdr, &t.CDSVaeter, &t.CDSMuetter})
        set(*p, {{"ID", 101}, {"NAME", "Bodo"}});
    set(t.CDSZtpErg, {{"ID", 101}, {"INTEXT", "I"}, {"N1", "1"}});
    set(t.CDSPruefErg, {{"ID", 101}, {"INTEXT", "I"}, {"KBEZ", "BH"}, {"ERG", "1"}});
}

// Returns an empty array when the file cannot be opened, so a missing or unreadable file compares
// as empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT in a void helper ends only this helper, not the calling test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Opens every table afresh from dataDir in a separate Tables, so only rows that reached the disk
// are counted; the open must report no error.
int rowsOnDisk(const QString &dataDir, store::Table Tables::*member)
{
    Tables t;
    EXPECT_EQ(t.openAll(dataDir), QString());
    return (t.*member).totalCount();
}

class DataSafety : public ::testing::Test
{
protected:
    // Clears the window hooks, so a hook installed by an earlier test does not run here.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataDir = dir.path() + QLatin1Char('/');
        MainWindow::hooks() = {};
    }
    // The window is destroyed while the fixture is still whole, so anything it writes or shows on
    // the way out reaches dir and dialogs.
    void TearDown() override { window.reset(); }

    // Builds the starting files: opens all tables in the empty dataDir, lets fill add rows, then
    // saves every persistent table to its file.
    void prepare(const std::function<void(Tables &)> &fill)
    {
        Tables t;
        ASSERT_EQ(t.openAll(dataDir), QString());
        fill(t);
        for (const auto &p : t.persistent())
            t.save(*p.table, dataDir);
    }

    // Records the boxes, dialog answers and scripts used by the code under test instead of showing
    // real dialogs.
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QString dataDir;
    std::unique_ptr<MainWindow> window;
};

// --- damaged or foreign files at start ------------------------------------------------------------------

struct Damage {
    // Used in test names and failure printouts.
    const char *name;
    // Puts the damage in place of the file at `path`, whose good bytes are `good`.
    std::function<void(const QString &path, const QByteArray &good, const QString &dataDir)> apply;
};

void replaceBy(const QString &path, const QByteArray &bytes)
{
    writeFile(path, bytes);
}

// Each damage is applied in turn to every table file; Directory turns the path into a folder
// holding a subfolder, and the others leave a file at the path.
const Damage kDamages[] = {
    {"CutInHalf", [](const QString &p, const QByteArray &good,
                     const QString &) { replaceBy(p, good.left(good.size() / 2)); }},
    {"OnlyTheHeader",
     [](const QString &p, const QByteArray &good, const QString &) { replaceBy(p, good.left(100)); }},
    {"ZeroBytes", [](const QString &p, const QByteArray &, const QString &) { replaceBy(p, {}); }},
    {"RandomBytes",
     [](const QString &p, const QByteArray &good, const QString &) {
         // Noise of the same length as the good file, drawn from a xorshift generator with a fixed
         // seed, so every run writes the same bytes.
         QByteArray noise(good.size(), '\0');
         quint32 x = 2463534242u;
         for (char &c : noise) {
             x ^= x << 13;
             x ^= x >> 17;
             x ^= x << 5;
             c = char(x);
         }
         replaceBy(p, noise);
     }},
    {"ForeignDatabase",
     [](const QString &p, const QByteArray &, const QString &) {
         // A valid SQLite file, but holding only a table that none of the program's table files
         // uses.
         ASSERT_TRUE(QFile::remove(p));
         sqlite3 *db = nullptr;
         ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &db), SQLITE_OK);
         sqlite3_exec(db, "CREATE TABLE kunden(nr INTEGER, name TEXT); INSERT INTO kunden VALUES(1,'x');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"AnotherTablesFile",
     [](const QString &p, const QByteArray &, const QString &dataDir) {
         // Puts a valid file of a different table in place: Ast.cds gets the bytes of Askl.cds,
         // and every other file gets those of Ast.cds.
         const QString other =
             p.endsWith(QLatin1String("Ast.cds")) ? QStringLiteral("Askl.cds") : QStringLiteral("Ast.cds");
         replaceBy(p, readFile(dataDir + other));
     }},
    {"Directory",
     [](const QString &p, const QByteArray &, const QString &) {
         ASSERT_TRUE(QFile::remove(p));
         ASSERT_TRUE(QDir().mkpath(p + QStringLiteral("/inhalt")));
     }},
    // Root reads every file whatever its permissions, so this case runs only for other users.
    {"NotReadable",
     [](const QString &p, const QByteArray &, const QString &) {
         // No permission bits at all, so the owner cannot read the file either.
         ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::Permissions()));
     }},
};

bool ignoresPermissions(const Damage &d)
{
    return std::string(d.name) == "NotReadable" && ::geteuid() == 0;
}

struct StartCase {
    int table; // position in the start order
    const Damage *damage;
};

// Lets gtest print a case as table position and damage name.
void PrintTo(const StartCase &c, std::ostream *os)
{
    *os << c.table << '/' << c.damage->name;
}

std::vector<StartCase> startCases()
{
    std::vector<StartCase> out;
    // Positions 0 to 11 are used as indices into Tables().persistent(), so it must hold at least
    // 12 entries.
    for (int i = 0; i < 12; ++i)
        for (const Damage &d : kDamages)
            out.push_back({i, &d});
    return out;
}

class DamagedFileAtStart : public DataSafety, public ::testing::WithParamInterface<StartCase>
{
};

// The start reports the file, goes on, and neither the start nor the closing writes over what is left of
// it: the file may still be rescued by hand.
TEST_P(DamagedFileAtStart, IsReportedAndLeftAsItWas)
{
    // GTEST_SKIP ends the test here and reports it as skipped.
    if (ignoresPermissions(*GetParam().damage))
        GTEST_SKIP() << "root reads files without read permission";
    prepare(addEverything);
    // A fresh Tables serves only as the list of file names in start order.
    const Tables names;
    const auto &order = names.persistent();
    const QString file = dataDir + QString::fromLatin1(order[size_t(GetParam().table)].file);
    // The damage is given the good bytes read just before, so the cut cases are cut from the real
    // file.
    GetParam().damage->apply(file, readFile(file), dataDir);
    const bool isDir = QFileInfo(file).isDir();
    const QFileDevice::Permissions permissions = QFileInfo(file).permissions();
    // Adds owner read permission so the test itself can read a NotReadable file; directories are
    // left alone.
    const auto readable = [&] {
        if (!isDir)
            QFile::setPermissions(file, permissions | QFileDevice::ReadOwner);
    };
    readable();
    // The damaged bytes are read once, then the original permissions are restored before the
    // window starts, so the window meets the damage exactly as applied.
    const QByteArray damaged = isDir ? QByteArray() : readFile(file);
    QFile::setPermissions(file, permissions);
    // Bytes of every other file, to prove later that neither the start nor the close rewrote them.
    QMap<QString, QByteArray> others;
    for (const auto &p : order)
        if (dataDir + QString::fromLatin1(p.file) != file)
            others[QString::fromLatin1(p.file)] = readFile(dataDir + QString::fromLatin1(p.file));

    window = std::make_unique<MainWindow>(dataDir);
    // Exactly one error box for the start, and it carries the open-error prefix.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(kOpenError)) << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("terminal"));
    const auto &tables = window->tables.persistent();
    // Tables before the damaged one in start order are open, while the damaged one and all after
    // it are not, so the start stops at the first bad file.
    for (int i = 0; i < int(tables.size()); ++i)
        EXPECT_EQ(tables[size_t(i)].table->active(), i < GetParam().table) << tables[size_t(i)].file;

    // Closing must succeed and add no second box.
    EXPECT_TRUE(window->close());
    window.reset();
    EXPECT_EQ(dialogs.messages.size(), 1);
    // Permissions are compared before readable() adds read access again.
    EXPECT_EQ(QFileInfo(file).permissions(), permissions);
    readable();
    if (isDir)
        EXPECT_TRUE(QFileInfo(file + QStringLiteral("/inhalt")).isDir());
    else
        EXPECT_EQ(readFile(file), damaged);
    // Every undamaged file still holds the bytes it had before the window started.
    for (auto it = others.cbegin(); it != others.cend(); ++it)
        EXPECT_EQ(readFile(dataDir + it.key()), it.value()) << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryFile, DamagedFileAtStart, ::testing::ValuesIn(startCases()), [](const auto &info) {
        // Test name is the first three letters of the file name plus the damage, e.g. Ast.cds with
        // CutInHalf gives AstCutInHalf; gtest rejects duplicate names, so no two files may share
        // their first three letters.
        return std::string(Tables().persistent()[size_t(info.param.table)].file).substr(0, 3) +
               info.param.damage->name;
    });

// --- a full disk ----------------------------------------------------------------------------------------

// No file of this process may grow while it lives: every write to a file fails as on a full disk.
class FullDisk
{
public:
    // A file-size limit of 0 makes any write that would extend a file fail; SIGXFSZ is ignored
    // first, so the write fails with EFBIG instead of the signal ending the process.
    FullDisk()
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit none = m_old;
        none.rlim_cur = 0;
        // ok() stays false if the limit could not be set, and the tests then stop at their
        // ASSERT_TRUE.
        m_ok = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~FullDisk() { release(); }
    // Restores the old limit and handler once; later calls, including the destructor's, do
    // nothing.
    void release()
    {
        if (!m_ok)
            return;
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
        m_ok = false;
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

// Results entered at the event (kept in memory) meet a full disk when the program closes: the window
// stays open with them, the files keep the last saved rows, and the next close writes them.
TEST_F(DataSafety, ClosingOnAFullDiskKeepsTheWindowAndTheResults)
{
    // Only the event table has a saved row; both result tables start empty on disk.
    prepare([](Tables &t) {
        set(t.CDSVer, {{"ID", 5}, {"NAME", "Herbst"}, {"ART", "ZTP"}, {"ART_INT", "VA_Z"}});
    });
    window = std::make_unique<MainWindow>(dataDir);
    ASSERT_TRUE(dialogs.messages.isEmpty());
    set(window->CDSZtpErg, {{"ID", 101}, {"INTEXT", "I"}, {"N1", "1"}, {"BESCHREIBUNG", QString(1500, 'x')}});
    set(window->CDSPruefErg, {{"ID", -17}, {"INTEXT", "E"}, {"KBEZ", "BH"}, {"ERG", "1"}});
    // The files as they were before the failing close, compared after it.
    const QByteArray ztpBefore = readFile(dataDir + "Ztp.cds"), ergBefore = readFile(dataDir + "Erg.cds");
    {
        FullDisk full;
        ASSERT_TRUE(full.ok());
        // close() returns false: the window refuses to close when saving failed.
        EXPECT_FALSE(window->close());
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    // The unsaved rows are still in memory.
    EXPECT_EQ(window->CDSZtpErg.totalCount(), 1);
    EXPECT_EQ(window->CDSPruefErg.totalCount(), 1);
    EXPECT_EQ(readFile(dataDir + "Ztp.cds"), ztpBefore);
    EXPECT_EQ(readFile(dataDir + "Erg.cds"), ergBefore);

    // With the limit lifted, the second close saves, succeeds and shows no new box.
    EXPECT_TRUE(window->close());
    EXPECT_EQ(dialogs.messages.size(), 1);
    window.reset();
    // rowsOnDisk reopens the files, proving the rows were written.
    EXPECT_EQ(rowsOnDisk(dataDir, &Tables::CDSZtpErg), 1);
    EXPECT_EQ(rowsOnDisk(dataDir, &Tables::CDSPruefErg), 1);
}

// The judge leaves a dog while the disk is full: the window stays on the dog with everything typed,
// Res.cds keeps the dogs saved before, and leaving again once there is room saves the dog.
TEST_F(DataSafety, JudgingOnAFullDiskKeepsTheDogAndSavesItLater)
{
    // Adds a second dog, 12 with start number 2, in the same class and show as dog 11.
    prepare([](Tables &t) {
        addShow(t);
        set(t.CDSAshu, {{"ASHU_ID", 12},
                        {"ASHU_ASKL_ID", 1},
                        {"ASHU_NAME", "Bella"},
                        {"ASHU_WURFTAG", "01.01.2023"},
                        {"ASHU_VATER_NAME", "V"},
                        {"ASHU_MUTTER_NAME", "M"},
                        {"ASHU_BESITZER_NAME", "B"},
                        {"ASHU_BESITZER_STRASSE", "S"},
                        {"ASHU_BESITZER_PLZORT", "P"},
                        {"ASHU_ZUECHTER_NAME", "Z"},
                        {"ASHU_BESTAETIGT", "J"},
                        {"ASHU_BEZAHLT", "J"},
                        {"ASHU_ASST_ID", 7},
                        {"ASHU_START_NR", 2}});
    });
    installWindowHooks();
    window = std::make_unique<MainWindow>(dataDir);
    MainWindow::hooks().createPickers(*window);
    window->show();
    // The ring dialog is answered by choosing the first ring and pressing OK; any other dialog is
    // answered with 0.
    dialogs.dialogScripts << [](QDialog *d) {
        auto *ring = qobject_cast<TFormRing *>(d);
        if (!ring)
            return 0;
        ring->RB[0]->click();
        ring->ButtonOK->click();
        return ring->result();
    };
    window->MenuItemVeranstaltungClick();
    window->MenuItemDateneingabe->trigger();
    auto *form = qobject_cast<TFormData *>(window->FormData.data());
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->EditKatNr->text(), QStringLiteral("1"));
    form->ButtonNext->click(); // the first dog is saved as it was
    ASSERT_EQ(form->EditKatNr->text(), QStringLiteral("2"));
    ASSERT_TRUE(dialogs.messages.isEmpty());
    QTest::keyClicks(form->MemoBeschreib, QStringLiteral("Kraeftige Huendin, sicheres Wesen"));
    // Snapshot of all form values, the typed description included, to compare after the failed
    // save.
    const auto typed = form->values();
    const QByteArray resBefore = readFile(dataDir + "Res.cds");
    {
        FullDisk full;
        ASSERT_TRUE(full.ok());
        // Leaving the dog saves it, and under the full disk that save fails.
        form->ButtonPrior->click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Fehler beim Speichern: ")))
        << dialogs.messages[0].text.toStdString();
    // Still on dog 2.
    EXPECT_EQ(form->EditKatNr->text(), QStringLiteral("2"));
    EXPECT_EQ(form->values(), typed);
    EXPECT_EQ(readFile(dataDir + "Res.cds"), resBefore);

    // With room again, the same button now saves and moves on to dog 1.
    form->ButtonPrior->click();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(form->EditKatNr->text(), QStringLiteral("1"));
    Tables reread;
    // A fresh table read straight from Res.cds shows the typed description stored as
    // ASHU_BEMERKUNG of dog 12.
    reread.CDSRes.loadFromFile(dataDir + "Res.cds");
    ASSERT_TRUE(reread.CDSRes.locate(QStringLiteral("ASHU_ID"), 12));
    EXPECT_EQ(reread.CDSRes.text(QStringLiteral("ASHU_BEMERKUNG")), typed.beschreibung);
    window->close();
}

struct ExportCase {
    const char *name;
    std::function<void(Tables &, QWidget *)> run;
    const char *errorPrefix;
    const char *success;
};

void PrintTo(const ExportCase &c, std::ostream *os)
{
    *os << c.name;
}

// The results success text names 1 participant, matching the one dog that addShow adds.
const ExportCase kExports[] = {
    {"RingExport", [](Tables &t, QWidget *w) { interchange::ringExport(t, QStringLiteral("1"), w); },
     "Fehler beim Speichern der Ringdaten: ", "Die Ringdaten wurden gespeichert"},
    {"ShowResultsExport", [](Tables &t, QWidget *w) { interchange::resultsExport(t, w); },
     "Fehler beim Speichern der Ausstellungsergebnisse: ",
     "Die Ausstellungsergebnisse für 1 Teilnehmer wurden gespeichert"},
};

class ExportOnAFullDisk : public DataSafety, public ::testing::WithParamInterface<ExportCase>
{
};

// An export that meets a full disk says so, leaves the file of the last export as it was and no
// half-written one beside it, changes no table on disk, and succeeds once there is room again.
// QSaveFile alone would commit a file whose buffered data never reached the disk and report success.
TEST_P(ExportOnAFullDisk, FailsClearlyKeepsTheOldFileAndWorksLater)
{
    prepare(addShow);
    window = std::make_unique<MainWindow>(dataDir);
    QTemporaryDir out;
    const QString target = out.filePath("Ergebnis.xml");
    // A previous export at the target, which a failing export must leave unchanged.
    writeFile(target, "<letzter Export/>");
    const QByteArray resBefore = readFile(dataDir + "Res.cds");

    // The save dialog is answered with the target path.
    dialogs.saveAnswers << target;
    {
        FullDisk full;
        ASSERT_TRUE(full.ok());
        GetParam().run(window->tables, window.get());
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QString::fromUtf8(GetParam().errorPrefix)))
        << dialogs.messages[0].text.toStdString();
    EXPECT_EQ(readFile(target), QByteArray("<letzter Export/>"));
    // No temporary or half-written file, hidden ones included, is left beside the old export.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Ergebnis.xml"});
    EXPECT_EQ(readFile(dataDir + "Res.cds"), resBefore);
    EXPECT_EQ(window->CDSRes.totalCount(), 1);

    // Second run, without the limit.
    dialogs.messages.clear();
    dialogs.saveAnswers << target;
    GetParam().run(window->tables, window.get());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(GetParam().success));
    // The prefix Vorz of dog 11's rating Vorzüglich shows the result data reached the file;
    // checking only the ASCII part keeps the test independent of how ü is encoded.
    EXPECT_TRUE(readFile(target).contains("Vorz")) << readFile(target).left(300).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Exports, ExportOnAFullDisk, ::testing::ValuesIn(kExports),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
