#pragma once

#include <QString>

namespace store
{

class Table;

// The file form of a table: an SQLite database holding the field definitions (`_fields`), the table's
// name and a save generation (`_meta`), and the rows in an SQLite table named like the table, one column
// per stored field, NULL for a value never set. Row order is the rowid order.
class TableFile
{
public:
    static void save(Table &table, const QString &path);
    static void load(Table &table, const QString &path); // throws, leaving the table's rows untouched

private:
    static bool saveChanges(Table &table, const QString &path);
    static void saveWhole(Table &table, const QString &path);
    static void writeRows(const Table &table, void *db, const QString &verb, bool onlyDirty);
};

} // namespace store
