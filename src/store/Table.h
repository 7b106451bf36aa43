#pragma once

// A typed in-memory table with one current row, a filter, an index order and a file form.
//
// Usage:
//   store::Table t("CDSRes");
//   t.addField("ASHU_ID", store::FieldType::Number, 0, true);
//   t.addField("ASHU_BEWERTUNG", store::FieldType::Text, 30, true);
//   t.createDataSet();
//   t.append(); t.setValue("ASHU_ID", 7); t.setValue("ASHU_BEWERTUNG", "V1"); t.post();
//   if (t.locate("ASHU_ID", 7)) t.text("ASHU_BEWERTUNG");
//   t.saveToFile(dir + "Res.cds");
//
// Every failure throws store::TableError with a German text that names the field, expression or file.

#include "store/Field.h"
#include "store/FilterExpr.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <exception>
#include <memory>
#include <vector>

namespace store
{

class TableError : public std::exception
{
public:
    explicit TableError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

enum class IndexOption { None = 0, Descending = 1, CaseInsensitive = 2 };
Q_DECLARE_FLAGS(IndexOptions, IndexOption)

struct IndexDef {
    QString name;
    QString fields; // "A;B;C"
    IndexOptions options;
    QString descFields; // fields of `fields` sorted descending
};

class Table : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Bookmark = qint64;

    explicit Table(const QString &name, QObject *parent = nullptr);
    ~Table() override;

    const QString &name() const { return m_name; }

    // --- definitions -------------------------------------------------------------------------
    void addField(const QString &name, FieldType type, int size = 0, bool required = false);
    void addCalculatedField(const QString &name, FieldType type, int size, CalcFn calc);
    const QVector<FieldDef> &fields() const { return m_fields; }
    int fieldCount() const { return m_fields.size(); }
    int fieldIndex(const QString &name) const;        // -1 when unknown
    const FieldDef &field(const QString &name) const; // throws when unknown

    // --- lifecycle; filter, order and indexes survive all of these ----------------------------
    void createDataSet();
    void close();
    bool active() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    void loadFromFile(const QString &path);
    void saveToFile(const QString &path);

    // --- counts (a closed table is empty) -------------------------------------------------------
    int recordCount() const; // rows visible under the filter
    int totalCount() const;  // every row, whatever the filter
    bool isEmpty() const { return recordCount() == 0; }

    // --- navigation; leaving an edited row posts it first, as a dataset does --------------------
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int position); // position in the visible order, 0-based
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    int recNo() const; // 0-based position of the current row in the visible order, -1 when none

    // --- values of the current row (or of the row being edited) --------------------------------
    QVariant value(const QString &field) const;
    QVariant value(int field) const;
    bool isNull(const QString &field) const { return !value(field).isValid(); }
    QString text(const QString &field) const;  // "" when not set
    double number(const QString &field) const; // 0 when not set or not a number
    int integer(const QString &field) const;   // identifiers and integers as 32-bit integers
    void setValue(const QString &field, const QVariant &value);
    void clearValue(const QString &field); // back to never set

    // --- raw row access for views, calculated fields and copies ------------------------------
    int rowAt(int position) const;              // storage row of a visible position
    int currentRow() const { return m_cur; }    // storage row, -1 when none; -1 while appending
    QVariant valueAt(int row, int field) const; // row -1 reads the edit buffer

    // --- editing ------------------------------------------------------------------------------
    void append();
    void edit();
    void post();
    void cancel();
    void remove(); // deletes the current row
    void emptyTable();

    // --- lookup: first visible row whose fields equal the values exactly; moves the current row --
    bool locate(const QStringList &fields, const QVariantList &values);
    bool locate(const QString &field, const QVariant &value);

    // --- filter ---------------------------------------------------------------------------------
    void setFilter(const QString &expression); // parsed at once; a bad one throws and changes nothing
    const QString &filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    bool matchesFilter(int row) const;

    // --- index order ------------------------------------------------------------------------------
    void setIndexFieldNames(const QString &fields); // ascending, stable; "" = insertion order
    const QString &indexFieldNames() const { return m_indexFieldNames; }
    void addIndex(const QString &name, const QString &fields, IndexOptions options = {},
                  const QString &descFields = {});
    void deleteIndex(const QString &name);
    bool hasIndex(const QString &name) const;
    const QVector<IndexDef> &indexes() const { return m_indexes; }
    void setIndexName(const QString &name); // "" = insertion order
    const QString &indexName() const { return m_indexName; }

    // --- bookmarks ------------------------------------------------------------------------------
    Bookmark bookmark() const;
    bool bookmarkValid(Bookmark bookmark) const;
    bool gotoBookmark(Bookmark bookmark);

    // --- display updates --------------------------------------------------------------------------
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

signals:
    void afterOpen();
    void beforeClose();
    void dataChanged(); // rows, values, filter or order changed; views reread everything
    void afterScroll(); // the current row moved

private:
    struct Row {
        qint64 id;
        QVector<QVariant> values;
    };
    struct SortKey {
        int field;
        bool descending;
        bool caseInsensitive;
    };

    void requireActive() const;
    int requireField(const QString &name) const;
    void checkBrowseMode();
    void invalidateView();
    void ensureView() const;
    bool rowLess(int a, int b, const QVector<SortKey> &keys) const;
    void placeInView(int row, bool isNew);
    void setCurrentRow(int row);
    void syncFlags();
    void notifyData();
    void notifyScroll();
    QVector<SortKey> sortKeys() const;
    QVariant convertForStore(int field, const QVariant &raw) const;
    void resetRows();

    friend class TableFile;

    QString m_name;
    QVector<FieldDef> m_fields;
    QVector<int> m_storedFields; // indexes of the stored fields, in definition order
    QHash<QString, int> m_fieldIndex;

    std::vector<Row> m_rows;
    qint64 m_nextId = 1;
    State m_state = State::Inactive;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    QVector<QVariant> m_buffer;

    QString m_filterText;
    std::shared_ptr<FilterExpr> m_filterExpr;
    bool m_filtered = false;

    QString m_indexFieldNames;
    QString m_indexName;
    QVector<IndexDef> m_indexes;

    mutable std::vector<int> m_view;
    mutable bool m_viewValid = false;
    mutable int m_curPos = -1; // cached position of m_cur in m_view, checked before use

    int m_disabled = 0;
    bool m_pendingData = false;
    bool m_pendingScroll = false;

    // What the file last saved or loaded holds, so a save can write only the difference.
    QString m_syncedPath;
    qint64 m_syncedGeneration = 0;
    QSet<qint64> m_dirty;
    QSet<qint64> m_deleted;
    bool m_syncedValid = false;
};

} // namespace store

Q_DECLARE_OPERATORS_FOR_FLAGS(store::IndexOptions)
