#include "app/BlankForms.h"

#include "app/Tables.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

namespace blankforms
{

std::function<void(const QString &)> &openAction()
{
    static std::function<void(const QString &)> action = [](const QString &path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    return action;
}

namespace
{

// A folder we may trust: a real directory (no link), ours, and closed to everybody else.
bool isPrivate(const QString &path)
{
    struct stat st {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

} // namespace

QString privateFolder(QString *error)
{
    // The shared temporary folder is writable by every user: a file planted there under one of the fixed
    // names would be opened as ours. The runtime folder is the user's own; below the shared one we make
    // a folder of our own.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty() || !isPrivate(base))
        base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/terminal-%1").arg(::getuid());
    if (!QFileInfo::exists(folder) && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 &&
        !QFileInfo::exists(folder)) {
        *error = QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.")
                     .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    if (!isPrivate(folder)) {
        *error = QStringLiteral("Der Ordner \"%1\" gehört nicht allein diesem Benutzer; die Formulare werden "
                                "dort nicht abgelegt.")
                     .arg(QDir::toNativeSeparators(folder));
        return {};
    }
    return folder + QLatin1Char('/');
}

QString openDocument(Tables &tables, const QString &resource, const QString &fileName, QString *error)
{
    const QString folder = privateFolder(error);
    if (folder.isEmpty())
        return {};
    const QString path = folder + fileName;
    if (!QFileInfo::exists(path)) {
        store::Table &blob = tables.CDSBlob;
        const auto closeBlob = qScopeGuard([&blob] { blob.close(); });
        QFile source(QStringLiteral(":/forms/") + resource);
        if (!source.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("Das Formular \"%1\" ist im Programm nicht vorhanden.").arg(resource);
            return {};
        }
        try {
            blob.createDataSet();
            blob.append();
            blob.setValue(QStringLiteral("PDF"), source.readAll());
            blob.post();
        } catch (const store::TableError &e) {
            *error = e.text();
            return {};
        }
        // Written whole or not at all, so a later run never reuses a torn copy.
        QSaveFile out(path);
        const QByteArray bytes = blob.value(QStringLiteral("PDF")).toByteArray();
        // The flush is checked by itself: commit() misses a buffered write that failed on a full disk.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() ||
            !out.commit()) {
            *error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2")
                         .arg(QDir::toNativeSeparators(path), out.errorString());
            return {};
        }
    }
    if (openAction())
        openAction()(path);
    return path;
}

} // namespace blankforms
