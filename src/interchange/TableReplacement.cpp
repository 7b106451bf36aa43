#include "interchange/TableReplacement.h"

#include "interchange/ImportFile.h"
#include "interchange/XmlOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace interchange
{

namespace
{

// One journal line per file: "+" when the file existed and has a backup, "-" when it did not exist.
const QChar kHadFile = QLatin1Char('+');
const QChar kNoFile = QLatin1Char('-');

RenameFunction &renameOverride()
{
    static RenameFunction rename;
    return rename;
}

bool renameOver(const QString &from, const QString &to)
{
    if (renameOverride())
        return renameOverride()(from, to);
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A rename or a new name is only durable once its folder has reached the disk.
bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A second name for the old file costs nothing and keeps the file itself in place; a copy serves
// where the file system knows no hard links.
bool makeBackup(const QString &file, const QString &backup)
{
    QFile::remove(backup);
    std::error_code error;
    std::filesystem::create_hard_link(QFile::encodeName(file).toStdString(),
                                      QFile::encodeName(backup).toStdString(), error);
    if (!error)
        return true;
    return QFile::copy(file, backup) && syncPath(backup);
}

void removeNewFiles(const QString &dataDir, const QStringList &files)
{
    for (const QString &name : files)
        QFile::remove(dataDir + name + kNewFileSuffix);
}

void removeBackups(const QString &dataDir, const QStringList &files)
{
    for (const QString &name : files)
        QFile::remove(dataDir + name + kBackupSuffix);
}

struct JournalEntry {
    QString name;
    bool hadFile = false;
};

bool writeJournal(const QString &dataDir, const QList<JournalEntry> &entries)
{
    QByteArray text;
    for (const JournalEntry &e : entries)
        text += QString((e.hadFile ? kHadFile : kNoFile) + e.name + QLatin1Char('\n')).toUtf8();
    try {
        writeFileAtomically(dataDir + kReplacementJournal, text);
    } catch (const InterchangeError &) {
        return false;
    }
    return syncPath(dataDir);
}

// Only plain file names of the data folder count; anything else in the journal is ignored.
bool readJournal(const QString &dataDir, QList<JournalEntry> *entries)
{
    QFile file(dataDir + kReplacementJournal);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QString name = line.mid(1);
        if ((line[0] != kHadFile && line[0] != kNoFile) || name.isEmpty() ||
            name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String("..") || name == QLatin1String("."))
            continue;
        entries->append({name, line[0] == kHadFile});
    }
    return true;
}

// Puts every old file back in the journal's order and removes the new files that were not moved yet.
// The journal goes only when everything is back; returns the names that could not be restored.
QStringList rollBack(const QString &dataDir, const QList<JournalEntry> &entries)
{
    QStringList failed;
    for (const JournalEntry &e : entries) {
        const QString file = dataDir + e.name;
        const QString backup = file + kBackupSuffix;
        if (e.hadFile) {
            // A backup that is gone was put back already by an earlier attempt.
            if (QFileInfo::exists(backup)) {
                if (!renameOver(backup, file))
                    failed << e.name;
                else // a rename onto another name of the same file leaves both names
                    QFile::remove(backup);
            }
        } else if (QFileInfo::exists(file) && !QFile::remove(file)) {
            failed << e.name;
        }
        QFile::remove(file + kNewFileSuffix);
    }
    if (failed.isEmpty()) {
        QFile::remove(dataDir + kReplacementJournal);
        syncPath(dataDir);
    }
    return failed;
}

QString notRestored(const QStringList &failed)
{
    return QStringLiteral("Die bisherigen Tabellendateien konnten nicht vollständig wiederhergestellt werden "
                          "(%1); das wird beim nächsten Programmstart nachgeholt.")
        .arg(failed.join(QStringLiteral(", ")));
}

} // namespace

void setRenameFunction(RenameFunction rename)
{
    renameOverride() = std::move(rename);
}

QString recoverTableFiles(const QString &dataDir, const QStringList &files)
{
    if (QFileInfo::exists(dataDir + kReplacementJournal)) {
        QList<JournalEntry> entries;
        if (!readJournal(dataDir, &entries))
            return QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden")
                .arg(native(dataDir + kReplacementJournal));
        const QStringList failed = rollBack(dataDir, entries);
        if (!failed.isEmpty())
            return notRestored(failed);
    }
    // Without a journal, backups and new files are leftovers of a finished or never started replacement.
    for (const QString &name : files) {
        QFile::remove(dataDir + name + kNewFileSuffix);
        QFile::remove(dataDir + name + kNewFileSuffix + QStringLiteral(".tmp"));
        QFile::remove(dataDir + name + kBackupSuffix);
    }
    return {};
}

void replaceTableFiles(const QString &dataDir, const QStringList &files)
{
    // The journal of an earlier replacement holds the only way back to its old files.
    if (QFileInfo::exists(dataDir + kReplacementJournal)) {
        removeNewFiles(dataDir, files);
        throw ImportError(
            QStringLiteral("Eine frühere Ersetzung der Tabellendateien ist nicht abgeschlossen (%1)")
                .arg(native(dataDir + kReplacementJournal)));
    }

    QList<JournalEntry> entries;
    for (const QString &name : files) {
        const QString file = dataDir + name;
        const bool exists = QFileInfo::exists(file);
        if (exists && !makeBackup(file, file + kBackupSuffix)) {
            removeBackups(dataDir, files);
            removeNewFiles(dataDir, files);
            throw ImportError(QStringLiteral("Von der Datei \"%1\" kann keine Sicherung angelegt werden")
                                  .arg(native(file)));
        }
        entries.append({name, exists});
    }
    if (!writeJournal(dataDir, entries)) {
        QFile::remove(dataDir + kReplacementJournal);
        removeBackups(dataDir, files);
        removeNewFiles(dataDir, files);
        throw ImportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden")
                              .arg(native(dataDir + kReplacementJournal)));
    }

    for (const QString &name : files) {
        const QString file = dataDir + name;
        // A journal of the table layer left beside the old file belongs to the old content.
        QFile::remove(file + QStringLiteral("-journal"));
        if (!renameOver(file + kNewFileSuffix, file)) {
            const QString failure =
                QStringLiteral("Datei \"%1\" kann nicht ersetzt werden. ").arg(native(file));
            const QStringList failed = rollBack(dataDir, entries);
            if (!failed.isEmpty())
                throw ImportError(failure + notRestored(failed));
            throw ImportError(failure + QStringLiteral("Die bisherigen Daten bleiben unverändert."));
        }
    }
    syncPath(dataDir);

    // Removing the journal commits the replacement; a backup that stays behind is removed next time.
    if (!QFile::remove(dataDir + kReplacementJournal)) {
        const QString failure = QStringLiteral("Die Datei \"%1\" kann nicht entfernt werden. ")
                                    .arg(native(dataDir + kReplacementJournal));
        const QStringList failed = rollBack(dataDir, entries);
        throw ImportError(failure + (failed.isEmpty()
                                         ? QStringLiteral("Die bisherigen Daten bleiben unverändert.")
                                         : notRestored(failed)));
    }
    syncPath(dataDir);
    removeBackups(dataDir, files);
}

} // namespace interchange
