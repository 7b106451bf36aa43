/*
 * Checks the fixed word lists for ratings, grades, titles and medals, and the helpers built on
 * them. composeRating and parseRating turn a rating and grade selection into the rating text and
 * back, and they are checked as inverses for every pair of list indexes. addPicked appends a
 * picked item to a field's text and refuses any result longer than the field's maximum length.
 */
#include "show/Vocabularies.h"

#include <gtest/gtest.h>

using namespace show;

namespace
{

// The source literals are UTF-8 and are converted explicitly, so texts with umlauts compare equal
// to the library's QStrings.
QStringList utf8(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list.append(QString::fromUtf8(t));
    return list;
}

TEST(Vocabularies, TextsExact)
{
    EXPECT_EQ(ratingTexts(),
              utf8({"Vielversprechend", "Versprechend", "Wenig versprechend", "Vorzüglich", "Sehr gut", "Gut",
                    "Genügend", "Ohne Bewertung", "Disqualifiziert", "Vorgeführt"}));
    // Grade index 0 means no choice, so grade index n above 0 stands for the digit n-1.
    EXPECT_EQ(gradeTexts(), utf8({"Keine Auswahl", "0", "1", "2", "3", "4"}));
    EXPECT_EQ(titleTexts(), utf8({"Anw. Dt. Jgd. Ch. (VDH)",
                                  "Anw. Dt. Jgd. Ch. (VDH) Res.",
                                  "Anw. Jgd. Ch. (DV)",
                                  "Anw. Jgd. Ch. (DV) Res.",
                                  "Anw. Jgd-Klubsieger (DV)",
                                  "Anw. Dt. Ch. (VDH)",
                                  "Anw. Dt. Ch. (VDH) Res.",
                                  "Anw. Ch. (DV)",
                                  "Anw. Ch. (DV) Res",
                                  "Anw. Klubsieger (DV)",
                                  "Anw. Klubsieger (DV) Res.",
                                  "Anw. Dt. Vet. Ch. (VDH)",
                                  "Anw. Dt. Vet. Ch. (VDH) Res.",
                                  "Anw. Vet. Ch. (DV)",
                                  "Anw. Vet Ch. (DV) Res.",
                                  "Jahresjugendsieger gelb ",
                                  "Jahresjugendsieger gestromt",
                                  "Jahressieger gelb",
                                  "Jahressieger gestromt",
                                  "Veteranen-Jahressieger gelb",
                                  "Veteranen-Jahressieger gestromt"}));
    EXPECT_EQ(medalTexts(), utf8({"Goldene Klubmedaille", "Veteranen", "Dravonkopfplakette"}));
}

TEST(Vocabularies, ParseRatingBoxText)
{
    struct Case {
        const char *text;
        int rating, grade;
    };
    // A trailing digit d sets grade d+1, and no digit gives grade 0. The rating word must match
    // exactly, case included, and an unknown word gives rating 0 even when the digit is read, as
    // in "Unbekannt 3" giving (0, 4). Empty text gives (0, 0).
    const Case cases[] = {
        {"Vorzüglich 1", 3, 2},
        {"Gut", 5, 0},
        {"Sehr gut 0", 4, 1},
        {"Genügend 4", 6, 5},
        {"", 0, 0},
        {"Unbekannt", 0, 0},
        {"gut", 0, 0},
        {"Unbekannt 3", 0, 4},
        {"Vorgeführt", 9, 0},
        {"Wenig versprechend 2", 2, 3},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseRating(QString::fromUtf8(c.text)), (RatingSelection{c.rating, c.grade})) << c.text;
    }
}

TEST(Vocabularies, ComposedRatingsParseBackAndFitTheField)
{
    // Grade 0 adds nothing, and grade 1 appends " 0".
    EXPECT_EQ(composeRating({4, 0}), QStringLiteral("Sehr gut"));
    EXPECT_EQ(composeRating({4, 1}), QStringLiteral("Sehr gut 0"));
    qsizetype longest = 0;
    for (int r = 0; r < ratingTexts().size(); ++r) {
        for (int g = 0; g < gradeTexts().size(); ++g) {
            const QString text = composeRating({r, g});
            EXPECT_EQ(parseRating(text), (RatingSelection{r, g})) << text.toStdString();
            longest = std::max(longest, text.size());
        }
    }
    // The longest text is 20 characters: "Wenig versprechend" (18) plus a blank and one digit.
    EXPECT_EQ(longest, 20);
    EXPECT_LE(longest, kRatingMaxLength);
}

TEST(Vocabularies, AddingJoinsWithOneBlankAndRefusesOverflow)
{
    // Adding to empty text still puts the blank in front of the item.
    EXPECT_EQ(addPicked(QString(), titleTexts()[0], kTitleMaxLength),
              std::optional<QString>(QStringLiteral(" Anw. Dt. Jgd. Ch. (VDH)")));
    const std::optional<QString> medals = addPicked(medalTexts()[0], medalTexts()[1], kMedalMaxLength);
    ASSERT_TRUE(medals.has_value());
    EXPECT_EQ(*medals, QStringLiteral("Goldene Klubmedaille Veteranen"));
    EXPECT_EQ(medals->size(), kMedalMaxLength);
    EXPECT_EQ(addPicked(*medals, medalTexts()[1], kMedalMaxLength), std::nullopt);
    // No duplicate check: the same title may be added again.
    EXPECT_EQ(addPicked(titleTexts()[7], titleTexts()[7], kTitleMaxLength),
              std::optional<QString>(QStringLiteral("Anw. Ch. (DV) Anw. Ch. (DV)")));
    // full is three characters short of the maximum, so a blank plus two characters fits exactly,
    // and three characters go one over.
    const QString full(kTitleMaxLength - 3, u'x');
    EXPECT_EQ(addPicked(full, QStringLiteral("ab"), kTitleMaxLength)->size(), kTitleMaxLength);
    EXPECT_EQ(addPicked(full, QStringLiteral("abc"), kTitleMaxLength), std::nullopt);
}

} // namespace
