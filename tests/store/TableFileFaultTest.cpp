// Table files under real faults: every write, sync, truncate and delete that SQLite makes during a save
// is, in turn, the one where the disk runs full or the process is killed. Whatever happens, the file
// must afterwards hold either the old or the new content whole, and the table must still be savable.

#include "store/Table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace store;

namespace
{

// --- a disk that fails on demand ---------------------------------------------------------------------

enum class Fault { None, DiskFull, Kill };

struct FaultState {
    Fault fault = Fault::None;
    int at = 0;  // the operation, counted from 1, at which the fault strikes
    int ops = 0; // operations counted since arm()
    bool struck = false;
};
FaultState g_fault;
sqlite3_vfs *g_real = nullptr;

// Counts one modifying operation; true when it must fail. A full disk stays full until disarmed.
bool faultNow()
{
    if (g_fault.fault == Fault::None)
        return false;
    if (++g_fault.ops < g_fault.at && !g_fault.struck)
        return false;
    if (g_fault.fault == Fault::Kill)
        ::raise(SIGKILL);
    g_fault.struck = true;
    return true;
}

struct ShimFile {
    sqlite3_file base;
    sqlite3_file *real; // lives right behind this struct
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<ShimFile *>(f)->real;
}

int shimClose(sqlite3_file *f)
{
    return real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
}
int shimRead(sqlite3_file *f, void *buf, int n, sqlite3_int64 off)
{
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}
int shimWrite(sqlite3_file *f, const void *buf, int n, sqlite3_int64 off)
{
    return faultNow() ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), buf, n, off);
}
int shimTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    return faultNow() ? SQLITE_IOERR_TRUNCATE : real(f)->pMethods->xTruncate(real(f), size);
}
int shimSync(sqlite3_file *f, int flags)
{
    return faultNow() ? SQLITE_IOERR_FSYNC : real(f)->pMethods->xSync(real(f), flags);
}
int shimFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xLock(real(f), l);
}
int shimUnlock(sqlite3_file *f, int l)
{
    return real(f)->pMethods->xUnlock(real(f), l);
}
int shimCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// Version 1 only: SQLite then uses neither shared memory nor memory-mapped writes that would bypass us.
const sqlite3_io_methods kShimMethods = {1,
                                         shimClose,
                                         shimRead,
                                         shimWrite,
                                         shimTruncate,
                                         shimSync,
                                         shimFileSize,
                                         shimLock,
                                         shimUnlock,
                                         shimCheckReservedLock,
                                         shimFileControl,
                                         shimSectorSize,
                                         shimDeviceCharacteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

int shimOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *shim = reinterpret_cast<ShimFile *>(f);
    shim->real = reinterpret_cast<sqlite3_file *>(shim + 1);
    std::memset(shim->real, 0, size_t(g_real->szOsFile));
    f->pMethods = nullptr;
    if ((flags & SQLITE_OPEN_CREATE) && faultNow())
        return SQLITE_CANTOPEN;
    const int rc = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    if (shim->real->pMethods)
        f->pMethods = &kShimMethods;
    return rc;
}
int shimDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    return faultNow() ? SQLITE_IOERR_DELETE : g_real->xDelete(g_real, name, syncDir);
}
int shimAccess(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return g_real->xAccess(g_real, name, flags, out);
}
int shimFullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return g_real->xFullPathname(g_real, name, n, out);
}

sqlite3_vfs *shimVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_initialize();
        g_real = sqlite3_vfs_find(nullptr);
        sqlite3_vfs v = *g_real;
        v.iVersion = 1;
        v.szOsFile = int(sizeof(ShimFile)) + g_real->szOsFile;
        v.zName = "faulty";
        v.pNext = nullptr;
        v.xOpen = shimOpen;
        v.xDelete = shimDelete;
        v.xAccess = shimAccess;
        v.xFullPathname = shimFullPathname;
        v.xDlOpen = nullptr; // no extensions are loaded through this disk
        v.xDlError = nullptr;
        v.xDlSym = nullptr;
        v.xDlClose = nullptr;
        v.xRandomness = g_real->xRandomness;
        v.xSleep = g_real->xSleep;
        v.xCurrentTime = g_real->xCurrentTime;
        v.xGetLastError = g_real->xGetLastError;
        return v;
    }();
    return &vfs;
}

// Makes the faulty disk the default for the test's lifetime; TableFile opens its files through it.
class FaultyDisk
{
public:
    FaultyDisk() { sqlite3_vfs_register(shimVfs(), 1); }
    ~FaultyDisk()
    {
        disarm();
        sqlite3_vfs_register(g_real, 1);
        sqlite3_vfs_unregister(shimVfs());
    }
    static void arm(Fault fault, int at) { g_fault = {fault, at, 0, false}; }
    static void disarm() { g_fault = {}; }
    static bool struck() { return g_fault.struck; }
};

