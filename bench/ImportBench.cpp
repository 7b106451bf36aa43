// The show import end to end (parse, tables, twelve files) against its floor: a bare streaming parse of
// the same file plus a bare SQLite write of its entry rows in one transaction.

#include "bench/ImportBench.h"

#include "app/Tables.h"
#include "interchange/Import.h"
#include "show/Judging.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <sqlite3.h>

#include <cstdio>

namespace
{

// Writes a synthetic show file: one header row, `classes` class rows and `entries` entry rows
// under a DATEN root. Entry i goes to class i % classes + 1, so entries are dealt out in turn;
// with 80 classes, entry 1 lands in class 2 and entry 80 in class 1. `classes` must be at least 1
// because it is the divisor.
void writeShow(const QString &path, int entries, int classes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("DATEN");
    xml.writeStartElement("ASST");
    xml.writeStartElement("ROW");
    const std::pair<const char *, const char *> header[] = {{"ASST_ID", "1"},
                                                            {"ASST_ADR_ID", "9"},
                                                            {"ASST_NAME", "Bundessiegerzuchtschau"},
                                                            {"ASST_ORT", "Nürnberg"},
                                                            {"ASST_DATUM", "12.12.2026"},
                                                            {"ASST_MS_NAME", "Meldestelle Müller"},
                                                            {"ASST_MS_STRASSE", "Hauptstraße 1"},
                                                            {"ASST_MS_PLZORT", "90402 Nürnberg"}};
    // The literals carry umlauts as UTF-8 bytes, so each value is converted with fromUtf8 rather
    // than as Latin-1.
    for (const auto &[k, v] : header)
        xml.writeTextElement(k, QString::fromUtf8(v));
    // Closes the header's ROW, and the next line closes ASST.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement("ASKL");
    for (int c = 1; c <= classes; ++c) {
        xml.writeStartElement("ROW");
        xml.writeTextElement("ASKL_ID", QString::number(c));
        xml.writeTextElement("ASKL_ASST_ID", "1");
        xml.writeTextElement("ASKL_NAME", QStringLiteral("Gebrauchshundklasse %1").arg(c));
        // Class c sits in ring c % 8 + 1, so rings run 1 to 8; class 8 falls in ring 1. Its judge
        // carries the same number as its ring.
        xml.writeTextElement("ASKL_RING", QString::number(c % 8 + 1));
        xml.writeTextElement("ASKL_RICHTER", QStringLiteral("Richter Nr. %1").arg(c % 8 + 1));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeStartElement("ASHU");
    for (int i = 1; i <= entries; ++i) {
        xml.writeStartElement("ROW");
        xml.writeTextElement("ASHU_ID", QString::number(i));
        xml.writeTextElement("ASHU_ASKL_ID", QString::number(i % classes + 1));
        xml.writeTextElement("ASHU_NAME", QStringLiteral("Hündin %1 vom Schäferhof").arg(i));
        // Stud book numbers are unique per entry, e.g. entry 1 gets "SZ 2000001".
        xml.writeTextElement("ASHU_ZBNR", QStringLiteral("SZ %1").arg(2000000 + i));
        xml.writeTextElement("ASHU_WURFTAG", "01.02.2023");
        xml.writeTextElement("ASHU_PRUEFUNGEN", "IGP 3, AD");
        // Sires repeat every 97 entries and dams every 89, so the parent names are not all
        // distinct.
        xml.writeTextElement("ASHU_VATER_NAME", QStringLiteral("Vater %1").arg(i % 97));
        xml.writeTextElement("ASHU_MUTTER_NAME", QStringLiteral("Mutter %1").arg(i % 89));
        xml.writeTextElement("ASHU_BESITZER_NAME", QStringLiteral("Jürgen Größer %1").arg(i));
        xml.writeTextElement("ASHU_BESITZER_STRASSE", "Lindenweg 7");
        xml.writeTextElement("ASHU_BESITZER_PLZORT", "12345 Musterstadt");
        xml.writeTextElement("ASHU_ZUECHTER_NAME", "Zucht vom Schäferhof");
        xml.writeTextElement("ASHU_BESTAETIGT", "J");
        xml.writeTextElement("ASHU_BEZAHLT", "J");
        xml.writeTextElement("ASHU_START_NR", QString::number(i));
        xml.writeTextElement("ASHU_ASST_ID", "1");
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
}

// The floor: every element's text read by a streaming parser, and the entry rows written to SQLite.
void floorImport(const QString &path, const QString &dbPath)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader xml(&file);
    QList<QStringList> rows;
    QStringList row;
    // Depth counts open elements: 1 for DATEN, 2 for a table element, 3 for ROW, 4 for a field.
    int depth = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            if (depth == 4) { // a field: reading its text consumes its end
                // readElementText stops after the field's end tag, so the loop never sees that
                // EndElement, and the depth is lowered here instead.
                row << xml.readElementText();
                --depth;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // A ROW ends while the depth is still 3. Rows of every table are collected this way,
            // the header and class rows too, not only the entries.
            if (depth == 3 && !row.isEmpty()) {
                rows << row;
                row.clear();
            }
            --depth;
        }
    }
    // Removes the previous run's file so that each of the three timed runs starts empty. Left in
    // place, CREATE TABLE would fail on the existing table.
    QFile::remove(dbPath);
    sqlite3 *db = nullptr;
    sqlite3_open(dbPath.toUtf8().constData(), &db);
    // All inserts share one transaction, so SQLite commits once at COMMIT rather than once per
    // row.
    sqlite3_exec(db, "CREATE TABLE t(a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p); BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (const QStringList &r : rows) {
        for (int i = 0; i < 16; ++i) {
            // Past the end of a shorter row, value(i) gives an empty string. A header row (8
            // fields) or a class row (5 fields) is therefore padded with empty texts up to 16
            // columns.
            const QByteArray v = r.value(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because `v` is
            // destroyed at the end of each iteration.
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(st);
        // Reset lets the one prepared statement be run again with the next row's bindings.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Returns the fastest of `repeat` runs in milliseconds. With runs of 12.4, 11.9 and 13.0 ms, it
// returns 11.9. Because best starts at 1e300, the first run always replaces it, and a repeat of 0
// returns 1e300.
double millis(const std::function<void()> &f, int repeat = 3)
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

} // namespace

void runImportBench(int entries, int classes)
{
    // The temporary folder and everything written into it are removed when the function returns.
    QTemporaryDir dir;
    const QString file = dir.filePath("show.xml");
    writeShow(file, entries, classes);
    // Integer division gives whole kilobytes, e.g. 5 000 000 bytes print as 4882 KB.
    std::printf("show import: %d entries in %d classes (%lld KB)\n", entries, classes,
                QFile(file).size() / 1024);
    const double floor = millis([&] { floorImport(file, dir.filePath("floor.db")); });
    std::printf("  %-34s %9.2f ms\n", "streaming parse + SQLite (floor)", floor);
    Tables tables;
    const QString dataDir = dir.path() + QLatin1Char('/');
    // The same temporary folder, with a trailing slash, serves as the tables' data folder and as
    // the import's target.
    tables.openAll(dataDir);
    // The import is also timed as the best of three runs. The printed ratio divides it by the
    // floor, e.g. 90 ms against 30 ms gives 3.00 x.
    const double import = millis([&] { interchange::importShowOrEvent(tables, dataDir, file); });
    std::printf("  %-34s %9.2f ms   %5.2f x floor\n", "import end to end", import, import / floor);

    // Judging: every entry already has a result; a step saves the dog, rewrites Res.cds, moves on and
    // reads the next dog for display. The move alone is the baseline.
    tables.CDSRes.disableControls();
    // Gives every entry id from 1 to `entries` a result row, then saves the results once, so that
    // the walk below starts with a result for every dog.
    for (int id = 1; id <= entries; ++id) {
        tables.CDSRes.append();
        tables.CDSRes.setValue("ASHU_ID", id);
        tables.CDSRes.setValue("ASHU_BEWERTUNG", "SG");
        tables.CDSRes.setValue("ASHU_TITEL1", "");
        tables.CDSRes.post();
    }
    tables.CDSRes.enableControls();
    tables.save(tables.CDSRes, dataDir);
    // By the generator's numbering, ring 1 holds the classes divisible by 8. At 10000 entries in
    // 80 classes, these are ten classes of 125 entries each.
    show::applyRingFilter(tables, QStringLiteral("1"));
    const int steps = 200;
    auto walk = [&](bool save) {
        // The first move is made before the timer starts, so only the 200 steps are measured.
        show::moveEntry(tables, -2);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < steps; ++i) {
            if (save)
                show::saveCurrentEntry(tables, dataDir, {QStringLiteral("V 1"), QStringLiteral("CAC"), QString(),
                                                         QStringLiteral("Kräftig, gut gewinkelt.")});
            show::moveEntry(tables, 1);
            show::currentEntry(tables);
        }
        // Unlike millis, this is a mean: the total time divided by the number of steps.
        return timer.nsecsElapsed() / 1e6 / steps;
    };
    const double moveOnly = walk(false);
    // The walk without saving runs first. The difference is printed as the cost of the save, e.g.
    // 0.870 − 0.120 = 0.750 ms beyond the move.
    const double step = walk(true);
    std::printf("judging step, %d entries with results, ring 1 of 8 (%d dogs)\n", entries,
                tables.CDSAshu.recordCount());
    std::printf("  %-34s %9.3f ms\n", "move and show (baseline)", moveOnly);
    std::printf("  %-34s %9.3f ms   %6.3f ms beyond the move\n", "save, Res.cds, move, show", step,
                step - moveOnly);
}
