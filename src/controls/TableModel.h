#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>
#include <QSet>

#include "store/Table.h"

// A live view of a local table: its visible rows in the table's current filter and order, one column
// per grid column. The table stays the only store; the model rereads it whenever it changes.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        int width = 64;
        bool visible = true;
    };

    explicit TableModel(QObject *parent = nullptr);

    void setTable(store::Table *table);
    store::Table *table() const { return m_table; }

    void setColumns(const QVector<Column> &columns);
    const QVector<Column> &columns() const { return m_columns; }

    void setTitleFont(const QFont &font) { m_titleFont = font; }
    void setBold(const QSet<int> &columns);
    const QSet<int> &bold() const { return m_bold; }

    // The value of a field in a visible row as the grid shows it.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reload();

    QPointer<store::Table> m_table;
    QVector<Column> m_columns;
    QSet<int> m_bold;
    QFont m_titleFont;
    int m_rows = 0;
};
