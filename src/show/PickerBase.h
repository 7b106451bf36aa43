#pragma once

// What the three pickers share: a fixed-size modal dialog with only a close box, Tahoma 13 px,
// centred over the main window, living for the whole run. Esc and the close box end it with the
// Cancel result (2), as its cancel button does.

#include <QDialog>
#include <QStringList>

class RadioGroup;
class TMLBitBtn;

namespace show
{

// Glyph button of the pickers' button row: `width` × 30, no identifiers, the given modal result.
TMLBitBtn *makePickerButton(QWidget *parent, const QString &objectName, const QString &caption,
                            const QString &hint, int modalResult, int x, int y, int width);

void setUpPickerDialog(QDialog &dialog, const QString &caption, int width, int height);

// A picker of one list with "Übernehmen" (1), "Hinzufügen" (12) and "Abbrechen" (2) in a row below.
class ListPicker : public QDialog
{
    Q_OBJECT
public:
    struct Design {
        QString objectName, caption, listName, listAccessibleName, okName, cancelName;
        QString okHint, addHint, cancelHint;
        int width, height;
    };
    ListPicker(const QStringList &items, const Design &design, QWidget *owner);

    // Selects the first item, shows the picker modally through the dialog seam, returns its result.
    int Execute();
    void FormShow();
    QString SelectedText() const;

    RadioGroup *list() const { return m_list; }
    TMLBitBtn *okButton() const { return m_ok; }
    TMLBitBtn *addButton() const { return m_add; }
    TMLBitBtn *cancelButton() const { return m_cancel; }

public slots:
    void reject() override;

private:
    RadioGroup *m_list;
    TMLBitBtn *m_ok;
    TMLBitBtn *m_add;
    TMLBitBtn *m_cancel;
};

} // namespace show
