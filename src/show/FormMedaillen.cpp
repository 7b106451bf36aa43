/*
 * Builds the medal picker as a show::ListPicker over show::medalTexts(), laid out from a Design
 * record, and keeps at most one live picker in a guarded pointer. instance() creates it on first
 * use under the main window, while CreatePicker lets startup create it earlier with another owner.
 */
#include "show/FormMedaillen.h"

#include "app/MainWindow.h"
#include "show/Vocabularies.h"

#include <QPointer>

namespace
{

// QPointer turns null once the picker is destroyed, so the next instance() call builds a new one
// instead of handing out a dangling reference.
QPointer<TFormMedaillen> g_picker;

show::ListPicker::Design design()
{
    show::ListPicker::Design d;
    d.objectName = QStringLiteral("FormMedaillen");
    d.caption = QStringLiteral("Medaillen Auswahl");
    d.listName = QStringLiteral("RGMedaillen");
    d.listAccessibleName = QStringLiteral("Medaille");
    d.okName = QStringLiteral("MLBitBtn1");
    d.cancelName = QStringLiteral("MLBitBtn2");
    d.okHint = QStringLiteral("Ausgewählte Medaille übernehmen, vorhandene überschreiben");
    d.addHint = QStringLiteral("Ausgewählte Medaille zu vorhandenen hinzufügen");
    d.cancelHint = QStringLiteral("Dialog schließen ohne Auswahl des Titels");
    d.width = 353;
    d.height = 146;
    return d;
}

} // namespace

TFormMedaillen::TFormMedaillen(QWidget *owner)
    : show::ListPicker(show::medalTexts(), design(), owner), RGMedaillen(list()), MLBitBtn1(okButton()),
      ButtonAdd(addButton()), MLBitBtn2(cancelButton())
{
}

TFormMedaillen &TFormMedaillen::instance()
{
    if (!g_picker)
        CreatePicker(MainWindow::instance());
    return *g_picker;
}

void TFormMedaillen::CreatePicker(QWidget *owner)
{
    // Repeated calls do nothing while a picker lives, so the first owner given stays the owner.
    if (!g_picker)
        g_picker = new TFormMedaillen(owner);
}
