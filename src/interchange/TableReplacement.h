#pragma once

// Moving the import's freshly written table files into place, all or nothing.
//
// Each new file is written beside its table file as "<file>.import" first. Then every old file gets a
// second name "<file>.import-alt" (a hard link, or a copy where the file system has none), the journal
// "Import.journal" records which files existed, and the new files are renamed over the old ones one by
// one. Removing the journal once the last rename succeeded commits the replacement; the backups go
// afterwards. A failed rename puts every backup back before the import reports it. When the program
// dies in between, the journal survives and the next start (recoverTableFiles) puts the backups back,
// so the terminal never works on a mixture of two imports.

#include <QString>
#include <QStringList>

#include <functional>

namespace interchange
{

inline const QString kNewFileSuffix = QStringLiteral(".import");
// Not ".bak": a user's own backup copy of a table file must never be taken for a leftover.
inline const QString kBackupSuffix = QStringLiteral(".import-alt");
inline const QString kReplacementJournal = QStringLiteral("Import.journal");

// Replaces each of `files` (names in `dataDir`, which ends with a separator) by its "<file>.import".
// Either every file is new afterwards, or every file is as before and no ".import" file is left.
// The journal of an earlier replacement must have been worked off (recoverTableFiles) before the new
// files were written, since that removes them.
// Throws ImportError; when even putting the old files back failed, the text says so and the next
// start finishes the job.
void replaceTableFiles(const QString &dataDir, const QStringList &files);

// Puts the old files back after a replacement that was interrupted (its journal is still there), or
// removes what a finished or never started one left beside `files`. Returns "" or what failed; a
// journal that could not be worked off stays for the next try.
QString recoverTableFiles(const QString &dataDir, const QStringList &files);

// Test seam: the rename that moves a file over another in one step. Null restores the real one.
using RenameFunction = std::function<bool(const QString &from, const QString &to)>;
void setRenameFunction(RenameFunction rename);

} // namespace interchange
