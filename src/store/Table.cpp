/*
 * Keeps a table's rows in memory behind a dataset-style cursor. m_rows holds the rows in storage
 * order. m_view is a lazily rebuilt list of the row indices that pass the filter, ordered by the
 * active index or field list, and every position-based call works on it. Edits go through a
 * buffer: append or edit fills m_buffer, setValue writes into it, and post converts and validates
 * it into a row. Navigation posts a pending edit first. dataChanged and afterScroll can be held
 * back between disableControls and enableControls.
 */
#include "store/Table.h"

#include "store/TableFile.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace store
{

namespace
{

QString fieldError(const QString &field, const QString &why)
{
    return QStringLiteral("Feld \"%1\": %2").arg(field, why);
}

// Unset values sort first: an unset a against a set b gives 0 − 1 = -1, and two unset values
// compare equal. Texts compare case-insensitively first. Unless the key is case-insensitive, ties
// are broken case-sensitively, so "abc" and "ABC" get a fixed order instead of tying.
int compareValues(const QVariant &a, const QVariant &b, FieldType type, bool caseInsensitive)
{
    // A value never set sorts before every value.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    switch (type) {
    case FieldType::Number:
    case FieldType::Integer: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Text:
    case FieldType::Text8: {
        const QString x = a.toString(), y = b.toString();
        const int c = QString::compare(x, y, Qt::CaseInsensitive);
        if (c != 0 || caseInsensitive)
            return c;
        return QString::compare(x, y, Qt::CaseSensitive);
    }
    case FieldType::Binary:
        return a.toByteArray().compare(b.toByteArray());
    }
    return 0;
}

} // namespace

Table::Table(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{
    setObjectName(name);
}

Table::~Table() = default;

// --- definitions --------------------------------------------------------------------------------

void Table::addField(const QString &name, FieldType type, int size, bool required)
{
    // Fields can only be added while the table is closed, and each name must be new. A stored
    // field also gets an entry in m_storedFields, the list post walks.
    Q_ASSERT(!active() && fieldIndex(name) < 0);
    m_fields.append(FieldDef{name, type, size, required, {}});
    m_fieldIndex.insert(name, int(m_fields.size()) - 1);
    m_storedFields.append(m_fields.size() - 1);
}

void Table::addCalculatedField(const QString &name, FieldType type, int size, CalcFn calc)
{
    // Calculated fields get no entry in m_storedFields, so post never converts them and their slot
    // in each row stays unset.
    Q_ASSERT(!active() && fieldIndex(name) < 0 && calc);
    m_fields.append(FieldDef{name, type, size, false, std::move(calc)});
    m_fieldIndex.insert(name, int(m_fields.size()) - 1);
}

int Table::fieldIndex(const QString &name) const
{
    return m_fieldIndex.value(name, -1);
}

const FieldDef &Table::field(const QString &name) const
{
    return m_fields[requireField(name)];
}

int Table::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw TableError(QStringLiteral("%1: Feld \"%2\" nicht gefunden").arg(m_name, name));
    return i;
}

void Table::requireActive() const
{
    if (!active())
        throw TableError(QStringLiteral("%1: Tabelle ist nicht geöffnet").arg(m_name));
}

// --- lifecycle ----------------------------------------------------------------------------------

void Table::resetRows()
{
    // Row ids restart at 1 after every reset.
    m_rows.clear();
    m_nextId = 1;
    m_cur = -1;
    m_buffer.clear();
    m_dirty.clear();
    m_deleted.clear();
    m_syncedValid = false;
    m_syncedPath.clear();
    invalidateView();
}

void Table::createDataSet()
{
    // A new empty data set replaces whatever was open, and close emits beforeClose first.
    if (active())
        close();
    resetRows();
    m_state = State::Browse;
    first();
    emit afterOpen();
    notifyData();
}

void Table::close()
{
    if (!active())
        return;
    emit beforeClose();
    resetRows();
    m_state = State::Inactive;
    // A closed table reports both bof and eof.
    m_bof = m_eof = true;
    notifyData();
}

void Table::loadFromFile(const QString &path)
{
    if (active())
        close();
    TableFile::load(*this, path); // fills rows and the sync marks, or throws leaving the table closed
    m_state = State::Browse;
    // The loader fills the rows directly, so the view is marked stale before first builds it
    // again.
    invalidateView();
    first();
    emit afterOpen();
    notifyData();
}

