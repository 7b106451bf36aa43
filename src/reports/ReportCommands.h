#pragma once

// The commands that print the event reports: the main window's "Ergebnisliste..." and the event
// window's "Drucken" at endurance and performance events. Each runs the report launch (preview
// with Ctrl held, otherwise one copy to the default printer) and shows a failure as an error box.

#include "reports/engine/Report.h"

#include <functional>
#include <memory>

class QWidget;
class Tables;

namespace reports
{

// The report launch of every print command: preview with Ctrl held, else one copy to the default
// printer; a failure is shown as an error box over `parent`.
void launch(const std::function<std::unique_ptr<reportengine::ReportForm>()> &makeForm, bool ctrlHeld,
            QWidget *parent);

// "Ergebnisliste...": notes Ctrl, picks the list by the current event's ART_INT, prints it.
// Nothing happens for an event kind without a result list.
void printResultList(Tables &tables, QWidget *parent);
// "Drucken" of the event window, with the Ctrl state it read at the click.
void printEnduranceReport(Tables &tables, bool ctrlHeld, QWidget *parent);
void printPerformanceReport(Tables &tables, bool ctrlHeld, QWidget *parent);

} // namespace reports
