/*
 * Turns the current show row into four header texts and narrows the class and entry tables with
 * filter expressions built from a row identifier. Calling filterEntriesToClass after moving
 * through the classes keeps the entries limited to the current class.
 */
#include "show/ShowInfo.h"

#include "store/Table.h"

namespace show
{

namespace
{

QString joined(const store::Table &table, std::initializer_list<const char *> fields)
{
    // Every field is taken even when it is empty, so a missing part still leaves its separators,
    // e.g. "Name /  / Datum".
    QStringList parts;
    for (const char *field : fields)
        parts << table.text(QLatin1String(field));
    return parts.join(QStringLiteral(" / "));
}

// Switched off first so that setting the text never filters by a half-changed expression.
void setFilter(store::Table &table, const QString &expression)
{
    table.setFiltered(false);
    table.setFilter(expression);
    table.setFiltered(true);
}

} // namespace

QStringList showHeaderLines(const store::Table &show)
{
    return {joined(show, {"ASST_NAME", "ASST_ORT", "ASST_DATUM"}),
            joined(show, {"ASST_MS_NAME", "ASST_MS_STRASSE", "ASST_MS_PLZORT"}),
            joined(show, {"ASST_EINLASS", "ASST_BEGINN"}),
            joined(show, {"ASST_TEL", "ASST_FAX", "ASST_EMAIL"})};
}

void filterClassesToShow(store::Table &classes, const store::Table &show)
{
    // Builds e.g. "ASKL_ASST_ID = 17" from the show's ASST_ID. Table::integer rounds a stored
    // double to the nearest int.
    setFilter(classes,
              QStringLiteral("ASKL_ASST_ID = ") + QString::number(show.integer(QStringLiteral("ASST_ID"))));
    classes.first();
}

void filterEntriesToClass(store::Table &entries, const store::Table &classes)
{
    // Without rows or a current class there is no ASKL_ID to filter by, so the entry filter keeps
    // its previous expression.
    if (classes.isEmpty() || classes.currentRow() < 0)
        return;
    setFilter(entries, QStringLiteral("ASHU_ASKL_ID = ") +
                           QString::number(classes.integer(QStringLiteral("ASKL_ID"))));
}

} // namespace show
