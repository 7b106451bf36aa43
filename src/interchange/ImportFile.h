#pragma once

// The show or event file of the central system, read completely into plain rows before any table is
// touched. Field elements are resolved against the target tables while reading, so that a row only
// carries what the row reader will store.

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class Tables;

namespace store
{
class Table;
}

namespace interchange
{

// A failure of the import; the text names the element, the row and the field where it can.
class ImportError : public std::exception
{
public:
    explicit ImportError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// One row element (or a text node standing where a row element belongs: it sets no field).
struct ImportRow {
    QString element;                             // element name as written, "#text" for a text node
    qint64 line = 0;                             // line of its start tag in the file
    int number = 0;                              // 1-based position among the rows of its section
    std::vector<std::pair<int, QString>> values; // stored field index and text, in document order
    // The first field element that did not hold plain text; reported only when the row is read.
    QString fault;
    bool hasChildren = false; // element children or non-blank text
};

// A participant row of TEILN_MGL with its nested person and parent elements.
struct ImportMember {
    enum Nested { Besitzer, Hundefuehrer, Zuechter, Vater, Mutter, NestedCount };
    ImportRow row;
    std::array<std::optional<ImportRow>, NestedCount> nested;
};

struct ImportDocument {
    bool hasAsst = false;
    std::vector<ImportRow> asst; // children of ASST; only the first is read
    std::vector<ImportRow> askl;
    std::vector<ImportRow> ashu;
    std::optional<ImportRow> ver; // VER itself: its children are the fields
    std::vector<ImportMember> members;
    std::vector<ImportRow> externals;

    bool isShow() const { return !asst.empty(); }

    // Reads the whole file; `tables` gives the field names (it is not changed). Throws ImportError for
    // a file that cannot be read or is not well-formed XML, or that uses constructs refused for safety.
    static ImportDocument read(const QString &path, const Tables &tables);
    static ImportDocument parse(const QByteArray &content, const Tables &tables);
};

// The element names of the nested person and parent elements, exactly as written in the file.
extern const std::array<const char *, ImportMember::NestedCount> kNestedElements;

// Deeper nesting is refused so that a hostile file ends with a message, not with exhausted memory.
constexpr int kMaxImportDepth = 256;

} // namespace interchange