void Table::saveToFile(const QString &path)
{
    requireActive();
    // A pending edit is posted first, so the saved file includes it.
    checkBrowseMode();
    TableFile::save(*this, path);
}

// --- counts -------------------------------------------------------------------------------------

int Table::recordCount() const
{
    if (!active())
        return 0;
    ensureView();
    return int(m_view.size());
}

int Table::totalCount() const
{
    // totalCount ignores the filter, while recordCount counts only the visible rows.
    return active() ? int(m_rows.size()) : 0;
}

// --- view -----------------------------------------------------------------------------------------

void Table::invalidateView()
{
    m_viewValid = false;
}

bool Table::matchesFilter(int row) const
{
    // With filtering off, or no expression set, every row is visible. An expression set while
    // filtering is off is kept but not applied.
    return !m_filtered || !m_filterExpr || m_filterExpr->matches(m_rows[size_t(row)].values);
}

QVector<Table::SortKey> Table::sortKeys() const
{
    QVector<SortKey> keys;
    QString fields = m_indexFieldNames;
    IndexOptions options;
    QStringList desc;
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &def : m_indexes) {
            if (def.name == m_indexName) {
                fields = def.fields;
                options = def.options;
                desc = def.descFields.split(u';', Qt::SkipEmptyParts);
            }
        }
    }
    for (const QString &name : fields.split(u';', Qt::SkipEmptyParts)) {
        const int f = fieldIndex(name.trimmed());
        // Unknown and calculated fields are skipped rather than rejected, so the order uses the
        // remaining keys.
        if (f < 0 || m_fields[f].calculated())
            continue;
        // Descending applies to every key when the Descending option is set, or to the single
        // fields named in descFields. For example, fields "NAME;DATE" with descFields "DATE" sort
        // names ascending and, within one name, dates descending.
        const bool d = options.testFlag(IndexOption::Descending) || desc.contains(name.trimmed());
        keys.append({f, d, options.testFlag(IndexOption::CaseInsensitive)});
    }
    return keys;
}

void Table::ensureView() const
{
    if (m_viewValid)
        return;
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int i = 0; i < int(m_rows.size()); ++i)
        if (matchesFilter(i))
            m_view.push_back(i);
    const QVector<SortKey> keys = sortKeys();
    if (!keys.isEmpty())
        std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) { return rowLess(a, b, keys); });
    m_viewValid = true;
    // The rebuilt view drops the cached position; recNo finds it again by search.
    m_curPos = -1;
}

bool Table::rowLess(int a, int b, const QVector<SortKey> &keys) const
{
    for (const SortKey &k : keys) {
        const int c = compareValues(m_rows[size_t(a)].values[k.field], m_rows[size_t(b)].values[k.field],
                                    m_fields[k.field].type, k.caseInsensitive);
        if (c != 0)
            return k.descending ? c > 0 : c < 0;
    }
    return false;
}

// Puts a stored row into the valid view at its place in the order without rebuilding the view, so
// filling a table row by row stays linear.
void Table::placeInView(int row, bool isNew)
{
    if (!isNew) {
        auto it = std::find(m_view.begin(), m_view.end(), row);
        if (it != m_view.end())
            m_view.erase(it);
    }
    if (!matchesFilter(row))
        return;
    // Equal keys keep storage order, as the stable sort of the whole view does.
    const QVector<SortKey> keys = sortKeys();
    // The comparator orders by the keys, then by storage index when keys are equal, which matches
    // the stable sort. For example, if rows 2 and 5 have equal keys, row 5 lands after row 2.
    const auto pos = std::lower_bound(m_view.begin(), m_view.end(), row, [&](int a, int b) {
        if (rowLess(a, b, keys))
            return true;
        return !rowLess(b, a, keys) && a < b;
    });
    const auto placed = m_view.insert(pos, row);
    // Keeps the cached position in step with the current row, so recNo does not have to search for
    // it.
    if (row == m_cur)
        m_curPos = int(placed - m_view.begin());
}

int Table::recNo() const
{
    if (!active() || m_cur < 0)
        return -1;
    ensureView();
    // m_curPos is only a hint. It is trusted when it still points at the current row; otherwise a
    // linear search refreshes it, and a current row hidden by the filter gives -1.
    if (m_curPos >= 0 && m_curPos < int(m_view.size()) && m_view[size_t(m_curPos)] == m_cur)
        return m_curPos;
    auto it = std::find(m_view.begin(), m_view.end(), m_cur);
    m_curPos = it == m_view.end() ? -1 : int(it - m_view.begin());
    return m_curPos;
}

