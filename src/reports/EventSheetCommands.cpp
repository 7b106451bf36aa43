#include "reports/EventSheetCommands.h"

#include "app/Dialogs.h"
#include "reports/KoerscheinReport.h"
#include "reports/ZtpReport.h"
#include "reports/engine/ReportLaunch.h"

namespace reports
{

namespace
{

void launch(const std::function<std::unique_ptr<reportengine::ReportForm>()> &makeForm, bool ctrlHeld,
            QWidget *parent)
{
    const reportengine::LaunchResult result = reportengine::launchReport(makeForm, ctrlHeld);
    if (!result.ok())
        Dialogs::instance().error(parent, result.message());
}

} // namespace

void printZtpCoverSheet(Tables &tables, bool ctrlHeld, QWidget *parent)
{
    launch([&] { return std::make_unique<TFormZTPDeckblatt>(tables); }, ctrlHeld, parent);
}

void printKoerschein(Tables &tables, bool ctrlHeld, QWidget *parent)
{
    launch([&] { return std::make_unique<TFormKoerscheinReport>(tables); }, ctrlHeld, parent);
}

} // namespace reports
