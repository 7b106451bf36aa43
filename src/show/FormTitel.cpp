/*
 * Builds the title-candidacy picker as a show::ListPicker over show::titleTexts(), laid out from a
 * Design record, and keeps at most one live picker in a guarded pointer. instance() creates it on
 * first use under the main window, while CreatePicker lets startup create it earlier with another
 * owner.
 */
#include "show/FormTitel.h"

#include "app/MainWindow.h"
#include "show/Vocabularies.h"

#include <QPointer>

namespace
{

// QPointer turns null once the picker is destroyed, so instance() then builds a new one instead of
// a dangling reference.
QPointer<TFormTitel> g_picker;

show::ListPicker::Design design()
{
    show::ListPicker::Design d;
    d.objectName = QStringLiteral("FormTitel");
    d.caption = QStringLiteral("Titelanwartschaften");
    d.listName = QStringLiteral("RGTitel");
    d.listAccessibleName = QStringLiteral("Titel");
    d.okName = QStringLiteral("ButtonOK");
    d.cancelName = QStringLiteral("ButtonCancel");
    d.okHint = QStringLiteral("Ausgewählten Titel übernehmen, vorhandene überschreiben");
    d.addHint = QStringLiteral("Ausgewählten Titel zu vorhandenen hinzufügen");
    d.cancelHint = QStringLiteral("Dialog schließen ohne Auswahl des Titels");
    d.width = 351;
    d.height = 486;
    return d;
}

} // namespace

TFormTitel::TFormTitel(QWidget *owner)
    : show::ListPicker(show::titleTexts(), design(), owner), RGTitel(list()), ButtonOK(okButton()),
      ButtonAdd(addButton()), ButtonCancel(cancelButton())
{
}

TFormTitel &TFormTitel::instance()
{
    if (!g_picker)
        CreatePicker(MainWindow::instance());
    return *g_picker;
}

void TFormTitel::CreatePicker(QWidget *owner)
{
    // Repeated calls do nothing while a picker lives; the first owner wins.
    if (!g_picker)
        g_picker = new TFormTitel(owner);
}
