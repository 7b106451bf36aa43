/*
 * Free functions the judging window runs on the shared Tables. They build and apply the ring
 * filters (classes first, then their entries) and read the current entry, its class and its result
 * row into an EntryDisplay. They also store JudgingValues in CDSRes and rewrite the results file,
 * step the entries cursor, search by catalogue number, and merge a picker result into a box.
 * Several of them move current rows in CDSAskl or CDSRes as a side effect, and other windows see
 * that.
 */
#include "show/Judging.h"

#include "show/Vocabularies.h"

namespace show
{

QString classFilterText(const QString &showId, const QString &ring)
{
    // Example: show "7" and ring "3" give "ASKL_ASST_ID = 7 AND ASKL_RING = 3"; both values go in
    // unquoted.
    return QStringLiteral("ASKL_ASST_ID = ") + showId + QStringLiteral(" AND ASKL_RING = ") + ring;
}

QString entryFilterText(const QStringList &classIds)
{
    QString text;
    for (const QString &id : classIds)
        text += QStringLiteral("OR ASHU_ASKL_ID = ") + id + QLatin1Char(' ');
    // The ring files and the central system know this exact text, leading blank included.
    if (text.isEmpty())
        return QStringLiteral("ASHU_ID = -1");
    // Example: ids "4" and "9" build "OR ASHU_ASKL_ID = 4 OR ASHU_ASKL_ID = 9 ", and mid(2) cuts
    // the first "OR", leaving " ASHU_ASKL_ID = 4 OR ASHU_ASKL_ID = 9 ".
    return text.mid(2);
}

void applyRingFilter(Tables &tables, const QString &ring)
{
    store::Table &classes = tables.CDSAskl;
    // The filter is switched off while its text changes and switched on again afterwards, so the
    // new text takes effect.
    classes.setFiltered(false);
    classes.setFilter(classFilterText(tables.CDSAst.text(QStringLiteral("ASST_ID")), ring));
    classes.setFiltered(true);

    store::Table &entries = tables.CDSAshu;
    entries.setFiltered(false);
    // The old entries filter is dropped first; if a later step throws, the entries are left
    // unfiltered.
    entries.setFilter(QString());

    QStringList ids;
    // Walking the filtered classes leaves the classes cursor past the last row.
    for (classes.first(); !classes.eof(); classes.next())
        ids << classes.text(QStringLiteral("ASKL_ID"));
    entries.setFilter(entryFilterText(ids));
    entries.setFiltered(true);
}

bool hasCurrentEntry(const Tables &tables)
{
    return tables.CDSAshu.active() && tables.CDSAshu.recNo() >= 0;
}

namespace
{

QString joined(const store::Table &t, std::initializer_list<const char *> fields, const QString &separator)
{
    QStringList parts;
    for (const char *f : fields)
        parts << t.text(QLatin1String(f));
    return parts.join(separator);
}

} // namespace

EntryDisplay currentEntry(Tables &tables)
{
    EntryDisplay d;
    if (!hasCurrentEntry(tables))
        return d;
    const store::Table &e = tables.CDSAshu;
    store::Table &classes = tables.CDSAskl;
    // locate makes the class row current; when no class matches, klasse and richter stay empty.
    if (classes.locate(QStringLiteral("ASKL_ID"), e.value(QStringLiteral("ASHU_ASKL_ID")))) {
        d.klasse = joined(classes, {"ASKL_NAME", "ASKL_GESCHLECHT", "ASKL_FARBE"}, QStringLiteral(" "));
        d.richter = classes.text(QStringLiteral("ASKL_RICHTER"));
    }
    d.katNr = e.text(QStringLiteral("ASHU_START_NR"));
    d.hund = e.text(QStringLiteral("ASHU_NAME"));
    // Empty fields still take their separator: "A", "B" and "" give "A / B / ".
    d.zbNr = joined(e, {"ASHU_ZBNR", "ASHU_WURFTAG", "ASHU_PRUEFUNGEN"}, QStringLiteral(" / "));
    d.vater = joined(e, {"ASHU_VATER_NAME", "ASHU_VATER_ZBNR", "ASHU_VATER_PRUEF"}, QStringLiteral(", "));
    d.mutter = joined(e, {"ASHU_MUTTER_NAME", "ASHU_MUTTER_ZBNR", "ASHU_MUTTER_PRUEF"}, QStringLiteral(", "));
    d.besitzer1 = e.text(QStringLiteral("ASHU_BESITZER_NAME"));
    d.besitzer2 = e.text(QStringLiteral("ASHU_BESITZER_STRASSE"));
    d.besitzer3 = e.text(QStringLiteral("ASHU_BESITZER_PLZORT"));

    store::Table &results = tables.CDSRes;
    // This makes the result row current, which the judging sheet reads; without a row all four
    // result values stay empty.
    if (results.locate(QStringLiteral("ASHU_ID"), e.value(QStringLiteral("ASHU_ID")))) {
        d.result.bewertung = results.text(QStringLiteral("ASHU_BEWERTUNG"));
        d.result.titel = results.text(QStringLiteral("ASHU_TITEL1"));
        d.result.medaille = results.text(QStringLiteral("ASHU_TITEL2"));
        d.result.beschreibung = results.text(QStringLiteral("ASHU_BEMERKUNG"));
    }
    return d;
}

void saveCurrentEntry(Tables &tables, const QString &dataDir, const JudgingValues &values)
{
    if (!hasCurrentEntry(tables))
        return;
    store::Table &results = tables.CDSRes;
    const QVariant id = tables.CDSAshu.value(QStringLiteral("ASHU_ID"));
    try {
        // An existing result row is edited. Otherwise a new row is appended and keyed by the
        // entry's ASHU_ID, so each entry gets one result row.
        if (results.locate(QStringLiteral("ASHU_ID"), id)) {
            results.edit();
        } else {
            results.append();
            results.setValue(QStringLiteral("ASHU_ID"), id);
        }
        results.setValue(QStringLiteral("ASHU_BEWERTUNG"), values.bewertung);
        results.setValue(QStringLiteral("ASHU_TITEL1"), values.titel);
        results.setValue(QStringLiteral("ASHU_TITEL2"), values.medaille);
        results.setValue(QStringLiteral("ASHU_BEMERKUNG"), values.beschreibung);
        results.post();
    } catch (const store::TableError &) {
        // A half-made row must not be posted later by some other move through the table.
        if (results.state() == store::Table::State::Edit || results.state() == store::Table::State::Insert)
            results.cancel();
        // The error is rethrown for the caller to report, and the results file is not rewritten.
        throw;
    }
    // The file is only written after a successful post.
    tables.save(results, dataDir);
}

void moveEntry(Tables &tables, int tag)
{
    store::Table &e = tables.CDSAshu;
    switch (tag) {
    case -2:
        e.first();
        break;
    case -1:
        e.prior();
        break;
    case 1:
        e.next();
        break;
    case 2:
        e.last();
        break;
    // Any other tag leaves the cursor where it is.
    default:
        break;
    }
}

bool findCatalogueNumber(Tables &tables, const QString &text)
{
    bool ok = false;
    // Surrounding blanks are trimmed, so " 12 " finds 12, while "12a" or "" fails before any
    // search.
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        return false;
    return tables.CDSAshu.locate(QStringLiteral("ASHU_START_NR"), number);
}

PickOutcome applyListPick(int result, const QString &current, const QString &item, int maxLength)
{
    if (result == PickerReplace)
        return item.size() > maxLength ? PickOutcome{current, true} : PickOutcome{item, false};
    if (result == PickerAdd) {
        // An empty optional from addPicked means the joined text would not fit, so the box stays
        // as it was and is flagged as refused.
        const std::optional<QString> added = addPicked(current, item, maxLength);
        return added ? PickOutcome{*added, false} : PickOutcome{current, true};
    }
    // Any other result, such as a cancel, leaves the box unchanged and is not counted as a
    // refusal.
    return {current, false};
}

} // namespace show