int Table::rowAt(int position) const
{
    ensureView();
    return position >= 0 && position < int(m_view.size()) ? m_view[size_t(position)] : -1;
}

// --- navigation ----------------------------------------------------------------------------------

void Table::checkBrowseMode()
{
    // Posting can throw TableError from validation. The calling move then does not happen, and the
    // table stays in edit mode.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void Table::setCurrentRow(int row)
{
    const bool moved = row != m_cur;
    m_cur = row;
    // afterScroll fires only when the current row actually changes.
    if (moved)
        notifyScroll();
}

void Table::first()
{
    if (!active())
        return;
    checkBrowseMode();
    ensureView();
    setCurrentRow(m_view.empty() ? -1 : m_view.front());
    // first and last know the position, so they set the cached value directly.
    m_curPos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
}

void Table::last()
{
    if (!active())
        return;
    checkBrowseMode();
    ensureView();
    setCurrentRow(m_view.empty() ? -1 : m_view.back());
    m_curPos = int(m_view.size()) - 1;
    m_eof = true;
    // A non-empty view at its last row reports eof but not bof, even when it holds only one row.
    m_bof = m_view.empty();
}

void Table::next()
{
    if (!active())
        return;
    checkBrowseMode();
    const int pos = recNo();
    // When no visible row is current, next and prior fall back to first instead of failing.
    if (pos < 0) {
        first();
        return;
    }
    if (pos + 1 < int(m_view.size())) {
        setCurrentRow(m_view[size_t(pos + 1)]);
        m_curPos = pos + 1;
        m_bof = m_eof = false;
    } else {
        // Moving past the end keeps the current row and only raises eof. prior does the same with
        // bof at the start.
        m_eof = true;
        m_bof = false;
    }
}

void Table::prior()
{
    if (!active())
        return;
    checkBrowseMode();
    const int pos = recNo();
    if (pos < 0) {
        first();
        return;
    }
    if (pos > 0) {
        setCurrentRow(m_view[size_t(pos - 1)]);
        m_curPos = pos - 1;
        m_bof = m_eof = false;
    } else {
        m_bof = true;
        m_eof = false;
    }
}

void Table::moveTo(int position)
{
    if (!active())
        return;
    checkBrowseMode();
    ensureView();
    if (m_view.empty()) {
        first();
        return;
    }
    // Positions outside the view are clamped, so moveTo(10) on a 3-row view goes to position 2.
    // bof and eof are both cleared, even at the ends.
    position = std::clamp(position, 0, int(m_view.size()) - 1);
    setCurrentRow(m_view[size_t(position)]);
    m_curPos = position;
    m_bof = m_eof = false;
}

// After the visible rows changed, the current row stays where it was when it is still visible.
void Table::syncFlags()
{
    ensureView();
    // If the current row is still visible, only the flags are cleared. Otherwise the cursor jumps
    // to the first visible row, or to none.
    if (m_cur >= 0 && recNo() >= 0) {
        m_bof = m_eof = false;
        return;
    }
    setCurrentRow(m_view.empty() ? -1 : m_view.front());
    m_bof = true;
    m_eof = m_view.empty();
}

// --- values ---------------------------------------------------------------------------------------

QVariant Table::valueAt(int row, int field) const
{
    const FieldDef &def = m_fields[field];
    if (def.calculated()) {
        // Calculated values are computed on every read and cut to the field size, and Text8 values
        // then go through the code-page reduction. For example, size 5 turns "Dravonkopf" into
        // "Dravo".
        QVariant v = def.calc(*this, row);
        if (def.size > 0 && (def.type == FieldType::Text || def.type == FieldType::Text8)) {
            QString s = v.toString().left(def.size);
            v = def.type == FieldType::Text8 ? toCodePage1252(s) : s;
        }
        return v;
    }
    // Row -1 reads the edit buffer instead of a stored row.
    if (row < 0)
        return m_buffer.value(field);
    return m_rows[size_t(row)].values[field];
}

QVariant Table::value(int field) const
{
    if (!active())
        return {};
    // During edit or insert, readers see the buffer, so changes not yet posted are already visible
    // through value and text.
    if (m_state == State::Edit || m_state == State::Insert)
        return valueAt(-1, field);
    if (m_cur < 0)
        return {};
    return valueAt(m_cur, field);
}

QVariant Table::value(const QString &field) const
{
    return value(requireField(field));
}

QString Table::text(const QString &field) const
{
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles below 1e15 print without a fraction, so 17.0 gives "17". Other values
        // print with 15 significant digits.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

double Table::number(const QString &field) const
{
    return value(field).toDouble();
}

int Table::integer(const QString &field) const
{
    const QVariant v = value(field);
    // Doubles round to the nearest int, halves away from zero, so 2.5 gives 3.
    if (v.typeId() == QMetaType::Double)
        return int(std::llround(v.toDouble()));
    return v.toInt();
}

void Table::setValue(const QString &field, const QVariant &value)
{
    const int f = requireField(field);
    if (m_state != State::Edit && m_state != State::Insert)
        throw TableError(QStringLiteral("%1: Tabelle ist nicht im Bearbeitungsmodus").arg(m_name));
    if (m_fields[f].calculated())
        throw TableError(fieldError(field, QStringLiteral("berechnetes Feld kann nicht geändert werden")));
    // A null value that is not a string is stored as unset. A null QString is kept as text and
    // converted later by field type, for example to unset for numbers through the empty-text rule.
    m_buffer[f] = value.isNull() && value.typeId() != QMetaType::QString ? QVariant() : value;
}

void Table::clearValue(const QString &field)
{
    setValue(field, QVariant());
}

// --- editing -------------------------------------------------------------------------------------

void Table::append()
{
    requireActive();
    checkBrowseMode();
    // The insert buffer starts with every field unset; the row itself is created only by post.
    m_buffer = QVector<QVariant>(m_fields.size());
    m_state = State::Insert;
}

void Table::edit()
{
    requireActive();
    // Calling edit during an edit keeps the current buffer instead of reloading it.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_cur < 0)
        throw TableError(QStringLiteral("%1: kein Datensatz zum Bearbeiten").arg(m_name));
    m_buffer = m_rows[size_t(m_cur)].values;
    m_state = State::Edit;
}

QVariant Table::convertForStore(int field, const QVariant &raw) const
{
    const FieldDef &def = m_fields[field];
    if (!raw.isValid())
        return {};
    const bool isText = raw.typeId() == QMetaType::QString;
    switch (def.type) {
    case FieldType::Number: {
        // Non-text input is taken directly as a double. Text is parsed in the C locale first and
        // then in the current locale, so "3.5" always works and "3,5" works under a locale with a
        // decimal comma.
        if (!isText)
            return raw.toDouble();
        const QString s = raw.toString().trimmed();
        if (s.isEmpty())
            return {};
        bool ok = false;
        double d = s.toDouble(&ok);
        if (!ok)
            d = QLocale().toDouble(s, &ok);
        if (!ok)
            throw TableError(fieldError(def.name, QStringLiteral("\"%1\" ist keine gültige Zahl").arg(s)));
        return d;
    }
    case FieldType::Integer: {
        bool ok = false;
        qint64 n = 0;
        if (isText) {
            const QString s = raw.toString().trimmed();
            if (s.isEmpty())
                return {};
            n = s.toLongLong(&ok);
            if (!ok)
                throw TableError(
                    fieldError(def.name, QStringLiteral("\"%1\" ist keine gültige Ganzzahl").arg(s)));
        } else {
            const double d = raw.toDouble();
            // A fractional number is refused rather than truncated: 2.5 fails, while 2.0 stores 2.
            if (d != std::floor(d))
                throw TableError(fieldError(def.name, QStringLiteral("%1 ist keine Ganzzahl").arg(d)));
            n = qint64(d);
        }
        // The range is checked on 64 bits before narrowing, so 3000000000 is reported as out of
        // range instead of wrapping.
        if (n < INT32_MIN || n > INT32_MAX)
            throw TableError(
                fieldError(def.name, QStringLiteral("%1 liegt außerhalb des Wertebereichs").arg(n)));
        return int(n);
    }
    case FieldType::Text:
    case FieldType::Text8: {
        QString s = raw.toString();
        // The code-page reduction comes before the length check, so the limit counts the reduced
        // text.
        if (def.type == FieldType::Text8)
            s = toCodePage1252(s);
        if (def.size > 0 && s.size() > def.size)
            throw TableError(fieldError(
                def.name,
                QStringLiteral("Text zu lang (%1 Zeichen, erlaubt sind %2)").arg(s.size()).arg(def.size)));
        return s;
    }
    case FieldType::Binary:
        return raw.toByteArray();
    }
    return {};
}

void Table::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // All stored fields are converted before anything changes. A failure therefore leaves the row,
    // the buffer and the edit state as they were.
    QVector<QVariant> values(m_fields.size());
    for (int f : m_storedFields) {
        values[f] = convertForStore(f, m_buffer[f]);
        if (m_fields[f].required && !values[f].isValid())
            throw TableError(fieldError(m_fields[f].name, QStringLiteral("ein Wert ist erforderlich")));
    }
    const bool inserted = m_state == State::Insert;
    if (inserted) {
        m_rows.push_back(Row{m_nextId++, values});
        m_cur = int(m_rows.size()) - 1;
    } else {
        m_rows[size_t(m_cur)].values = values;
    }
    // Every post marks the row's id dirty, whether or not any value changed.
    m_dirty.insert(m_rows[size_t(m_cur)].id);
    m_state = State::Browse;
    m_buffer.clear();
    // A valid view is patched in place; a stale one is rebuilt on its next use.
    if (m_viewValid)
        placeInView(m_cur, inserted);
    const int before = m_cur;
    syncFlags();
    // If syncFlags moved the cursor because the edited row left the filter, setCurrentRow has
    // already notified. Otherwise afterScroll is sent here so displays show the changed row.
    if (before == m_cur)
        notifyScroll(); // the current row's values changed
    notifyData();
}

void Table::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_state = State::Browse;
    m_buffer.clear();
    notifyScroll();
}

