/*
 * Maps an event kind code to the result list it prints and constructs the matching report form.
 * ResultList::None means no list and no form.
 */
#include "reports/ResultLists.h"

#include "reports/FormKoerListReport.h"
#include "reports/FormLeistReport.h"
#include "reports/FormZTPListReport.h"

namespace reports
{

ResultList resultListFor(const QString &artInt)
{
    // Case-sensitive, anywhere in the code; a code with several markers takes the first listed here.
    if (artInt.contains(QLatin1String("_Z")))
        return ResultList::ZtpList;
    if (artInt.contains(QLatin1String("_K")))
        return ResultList::SurveyList;
    if (artInt.contains(QLatin1String("_L")))
        return ResultList::PerformanceReport;
    return ResultList::None;
}

std::unique_ptr<reportengine::ReportForm> makeResultList(Tables &tables, ResultList list)
{
    switch (list) {
    case ResultList::ZtpList:
        return std::make_unique<TFormZTPListReport>(tables);
    case ResultList::SurveyList:
        return std::make_unique<TFormKoerListReport>(tables);
    case ResultList::PerformanceReport:
        return std::make_unique<TFormLeistReport>(tables);
    case ResultList::None:
        break;
    }
    // Reached only for None, since every other value returns inside the switch.
    return nullptr;
}

} // namespace reports
