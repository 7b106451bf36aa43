/*
 * Reads the central system's export with QXmlStreamReader into an ImportDocument without touching
 * any table. Parser routes every token through next(), which keeps the element depth and refuses
 * malformed XML, nesting deeper than kMaxImportDepth, entity declarations and entity references.
 * Each section handler consumes exactly its own element by reading until the depth drops below the
 * depth it started at. One FieldMap per target table turns element names into field indexes.
 * Content that is not plain text is kept as a fault on its row rather than thrown.
 */
#include "interchange/ImportFile.h"

#include "app/Tables.h"

#include <QFile>
#include <QXmlStreamReader>

namespace interchange
{

// Entry i must name enum value i of ImportMember::Nested, since nestedIndex returns the array
// position as that enum value.
const std::array<const char *, ImportMember::NestedCount> kNestedElements = {"BESITZER", "HUNDEFUEHRER",
                                                                             "ZUECHTER", "VATER", "MUTTER"};

namespace
{

// Stored fields of one table; calculated fields are absent, so their elements are skipped like unknown
// ones. Files list the fields in definition order, so the search starts after the last match and
// almost always hits at once, without building a string per element.
class FieldMap
{
public:
    // The kept indexes are positions in the full field list, so calculated fields leave gaps:
    // fields a, calculated b, c map to (a,0) and (c,2).
    explicit FieldMap(const store::Table &table)
    {
        const auto &fields = table.fields();
        for (int i = 0; i < fields.size(); ++i)
            if (!fields[i].calculated())
                m_fields.push_back({fields[i].name, i});
    }

    const QString &name(int field) const
    {
        // Only indexes returned by find are looked up, and those are always present; the empty
        // name is for any other index.
        for (const auto &f : m_fields)
            if (f.second == field)
                return f.first;
        static const QString none;
        return none;
    }

