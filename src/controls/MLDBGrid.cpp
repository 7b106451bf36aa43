/*
 * A table view over a store::Table, fed by a TableModel. Sorting changes the table's own index,
 * not the view. A title click sets a single-field order and flips the direction when the same
 * column is clicked again. The dialog collects up to three levels by column title, and
 * ApplyMultiSort turns them into one compound index. Hooks on the table drop the order before it
 * closes and apply it again after it opens. The current row is kept in step in both directions,
 * with m_syncing stopping the echo. Ctrl+C copies every model row as semicolon-separated text.
 */
#include "controls/MLDBGrid.h"

#include "app/Dialogs.h"
#include "controls/MLComboBox.h"
#include "controls/MLForm.h"
#include "controls/MLGroupBox.h"
#include "controls/MLRadioButton.h"
#include "store/Table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>

namespace
{

// The combo entry for an unused level; it is also the marker for "no field" when the dialog's
// choices are read back.
const QString kNone = QStringLiteral("kein");

} // namespace

TMLDBGrid::TMLDBGrid(QWidget *parent) : QTableView(parent)
{
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A title click sorts; it must not select the column as a plain table view does.
    disconnect(horizontalHeader(), &QHeaderView::sectionPressed, this, nullptr);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (SortColumns)
            TitleClick(column);
    });
    // Every part of the grid takes the same mouse rules: titles, cells, row indicator and the corner.
    for (QWidget *part : pressSurfaces())
        part->installEventFilter(this);
    m_model.setTitleFont(horizontalHeader()->font());
    // After a model reset, the table's current row is highlighted again.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TMLDBGrid::followTable);
    // Moving in the grid moves the table's cursor. m_syncing blocks this while followTable sets
    // the row itself, so the two never loop.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_syncing && table() && current.isValid())
                    table()->moveTo(current.row());
            });
}

TMLDBGrid::~TMLDBGrid()
{
    removeHooks();
}

void TMLDBGrid::setTable(store::Table *t)
{
    // The old table's scroll connection is cut before the model switches, so the grid follows only
    // the new table.
    if (table())
        disconnect(m_scroll);
    m_model.setTable(t);
    if (t)
        m_scroll = connect(t, &store::Table::afterScroll, this, &TMLDBGrid::followTable);
    followTable();
}

void TMLDBGrid::addColumn(const QString &field, const QString &title, int width, bool visible)
{
    // The bold set is saved and put back around setColumns, so an existing sort mark survives
    // adding a column.
    QVector<TableModel::Column> columns = m_model.columns();
    const QSet<int> bold = m_model.bold();
    columns.append({field, title, width, visible});
    m_model.setColumns(columns);
    m_model.setBold(bold);
    // Width and hidden state are applied again to every column, not only the new one.
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns[i].width);
        setColumnHidden(i, !columns[i].visible);
    }
}

// Keeps the highlighted row on the table's current row.
void TMLDBGrid::followTable()
{
    if (!table() || m_syncing)
        return;
    const int row = table()->recNo();
    m_syncing = true;
    // A view with no current cell reports column -1, so column 0 is used instead.
    const int column = std::max(0, currentIndex().column());
    // A recNo outside the model's rows, for example -1, leaves the highlight where it is.
    if (row >= 0 && row < m_model.rowCount())
        setCurrentIndex(m_model.index(row, column));
    m_syncing = false;
}

bool TMLDBGrid::isSortable() const
{
    // Sorting needs an open table with at least one row.
    return table() && table()->active() && !table()->isEmpty();
}

void TMLDBGrid::resetLevels()
{
    // Resets all three levels to an empty field and ascending order.
    m_levels = {};
}

// Removes both kinds of order the grid sets: a named index is deleted and field-name ordering is
// cleared. It needs a bound table, and callers swallow the store::TableError it may throw.
void TMLDBGrid::dropOrder()
{
    store::Table *t = table();
    if (!t->indexName().isEmpty())
        t->deleteIndex(t->indexName());
    if (!t->indexFieldNames().isEmpty())
        t->setIndexFieldNames(QString());
}

void TMLDBGrid::installHooks()
{
    // Both hooks are connected together, so a set m_beforeClose means both are already in place.
    if (m_beforeClose)
        return;
    m_beforeClose = connect(table(), &store::Table::beforeClose, this, &TMLDBGrid::TableBeforeClose);
    m_afterOpen = connect(table(), &store::Table::afterOpen, this, &TMLDBGrid::TableAfterOpen);
}

