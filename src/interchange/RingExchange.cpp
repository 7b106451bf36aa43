/*
 * Holds the ring-import decisions as lookups by ASHU_ID between CDSImpRing, CDSRes and CDSAshu,
 * each walking CDSImpRing from its first row. The caller runs ringOverlaps, filterShowEntries,
 * ringBelongsToShow and then mergeRing, which is the only step that changes rows, in CDSRes.
 */
#include "interchange/RingExchange.h"

#include "app/Tables.h"

namespace interchange
{

namespace
{

const QString kId = QStringLiteral("ASHU_ID");
const char *const kResultFields[] = {"ASHU_BEWERTUNG", "ASHU_TITEL1", "ASHU_TITEL2", "ASHU_BEMERKUNG"};

// Visits the rows of `table` from the first; stops when `visit` returns true and reports that.
template <typename Fn> bool anyRow(store::Table &table, Fn visit)
{
    // Leaves the cursor on the first matching row, or at eof when nothing matched.
    for (table.first(); !table.eof(); table.next())
        if (visit())
            return true;
    return false;
}

} // namespace

QString ringFileName(const QString &sRing)
{
    return QStringLiteral("Ring") + sRing + QStringLiteral(".xml");
}

bool ringOverlaps(Tables &tables)
{
    return anyRow(tables.CDSImpRing,
                  [&] { return tables.CDSRes.locate(kId, tables.CDSImpRing.integer(kId)); });
}

void filterShowEntries(Tables &tables)
{
    tables.CDSAshu.setFiltered(false);
    // Example: a loaded show with ASST_ID 12 gives the filter "ASHU_ASST_ID=12"; filtering is
    // switched off around the change and is on afterwards.
    tables.CDSAshu.setFilter(QStringLiteral("ASHU_ASST_ID=") +
                             QString::number(tables.CDSAst.integer(QStringLiteral("ASST_ID"))));
    tables.CDSAshu.setFiltered(true);
}

bool ringBelongsToShow(Tables &tables)
{
    return anyRow(tables.CDSImpRing,
                  [&] { return tables.CDSAshu.locate(kId, tables.CDSImpRing.integer(kId)); });
}

int mergeRing(Tables &tables)
{
    store::Table &ring = tables.CDSImpRing;
    store::Table &res = tables.CDSRes;
    int count = 0;
    for (ring.first(); !ring.eof(); ring.next()) {
        const int id = ring.integer(kId);
        if (!tables.CDSAshu.locate(kId, id))
            continue;
        // Example: ring rows 7 and 8, both in CDSAshu and only 7 already in CDSRes. Row 7 is
        // edited, row 8 is appended with its ASHU_ID, and 2 is returned.
        if (res.locate(kId, id)) {
            res.edit();
        } else {
            res.append();
            res.setValue(kId, id);
        }
        // The whole row is replaced: an empty value in the file clears the one held here.
        for (const char *field : kResultFields)
            res.setValue(QString::fromLatin1(field), ring.value(QString::fromLatin1(field)));
        res.post();
        ++count;
    }
    return count;
}

} // namespace interchange
