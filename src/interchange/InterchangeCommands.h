#pragma once

// The menu commands of ring exchange and results export, as the main window starts them.
//
// The formats and the deciding steps live in terminal_core (RingFile, RingExchange, ResultsExport) and
// know nothing of dialogs. These drivers are the thin layer on top: they ask, tell and choose files
// through the Dialogs seam (so tests script the answers with ScriptedDialogs), show the wait cursor
// where the command does, catch every failure and show it after the command's fixed prefix. None of
// them throws.
//
// `dataDir` ends with a separator, as for Tables::openAll. `parent` only parents the dialogs.

#include <QString>

class QWidget;
class Tables;

namespace interchange
{

// The one file type the file dialogs offer.
QString xmlFileFilter();

// "&Ringdaten ausgeben...": writes the whole CDSRes to a ring file chosen in the save dialog, preset to
// "Ring" + sRing + ".xml".
void ringExport(Tables &tables, const QString &sRing, QWidget *parent = nullptr);

// "&Ringdaten einlesen...": the open dialog, then ringImport of the chosen file.
void ringImportCommand(Tables &tables, const QString &dataDir, QWidget *parent = nullptr);

// Merges the ring file `fileName` into CDSRes and saves Res.cds. CDSImpRing is closed afterwards in
// every case; CDSAshu keeps the show filter once the import got that far.
void ringImport(Tables &tables, const QString &dataDir, const QString &fileName, QWidget *parent = nullptr);

// "Veranstaltungsergebnisse ausgeben...": the show results file when CDSAst has a row, otherwise the
// event results file when CDSVer has one.
void resultsExport(Tables &tables, QWidget *parent = nullptr);

} // namespace interchange