// --- tables ------------------------------------------------------------------------------------------

void define(Table &t)
{
    t.addField("ID", FieldType::Number, 0, true);
    t.addField("NAME", FieldType::Text, 2000);
}

void put(Table &t, int id, const QString &name)
{
    if (t.locate("ID", id))
        t.edit();
    else {
        t.append();
        t.setValue("ID", id);
    }
    t.setValue("NAME", name);
    t.post();
}

using Content = QList<QPair<int, QString>>;

Content contentOf(Table &t)
{
    Content out;
    for (t.first(); !t.eof(); t.next())
        out.append({t.integer("ID"), t.text("NAME")});
    return out;
}

Content load(const QString &path)
{
    Table t("CDSDogs");
    define(t);
    t.loadFromFile(path);
    return contentOf(t);
}

// Long texts so that a save spans many pages and the journal holds several of them.
QString text(const char *prefix, int i)
{
    return QString::fromLatin1(prefix) + QString::number(i) + QString(700, QLatin1Char('.'));
}

// The old file: 40 rows. The change: some rows rewritten, some deleted, some added.
void writeOld(const QString &path)
{
    Table t("CDSDogs");
    define(t);
    t.createDataSet();
    for (int i = 1; i <= 40; ++i)
        put(t, i, text("alt", i));
    t.saveToFile(path);
}

void change(Table &t)
{
    for (int i = 1; i <= 40; i += 3)
        put(t, i, text("neu", i));
    for (int id : {2, 20, 38}) {
        ASSERT_TRUE(t.locate("ID", id));
        t.remove();
    }
    for (int i = 41; i <= 60; ++i)
        put(t, i, text("neu", i));
}

struct SaveCase {
    const char *name;
    // Brings the table to the state it has just before the save under test.
    std::function<void(Table &, const QString &path)> prepare;
};

void prepareIncremental(Table &t, const QString &path)
{
    t.loadFromFile(path);
    change(t);
}

// A table that did not come from this file is written whole: new file beside, renamed over.
void prepareWhole(Table &t, const QString &path)
{
    Table old("CDSDogs");
    define(old);
    old.loadFromFile(path);
    t.createDataSet();
    for (const auto &[id, name] : contentOf(old))
        put(t, id, name);
    change(t);
}

void PrintTo(const SaveCase &c, std::ostream *os)
{
    *os << c.name;
}

const SaveCase kSaveCases[] = {{"incremental", prepareIncremental}, {"whole", prepareWhole}};

class TableFileFaults : public ::testing::TestWithParam<SaveCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("dogs.cds");
        writeOld(path);
        oldContent = load(path);
        Table t("CDSDogs");
        define(t);
        GetParam().prepare(t, path);
        newContent = contentOf(t);
        ASSERT_NE(oldContent, newContent);
    }

    void restoreOld()
    {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        writeOld(path);
    }

    QTemporaryDir dir;
    QString path;
    Content oldContent, newContent;
};

} // namespace

// The disk runs full at each operation of the save in turn and stays full: the save reports an error,
// the file keeps the old rows, and once space is back the same table saves everything it holds.
TEST_P(TableFileFaults, ADiskRunningFullAtAnyPointKeepsTheOldFileAndALaterSaveSucceeds)
{
    FaultyDisk disk;
    int at = 1;
    for (;; ++at) {
        SCOPED_TRACE(at);
        restoreOld();
        Table t("CDSDogs");
        define(t);
        GetParam().prepare(t, path);
        FaultyDisk::arm(Fault::DiskFull, at);
        bool threw = false;
        try {
            t.saveToFile(path);
        } catch (const TableError &e) {
            threw = true;
            // German throughout: the file's name and what went wrong, not SQLite's English.
            EXPECT_TRUE(
                e.text().startsWith(QStringLiteral("Datei \"%1\"").arg(QDir::toNativeSeparators(path))))
                << e.what();
            for (const char *english : {"database", "disk", "I/O", "error", "unable"})
                EXPECT_FALSE(e.text().contains(QLatin1String(english))) << e.what();
        }
        const bool struck = FaultyDisk::struck();
        FaultyDisk::disarm();
        if (!struck) {
            EXPECT_FALSE(threw);
            EXPECT_EQ(load(path), newContent);
            break;
        }
        ASSERT_TRUE(threw) << "a save whose disk ran full reported success";
        EXPECT_EQ(contentOf(t), newContent); // nothing entered is lost from memory
        EXPECT_EQ(load(path), oldContent);
        t.saveToFile(path);
        EXPECT_EQ(load(path), newContent);
        EXPECT_FALSE(QFile::exists(path + ".tmp"));
    }
    EXPECT_GT(at, 3); // the save did reach the disk several times
}