void TMLDBGrid::removeHooks()
{
    disconnect(m_beforeClose);
    disconnect(m_afterOpen);
    // Clearing the handles lets installHooks connect again later.
    m_beforeClose = m_afterOpen = {};
}

void TMLDBGrid::TitleClick(int column)
{
    // A title click throws away any multi-level choice made in the dialog.
    resetLevels();
    QList<int> bold = m_model.bold().values();
    std::sort(bold.begin(), bold.end());
    // The lowest bold column counts as the previous sort. With none it is -1, so the first click
    // keeps the starting descending direction and a second click on the same column makes it
    // ascending.
    const int previous = bold.isEmpty() ? -1 : bold.first();
    // The mark is cleared and the direction flipped before the sortable check, so even a click on
    // an empty table does both.
    m_model.setBold({});
    if (column == previous)
        m_ascending = !m_ascending;
    if (!isSortable())
        return;
    try {
        dropOrder();
    } catch (const store::TableError &) {
    }
    // From here on, the order is dropped before the table closes and applied again after it opens.
    installHooks();
    sortColumn(column);
}

// Sorts by one column in the current direction; a calculated or hidden column leaves the natural order.
void TMLDBGrid::sortColumn(int column)
{
    store::Table *t = table();
    // Columns that are out of range or hidden get no order and no bold mark.
    if (column < 0 || column >= m_model.columns().size() || isColumnHidden(column))
        return;
    const QString field = m_model.columns()[column].field;
    const int f = t->fieldIndex(field);
    // Unknown fields and calculated fields cannot be indexed.
    if (f < 0 || t->fields()[f].calculated())
        return;
    // The mark is set before the index attempt, so a column stays marked even when indexing fails.
    m_model.setBold({column});
    try {
        // Ascending order uses field-name ordering. Descending needs a named index; for example,
        // field NAME gives index NAME_DESC.
        if (m_ascending) {
            t->setIndexFieldNames(field);
        } else {
            const QString name = field + QStringLiteral("_DESC");
            t->addIndex(name, field, store::IndexOption::Descending);
            t->setIndexName(name);
        }
    } catch (const store::TableError &) {
        // The order simply stays as it was.
    }
}

void TMLDBGrid::TableBeforeClose()
{
    store::Table *t = table();
    // Nothing is dropped from a missing or empty table.
    if (!t || t->isEmpty())
        return;
    try {
        dropOrder();
    } catch (const store::TableError &) {
    }
}

void TMLDBGrid::TableAfterOpen()
{
    // The lowest bold column is sorted again in the current direction; with no bold column, the
    // dialog's levels are applied.
    QList<int> bold = m_model.bold().values();
    std::sort(bold.begin(), bold.end());
    if (!bold.isEmpty())
        sortColumn(bold.first());
    else
        ApplyMultiSort();
}

void TMLDBGrid::ApplyMultiSort()
{
    store::Table *t = table();
    // Without a first level there is nothing to apply, whatever the second and third levels hold.
    if (!t || m_levels[0].field.isEmpty())
        return;
    try {
        dropOrder();
    } catch (const store::TableError &) {
    }
    QSet<int> bold;
    const auto &columns = m_model.columns();
    std::array<bool, 3> resolved{};
    // Each level's title is replaced by the field of the first column with that title, and that
    // column is marked bold. For example, level 0 "Name" over column 2 with field NAME becomes
    // NAME and marks column 2.
    for (int c = 0; c < columns.size(); ++c) {
        for (int l = 0; l < 3; ++l) {
            if (!resolved[l] && !m_levels[l].field.isEmpty() && m_levels[l].field == columns[c].title) {
                m_levels[l].field = columns[c].field;
                resolved[l] = true; // equal titles resolve to the first column
                bold.insert(c);
            }
        }
    }
    m_model.setBold(bold);
    QStringList fields, descending;
    // Empty levels are skipped, so levels one and three alone give two fields.
    for (const SortLevel &level : m_levels) {
        if (level.field.isEmpty())
            continue;
        fields << level.field;
        if (!level.ascending)
            descending << level.field;
    }
    try {
        // One compound index with the fields joined by ';' in level order and the descending ones
        // listed apart. For example, NAME ascending then DATE descending gives "NAME;DATE" and
        // "DATE".
        t->addIndex(QStringLiteral("MULT_DESC"), fields.join(u';'), {}, descending.join(u';'));
        t->setIndexName(QStringLiteral("MULT_DESC"));
    } catch (const store::TableError &) {
        try {
            dropOrder();
        } catch (const store::TableError &) {
        }
    }
}

