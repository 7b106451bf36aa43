#pragma once

// Which list "Ergebnisliste..." prints for an event, and the report forms of the list reports.

#include "reports/engine/Report.h"

#include <QString>
#include <memory>

class Tables;

namespace reports
{

enum class ResultList { None, ZtpList, SurveyList, PerformanceReport };

// The first of "_Z", "_K", "_L" that the event kind code contains, in that order.
ResultList resultListFor(const QString &artInt);
// A fresh report form for the list; nullptr for ResultList::None.
std::unique_ptr<reportengine::ReportForm> makeResultList(Tables &tables, ResultList list);

} // namespace reports