void Table::remove()
{
    requireActive();
    // Removing during insert only drops the unposted new row. During edit, the pending changes are
    // discarded before the stored row is deleted.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_cur < 0)
        throw TableError(QStringLiteral("%1: kein Datensatz zum Löschen").arg(m_name));
    ensureView();
    const int pos = recNo();
    const qint64 id = m_rows[size_t(m_cur)].id;
    m_dirty.remove(id);
    // The id moves from dirty to deleted. Erasing the row shifts every later storage index, so the
    // view is rebuilt rather than patched.
    m_deleted.insert(id);
    m_rows.erase(m_rows.begin() + m_cur);
    invalidateView();
    ensureView();
    m_cur = -1;
    // The cursor keeps its position and now shows the following row, or the new last row. For
    // example, removing position 4 of 5 lands on the new position 3.
    if (!m_view.empty())
        m_cur = m_view[size_t(std::min(pos, int(m_view.size()) - 1))];
    m_bof = m_cur < 0;
    m_eof = m_cur < 0;
    notifyScroll();
    notifyData();
}

void Table::emptyTable()
{
    requireActive();
    cancel();
    // cancel has already dropped any open buffer, and every stored id is now marked deleted.
    for (const Row &r : m_rows)
        m_deleted.insert(r.id);
    m_dirty.clear();
    m_rows.clear();
    m_cur = -1;
    invalidateView();
    first();
    notifyData();
}

