#pragma once

// The ZTP assessment catalogue and the meaning of every value stored in CDSZtpErg.
// The evaluation sheet, the cover sheet, the result lists and the results export all read
// these tables; none of them keeps its own copy of a caption or a code.

#include <QList>
#include <QString>
#include <QStringList>

namespace event
{

inline constexpr int kZtpItemCount = 74;
inline constexpr int kZtpOptionCount = 5;

// One assessment item: its row caption and the bare texts of its five options.
struct ZtpItem {
    int number;                           // item number, the N<number> field it is stored in
    const char *caption;                  // row caption as shown, e.g. "70 Triebstärke" for item 69
    const char *options[kZtpOptionCount]; // option texts without the leading digit
};

struct ZtpSection {
    QString header;   // e.g. "7 Wesensveranlagung"
    QList<int> items; // item numbers in display order
};

namespace ZtpCatalog
{

// The lookups the sheet and the cover sheet share; numbers outside the catalogue answer
// nullptr or the empty text.
// The catalogue row of item i.
const ZtpItem *GetPanel(int i);
// Row caption of item aRow.
QString GetLabelCaption(int aRow);
// Full caption of option aCol of item aRow: digit, blank, option text ("3 kantig").
QString GetRadioCaption(int aRow, int aCol);

// Option text without its digit ("kantig"), or the empty text.
QString optionText(int item, int option);
// "T3_N12_W3" for item 12, option 3; empty for numbers outside the catalogue.
QString optionCode(int item, int option);
// Splits a stored option code; false unless it is exactly the code of one catalogue option.
bool parseOptionCode(const QString &code, int *item, int *option);
// Option number a stored value points at, read from its last character as the reports do:
// 1..5, or 0 when the value does not end in one of those digits (the empty text included).
int optionFromStoredValue(const QString &value);
// Table field of item i: "N1" ... "N74".
QString fieldName(int item);

// The seven sections in display order.
const QList<ZtpSection> &sections();
// All 74 item numbers in display order (item 74 follows item 68).
QList<int> displayOrder();
// Index into sections() of the section holding item i, or -1.
int sectionOf(int item);
// Section header printed above item row i of the cover sheet, or the empty text:
// the cover sheet walks the items in item order, so a header belongs to a section's lowest item.
QString sectionHeaderBeforeItem(int item);

} // namespace ZtpCatalog

// Result panel lists: the stored value is the entry text; an empty entry means "nothing chosen".
const QStringList &farbeEntries();
const QStringList &augeEntries();
const QStringList &gebissEntries();

// Verdict codes of FORM and WESEN.
namespace ZtpVerdict
{
inline constexpr char Suitable[] = "T";    // zuchttauglich
inline constexpr char NotSuitable[] = "N"; // nicht zuchttauglich
inline constexpr char BreedingBan[] = "V"; // nicht zuchttauglich with Zuchtverbot
inline constexpr char SuitableText[] = "zuchttauglich";
inline constexpr char NotSuitableText[] = "nicht zuchttauglich";
inline constexpr char BreedingBanText[] = "Zuchtverbot";

// The state of one verdict line (two option buttons and the ban tick box).
struct Marks {
    bool suitable = false;
    bool notSuitable = false;
    bool ban = false;
    bool operator==(const Marks &) const = default;
};

// Stored code for a verdict line: the ban counts only beside "nicht zuchttauglich".
QString code(const Marks &marks);
// Marks restored from a stored code; unknown codes restore nothing.
Marks marks(const QString &code);
} // namespace ZtpVerdict

// Breed-survey codes of KOER_STAT and KOER_ERG.
namespace KoerVerdict
{
inline constexpr char Passed[] = "1";    // bestanden
inline constexpr char NotPassed[] = "0"; // nicht bestanden
inline constexpr char PassedText[] = "bestanden";
inline constexpr char NotPassedText[] = "nicht bestanden";

// KOER_ERG: "1" Formwert only, "2" Wesen only, "3" both, empty when neither.
QString reasonCode(bool formwert, bool wesen);
bool reasonHasFormwert(const QString &code);
bool reasonHasWesen(const QString &code);
} // namespace KoerVerdict

// Verdict column of the ZTP result list, from FORM and WESEN.
QString verdictAbbreviation(const QString &form, const QString &wesen);

} // namespace event
