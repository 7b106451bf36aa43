/*
 * Builds the common frame of the pickers. setUpPickerDialog fixes the title, size, window buttons,
 * font and modality, and makePickerButton makes one button of the bottom row with its modal
 * result. ListPicker puts both around a RadioGroup: a list above, and below it a row of three
 * buttons whose results are PickerReplace, PickerAdd and Cancel. FormShow resets the selection to
 * the first item before each Execute. SelectedText reads the checked item back, and reject sends
 * Esc and the close box to the Cancel result.
 */
#include "show/PickerBase.h"

#include "app/Dialogs.h"
#include "controls/MLBitBtn.h"
#include "show/RadioGroup.h"
#include "show/Vocabularies.h"

namespace show
{

TMLBitBtn *makePickerButton(QWidget *parent, const QString &objectName, const QString &caption,
                            const QString &hint, int modalResult, int x, int y, int width)
{
    auto *button = new TMLBitBtn(caption, parent);
    button->setObjectName(objectName);
    // OK and Cancel get their glyphs from their kind. Any other result borrows the bkYes glyph and
    // is explicitly marked as not the default button.
    switch (modalResult) {
    case TMLBitBtn::mrOk:
        button->setKind(TMLBitBtn::TBitBtnKind::bkOK);
        break;
    case TMLBitBtn::mrCancel:
        button->setKind(TMLBitBtn::TBitBtnKind::bkCancel);
        break;
    default:
        button->setKind(TMLBitBtn::TBitBtnKind::bkYes); // a glyph for the add button; result set below
        button->setDefault(false);
        break;
    }
    // Assigned after setKind, so the caller's value is the one that holds, whatever kind was
    // chosen.
    button->ModalResult = modalResult;
    button->setHint(hint);
    button->setGeometry(x, y, width, 30);
    return button;
}

void setUpPickerDialog(QDialog &dialog, const QString &caption, int width, int height)
{
    dialog.setWindowTitle(caption);
    dialog.setAccessibleName(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setFixedSize(width, height);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    dialog.setFont(font);
    dialog.setModal(true);
}

ListPicker::ListPicker(const QStringList &items, const Design &d, QWidget *owner) : QDialog(owner)
{
    setObjectName(d.objectName);
    setUpPickerDialog(*this, d.caption, d.width, d.height);

    // The button row sits 38 pixels above the bottom edge, and the list fills the space from 8
    // pixels down to 8 pixels above that row. For example, a picker 300 pixels high puts the
    // buttons at y 262 and gives the list 246 pixels.
    const int buttonY = d.height - 38;
    m_list = new RadioGroup(items, this);
    m_list->setObjectName(d.listName);
    m_list->setAccessibleName(d.listAccessibleName);
    m_list->setGeometry(8, 8, d.width - 16, buttonY - 16);

    // The three buttons sit at x 8, 123 and 238, each 104 wide, which leaves 11-pixel gaps between
    // them.
    m_ok = makePickerButton(this, d.okName, QStringLiteral("Übernehmen"), d.okHint, PickerReplace, 8, buttonY,
                            104);
    m_add = makePickerButton(this, QStringLiteral("ButtonAdd"), QStringLiteral("Hinzufügen"), d.addHint,
                             PickerAdd, 123, buttonY, 104);
    m_cancel = makePickerButton(this, d.cancelName, QStringLiteral("Abbrechen"), d.cancelHint,
                                TMLBitBtn::mrCancel, 238, buttonY, 104);
    FormShow();
}

void ListPicker::FormShow()
{
    // Called by the constructor and again by every Execute, so each opening starts on the first
    // item, whatever was picked last time.
    m_list->setItemIndex(0);
}

int ListPicker::Execute()
{
    FormShow();
    return Dialogs::instance().exec(this);
}

QString ListPicker::SelectedText() const
{
    // itemIndex gives -1 when nothing is checked, and qMax turns that into 0. value returns an
    // empty string for an index outside the list, such as 0 on an empty list.
    return m_list->items().value(qMax(m_list->itemIndex(), 0));
}

void ListPicker::reject()
{
    // Esc and the close box arrive here. done with mrCancel ends the dialog with the same result
    // as the cancel button.
    done(TMLBitBtn::mrCancel);
}

} // namespace show