// The window that holds the grid is the child window of a document frame when there is one.
QPoint TMLDBGrid::holdingWindowCentre() const
{
    // The first document subwindow above the grid is used; without one, the top-level window's
    // frame is used.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub->mapToGlobal(sub->rect().center());
    return window()->frameGeometry().center();
}

void TMLDBGrid::ShowSortDialog()
{
    if (!SortColumns || !isSortable())
        return;
    TMLForm dlg(window());
    dlg.setWindowTitle(QStringLiteral("Sortieren"));
    dlg.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint);
    dlg.setFixedSize(314, 253); // the client area of a 320 x 280 window with a caption
    dlg.setAccessibleName(QStringLiteral("Sortieren"));

    // Only columns that can be sorted are offered, after "kein": known, non-calculated and visible
    // fields.
    QStringList titles{kNone};
    for (int c = 0; c < m_model.columns().size(); ++c) {
        const auto &col = m_model.columns()[c];
        const int f = table()->fieldIndex(col.field);
        if (f >= 0 && !table()->fields()[f].calculated() && !isColumnHidden(c))
            titles << col.title;
    }
    const char *captions[] = {"Sortieren nach", "Anschließend nach", "Zuletzt nach"};
    std::array<QComboBox *, 3> combos{};
    std::array<QRadioButton *, 3> ascending{};
    // Three identical groups, one per level, stacked 72 pixels apart.
    for (int l = 0; l < 3; ++l) {
        auto *gb = new TMLGroupBox(&dlg);
        gb->setObjectName(QStringLiteral("GB%1").arg(l + 1));
        gb->setTitle(QString::fromUtf8(captions[l]));
        gb->setGeometry(16, 8 + 72 * l, 280, 65);
        gb->setStyleSheet(QStringLiteral("QGroupBox { color: navy; }"));
        auto *cb = new TMLComboBox(gb);
        cb->setObjectName(QStringLiteral("CB%1").arg(l + 1));
        cb->setEditable(false);
        cb->addItems(titles);
        cb->setGeometry(16, 22, 145, cb->sizeHint().height());
        cb->setAccessibleName(gb->title());
        // The remembered field is shown by its column's title.
        QString shown = kNone;
        // An applied level holds a field name, so the combo shows the first offered column with
        // that field; otherwise it shows "kein".
        for (const auto &col : m_model.columns())
            if (!m_levels[l].field.isEmpty() && col.field == m_levels[l].field &&
                titles.contains(col.title)) {
                shown = col.title;
                break;
            }
        // indexOf gives -1 when the title is not found, and max turns that into the "kein" entry.
        cb->setCurrentIndex(std::max(0, int(titles.indexOf(shown))));
        auto *asc = new TMLRadioButton(gb);
        asc->setObjectName(QStringLiteral("RBAsc%1").arg(l + 1));
        asc->setText(QStringLiteral("Aufsteigend"));
        asc->setGeometry(184, 16, 80, 17);
        auto *desc = new TMLRadioButton(gb);
        desc->setObjectName(QStringLiteral("RBDesc%1").arg(l + 1));
        desc->setText(QStringLiteral("Absteigend"));
        desc->setGeometry(184, 40, 80, 17);
        (m_levels[l].ascending ? asc : desc)->setChecked(true);
        combos[l] = cb;
        ascending[l] = asc;
    }
    auto *ok = new QPushButton(QStringLiteral("OK"), &dlg);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setGeometry(44, 224, 80, 25);
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), &dlg);
    cancel->setObjectName(QStringLiteral("Abbrechen"));
    cancel->setGeometry(188, 224, 80, 25);
    connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dlg, &QDialog::reject);
    // Moving back by half of the 320 x 280 window centres the dialog on the holding window.
    dlg.move(holdingWindowCentre() - QPoint(160, 140));

    if (Dialogs::instance().exec(&dlg) != QDialog::Accepted)
        return;
    // Accepted choices replace every level; a "kein" level stays empty but keeps its chosen
    // direction.
    resetLevels();
    for (int l = 0; l < 3; ++l) {
        if (combos[l]->currentText() != kNone)
            m_levels[l].field = combos[l]->currentText();
        m_levels[l].ascending = ascending[l]->isChecked();
    }
    installHooks();
    ApplyMultiSort();
}

