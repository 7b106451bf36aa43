/*
 * Presents a store::Table as a flat Qt table model. setTable wires the table's signals to reload,
 * which resets the model, and setColumns maps grid columns to field names. Each cell is read from
 * the table on demand through cellText. Only the row count is cached, so m_rows must be refreshed
 * by reload before views ask for rows the table no longer has.
 */
#include "controls/TableModel.h"

#include "store/Table.h"

#include <QFont>
#include <cmath>

TableModel::TableModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TableModel::setTable(store::Table *table)
{
    // Dropping every connection from the old table keeps its signals from resetting this model
    // once another table is set.
    if (m_table)
        disconnect(m_table, nullptr, this, nullptr);
    m_table = table;
    if (m_table) {
        connect(m_table, &store::Table::dataChanged, this, &TableModel::reload);
        connect(m_table, &store::Table::afterOpen, this, &TableModel::reload);
        // The current row's values may have changed (an edit posted); redraw without a reset.
        connect(m_table, &store::Table::afterScroll, this, [this] {
            // A changed row count needs a full reset; otherwise only the values repaint, across
            // every cell.
            if (m_table && m_table->recordCount() != m_rows)
                reload();
            else if (m_rows > 0)
                emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
        });
    }
    reload();
}

void TableModel::setColumns(const QVector<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    // Bold markers are column numbers, so they are dropped together with the old columns.
    m_bold.clear();
    endResetModel();
}

void TableModel::setBold(const QSet<int> &columns)
{
    m_bold = columns;
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void TableModel::reload()
{
    beginResetModel();
    m_rows = m_table ? m_table->recordCount() : 0;
    endResetModel();
}

QString TableModel::cellText(int row, int column) const
{
    if (!m_table || column < 0 || column >= m_columns.size())
        return {};
    const int field = m_table->fieldIndex(m_columns[column].field);
    // The visible row is mapped through rowAt; a negative result, like an unknown field name,
    // yields an empty cell.
    const int stored = m_table->rowAt(row);
    if (field < 0 || stored < 0)
        return {};
    const QVariant v = m_table->valueAt(stored, field);
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole doubles print without a fraction: 12.0 gives "12", while 12.5 uses up to 15
        // significant digits and gives "12.5".
        return d == std::floor(d) ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    return v.toString();
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::FontRole && m_bold.contains(section)) {
        QFont font = m_titleFont;
        font.setBold(true);
        return font;
    }
    return {};
}
