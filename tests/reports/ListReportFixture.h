/*
 * Builds small in-memory events for the list-report tests. EventTables creates the data sets of
 * six tables and writes one event row. Its helpers then append participant, address and result
 * rows one at a time through addRow, posting each row before the next begins. The exam and ztp
 * helpers post the key fields first, then reopen that row for the caller's values. The readers
 * turn a generated PageModel or Page into plain string lists for comparison, and numbers builds
 * the expected running numbers.
 */
#pragma once

// Small test events for the list reports: participants, addresses and stored results added row by
// row, and readers for the texts of one element over a page or a whole report.

#include "app/Tables.h"
#include "reports/engine/PageModel.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace listfixture
{

using Values = std::initializer_list<std::pair<const char *, QVariant>>;

// Appends one row, sets each field by its Latin-1 name in list order, and posts it. If a field is
// named twice, the later value is the one set last.
inline void addRow(store::Table &table, Values values)
{
    table.append();
    for (const auto &[field, value] : values)
        table.setValue(QString::fromLatin1(field), value);
    table.post();
}

// Owns the Tables that every report form under test reads; tests pass t to the forms by reference.
struct EventTables {
    Tables t;

    // artInt becomes the event's ART_INT. With the default "_L", resultListFor picks the
    // performance report.
    explicit EventTables(const char *artInt = "_L")
    {
        // Every table the helpers write gets its data set before the first row goes in.
        for (store::Table *table :
             {&t.CDSVer, &t.CDSTeilInt, &t.CDSTeilExt, &t.CDSAdr, &t.CDSZtpErg, &t.CDSPruefErg})
            table->createDataSet();
        addRow(t.CDSVer, {{"ID", 1},
                          {"ART_INT", QString::fromLatin1(artInt)},
                          {"DATUM", "14.03.2026"},
                          {"GRU", "OG Musterstadt"},
                          {"LGR", "LG 5"},
                          {"LEITUNG", "Paul Leiter"},
                          {"RICHTER", "Rita Richter"}});
    }

    // Adds a member to CDSTeilInt. Only id, name, KBEZ and STF vary; ZBNR is derived from the id,
    // so id 3 gives "ZB 3".
    void member(int id, const QString &name, const QString &kbez = "BH", const QString &stf = "")
    {
        addRow(t.CDSTeilInt, {{"ID", id},
                              {"NAME", name},
                              {"GESCHL", "R"},
                              {"WTAG", "01.02.2023"},
                              {"CHIP", "2760"},
                              {"TATOO", "T9"},
                              {"ZBNR", "ZB " + QString::number(id)},
                              {"KBEZ", kbez},
                              {"STF", stf},
                              {"HD", "a1"},
                              {"HZ", "o.B."},
                              {"SP", "frei"},
                              {"AK", "IPO1"}});
    }
    // Externals go to CDSTeilExt with their own fixed fields. ZBNR is "EZ " plus the id, so
    // external 7 reads "EZ 7".
    void external(int id, const QString &name, const QString &kbez = "BH", const QString &stf = "")
    {
        addRow(t.CDSTeilExt, {{"ID", id},
                              {"NAME", name},
                              {"GESCHL", "H"},
                              {"ZBNR", "EZ " + QString::number(id)},
                              {"RASSE", "Boxer"},
                              {"BESITZER", "Olga Owner"},
                              {"HUNDEFUEHRER", "Hugo Handler"},
                              {"KBEZ", kbez},
                              {"STF", stf}});
    }
    // One address row keyed by participant id and role; the same id may carry several roles.
    void address(int id, const char *role, const QString &name, const QString &nr, const QString &ort)
    {
        addRow(t.CDSAdr, {{"ID", id}, {"ROLE", role}, {"NAME", name}, {"NR", nr}, {"ORT", ort}});
    }
    // A CDSPruefErg row under the participant key (id, intExt).
    void exam(int id, const char *intExt, Values values)
    {
        // Because the key is posted first, an empty values list still leaves a keyed result row.
        addRow(t.CDSPruefErg, {{"ID", id}, {"INTEXT", intExt}});
        t.CDSPruefErg.edit();
        for (const auto &[field, value] : values)
            t.CDSPruefErg.setValue(QString::fromLatin1(field), value);
        t.CDSPruefErg.post();
    }
    void ztp(int id, Values values)
    {
        // INTEXT is always "I" here, so every ZTP row carries a member key.
        addRow(t.CDSZtpErg, {{"ID", id}, {"INTEXT", "I"}});
        t.CDSZtpErg.edit();
        for (const auto &[field, value] : values)
            t.CDSZtpErg.setValue(QString::fromLatin1(field), value);
        t.CDSZtpErg.post();
    }
};

// Texts of every item of the element on the page, in printing order.
inline QStringList textsOf(const reportengine::Page &page, const QString &name)
{
    QStringList result;
    // An element the page does not contain gives an empty list.
    for (const auto *item : page.texts(name))
        result << item->text();
    return result;
}

// Texts of the element over all pages.
inline QStringList textsOf(const reportengine::PageModel &model, const QString &name)
{
    QStringList result;
    // Pages are joined in order, so a numbering that spans pages reads as one list.
    for (const auto &page : model.pages)
        result << textsOf(page, name);
    return result;
}

// Counts the line items with this name on one page, for example how many row dividers were drawn.
inline int linesNamed(const reportengine::Page &page, const QString &name)
{
    int count = 0;
    // The comparison adds as 0 or 1.
    for (const auto *line : page.lines())
        count += line->name == name;
    return count;
}

// Inclusive at both ends: numbers(1, 5) gives "1" to "5", and a from greater than to gives an
// empty list.
inline QStringList numbers(int from, int to)
{
    QStringList result;
    for (int i = from; i <= to; ++i)
        result << QString::number(i);
    return result;
}

} // namespace listfixture
