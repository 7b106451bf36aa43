#pragma once

// The club's own lines and emblem, shared by the printed lists and sheets.

#include <QImage>
#include <QString>

namespace reports
{

// The club's name as it heads every list.
QString clubName();
// First line of the performance and endurance reports' distribution list: the club office.
QString clubOfficeLine();
// The emblem, drawn once; square, for picture fields that stretch it.
const QImage &clubEmblem();

} // namespace reports