QString TMLDBGrid::QuoteCell(const QString &text)
{
    // A cell containing ';' or a line break is wrapped in quotes. Then every inner quote is
    // doubled, skipping the first and last characters, so the wrapping quotes stay single. For
    // example, a;"b becomes "a;""b".
    QString s = text;
    if (s.contains(u';') || s.contains(u'\n'))
        s = QLatin1Char('"') + s + QLatin1Char('"');
    QString out;
    out.reserve(s.size() + 8);
    for (int i = 0; i < s.size(); ++i) {
        out += s[i];
        if (s[i] == u'"' && i > 0 && i < s.size() - 1)
            out += u'"';
    }
    return out;
}

// First a row of titles, then one line per model row; every cell, the last one included, ends in
// ';'.
QString TMLDBGrid::clipboardText() const
{
    QString text;
    const int columns = m_model.columnCount();
    for (int c = 0; c < columns; ++c)
        text += QuoteCell(m_model.columns()[c].title) + QLatin1Char(';');
    text += QLatin1Char('\n');
    const int rows = m_model.rowCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            text += QuoteCell(m_model.cellText(r, c)) + QLatin1Char(';');
        text += QLatin1Char('\n');
    }
    return text;
}

void TMLDBGrid::CopyToClipboard()
{
    store::Table *t = table();
    if (!t || t->isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Controls bound to the table are frozen while the text is built. The scope guard enables them
    // again and restores the cursor, even if building throws.
    t->disableControls();
    const auto restore = qScopeGuard([t] {
        t->enableControls();
        QApplication::restoreOverrideCursor();
    });
    // The rows are read in place, so the table's current row never moves.
    QApplication::clipboard()->setText(clipboardText());
}

void TMLDBGrid::keyPressEvent(QKeyEvent *event)
{
    // The view handles the key first, and then Ctrl+C copies the whole table.
    QTableView::keyPressEvent(event);
    if (event->key() == Qt::Key_C && event->modifiers() == Qt::ControlModifier)
        CopyToClipboard();
}

bool TMLDBGrid::handleMousePress(QWidget *source, QMouseEvent *event)
{
    // The press point is mapped into the grid's coordinates, so the strip test is the same for the
    // titles, cells and corner: grid y from 2 to 13.
    const int y = source->mapTo(this, event->position().toPoint()).y();
    const bool inStrip = y >= kStripTop && y <= kStripBottom;
    // Only Shift, Ctrl and Alt count, so Meta or keypad flags make none of these combinations
    // match.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const Qt::MouseButton button = event->button();
    // Without sorting, Ctrl + left click is an ordinary press.
    if (mods == Qt::ControlModifier && button == Qt::LeftButton && inStrip && SortColumns) {
        ShowSortDialog();
        return true;
    }
    // These combinations are swallowed: they reach neither the view nor OnMouseDown.
    if (mods == Qt::ControlModifier && button == Qt::RightButton && inStrip)
        return true;
    if (mods == (Qt::ShiftModifier | Qt::ControlModifier) && button == Qt::RightButton)
        return true;
    if (mods == (Qt::ShiftModifier | Qt::ControlModifier) && button == Qt::LeftButton && !inStrip)
        return true;
    // Every other press, double clicks included, is reported and then handled by the view as
    // usual.
    if (OnMouseDown)
        OnMouseDown(event);
    return false;
}

QList<QWidget *> TMLDBGrid::pressSurfaces() const
{
    QList<QWidget *> parts{viewport(), horizontalHeader()->viewport(), verticalHeader()->viewport()};
    // The top-left corner is a button of the view's own (it would select all rows).
    for (QAbstractButton *corner : findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        parts << corner;
    return parts;
}

bool TMLDBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Double clicks follow the same rules as presses; events from any other object go to the base
    // class.
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) &&
        watched->isWidgetType() && pressSurfaces().contains(static_cast<QWidget *>(watched))) {
        if (handleMousePress(static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)))
            return true;
    }
    return QTableView::eventFilter(watched, event);
}
