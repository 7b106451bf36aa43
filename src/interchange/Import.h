#pragma once

// Loading one show or one test event from the central system's file into the terminal's tables.
//
// The whole file is read into fresh tables first; only when every row has been stored there are the
// twelve table files replaced, all or nothing (TableReplacement.h), and the loaded tables reread
// from them. A file with one bad row therefore leaves the loaded show or event, its
// results and its files as they were. The table objects themselves stay: their filters and order
// survive, as every window that holds them expects.

#include <QString>

class Tables;

namespace interchange
{

inline const char *const kImportErrorPrefix = "Fehler beim Einlesen der Ausstellungsdaten: ";

struct ImportResult {
    bool show = false;
    int first = 0;  // classes of the show, or member participants of the event
    int second = 0; // entries of the show, or external participants of the event

    // The summary the user sees, counted over whole tables.
    QString message() const;
};

// Throws ImportError (without the prefix above); `dataDir` ends with a separator.
ImportResult importShowOrEvent(Tables &tables, const QString &dataDir, const QString &path);

// For the start, before the tables are opened: when the program was stopped while an import replaced
// the table files, the files it had not finished with are put back to their former state. Returns ""
// or what could not be put back (the table files may then belong to two different imports).
QString recoverInterruptedImport(const Tables &tables, const QString &dataDir);

} // namespace interchange
