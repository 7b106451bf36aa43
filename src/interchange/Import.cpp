/*
 * Turns a parsed import document into rows of fresh tables and then swaps those tables in as the
 * terminal's table files. readShow and readEvent store the sections in a fixed order. Each row
 * goes through readRow, which turns a table error or a parse fault into an ImportError prefixed
 * with the row's location. importShowOrEvent first undoes any cut-short replacement and saves
 * every fresh table beside its live file. It then replaces all twelve files together and reloads
 * the live table objects from them, so the reported counts come from the reloaded tables.
 */
#include "interchange/Import.h"

#include "app/Tables.h"
#include "interchange/ImportFile.h"
#include "interchange/TableReplacement.h"

#include <QFile>

#include <memory>

namespace interchange
{

namespace
{

// When the row is the section element itself (VER), the prefix carries only section and line;
// otherwise it adds the row number and element name, e.g. a stray text node as second ASKL row
// gives "Abschnitt ASKL, Datensatz 2 <#text> (Zeile 12): ".
QString where(const QString &section, const ImportRow &row)
{
    if (section == row.element)
        return QStringLiteral("Abschnitt %1 (Zeile %2): ").arg(section).arg(row.line);
    return QStringLiteral("Abschnitt %1, Datensatz %2 <%3> (Zeile %4): ")
        .arg(section)
        .arg(row.number)
        .arg(row.element)
        .arg(row.line);
}

// The row reader: append, set each matched field in document order, store.
void readRow(store::Table &table, const ImportRow &row, const QString &context)
{
    // A fault recorded while parsing is raised only here, so earlier rows already sit in the fresh
    // tables; the throw leaves importShowOrEvent before anything is saved.
    if (!row.fault.isEmpty())
        throw ImportError(context + row.fault);
    try {
        table.append();
        const auto &fields = table.fields();
        // The index is a position in table.fields() as FieldMap recorded it, so the field is set
        // by the name at that position.
        for (const auto &[field, text] : row.values)
            table.setValue(fields[field].name, text);
        table.post();
    } catch (const store::TableError &e) {
        throw ImportError(context + e.text());
    }
}

void readShow(Tables &t, const ImportDocument &doc)
{
    // isShow() is true only with a non-empty asst, so front() exists; rows after the first one are
    // never stored.
    readRow(t.CDSAst, doc.asst.front(), where(QStringLiteral("ASST"), doc.asst.front()));
    for (const ImportRow &row : doc.askl)
        readRow(t.CDSAskl, row, where(QStringLiteral("ASKL"), row));
    for (const ImportRow &row : doc.ashu)
        readRow(t.CDSAshu, row, where(QStringLiteral("ASHU"), row));
}

void readEvent(Tables &t, const ImportDocument &doc)
{
    // A VER without children is no event header: no participants are read at all.
    if (!doc.ver || !doc.ver->hasChildren)
        return;
    readRow(t.CDSVer, *doc.ver, where(QStringLiteral("VER"), *doc.ver));

    static const char *const roles[] = {"B", "F", "Z"};
    // The participant row is posted first so that its ID, read from the table's current row, can
    // be forced into each of its nested rows.
    for (const ImportMember &member : doc.members) {
        const QString context = where(QStringLiteral("TEILN_MGL"), member.row);
        readRow(t.CDSTeilInt, member.row, context);
        const int participant = t.CDSTeilInt.integer(QStringLiteral("ID"));
        for (int i = 0; i < ImportMember::NestedCount; ++i) {
            const auto &nested = member.nested[size_t(i)];
            if (!nested || !nested->hasChildren)
                continue;
            // Vater and Mutter have their own tables; Besitzer, Hundefuehrer and Zuechter all go
            // to CDSAdr.
            store::Table &table = i == ImportMember::Vater    ? t.CDSVaeter
                                  : i == ImportMember::Mutter ? t.CDSMuetter
                                                              : t.CDSAdr;
            const QString nestedContext = context + QLatin1String(kNestedElements[size_t(i)]) +
                                          QStringLiteral(" (Zeile %1): ").arg(nested->line);
            readRow(table, *nested, nestedContext);
            // The row belongs to its participant whatever the file says.
            try {
                table.edit();
                table.setValue(QStringLiteral("ID"), participant);
                // Indexes 0 to 2 are Besitzer, Hundefuehrer and Zuechter in enum order, matching
                // "B", "F" and "Z"; parent rows get no ROLE.
                if (i < 3)
                    table.setValue(QStringLiteral("ROLE"), QString::fromLatin1(roles[i]));
                table.post();
            } catch (const store::TableError &e) {
                throw ImportError(nestedContext + e.text());
            }
        }
    }
    for (const ImportRow &row : doc.externals)
        readRow(t.CDSTeilExt, row, where(QStringLiteral("TEILN_EXT"), row));
}

} // namespace

QString ImportResult::message() const
{
    // first and second mean classes and entries for a show, internal and external participants for
    // an event.
    if (show)
        return QStringLiteral("Ausstellung mit %1 Klassen und %2 Teilnehmern wurde geladen")
            .arg(first)
            .arg(second);
    return QStringLiteral(
               "Veranstaltung mit %1 internen Teilnehmern und %2 externen Teilnehmern wurde geladen")
        .arg(first)
        .arg(second);
}

ImportResult importShowOrEvent(Tables &tables, const QString &dataDir, const QString &path)
{
    // The document is resolved against the fresh tables, so its field indexes match the tables the
    // rows are written into.
    auto fresh = std::make_unique<Tables>();
    const ImportDocument doc = ImportDocument::read(path, *fresh);

    // The order of the import's saves; the same order moves the files into place.
    store::Table Tables::*const order[] = {&Tables::CDSAst,     &Tables::CDSAskl,   &Tables::CDSAshu,
                                           &Tables::CDSRes,     &Tables::CDSVer,    &Tables::CDSTeilInt,
                                           &Tables::CDSTeilExt, &Tables::CDSAdr,    &Tables::CDSVaeter,
                                           &Tables::CDSMuetter, &Tables::CDSZtpErg, &Tables::CDSPruefErg};
    for (auto member : order) {
        store::Table &table = (*fresh).*member;
        table.createDataSet();
        // The loaded tables keep their order; the fresh ones are only written, so insertion order will do.
        table.setIndexFieldNames(QString());
    }

    if (doc.isShow())
        readShow(*fresh, doc);
    else
        readEvent(*fresh, doc);

    // The file names come from the live tables, in the same order as the saves.
    QStringList files;
    for (auto member : order)
        files << tables.fileName(tables.*member);
    // A replacement cut short earlier is undone first, or its backups would be lost.
    const QString left = recoverTableFiles(dataDir, files);
    if (!left.isEmpty())
        throw ImportError(left);

    // If any save fails, every new-suffix file is removed, including those not yet written, and
    // the live files stay untouched.
    try {
        for (auto member : order) {
            store::Table &table = (*fresh).*member;
            table.saveToFile(dataDir + tables.fileName(tables.*member) + kNewFileSuffix);
        }
    } catch (const store::TableError &e) {
        for (const QString &name : files)
            QFile::remove(dataDir + name + kNewFileSuffix);
        throw ImportError(e.text());
    }
    replaceTableFiles(dataDir, files);

    // The live table objects are reloaded rather than replaced, so the windows holding them keep
    // working on the new content.
    try {
        for (auto member : order) {
            store::Table &table = tables.*member;
            table.loadFromFile(dataDir + tables.fileName(table));
        }
    } catch (const store::TableError &e) {
        throw ImportError(e.text());
    }

    ImportResult result;
    result.show = doc.isShow();
    // E.g. a show file with 4 ASKL rows and 30 ASHU rows yields "Ausstellung mit 4 Klassen und 30
    // Teilnehmern wurde geladen".
    result.first = result.show ? tables.CDSAskl.totalCount() : tables.CDSTeilInt.totalCount();
    result.second = result.show ? tables.CDSAshu.totalCount() : tables.CDSTeilExt.totalCount();
    return result;
}

QString recoverInterruptedImport(const Tables &tables, const QString &dataDir)
{
    QStringList files;
    // This covers every persistent table of Tables, not only the twelve an import writes.
    for (const Tables::Persistent &p : tables.persistent())
        files << QString::fromLatin1(p.file);
    return recoverTableFiles(dataDir, files);
}

} // namespace interchange
