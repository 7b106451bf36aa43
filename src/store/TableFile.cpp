/*
 * Stores a Table in an SQLite file and reads it back. Each file holds three tables: a definitions
 * table listing the stored fields by position with name, type, width and required flag; a
 * key/value meta table with the table name and a random generation number; and a data table named
 * after the Table, whose rowid is each row's id. save() writes only dirty and deleted rows when
 * the file is the one last synced and its generation still matches, and otherwise builds a whole
 * new file beside it and renames it over. load() checks the definitions against the table's stored
 * fields, replaces every row and records the generation so the next save can be incremental. Db
 * and Stmt wrap the SQLite handles so each failure throws TableError naming the file and a German
 * cause.
 */
#include "store/TableFile.h"

#include "store/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace store
{

namespace
{

const char *const kFieldsTable = "_fields";
const char *const kMetaTable = "_meta";

// Wraps an identifier in double quotes and doubles any quote inside it, which is SQL's escape, so
// names with spaces or quotes work as table and column names; a"b becomes "a""b".
QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// Declared column types only. Text and Text8 both map to TEXT, so the type name in the definitions
// table, not this, is what load compares.
const char *columnType(FieldType type)
{
    switch (type) {
    case FieldType::Number:
        return "REAL";
    case FieldType::Integer:
        return "INTEGER";
    case FieldType::Text:
    case FieldType::Text8:
        return "TEXT";
    case FieldType::Binary:
        return "BLOB";
    }
    return "";
}

// The officials read the error box, not a manual: SQLite's own texts are English, so the common causes
// are named in German. Anything else keeps SQLite's text, which names the table or column concerned.
QString errorDetail(sqlite3 *db)
{
    // A null handle means sqlite3_open_v2 could not even allocate a connection, which is the
    // out-of-memory case.
    if (!db)
        return QStringLiteral("kein Speicher");
    // Extended codes are matched first for the precise I/O cases; otherwise code & 0xff yields the
    // primary code, so SQLITE_IOERR_TRUNCATE, for example, falls to the generic SQLITE_IOERR text.
    const int code = sqlite3_extended_errcode(db);
    switch (code) {
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ:
        return QStringLiteral("Lesefehler");
    case SQLITE_IOERR_WRITE:
        return QStringLiteral("Schreibfehler, der Datenträger ist voll oder defekt");
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
        return QStringLiteral("Schreibfehler beim Sichern auf den Datenträger");
    default:
        break;
    }
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("der Datenträger ist voll");
    case SQLITE_IOERR:
        return QStringLiteral("Ein-/Ausgabefehler");
    case SQLITE_CORRUPT:
        return QStringLiteral("die Datei ist beschädigt oder unvollständig");
    case SQLITE_NOTADB:
        return QStringLiteral("die Datei hat kein Tabellenformat");
    case SQLITE_CANTOPEN:
        return QStringLiteral("die Datei fehlt, ist ein Ordner oder nicht zugänglich");
    case SQLITE_READONLY:
        return QStringLiteral("die Datei ist schreibgeschützt");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("keine Berechtigung");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("die Datei wird von einem anderen Programm benutzt");
    case SQLITE_NOMEM:
        return QStringLiteral("kein Speicher");
    default:
        return QString::fromUtf8(sqlite3_errmsg(db));
    }
}

// Owns one connection and keeps a display path apart from the opened path, because saveWhole opens
// the temporary file but its messages must name the target. Not copyable, so the handle is closed
// once.
class Db
{
public:
    Db(const QString &path, int flags, const QString &displayPath) : m_path(displayPath)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            // A failed open still hands out a handle, and a throwing constructor runs no destructor.
            const QString detail = errorDetail(m_db);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw TableError(QStringLiteral("Datei \"%1\": kann nicht geöffnet werden (%2)")
                                 .arg(QDir::toNativeSeparators(m_path), detail));
        }
        // Waits up to 2000 ms for a lock held by another connection before a statement fails with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(m_db, 2000);
    }
    ~Db() { sqlite3_close(m_db); }
    Db(const Db &) = delete;
    Db &operator=(const Db &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Reads the connection's current error state, so it must run before any further call on the
    // handle overwrites it.
    [[noreturn]] void fail(const QString &what) const
    {
        const QString detail = errorDetail(m_db);
        throw TableError(
            QStringLiteral("Datei \"%1\": %2 (%3)").arg(QDir::toNativeSeparators(m_path), what, detail));
    }

    void exec(const QString &sql, const QString &what)
    {
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail(what);
    }

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

// The referenced Db reports errors and must outlive the statement; the destructor finalizes it, so
// a throw inside a write loop still releases it.
class Stmt
{
public:
    Stmt(Db &db, const QString &sql, const QString &what) : m_db(db)
    {
        if (sqlite3_prepare_v2(db.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            db.fail(what);
    }
    ~Stmt() { sqlite3_finalize(m_stmt); }
    Stmt(const Stmt &) = delete;
    Stmt &operator=(const Stmt &) = delete;

    sqlite3_stmt *handle() const { return m_stmt; }
    // True while a result row is available, false once done; any other code throws, so callers
    // loop with while (step(...)).
    bool step(const QString &what)
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            m_db.fail(what);
        return false;
    }
    // Clearing the bindings as well as resetting makes any parameter not bound for the next row
    // NULL instead of the previous row's value.
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

private:
    Db &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Parameter indexes are 1-based. An invalid QVariant (never set) becomes NULL, so it loads back as
// unset. SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 and bytes are
// destroyed at the end of each case.
void bindValue(sqlite3_stmt *stmt, int column, const QVariant &v, FieldType type)
{
    if (!v.isValid()) {
        sqlite3_bind_null(stmt, column);
        return;
    }
    switch (type) {
    case FieldType::Number:
        sqlite3_bind_double(stmt, column, v.toDouble());
        break;
    case FieldType::Integer:
        sqlite3_bind_int(stmt, column, v.toInt());
        break;
    case FieldType::Text:
    case FieldType::Text8: {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(stmt, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        break;
    }
    case FieldType::Binary: {
        const QByteArray bytes = v.toByteArray();
        sqlite3_bind_blob(stmt, column, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// The inverse of bindValue: NULL becomes an invalid QVariant, and the field's declared type, not
// the column's storage type, picks the conversion. Text length comes from sqlite3_column_bytes, so
// embedded NUL characters survive.
QVariant columnValue(sqlite3_stmt *stmt, int column, FieldType type)
{
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::Number:
        return sqlite3_column_double(stmt, column);
    case FieldType::Integer:
        return sqlite3_column_int(stmt, column);
    case FieldType::Text:
    case FieldType::Text8: {
        const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
    }
    case FieldType::Binary: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        return QByteArray(p, sqlite3_column_bytes(stmt, column));
    }
    }
    return {};
}

// For table T with fields A and B this gives INSERT INTO "T"(rowid,"A","B") VALUES(?,?,?); rowid
// is parameter 1 and stored fields follow from 2, the numbering writeRows binds.
QString insertSql(const Table &table, const QVector<int> &stored, const char *verb)
{
    QStringList cols{QStringLiteral("rowid")}, marks{QStringLiteral("?")};
    for (int f : stored) {
        cols << quoted(table.fields()[f].name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("%1 INTO %2(%3) VALUES(%4)")
        .arg(QLatin1String(verb), quoted(table.name()), cols.join(u','), marks.join(u','));
}

// A random 64-bit value shifted right by one fits a non-negative qint64, and the added 1 keeps it
// in 1..2^63 so it is never 0, which load treats as having no generation.
qint64 newGeneration()
{
    return qint64(QRandomGenerator::global()->generate64() >> 1) + 1;
}

// fsync through a read-only descriptor; used on the temporary file and on its directory. False
// when either open or fsync fails.
bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// dbHandle is the caller's Db passed through void*. Rows go out in storage order; with onlyDirty,
// rows whose id is not in m_dirty are skipped. INSERT suits the fresh file, INSERT OR REPLACE
// overwrites a row already stored under the same rowid.
void TableFile::writeRows(const Table &table, void *dbHandle, const QString &verb, bool onlyDirty)
{
    Db &db = *static_cast<Db *>(dbHandle);
    Stmt insert(db, insertSql(table, table.m_storedFields, verb.toLatin1().constData()),
                QStringLiteral("Zeilen können nicht geschrieben werden"));
    for (const auto &row : table.m_rows) {
        if (onlyDirty && !table.m_dirty.contains(row.id))
            continue;
        sqlite3_bind_int64(insert.handle(), 1, row.id);
        int col = 2;
        for (int f : table.m_storedFields)
            bindValue(insert.handle(), col++, row.values[f], table.m_fields[f].type);
        insert.step(QStringLiteral("Zeile kann nicht geschrieben werden"));
        insert.reset();
    }
}

// Incremental only when the last sync was with this absolute path and the file still exists, since
// opening without SQLITE_OPEN_CREATE on a missing file would throw rather than fall back; a false
// from saveChanges also leads to a whole rewrite.
void TableFile::save(Table &table, const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (table.m_syncedValid && table.m_syncedPath == absolute && QFileInfo::exists(absolute) &&
        saveChanges(table, absolute))
        return;
    saveWhole(table, absolute);
}

// Writes only what changed since the last save or load, in one transaction. Returns false when the file
// is no longer the one this table last saved or loaded; the caller then rewrites it whole.
bool TableFile::saveChanges(Table &table, const QString &path)
{
    // BEGIN IMMEDIATE takes the write lock before the generation is read, so no other writer can
    // change the file between the check and the writes.
    Db db(path, SQLITE_OPEN_READWRITE, path);
    db.exec(QStringLiteral("BEGIN IMMEDIATE"), QStringLiteral("kann nicht gesperrt werden"));
    // A missing meta table, a missing generation row or a generation different from the last
    // synced one all mean the file is not the one this table knows; errors while checking are
    // caught and treated the same, so the caller rewrites it whole.
    try {
        Stmt gen(db, QStringLiteral("SELECT value FROM %1 WHERE key='generation'").arg(kMetaTable),
                 QStringLiteral("ist keine Tabellendatei"));
        if (!gen.step(QStringLiteral("ist keine Tabellendatei")) ||
            sqlite3_column_int64(gen.handle(), 0) != table.m_syncedGeneration) {
            db.exec(QStringLiteral("ROLLBACK"), QString());
            return false;
        }
    } catch (const TableError &) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // Nothing to write: the file stays untouched, so closing on a full disk with every entry already
    // saved does not fail.
    if (table.m_dirty.isEmpty() && table.m_deleted.isEmpty()) {
        db.exec(QStringLiteral("ROLLBACK"), QString());
        return true;
    }
    // The new generation is stored in the same transaction as the rows, so table and file agree on
    // it only once COMMIT succeeds; after a failure the table keeps the old value, which still
    // matches the rolled-back file.
    const qint64 generation = newGeneration();
    try {
        if (!table.m_deleted.isEmpty()) {
            Stmt del(db, QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(table.name())),
                     QStringLiteral("Zeilen können nicht gelöscht werden"));
            // Each deleted row is removed by its id, which is its rowid in the file.
            for (qint64 id : table.m_deleted) {
                sqlite3_bind_int64(del.handle(), 1, id);
                del.step(QStringLiteral("Zeile kann nicht gelöscht werden"));
                del.reset();
            }
        }
        writeRows(table, &db, QStringLiteral("INSERT OR REPLACE"), true);
        db.exec(
            QStringLiteral("UPDATE %1 SET value=%2 WHERE key='generation'").arg(kMetaTable).arg(generation),
            QStringLiteral("kann nicht geschrieben werden"));
        db.exec(QStringLiteral("COMMIT"), QStringLiteral("kann nicht geschrieben werden"));
    } catch (...) {
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // Reached only after COMMIT, so clearing the change sets records that the file now holds every
    // change.
    table.m_syncedGeneration = generation;
    table.m_dirty.clear();
    table.m_deleted.clear();
    return true;
}

// Builds the new file beside the old one and renames it over, so a crash leaves one or the other whole.
void TableFile::saveWhole(Table &table, const QString &path)
{
    // A temporary left by an earlier failed save is removed first, so the open creates a new empty
    // database instead of one whose tables already exist.
    const QString temp = path + QStringLiteral(".tmp");
    QFile::remove(temp);
    const qint64 generation = newGeneration();
    try {
        // Opens the temporary path, but messages name the target path.
        Db db(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path);
        // The file is private until the rename, so the journal and intermediate syncs buy nothing.
        db.exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN"),
                QStringLiteral("kann nicht geschrieben werden"));
        db.exec(QStringLiteral("CREATE TABLE %1(position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                               "type TEXT NOT NULL, width INTEGER NOT NULL, required INTEGER NOT NULL)")
                    .arg(kFieldsTable),
                QStringLiteral("kann nicht geschrieben werden"));
        db.exec(QStringLiteral("CREATE TABLE %1(key TEXT PRIMARY KEY, value)").arg(kMetaTable),
                QStringLiteral("kann nicht geschrieben werden"));
        // Column declarations are built in the same loop that writes the definitions, so both
        // follow m_storedFields with positions 0, 1, 2, and load compares in that order.
        QStringList columns;
        {
            Stmt def(db, QStringLiteral("INSERT INTO %1 VALUES(?,?,?,?,?)").arg(kFieldsTable),
                     QStringLiteral("kann nicht geschrieben werden"));
            int position = 0;
            for (int f : table.m_storedFields) {
                const FieldDef &fd = table.m_fields[f];
                columns << quoted(fd.name) + QLatin1Char(' ') + QLatin1String(columnType(fd.type));
                const QByteArray name = fd.name.toUtf8(), type = fieldTypeName(fd.type).toUtf8();
                sqlite3_bind_int(def.handle(), 1, position++);
                sqlite3_bind_text(def.handle(), 2, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(def.handle(), 3, type.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(def.handle(), 4, fd.size);
                sqlite3_bind_int(def.handle(), 5, fd.required ? 1 : 0);
                def.step(QStringLiteral("kann nicht geschrieben werden"));
                def.reset();
            }
        }
        // The table name becomes an SQL string literal with single quotes doubled, so O'Neil is
        // written as 'O''Neil'; the generation goes in as a plain number.
        db.exec(QStringLiteral("INSERT INTO %1 VALUES('table', %2), ('generation', %3)")
                    .arg(kMetaTable)
                    .arg(QLatin1Char('\'') + QString(table.name()).replace(u'\'', QLatin1String("''")) +
                         QLatin1Char('\''))
                    .arg(generation),
                QStringLiteral("kann nicht geschrieben werden"));
        db.exec(QStringLiteral("CREATE TABLE %1(%2)").arg(quoted(table.name()), columns.join(u',')),
                QStringLiteral("kann nicht geschrieben werden"));
        // Runs after the data table exists; plain INSERT is used because the table is new.
        writeRows(table, &db, QStringLiteral("INSERT"), false);
        db.exec(QStringLiteral("COMMIT"), QStringLiteral("kann nicht geschrieben werden"));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // A journal left beside the old file by a crashed save belongs to the old content, not the new.
    QFile::remove(path + QStringLiteral("-journal"));
    // The temporary file must reach the disk before the rename, or a crash could leave the renamed
    // file with content missing. If the sync or the rename fails, the temporary is removed and the
    // old file stays as it was.
    if (!syncFile(temp) ||
        std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        throw TableError(
            QStringLiteral("Datei \"%1\" kann nicht geschrieben werden").arg(QDir::toNativeSeparators(path)));
    }
    // Syncs the directory so the rename itself survives a crash; a failure here is not reported
    // because the file is already in place.
    syncFile(QFileInfo(path).absolutePath());
    // Recorded only after the rename succeeded, so the next save can go incremental against this
    // file.
    table.m_syncedPath = path;
    table.m_syncedGeneration = generation;
    table.m_syncedValid = true;
    table.m_dirty.clear();
    table.m_deleted.clear();
}

// Existence and directory checks run before SQLite so those cases get their own messages.
void TableFile::load(Table &table, const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QFileInfo info(absolute);
    if (!info.exists())
        throw TableError(
            QStringLiteral("Datei \"%1\" nicht gefunden").arg(QDir::toNativeSeparators(absolute)));
    if (info.isDir())
        throw TableError(QStringLiteral("Datei \"%1\": an ihrer Stelle steht ein Ordner")
                             .arg(QDir::toNativeSeparators(absolute)));
    // Read-write when we may: a save cut off by a crash left a journal that only a writer rolls back.
    std::unique_ptr<Db> opened;
    try {
        // Read-write is tried first and read-only on any open failure, such as a write-protected
        // file; if the read-only open also fails, its error propagates.
        opened = std::make_unique<Db>(absolute, SQLITE_OPEN_READWRITE, absolute);
    } catch (const TableError &) {
        opened = std::make_unique<Db>(absolute, SQLITE_OPEN_READONLY, absolute);
    }
    Db &db = *opened;
    const QString notTable = QStringLiteral("ist keine Tabellendatei");
    // Looks the name up in sqlite_master with a bound parameter and throws with the given reason
    // when no such table exists.
    auto requireTable = [&](const QString &name, const QString &why) {
        Stmt find(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"), notTable);
        const QByteArray utf8 = name.toUtf8();
        sqlite3_bind_text(find.handle(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        if (!find.step(notTable))
            throw TableError(QStringLiteral("Datei \"%1\": %2 (%3)")
                                 .arg(QDir::toNativeSeparators(absolute), notTable, why));
    };
    // A zero-length file opens as an empty database with no tables, so the size check turns that
    // case into a clearer reason than missing definitions.
    requireTable(QLatin1String(kFieldsTable), info.size() == 0
                                                  ? QStringLiteral("die Datei ist leer")
                                                  : QStringLiteral("die Felddefinitionen fehlen"));
    requireTable(QLatin1String(kMetaTable), QStringLiteral("die Verwaltungsdaten fehlen"));
    requireTable(table.name(), QStringLiteral("sie enthält keine Zeilen der Tabelle %1").arg(table.name()));

    // Field definitions must match the table's own, in order.
    {
        Stmt defs(
            db,
            QStringLiteral("SELECT name, type, width, required FROM %1 ORDER BY position").arg(kFieldsTable),
            notTable);
        // i walks m_storedFields in step with the definition rows ordered by position: an extra
        // row, another name, type, width or required flag throws, and after the loop fewer rows
        // than stored fields throws naming the first missing field. Calculated fields are not
        // stored and so are not compared.
        int i = 0;
        while (defs.step(notTable)) {
            auto mismatch = [&](const QString &why) {
                throw TableError(QStringLiteral("Datei \"%1\": die Felder passen nicht zur Tabelle %2 (%3)")
                                     .arg(QDir::toNativeSeparators(absolute), table.name(), why));
            };
            const QString name =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(defs.handle(), 0)));
            if (i >= table.m_storedFields.size())
                mismatch(QStringLiteral("überzähliges Feld \"%1\"").arg(name));
            const FieldDef &fd = table.m_fields[table.m_storedFields[i]];
            FieldType type;
            const QString typeName =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(defs.handle(), 1)));
            if (name != fd.name)
                mismatch(QStringLiteral("Feld \"%1\" statt \"%2\"").arg(name, fd.name));
            if (!fieldTypeFromName(typeName, &type) || type != fd.type ||
                sqlite3_column_int(defs.handle(), 2) != fd.size ||
                (sqlite3_column_int(defs.handle(), 3) != 0) != fd.required)
                mismatch(QStringLiteral("Feld \"%1\" hat eine andere Definition").arg(name));
            ++i;
        }
        if (i < table.m_storedFields.size())
            throw TableError(
                QStringLiteral("Datei \"%1\": die Felder passen nicht zur Tabelle %2 (Feld \"%3\" fehlt)")
                    .arg(QDir::toNativeSeparators(absolute), table.name(),
                         table.m_fields[table.m_storedFields[i]].name));
    }

    // Stays 0 when the meta row is missing, which sets m_syncedValid to false so the next save
    // rewrites the whole file.
    qint64 generation = 0;
    {
        Stmt gen(db, QStringLiteral("SELECT value FROM %1 WHERE key='generation'").arg(kMetaTable), notTable);
        if (gen.step(notTable))
            generation = sqlite3_column_int64(gen.handle(), 0);
    }

    QStringList cols{QStringLiteral("rowid")};
    for (int f : table.m_storedFields)
        cols << quoted(table.m_fields[f].name);
    // Columns are selected by name, so the data table's own column order does not matter; ORDER BY
    // rowid loads the rows in ascending id order.
    Stmt rows(db,
              QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cols.join(u','), quoted(table.name())),
              notTable);
    std::vector<Table::Row> loaded;
    qint64 maxId = 0;
    while (rows.step(QStringLiteral("kann nicht gelesen werden"))) {
        // Values are sized to all fields; calculated fields stay invalid and stored fields are
        // filled at their own field index.
        Table::Row row{sqlite3_column_int64(rows.handle(), 0), QVector<QVariant>(table.m_fields.size())};
        int col = 1;
        for (int f : table.m_storedFields)
            row.values[f] = columnValue(rows.handle(), col++, table.m_fields[f].type);
        // m_nextId becomes one past the highest id read, so new rows never reuse an id in the
        // file; with no rows it becomes 1.
        maxId = std::max(maxId, row.id);
        loaded.push_back(std::move(row));
    }
    // The table's rows are replaced only after every read succeeded, so a failure partway leaves
    // them untouched.
    table.m_rows = std::move(loaded);
    table.m_nextId = maxId + 1;
    // No row is current after a load.
    table.m_cur = -1;
    // The table now matches the file, so no changes are pending.
    table.m_dirty.clear();
    table.m_deleted.clear();
    table.m_syncedPath = absolute;
    table.m_syncedGeneration = generation;
    table.m_syncedValid = generation != 0;
}

} // namespace store
