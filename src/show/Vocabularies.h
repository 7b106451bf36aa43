#pragma once

// The fixed judging vocabularies of a show and how the pickers compose result texts from
// them. The texts travel unchanged to the central system, so they are kept exactly as the
// club's system knows them, odd spellings included.

#include <QString>
#include <QStringList>
#include <optional>

namespace show
{

// Rating picker, left group `RGBew`.
const QStringList &ratingTexts();
// Rating picker, right group `RGNote`: index 0 "Keine Auswahl", then the grades "0".."4".
const QStringList &gradeTexts();
// Title picker `RGTitel`.
const QStringList &titleTexts();
// Medal picker `RGMedaillen`.
const QStringList &medalTexts();

// Picker modal results besides Cancel.
enum PickerResult { PickerReplace = 1, PickerAdd = 12 };

// Widths of the result fields the picked texts go to.
inline constexpr int kRatingMaxLength = 30; // ASHU_BEWERTUNG
inline constexpr int kTitleMaxLength = 255; // ASHU_TITEL1
inline constexpr int kMedalMaxLength = 30;  // ASHU_TITEL2

struct RatingSelection {
    int rating = 0; // index into ratingTexts()
    int grade = 0;  // index into gradeTexts()
    bool operator==(const RatingSelection &) const = default;
};

// Selection the rating picker opens with for the text of the rating box.
RatingSelection parseRating(const QString &text);
// Text the rating box receives: the rating, and one blank and the grade when one is chosen.
QString composeRating(const RatingSelection &selection);

// The target text after "Hinzufügen": current text, one blank, the item (no duplicate check;
// an empty target therefore starts with a blank). nullopt when the result would not fit into
// maxLength characters: the pick is refused rather than cut.
std::optional<QString> addPicked(const QString &current, const QString &item, int maxLength);

} // namespace show