// --- lookup --------------------------------------------------------------------------------------

bool Table::locate(const QStringList &fields, const QVariantList &values)
{
    if (!active())
        return false;
    checkBrowseMode();
    QVector<int> idx;
    for (const QString &f : fields)
        idx.append(requireField(f));
    ensureView();
    // The search runs over the visible rows in view order. The first match in the current order
    // wins, and rows hidden by the filter are never found. valueAt lets calculated fields take
    // part.
    for (int row : m_view) {
        bool all = true;
        for (int i = 0; i < idx.size() && all; ++i) {
            const QVariant v = valueAt(row, idx[i]);
            const QVariant &want = values.value(i);
            // Unset only matches unset. Numeric fields compare by value, so "7" matches 7.0, and a
            // wanted value that is not a number matches nothing. Other fields compare as text.
            if (!v.isValid() || !want.isValid()) {
                all = !v.isValid() && !want.isValid();
            } else if (m_fields[idx[i]].type == FieldType::Number ||
                       m_fields[idx[i]].type == FieldType::Integer) {
                bool ok = false;
                const double w = want.toDouble(&ok);
                all = ok && v.toDouble() == w;
            } else {
                all = v.toString() == want.toString();
            }
        }
        if (all) {
            // m_curPos is left as it is; recNo finds the new position when it is asked for.
            setCurrentRow(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

bool Table::locate(const QString &field, const QVariant &value)
{
    return locate(QStringList{field}, QVariantList{value});
}

// --- filter -----------------------------------------------------------------------------------------

void Table::setFilter(const QString &expression)
{
    // Parsing comes first, so a bad expression throws before the table or a pending edit is
    // touched.
    auto parsed = FilterExpr::parse(expression, m_fields);
    if (active())
        checkBrowseMode();
    m_filterText = expression;
    m_filterExpr = std::move(parsed);
    // A new expression refreshes the view only while filtering is on; otherwise it waits for
    // setFiltered(true).
    if (m_filtered && active()) {
        invalidateView();
        first();
        notifyData();
    }
}

void Table::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (active())
        checkBrowseMode();
    m_filtered = on;
    if (active()) {
        invalidateView();
        first();
        notifyData();
    }
}

// --- index order ---------------------------------------------------------------------------------

void Table::setIndexFieldNames(const QString &fields)
{
    // Every name is checked before anything changes. The field list and a named index exclude each
    // other, so setting one clears the other.
    for (const QString &name : fields.split(u';', Qt::SkipEmptyParts))
        requireField(name.trimmed());
    if (active())
        checkBrowseMode();
    m_indexFieldNames = fields;
    m_indexName.clear();
    if (active()) {
        invalidateView();
        syncFlags();
        notifyData();
    }
}

void Table::addIndex(const QString &name, const QString &fields, IndexOptions options,
                     const QString &descFields)
{
    for (const QString &f : fields.split(u';', Qt::SkipEmptyParts))
        requireField(f.trimmed());
    for (IndexDef &def : m_indexes) {
        if (def.name == name) {
            def = {name, fields, options, descFields};
            // Redefining the active index re-sorts at once. A new index takes effect only through
            // setIndexName.
            if (m_indexName == name && active()) {
                invalidateView();
                syncFlags();
                notifyData();
            }
            return;
        }
    }
    m_indexes.append({name, fields, options, descFields});
}

void Table::deleteIndex(const QString &name)
{
    if (!hasIndex(name))
        throw TableError(QStringLiteral("%1: Index \"%2\" nicht gefunden").arg(m_name, name));
    m_indexes.removeIf([&](const IndexDef &d) { return d.name == name; });
    // Deleting the active index falls back to storage order, because an empty name clears both
    // orderings.
    if (m_indexName == name)
        setIndexName(QString());
}

bool Table::hasIndex(const QString &name) const
{
    return std::any_of(m_indexes.begin(), m_indexes.end(), [&](const IndexDef &d) { return d.name == name; });
}

void Table::setIndexName(const QString &name)
{
    if (!name.isEmpty() && !hasIndex(name))
        throw TableError(QStringLiteral("%1: Index \"%2\" nicht gefunden").arg(m_name, name));
    if (active())
        checkBrowseMode();
    m_indexName = name;
    m_indexFieldNames.clear();
    if (active()) {
        invalidateView();
        syncFlags();
        notifyData();
    }
}

// --- bookmarks -------------------------------------------------------------------------------------

Table::Bookmark Table::bookmark() const
{
    // Bookmarks are row ids, which stay the same across sorting and filtering. 0 means no
    // bookmark, since ids start at 1.
    return active() && m_cur >= 0 ? m_rows[size_t(m_cur)].id : 0;
}

bool Table::bookmarkValid(Bookmark bookmark) const
{
    if (!active() || bookmark <= 0)
        return false;
    // The filter is ignored here, so a bookmark can be valid and still be unreachable for
    // gotoBookmark.
    for (const Row &r : m_rows)
        if (r.id == bookmark)
            return true;
    return false;
}

bool Table::gotoBookmark(Bookmark bookmark)
{
    if (!active())
        return false;
    checkBrowseMode();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        // A row hidden by the filter is not reached, and false is returned. The cached view
        // position is left for recNo to refresh.
        if (m_rows[size_t(i)].id == bookmark && matchesFilter(i)) {
            setCurrentRow(i);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// --- display updates --------------------------------------------------------------------------------

void Table::disableControls()
{
    ++m_disabled;
}

void Table::enableControls()
{
    // Calls nest, and extra calls at zero do nothing. Only the call that brings the count back to
    // zero emits, once for each held-back notification, data before scroll.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (m_pendingData) {
        m_pendingData = false;
        emit dataChanged();
    }
    if (m_pendingScroll) {
        m_pendingScroll = false;
        emit afterScroll();
    }
}

void Table::notifyData()
{
    // While controls are disabled, any number of changes collapse into one pending dataChanged.
    if (m_disabled > 0)
        m_pendingData = true;
    else
        emit dataChanged();
}

void Table::notifyScroll()
{
    if (m_disabled > 0)
        m_pendingScroll = true;
    else
        emit afterScroll();
}

} // namespace store
