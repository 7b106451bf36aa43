// Measures the table engine against a bare SQLite insert of the same rows (the floor), and the show
// import against a bare streaming parse plus SQLite write.
// Usage: table_bench [rows...]   (default: 1000 10000)

#include "bench/ImportBench.h"
#include "store/Table.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <functional>

using store::FieldType;
using store::Table;

namespace
{

// Both the table that is saved and the one that loads use this definition, so the loaded file
// matches the saved fields.
void defineResults(Table &t)
{
    t.addField("ASHU_ID", FieldType::Number, 0, true);
    t.addField("ASHU_BEWERTUNG", FieldType::Text, 30, true);
    t.addField("ASHU_TITEL1", FieldType::Text, 255, true);
    t.addField("ASHU_TITEL2", FieldType::Text, 30);
    t.addField("ASHU_BEMERKUNG", FieldType::Text, 2000);
    t.addField("ASHU_RING", FieldType::Integer);
}

QString remark(int i)
{
    // The number is filled in before repeating, so it appears four times. For i = 1 the sentence
    // is 74 characters, 296 after repeating.
    return QStringLiteral("Kräftiger, gut gewinkelter Rüde mit festem Rücken und freiem Gang, Nr. %1. ")
        .arg(i)
        .repeated(4);
}

void fill(Table &t, int rows)
{
    // Starts from an empty data set, so each fill holds exactly `rows` rows.
    t.createDataSet();
    t.disableControls();
    for (int i = 0; i < rows; ++i) {
        t.append();
        t.setValue("ASHU_ID", i + 1);
        // A nonzero i % 3 gives "SG", so rows 0, 3, 6 and so on get "V".
        t.setValue("ASHU_BEWERTUNG", i % 3 ? "SG" : "V");
        t.setValue("ASHU_TITEL1", "CAC");
        t.setValue("ASHU_TITEL2", "");
        t.setValue("ASHU_BEMERKUNG", remark(i));
        t.setValue("ASHU_RING", i % 8 + 1);
        t.post();
    }
    t.enableControls();
}

// The floor: the same rows inserted into a fresh SQLite file in one transaction, default settings.
double bareInsert(const QString &path, int rows)
{
    // Removes the previous run's file so that CREATE TABLE succeeds on every repeat. The timer
    // starts after the removal, so it covers opening, creating, inserting and closing.
    QFile::remove(path);
    QElapsedTimer timer;
    timer.start();
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE CDSRes(ASHU_ID REAL, ASHU_BEWERTUNG TEXT, ASHU_TITEL1 TEXT, ASHU_TITEL2 TEXT, "
                 "ASHU_BEMERKUNG TEXT, ASHU_RING INTEGER); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO CDSRes VALUES(?,?,?,?,?,?)", -1, &st, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray rem = remark(i).toUtf8();
        // The id is bound as a double to match the REAL column, as the Number field does.
        sqlite3_bind_double(st, 1, i + 1);
        // SQLITE_STATIC is enough for string literals, which outlive the statement. The remark
        // further on needs TRANSIENT because `rem` dies each iteration.
        sqlite3_bind_text(st, 2, i % 3 ? "SG" : "V", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, "CAC", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, "", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, rem.constData(), int(rem.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 6, i % 8 + 1);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return timer.nsecsElapsed() / 1e6;
}

// Best of five runs by default, in milliseconds.
double millis(const std::function<void()> &f, int repeat = 5)
{
    double best = 1e300;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// A floor of 0 prints no ratio. Otherwise, 30 ms against a 10 ms floor prints 3.00 x.
void report(const char *what, double ms, double floor)
{
    if (floor > 0)
        std::printf("  %-34s %9.2f ms   %5.2f x floor\n", what, ms, ms / floor);
    else
        std::printf("  %-34s %9.2f ms\n", what, ms);
}

} // namespace

int main(int argc, char **argv)
{
    // The import measures texts for nothing on screen; it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QList<int> sizes;
    // An argument that is not a number converts to 0 and gives a run with no rows.
    for (int i = 1; i < argc; ++i)
        sizes << QString::fromLocal8Bit(argv[i]).toInt();
    if (sizes.isEmpty())
        sizes = {1000, 10000};
    QTemporaryDir dir;
    for (int rows : sizes) {
        std::printf("%d rows\n", rows);
        Table t("CDSRes");
        defineResults(t);
        t.setIndexFieldNames("ASHU_RING;ASHU_ID"); // an order in force while rows arrive, as at an import
        // Timed once, with a repeat count of 1.
        report("append rows into an ordered table", millis([&] { fill(t, rows); }, 1), 0);
        t.setIndexFieldNames(QString());
        const QString path = dir.filePath("Res.cds");
        const double floor = millis([&] { bareInsert(dir.filePath("floor.db"), rows); });
        report("bare SQLite insert (floor)", floor, 0);
        report("full save", millis([&] {
                   // The file is removed inside the timed lambda, so every repeat writes a new
                   // file.
                   QFile::remove(path);
                   t.saveToFile(path);
               }),
               floor);
        // The judging window changes one row and saves after every dog.
        int n = 0;
        report("save after one changed row", millis([&] {
                   t.locate("ASHU_ID", ++n);
                   t.edit();
                   t.setValue("ASHU_BEWERTUNG", "G");
                   t.post();
                   t.saveToFile(path);
               }),
               floor);
        // A second table with the same definition reads back what `t` saved.
        Table u("CDSRes");
        defineResults(u);
        report("load", millis([&] { u.loadFromFile(path); }), floor);
        // Filtering is switched off before the filter text changes on each repeat. Rings come from
        // i % 8 + 1, so rings 3 and 5 together hold a quarter of the rows, 2500 of 10000.
        report("filter on (ASHU_RING = 3)", millis([&] {
                   u.setFiltered(false);
                   u.setFilter("ASHU_RING = 3 OR ASHU_RING = 5");
                   u.setFiltered(true);
               }),
               0);
        // Filtering off, so the lookup and the order switch see every row.
        u.setFiltered(false);
        // Ids run from 1 to `rows`, so this id is the last row's.
        report("lookup of the last row", millis([&] { u.locate("ASHU_ID", rows); }), 0);
        report("order switch (text, then id)", millis([&] {
                   u.setIndexFieldNames("ASHU_BEWERTUNG;ASHU_TITEL1");
                   u.first();
                   u.setIndexFieldNames("ASHU_ID");
                   u.first();
               }),
               0);
    }
    // Runs after all table sizes, always with 10000 entries in 80 classes, whatever the arguments.
    runImportBench(10000, 80);
    return 0;
}
