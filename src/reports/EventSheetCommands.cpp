/*
 * Both commands hand launch a factory for their sheet's report over the shared tables, and pass
 * the Ctrl state and parent through unchanged.
 */
#include "reports/EventSheetCommands.h"

#include "reports/KoerscheinReport.h"
#include "reports/ReportCommands.h"
#include "reports/ZtpReport.h"

namespace reports
{

void printZtpCoverSheet(Tables &tables, bool ctrlHeld, QWidget *parent)
{
    launch([&] { return std::make_unique<TFormZTPDeckblatt>(tables); }, ctrlHeld, parent);
}

void printKoerschein(Tables &tables, bool ctrlHeld, QWidget *parent)
{
    launch([&] { return std::make_unique<TFormKoerscheinReport>(tables); }, ctrlHeld, parent);
}

} // namespace reports
