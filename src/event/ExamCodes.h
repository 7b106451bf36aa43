#pragma once

// The codes stored in CDSPruefErg (ERG, BEW, KTR), the examination kinds and their families,
// and the rules that turn an examination entry into a stored row. The entry window and the
// performance and endurance reports read them from here.

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace store
{
class Table;
}

namespace event
{

// One entry of a code list: what the user sees, what is stored, what reports print.
struct ExamCode {
    const char *text;      // entry text in the window's list; empty for codes never listed
    const char *code;      // stored value
    const char *shortForm; // printed form on the reports; empty where reports print the code
};

namespace ExamResult
{
inline constexpr char Aborted[] = "ERG_ABR";
inline constexpr char AbortedInjury[] = "ERG_ABV";
inline constexpr char Passed[] = "ERG_BST";
inline constexpr char Disqualified[] = "ERG_DIS";
inline constexpr char Failed[] = "ERG_NB";
} // namespace ExamResult

namespace ExamRating
{
inline constexpr char Excellent[] = "BEW_V";
inline constexpr char VeryGood[] = "BEW_SG";
inline constexpr char Good[] = "BEW_GUT";
inline constexpr char Satisfactory[] = "BEW_BEF";
inline constexpr char Insufficient[] = "BEW_MGH";
inline constexpr char Unsatisfactory[] = "BEW_UNG";
} // namespace ExamRating

// `ComboErg` entries in list order; the list index is the position.
const QList<ExamCode> &resultCodes();
// Rating codes, best first; "BEW_UNG" is known to the reports but never assigned here.
const QList<ExamCode> &ratingCodes();
// `ComboKampf` ("TSB") entries in list order.
const QList<ExamCode> &tsbCodes();

// Code at a list position, the empty text for no selection (-1) or any other position.
QString resultCodeAt(int index);
QString tsbCodeAt(int index);
// List position of a stored code, -1 for any other text (the empty one included).
int resultIndexOf(const QString &code);
int tsbIndexOf(const QString &code);

// Printed short forms; the empty text for unknown codes.
QString resultShortForm(const QString &erg);
QString ratingShortForm(const QString &bew);
// The reports' rating cell: the result's short form, replaced by the rating's when it has one.
QString printedRating(const QString &erg, const QString &bew);

// How an examination kind is scored.
enum class ExamFamily { NoPoints, Tracking, TwoSections, ThreeSections, Other };

// One kind button of the kind panel.
struct ExamKind {
    const char *button;  // control name, e.g. "RBIpo3"
    const char *caption; // e.g. "IPO 3"
    ExamFamily family;
    int line;   // 0..4, the line of the kind panel
    int column; // 0..3, at x 132, 214, 288, 364
};

inline constexpr char kOtherKindButton[] = "RBOther";
inline constexpr char kOtherKindCaption[] = "andere";
inline constexpr int kKindColumnX[4] = {132, 214, 288, 364};
inline constexpr int kKbezMaxLength = 20;  // KBEZ field width
inline constexpr int kPointsMaxLength = 3; // PKTEA/B/C field width

// The kind buttons in the order they are visited when the kind is matched.
const QList<ExamKind> &examKinds();

// "IPO" with level "3" gives "IPO 3"; a level that is empty or "0" adds nothing.
QString examKindText(const QString &kbez, const QString &stufe);
// First kind whose caption equals the text exactly, or nullptr when "andere" applies.
const ExamKind *matchExamKind(const QString &kindText);
ExamFamily examFamilyFor(const QString &kindText);

// How the details area looks after a kind is chosen.
enum class DetailsPage { None, Tracking, Points };
enum class ResultAfterShaping { Passed, NoSelection, Unchanged };
struct DetailsShape {
    bool areaVisible;
    DetailsPage page;     // the page shown in front
    bool sectionCVisible; // box C, its label, "TSB" and its list
    ResultAfterShaping result;
};
DetailsShape detailsShape(ExamFamily family);

// Lowest score of each grade for a family with points; nullopt for the other families.
struct RatingThresholds {
    int v;
    int sg;
    int gut;
    int bef; // below this: "BEW_MGH"
};
std::optional<RatingThresholds> ratingThresholds(ExamFamily family);
// Grade a score earns by the family's table; empty for families without points.
QString ratingForScore(ExamFamily family, int score);

struct RatingDerivation {
    QString bew;
    bool forcedFailure = false; // a section below 70: rating "BEW_MGH", result "ERG_NB"
};
// Rating from the section points, each -1 when missing; C is ignored below three sections.
RatingDerivation deriveRating(ExamFamily family, int a, int b, int c);

// Points of a box: its whole number, or -1 when it is empty or not a whole number.
int pointsValue(const QString &text);
// Automatic result when the tracking box loses the focus: passed/failed, or nullopt to
// leave the list alone (empty box, not a whole number).
std::optional<bool> trackingAutoPass(const QString &fhA);
// Automatic result when box A, B or C loses the focus: passed when every section that
// counts for the family has 70 or more.
bool sectionsAutoPass(ExamFamily family, const QString &a, const QString &b, const QString &c);

// The entries of the window as its controls hold them.
struct ExamEntryValues {
    ExamFamily family = ExamFamily::NoPoints;
    QString kbez;         // designation box, used for "andere"
    int resultIndex = -1; // position in resultCodes(), -1 for no selection
    QString fhA;          // tracking page
    QString a, b, c;      // points page
    int tsbIndex = -1;    // position in tsbCodes(), -1 for no selection
};

// The box a failed check points at.
enum class ExamBox { None, Kbez, FhA, A, B, C };

// Outcome of OK: either a message (nothing may be stored) or the values to store.
struct ExamStoreOutcome {
    QString message; // empty on success
    ExamBox focus = ExamBox::None;
    QString erg, bew, pktea, pkteb, pktec, ktr;
    bool writeKbez = false;
    QString kbez;

    bool ok() const { return message.isEmpty(); }
};
ExamStoreOutcome evaluateExamEntry(const ExamEntryValues &values);

// Field name and value pairs of a successful outcome for the participant's CDSPruefErg row.
QList<QPair<QString, QString>> examFieldsToWrite(const ExamStoreOutcome &outcome);
// Writes a successful outcome into the participant's CDSPruefErg row, appending the row with
// its key when there is none, and posts it. Throws store::TableError; the unposted row is then
// given up.
void storeExamResult(store::Table &results, int id, const QString &intExt, const ExamStoreOutcome &outcome);

} // namespace event
