#pragma once

// The five blank official forms the program carries: written out once into a folder private to the
// user and opened with the desktop's default application.

#include <QString>
#include <functional>

class Tables;

namespace blankforms {

// The desktop's "open" action; tests replace it.
std::function<void(const QString &path)> &openAction();

// The user's private folder for the written forms, created with owner-only permissions when missing.
// Returns "" and sets `error` when no such folder can be had.
QString privateFolder(QString *error);

// Writes the embedded document `resource` ("ZTP", "AD", "ALLE", "BH", "FAEHRTE") under `fileName`
// into the private folder through the transient table CDSBlob, unless a file of that name is there
// already, then opens it. Returns the path, or "" with `error` set when the file could not be written.
QString openDocument(Tables &tables, const QString &resource, const QString &fileName, QString *error);

} // namespace blankforms