// The process is killed before each operation of the save in turn: the next start reads either the
// old or the new rows, never a mixture, and can save over what it found.
TEST_P(TableFileFaults, AKillAtAnyPointLeavesTheOldOrTheNewContent)
{
    FaultyDisk disk;
    int at = 1;
    bool sawOld = false, sawNew = false;
    for (;; ++at) {
        SCOPED_TRACE(at);
        restoreOld();
        Table t("CDSDogs");
        define(t);
        GetParam().prepare(t, path);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyDisk::arm(Fault::Kill, at);
            try {
                t.saveToFile(path);
            } catch (...) {
                _exit(2);
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

        Content found;
        ASSERT_NO_THROW(found = load(path));
        EXPECT_TRUE(found == oldContent || found == newContent) << found.size() << " rows";
        sawOld |= found == oldContent;
        sawNew |= found == newContent;

        Table after("CDSDogs");
        define(after);
        after.loadFromFile(path);
        put(after, 99, QStringLiteral("nach dem Absturz"));
        after.saveToFile(path);
        EXPECT_EQ(load(path).size(), found.size() + 1);
        if (!killed)
            break;
    }
    EXPECT_GT(at, 3);
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

INSTANTIATE_TEST_SUITE_P(Saves, TableFileFaults, ::testing::ValuesIn(kSaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Saving a table that holds nothing new writes nothing: the file keeps its bytes, and a full disk is
// no reason to refuse it (the program saves its result tables at every close).
TEST(TableFileFaultsOnce, ASaveWithNothingNewTouchesNeitherTheFileNorTheDisk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dogs.cds");
    writeOld(path);
    Table t("CDSDogs");
    define(t);
    t.loadFromFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    FaultyDisk disk;
    FaultyDisk::arm(Fault::DiskFull, 1);
    EXPECT_NO_THROW(t.saveToFile(path));
    EXPECT_FALSE(FaultyDisk::struck());
    FaultyDisk::disarm();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    // Once something changed, the full disk is an error again and the change is kept for later.
    put(t, 7, QStringLiteral("geändert"));
    FaultyDisk::arm(Fault::DiskFull, 1);
    EXPECT_THROW(t.saveToFile(path), TableError);
    FaultyDisk::disarm();
    t.saveToFile(path);
    EXPECT_EQ(load(path), contentOf(t));
}

// What the officials read when a file at start is not what it should be: the file's name and the cause
// in German.
TEST(TableFileFaultsOnce, BadFilesAtLoadAreNamedInGerman)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("dogs.cds");
    writeOld(good);
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const struct {
        const char *name;
        QByteArray content; // null: a folder in place of the file
        const char *expected;
    } cases[] = {
        {"cut.cds", bytes.left(bytes.size() / 2), "beschädigt oder unvollständig"},
        {"header.cds", bytes.left(100), "beschädigt oder unvollständig"},
        {"empty.cds", QByteArray(""), "ist keine Tabellendatei (die Datei ist leer)"},
        {"noise.cds", QByteArray(8192, '\x9c'), "kein Tabellenformat"},
        {"folder.cds", QByteArray(), "an ihrer Stelle steht ein Ordner"},
    };
    // Another database, and a table file of another table.
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath("foreign.cds")).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE kunden(nr)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        Table other("CDSCats");
        define(other);
        other.createDataSet();
        other.saveToFile(dir.filePath("cats.cds"));
    }
    for (const auto &[name, expected] : {std::pair{"foreign.cds", "die Felddefinitionen fehlen"},
                                         std::pair{"cats.cds", "keine Zeilen der Tabelle CDSDogs"}}) {
        Table t("CDSDogs");
        define(t);
        try {
            t.loadFromFile(dir.filePath(QLatin1String(name)));
            ADD_FAILURE() << name << " loaded";
        } catch (const TableError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(expected))) << e.what();
        }
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        if (c.content.isNull()) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        Table t("CDSDogs");
        define(t);
        try {
            t.loadFromFile(path);
            ADD_FAILURE() << "loaded";
        } catch (const TableError &e) {
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.expected))) << e.what();
            EXPECT_TRUE(e.text().contains(QLatin1String(c.name))) << e.what();
        }
        EXPECT_FALSE(t.active());
    }
}
