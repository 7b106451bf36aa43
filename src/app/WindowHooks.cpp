#include "app/WindowHooks.h"

#include "app/BlankForms.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "event/FormFerPruefung.h"
#include "event/FormVInfo2.h"
#include "event/FormZTP.h"
#include "interchange/InterchangeCommands.h"
#include "reports/EventSheetCommands.h"
#include "reports/ReportCommands.h"
#include "reports/engine/ReportLaunch.h"
#include "show/FormVInfo.h"
#include "show/FormBewert.h"
#include "show/FormData.h"
#include "show/FormPrint.h"
#include "show/FormMedaillen.h"
#include "show/FormRing.h"
#include "show/FormTitel.h"

void installWindowHooks()
{
    MainWindow::Hooks &hooks = MainWindow::hooks();
    // The windows and commands of the other folders; an entry left empty makes its command do nothing.
    hooks.createFormVInfo = [](MainWindow &w) -> QWidget * { return new TFormVInfo(w, &w); };
    hooks.createFormVInfo2 = [](MainWindow &w) -> QWidget * { return new TFormVInfo2(w, &w); };
    TFormVInfo2::openExamEntry = [](QWidget *owner, int id, const QString &intExt) {
        TFormFerPruefung::Execute(owner, id, intExt);
    };
    TFormVInfo2::openZtpSheet = &TFormZTP::showFor;

    hooks.chooseRing = [](MainWindow &w) { return TFormRing::ChooseRing(&w); };
    hooks.createFormData = [](MainWindow &w) -> QWidget * { return new TFormData(w); };
    hooks.createPickers = [](MainWindow &w) {
        TFormBewert::CreatePicker(&w);
        TFormTitel::CreatePicker(&w);
        TFormMedaillen::CreatePicker(&w);
    };

    hooks.importRing = [](MainWindow &w) { interchange::ringImportCommand(w.tables, w.sDataDir, &w); };
    hooks.exportRing = [](MainWindow &w) { interchange::ringExport(w.tables, w.sRing, &w); };
    hooks.exportResults = [](MainWindow &w) { interchange::resultsExport(w.tables, &w); };

    // The judging sheet of the dog just saved; the judging window has placed the rows it reads.
    TFormData::printSheet = [](TFormData &form, bool ctrlHeld) {
        if (MainWindow *w = MainWindow::instance())
            reports::launch([w] { return std::make_unique<TFormPrint>(w->tables); }, ctrlHeld, &form);
    };

    // The preview's own messages and its save dialog go through the one modal seam as well.
    reportengine::launchHooks().showError = [](QWidget *parent, const QString &message) {
        Dialogs::instance().error(parent, message);
    };
    reportengine::launchHooks().askPdfFileName = [](QWidget *parent, const QString &suggestedName) {
        return Dialogs::instance().saveFileName(parent, QStringLiteral("PDF-Dateien (*.pdf)"), suggestedName);
    };

    hooks.openDocument = [](MainWindow &w, const QString &resource, const QString &fileName) {
        QString error;
        const QString path = blankforms::openDocument(w.tables, resource, fileName, &error);
        if (path.isEmpty())
            Dialogs::instance().error(&w, error);
        return path;
    };

    // The event reports: the result list from the menu, the lists of all participants from "Drucken".
    hooks.printResultList = [](MainWindow &w) { reports::printResultList(w.tables, &w); };
    TFormVInfo2::printLeistReport = [](QWidget *owner, bool ctrlHeld) {
        if (MainWindow *w = MainWindow::instance())
            reports::printPerformanceReport(w->tables, ctrlHeld, owner);
    };
    TFormVInfo2::printAdReport = [](QWidget *owner, bool ctrlHeld) {
        if (MainWindow *w = MainWindow::instance())
            reports::printEnduranceReport(w->tables, ctrlHeld, owner);
    };
    // The per-dog sheets of "Drucken" (ZTP and survey events) and "Arbeitsbogen".
    TFormVInfo2::printZtpCover = [](QWidget *owner, bool ctrlHeld) {
        if (MainWindow *w = MainWindow::instance())
            reports::printZtpCoverSheet(w->tables, ctrlHeld, owner);
    };
    TFormVInfo2::printKoerschein = [](QWidget *owner, bool ctrlHeld) {
        if (MainWindow *w = MainWindow::instance())
            reports::printKoerschein(w->tables, ctrlHeld, owner);
    };
}
