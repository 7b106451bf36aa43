/*
 * Starts the event reports through the report engine's launch and turns a failed launch into an
 * error box. printResultList first picks which list form to build from the current event's kind
 * code.
 */
#include "reports/ReportCommands.h"

#include "app/Dialogs.h"
#include "app/Tables.h"
#include "reports/FormAdReport.h"
#include "reports/FormLeistReport.h"
#include "reports/ResultLists.h"
#include "reports/engine/ReportLaunch.h"

namespace reports
{

void launch(const std::function<std::unique_ptr<reportengine::ReportForm>()> &makeForm, bool ctrlHeld,
            QWidget *parent)
{
    const reportengine::LaunchResult result = reportengine::launchReport(makeForm, ctrlHeld);
    if (!result.ok())
        Dialogs::instance().error(parent, result.message());
}

void printResultList(Tables &tables, QWidget *parent)
{
    const bool ctrlHeld = reportengine::isCtrlHeld();
    const ResultList list = resultListFor(tables.CDSVer.text(QStringLiteral("ART_INT")));
    if (list == ResultList::None)
        return;
    // The form is built by the factory inside the launch, so nothing is constructed when no list
    // applies; that case has already returned above.
    launch([&] { return makeResultList(tables, list); }, ctrlHeld, parent);
}

void printEnduranceReport(Tables &tables, bool ctrlHeld, QWidget *parent)
{
    launch([&] { return std::make_unique<TFormAdReport>(tables); }, ctrlHeld, parent);
}

void printPerformanceReport(Tables &tables, bool ctrlHeld, QWidget *parent)
{
    launch([&] { return std::make_unique<TFormLeistReport>(tables); }, ctrlHeld, parent);
}

} // namespace reports
