#pragma once

// The print commands of the two per-dog sheets of a test event: the ZTP cover sheet (or
// "Körschein") from "Drucken" and the survey work sheet from "Arbeitsbogen". Each runs the report
// launch with the Ctrl state read at the click and shows a failure as an error box.

class QWidget;
class Tables;

namespace reports
{

// CDSTeilInt and CDSZtpErg stand on the member and its stored result.
void printZtpCoverSheet(Tables &tables, bool ctrlHeld, QWidget *parent);
// CDSTeilInt stands on the member.
void printKoerschein(Tables &tables, bool ctrlHeld, QWidget *parent);

} // namespace reports
