/*
 * Runs the ring and results commands as a series of dialog prompts around the interchange steps.
 * Each command checks its source table for data, asks for a file name, calls the format or merge
 * code and reports the outcome through the Dialogs singleton. An empty file name from a dialog
 * ends the command without a message. Failures arrive as std::exception and become an error
 * dialog: the command's prefix followed by what(). resultsExport picks the show or the event
 * export by which table has rows.
 */
#include "interchange/InterchangeCommands.h"

#include "app/Dialogs.h"
#include "app/Tables.h"
#include "interchange/ResultsExport.h"
#include "interchange/RingExchange.h"
#include "interchange/RingFile.h"
#include "interchange/XmlOutput.h"

#include <QCursor>
#include <QGuiApplication>
#include <exception>

namespace interchange
{

namespace
{

// Shared message for an empty source table. The show and ring exports show it before the file
// dialog; the event export shows it only after the dialog.
const QString kNoData = QStringLiteral("Es sind keine Daten zum Export vorhanden");

// Shows the wait cursor for its lifetime, so every way out of a command restores the normal one.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is deleted because each copy's destructor would restore one more override cursor
    // than was set.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Closes the transient table however the import ends.
class CloseOnExit
{
public:
    explicit CloseOnExit(store::Table &table) : m_table(table) {}
    ~CloseOnExit() { m_table.close(); }
    CloseOnExit(const CloseOnExit &) = delete;
    CloseOnExit &operator=(const CloseOnExit &) = delete;

private:
    store::Table &m_table;
};

// Treats what() as UTF-8 when building the dialog text.
QString errorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

void showResultsExport(Tables &tables, QWidget *parent)
{
    Dialogs &dialogs = Dialogs::instance();
    if (tables.CDSRes.isEmpty()) {
        dialogs.information(parent, kNoData);
        return;
    }
    const QString fileName = dialogs.saveFileName(parent, xmlFileFilter(), QStringLiteral("Ausstellung.xml"));
    if (fileName.isEmpty())
        return;
    // Stays 0 unless the document builder sets it; it is read only after a successful write.
    int count = 0;
    try {
        // The argument is evaluated before writeFileAtomically is entered, so if building the
        // document throws, no file is written.
        writeFileAtomically(fileName, showResultsDocument(tables, &count));
    } catch (const std::exception &e) {
        tables.CDSAshu.cancel(); // an entry that could not be stored must not linger half-edited
        dialogs.error(parent,
                      QStringLiteral("Fehler beim Speichern der Ausstellungsergebnisse: ") + errorText(e));
        return;
    }
    dialogs.information(
        parent, QStringLiteral("Die Ausstellungsergebnisse für %1 Teilnehmer wurden gespeichert").arg(count));
}

void eventResultsExport(Tables &tables, QWidget *parent)
{
    Dialogs &dialogs = Dialogs::instance();
    const QString fileName =
        dialogs.saveFileName(parent, xmlFileFilter(), QStringLiteral("Veranstaltung.xml"));
    if (fileName.isEmpty())
        return;
    // Only ZTP and breed-survey results go to the central system; other kinds end here quietly.
    if (!eventHasZtpResults(tables.CDSVer.text(QStringLiteral("ART_INT"))))
        return;
    // Checked after the kind test, so an event of another kind ends without the no-data message
    // even when CDSZtpErg is empty.
    if (tables.CDSZtpErg.isEmpty()) {
        dialogs.information(parent, kNoData);
        return;
    }
    int count = 0;
    try {
        writeFileAtomically(fileName, eventResultsDocument(tables, &count));
    } catch (const std::exception &e) {
        dialogs.error(parent,
                      QStringLiteral("Fehler beim Speichern der Veranstaltungsergebnisse: ") + errorText(e));
        return;
    }
    // count is the number of TEIL_B elements, that is, the CDSZtpErg rows whose INTEXT is "I".
    dialogs.information(
        parent,
        QStringLiteral("Die Veranstaltungsergebnisse für %1 Teilnehmer wurden gespeichert").arg(count));
}

} // namespace

QString xmlFileFilter()
{
    return QStringLiteral("XML-Dateien (*.xml)");
}

void ringExport(Tables &tables, const QString &sRing, QWidget *parent)
{
    Dialogs &dialogs = Dialogs::instance();
    // Checks CDSRes, the table the ring file is written from, before any dialog opens.
    if (tables.CDSRes.isEmpty()) {
        dialogs.information(parent, kNoData);
        return;
    }
    // Example: sRing "3" presets the dialog to "Ring3.xml".
    const QString fileName = dialogs.saveFileName(parent, xmlFileFilter(), ringFileName(sRing));
    if (fileName.isEmpty())
        return;
    try {
        // Any failure comes back as an exception caught below, so the success message only follows
        // a completed write.
        RingFile::write(tables.CDSRes, fileName);
    } catch (const std::exception &e) {
        dialogs.error(parent, QStringLiteral("Fehler beim Speichern der Ringdaten: ") + errorText(e));
        return;
    }
    dialogs.information(parent, QStringLiteral("Die Ringdaten wurden gespeichert"));
}

void ringImportCommand(Tables &tables, const QString &dataDir, QWidget *parent)
{
    // Cancelling the open dialog yields an empty name, and then nothing runs, not even the wait
    // cursor.
    const QString fileName = Dialogs::instance().openFileName(parent, xmlFileFilter());
    if (!fileName.isEmpty())
        ringImport(tables, dataDir, fileName, parent);
}

void ringImport(Tables &tables, const QString &dataDir, const QString &fileName, QWidget *parent)
{
    Dialogs &dialogs = Dialogs::instance();
    // Declared in this order so that the table is closed before the cursor comes back.
    WaitCursor wait;
    // closeRing is destroyed on every return and on the catch path, so CDSImpRing never stays open
    // with the imported rows.
    CloseOnExit closeRing(tables.CDSImpRing);
    try {
        // Drops anything an earlier use left in CDSImpRing before the file is read into it.
        tables.CDSImpRing.close();
        // The whole file is checked, every row included, before the first row is merged.
        RingFile::read(fileName, tables.CDSImpRing);
        if (tables.CDSImpRing.isEmpty()) {
            dialogs.information(parent, QStringLiteral("Ringdaten sind leer"));
            return;
        }
        // The overwrite question comes only when at least one ring row already has a CDSRes row;
        // answering no ends the import with nothing merged.
        if (ringOverlaps(tables) &&
            !dialogs.question(
                parent, QStringLiteral("Es sind bereits Daten zu diesem Ring vorhanden, überschreiben?")))
            return;
        // Runs before ringBelongsToShow and mergeRing, which both look the ring's ASHU_IDs up in
        // CDSAshu.
        filterShowEntries(tables);
        if (!ringBelongsToShow(tables)) {
            dialogs.information(parent, QStringLiteral("Die Daten des Rings gehören nicht zur Ausstellung"));
            return;
        }
        // count can be lower than the ring's row count, since rows not found in CDSAshu are
        // skipped.
        const int count = mergeRing(tables);
        // Saving happens only after every row was posted; an exception from the merge or the save
        // goes to the catch below, so this message is not shown.
        tables.save(tables.CDSRes, dataDir);
        dialogs.information(parent, QStringLiteral("Es wurden %1 Datensätze importiert").arg(count));
    } catch (const std::exception &e) {
        tables.CDSRes.cancel(); // a row that could not be stored must not linger half-edited
        dialogs.error(parent, QStringLiteral("Fehler beim Einlesen der Ringdaten: ") + errorText(e));
    }
}

void resultsExport(Tables &tables, QWidget *parent)
{
    // With both tables empty the command ends silently.
    if (!tables.CDSAst.isEmpty())
        showResultsExport(tables, parent);
    else if (!tables.CDSVer.isEmpty())
        eventResultsExport(tables, parent);
}

} // namespace interchange