    // The field index for an element name, ignoring letter case; -1 when none.
    int find(QStringView name) const
    {
        // With no stored fields n is 0, the loop never runs and no modulo by zero is taken.
        const size_t n = m_fields.size();
        for (size_t k = 0; k < n; ++k) {
            // E.g. with 5 fields and the last match at slot 2, m_next is 3 and the slots are tried
            // in order 3, 4, 0, 1, 2.
            const size_t i = (m_next + k) % n;
            if (name.compare(m_fields[i].first, Qt::CaseInsensitive) == 0) {
                // m_next may reach n here; the modulo wraps it on the next call.
                m_next = i + 1;
                return m_fields[i].second;
            }
        }
        return -1;
    }

private:
    std::vector<std::pair<QString, int>> m_fields;
    // The cursor lives across rows, because one map serves every row of its table, and find is
    // const.
    mutable size_t m_next = 0;
};

bool isBlank(QStringView text)
{
    // Empty text counts as blank.
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

class Parser
{
public:
    Parser(const QByteArray &content, const Tables &tables)
        : m_reader(content), m_ast(tables.CDSAst), m_askl(tables.CDSAskl), m_ashu(tables.CDSAshu),
          m_ver(tables.CDSVer), m_int(tables.CDSTeilInt), m_ext(tables.CDSTeilExt), m_adr(tables.CDSAdr),
          m_vae(tables.CDSVaeter), m_mue(tables.CDSMuetter)
    {
        // External entities are never resolved by this reader; the expansion limit is a second guard.
        m_reader.setNamespaceProcessing(false);
    }

    ImportDocument parse()
    {
        ImportDocument doc;
        // Everything before the root start tag is passed over; the root itself is never stored and
        // stands at depth 1.
        while (next() != QXmlStreamReader::StartElement) {
            if (m_reader.atEnd())
                throw ImportError(QStringLiteral("Die Datei enthält kein XML-Element"));
        }
        bool seenAskl = false, seenAshu = false, seenVer = false, seenMgl = false, seenExt = false;
        for (;;) {
            const auto token = next();
            // Depth 0 after an end tag means the root element has just closed.
            if (token == QXmlStreamReader::EndElement && m_depth == 0)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QString name = m_reader.name().toString();
            // Only the first section of each name counts; later ones are read past.
            if (name == QLatin1String("ASST") && !doc.hasAsst) {
                doc.hasAsst = true;
                readRows(doc.asst, m_ast);
            } else if (name == QLatin1String("ASKL") && !seenAskl) {
                seenAskl = true;
                readRows(doc.askl, m_askl);
            } else if (name == QLatin1String("ASHU") && !seenAshu) {
                seenAshu = true;
                readRows(doc.ashu, m_ashu);
            } else if (name == QLatin1String("VER") && !seenVer) {
                seenVer = true;
                // VER is read as one row whose children are its fields, numbered 1.
                doc.ver = readRow(m_ver, 1, nullptr);
            } else if (name == QLatin1String("TEILN_MGL") && !seenMgl) {
                seenMgl = true;
                readMembers(doc.members);
            } else if (name == QLatin1String("TEILN_EXT") && !seenExt) {
                seenExt = true;
                readRows(doc.externals, m_ext);
            } else {
                skipElement();
            }
        }
        // The rest must be well-formed too (comments, processing instructions, nothing else).
        while (!m_reader.atEnd())
            next();
        return doc;
    }

private:
    QXmlStreamReader::TokenType next()
    {
        const auto token = m_reader.readNext();
        switch (token) {
        case QXmlStreamReader::Invalid:
            throw ImportError(QStringLiteral("XML-Fehler in Zeile %1, Spalte %2: %3")
                                  .arg(m_reader.lineNumber())
                                  .arg(m_reader.columnNumber())
                                  .arg(m_reader.errorString()));
        case QXmlStreamReader::StartElement:
            // The root counts as depth 1, so the throw comes at the 257th nested start tag.
            if (++m_depth > kMaxImportDepth)
                throw ImportError(QStringLiteral("Die Datei ist zu tief verschachtelt (mehr als %1 Ebenen, "
                                                 "Zeile %2)")
                                      .arg(kMaxImportDepth)
                                      .arg(m_reader.lineNumber()));
            break;
        case QXmlStreamReader::EndElement:
            --m_depth;
            break;
        // A DTD without entity declarations is allowed through.
        case QXmlStreamReader::DTD:
            // Entity declarations are the road to entity bombs and external fetches; an export of the
            // central system never carries them.
            if (!m_reader.entityDeclarations().isEmpty())
                throw ImportError(QStringLiteral("Zeile %1: Entitätsdeklarationen werden nicht unterstützt")
                                      .arg(m_reader.lineNumber()));
            break;
        case QXmlStreamReader::EntityReference:
            throw ImportError(QStringLiteral("Zeile %1: unbekannte Entität \"%2\"")
                                  .arg(m_reader.lineNumber())
                                  .arg(m_reader.name().toString()));
        default:
            break;
        }
        return token;
    }

    // Reads past the element whose start tag was just read.
    void skipElement()
    {
        // Called right after a start tag, so the depth already includes it. E.g. at 3, the
        // children rise to 4 and fall back, and the matching end tag makes it 2, which ends the
        // loop.
        const int depth = m_depth;
        while (m_depth >= depth)
            next();
    }

    // The children of a section element: one row per element, a blank text between them is layout.
    void readRows(std::vector<ImportRow> &rows, const FieldMap &map)
    {
        const int depth = m_depth;
        for (;;) {
            const auto token = next();
            if (m_depth < depth)
                return;
            if (token == QXmlStreamReader::StartElement) {
                rows.push_back(readRow(map, int(rows.size()) + 1, nullptr));
            } else if (token == QXmlStreamReader::Characters && !isBlank(m_reader.text())) {
                ImportRow row;
                row.element = QStringLiteral("#text");
                row.line = m_reader.lineNumber();
                row.number = int(rows.size()) + 1;
                rows.push_back(std::move(row));
            }
        }
    }

    void readMembers(std::vector<ImportMember> &members)
    {
        const int depth = m_depth;
        for (;;) {
            const auto token = next();
            if (m_depth < depth)
                return;
            if (token == QXmlStreamReader::StartElement) {
                ImportMember member;
                // Passing the member lets readRow capture its nested person and parent elements.
                member.row = readRow(m_int, int(members.size()) + 1, &member);
                members.push_back(std::move(member));
            } else if (token == QXmlStreamReader::Characters && !isBlank(m_reader.text())) {
                ImportMember member;
                member.row.element = QStringLiteral("#text");
                member.row.line = m_reader.lineNumber();
                member.row.number = int(members.size()) + 1;
                members.push_back(std::move(member));
            }
        }
    }

    // The element whose start tag was just read, as one row of the table described by `map`. With
    // `member` set, the nested person and parent elements are read into it instead of being skipped.
    ImportRow readRow(const FieldMap &map, int number, ImportMember *member)
    {
        ImportRow row;
        row.element = m_reader.name().toString();
        row.line = m_reader.lineNumber();
        row.number = number;
        const int depth = m_depth;
        for (;;) {
            const auto token = next();
            if (m_depth < depth)
                return row;
            if (token == QXmlStreamReader::Characters) {
                // hasChildren tells readEvent that VER or a nested element has content, so an
                // empty one is not stored.
                if (!isBlank(m_reader.text()))
                    row.hasChildren = true;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            row.hasChildren = true;
            const QStringView name = m_reader.name();
            if (member) {
                const int nested = nestedIndex(name);
                // Only the first element of each nested name is captured; a repeated one goes to
                // the field lookup and is skipped unless a field has that name.
                if (nested >= 0 && !member->nested[size_t(nested)]) {
                    const FieldMap &target = nested == ImportMember::Vater    ? m_vae
                                             : nested == ImportMember::Mutter ? m_mue
                                                                              : m_adr;
                    // The nested row's element name is the nested name itself, and its number is
                    // 1.
                    member->nested[size_t(nested)] = readRow(target, 1, nullptr);
                    continue;
                }
            }
            const int field = map.find(name);
            if (field < 0) {
                skipElement();
                continue;
            }
            readField(row, field, map.name(field));
        }
    }

    static int nestedIndex(QStringView name)
    {
        for (size_t i = 0; i < kNestedElements.size(); ++i)
            if (name == QLatin1String(kNestedElements[i]))
                return int(i);
        return -1;
    }

    // Text chunks are joined, but any child element, comment or processing instruction makes the
    // value unusable.
    void readField(ImportRow &row, int field, const QString &fieldName)
    {
        const qint64 line = m_reader.lineNumber();
        const int depth = m_depth;
        QString text;
        bool plain = true;
        for (;;) {
            const auto token = next();
            if (m_depth < depth)
                break;
            if (token == QXmlStreamReader::Characters) {
                if (text.isEmpty())
                    text = m_reader.text().toString();
                else
                    text += m_reader.text();
            } else if (token == QXmlStreamReader::StartElement) {
                plain = false;
                skipElement();
            } else if (token == QXmlStreamReader::Comment ||
                       token == QXmlStreamReader::ProcessingInstruction) {
                plain = false;
            }
        }
        if (!plain) {
            // Only the first faulty field of a row is reported, and the faulty value is dropped.
            if (row.fault.isEmpty())
                row.fault = QStringLiteral("Feld \"%1\" (Zeile %2) enthält keinen reinen Text")
                                .arg(fieldName)
                                .arg(line);
            return;
        }
        // Layout whitespace is not a value, as with the parser of the central system's own import.
        if (isBlank(text))
            text.clear();
        // Blank text is stored as an empty value, so the field is still set rather than left out:
        // a NAME element holding only spaces gives (its index, "").
        row.values.emplace_back(field, std::move(text));
    }

    QXmlStreamReader m_reader;
    // Counts the elements open so far; every handler compares against it to find its own end.
    int m_depth = 0;
    FieldMap m_ast, m_askl, m_ashu, m_ver, m_int, m_ext, m_adr, m_vae, m_mue;
};

} // namespace

ImportDocument ImportDocument::parse(const QByteArray &content, const Tables &tables)
{
    return Parser(content, tables).parse();
}

ImportDocument ImportDocument::read(const QString &path, const Tables &tables)
{
    QFile file(path);
    // The whole file is read into memory and parsed from there; an open failure names the path.
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(
            QStringLiteral("Datei \"%1\" kann nicht geöffnet werden: %2").arg(path, file.errorString()));
    return parse(file.readAll(), tables);
}

} // namespace interchange
