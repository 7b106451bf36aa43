#pragma once

#include "controls/TableModel.h"

#include <QTableView>
#include <array>
#include <functional>

class QComboBox;
class QRadioButton;
class TMLForm;

namespace store
{
class Table;
}

// The family's grid over a local table. A title click sorts the bound table itself (the first click
// descending), Ctrl + left click on the title strip opens a three-level sort dialog, Ctrl+C copies the
// table as semicolon-separated text. The order chosen here is the order every other user of the
// table then walks in.
class TMLDBGrid : public QTableView
{
    Q_OBJECT
public:
    struct SortLevel {
        QString field; // a column title while the dialog edits it, the field name once applied
        bool ascending = true;
    };

    explicit TMLDBGrid(QWidget *parent = nullptr);
    ~TMLDBGrid() override;

    void setTable(store::Table *table);
    store::Table *table() const { return m_model.table(); }
    void addColumn(const QString &field, const QString &title, int width = 64, bool visible = true);
    TableModel *tableModel() { return &m_model; }

    // Design properties; only SortColumns changes behaviour in this system.
    bool SortColumns = true;
    bool SelectAll = false;
    bool FadeRows = true;
    bool FadeColumns = true;
    bool ResizeColumns = false;
    int HintID = 0;
    int RightID = 0;
    int ExportID = 0;
    bool UseAddCmpntName = false;
    QString AddCmpntName = QStringLiteral("_STANDARD");
    std::function<void(QMouseEvent *)> OnMouseDown;

    // The user's gestures, callable directly.
    void TitleClick(int column);
    void ShowSortDialog();
    void ApplyMultiSort();
    void CopyToClipboard();

    bool sortAscending() const { return m_ascending; }
    std::array<SortLevel, 3> &sortLevels() { return m_levels; }
    bool titleBold(int column) const { return m_model.bold().contains(column); }

    // One cell of the clipboard text.
    static QString QuoteCell(const QString &text);
    // The whole clipboard text of a table's visible rows under its filter and order.
    QString clipboardText() const;

    // Pixels below the grid's top edge that form the title strip.
    static constexpr int kStripTop = 2;
    static constexpr int kStripBottom = 13;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool handleMousePress(QWidget *source, QMouseEvent *event);
    QList<QWidget *> pressSurfaces() const;
    QPoint holdingWindowCentre() const;
    bool isSortable() const;
    void dropOrder();
    void installHooks();
    void removeHooks();
    void sortColumn(int column);
    void TableBeforeClose();
    void TableAfterOpen();
    void followTable();
    void resetLevels();

    TableModel m_model;
    bool m_ascending = false; // the first sort of a grid is descending
    std::array<SortLevel, 3> m_levels;
    QMetaObject::Connection m_beforeClose, m_afterOpen, m_scroll;
    bool m_syncing = false;
};
