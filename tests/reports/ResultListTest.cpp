// The ZTP result list, the survey list and the choice and launch of "Ergebnisliste...".

#include "ListReportFixture.h"
#include "PageExtent.h"
#include "reports/FormKoerListReport.h"
#include "reports/FormLeistReport.h"
#include "reports/FormZTPListReport.h"
#include "reports/ReportCommands.h"
#include "reports/ResultLists.h"
#include "reports/engine/ReportLaunch.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace reports;
using namespace listfixture;
using reportengine::PageModel;

namespace
{

// Builds a fresh form on the given tables and returns one generated model; the form is discarded
// afterwards.
template <class Form> PageModel generate(Tables &tables)
{
    Form form(tables);
    return form.report().generate();
}

TEST(ZtpResultList, MembersThenFiveNumberedBlankRows)
{
    EventTables e("_Z");
    e.member(1, "Anton");
    e.member(2, "Berta");
    e.member(3, "Cora");
    e.ztp(1, {{"FORM", "T"}, {"WESEN", "T"}, {"AUGE", "dunkel"}, {"GEBISS", "vollz."}});
    e.ztp(3, {{"FORM", "V"}, {"WESEN", "N"}, {"AUGE", "hell"}, {"GEBISS", "P1 fehlt"}});
    const PageModel model = generate<TFormZTPListReport>(e.t);
    ASSERT_EQ(model.pageCount(), 1);
    // Three members plus five blank rows: the running number keeps counting through the blank
    // rows, up to 8.
    EXPECT_EQ(textsOf(model, "LabelLfdNr"), numbers(1, 8));
    const QStringList blank5{"", "", "", "", ""};
    // Berta has no ZTP row, so her line stays empty in every column, the name included.
    EXPECT_EQ(textsOf(model, "LabelName"), QStringList({"Anton", "", "Cora"}) + blank5);
    // Member 1's FORM and WESEN give an empty verdict, while member 3's give "NB/WF ZV".
    EXPECT_EQ(textsOf(model, "LabelUrteil"), QStringList({"", "", "NB/WF ZV"}) + blank5);
    EXPECT_EQ(textsOf(model, "LabelZBNr"), QStringList({"ZB 1", "", "ZB 3"}) + blank5);
    EXPECT_EQ(textsOf(model, "LabelHD"), QStringList({"a1", "", "a1"}) + blank5);
    EXPECT_EQ(textsOf(model, "LabelAuge"), QStringList({"dunkel", "", "hell"}) + blank5);
    EXPECT_EQ(textsOf(model, "LabelGebiss"), QStringList({"vollz.", "", "P1 fehlt"}) + blank5);
    // The first page shows no page text; page text starts on page two, as the next test checks.
    EXPECT_EQ(textsOf(model, "LabelPage"), QStringList{""});
    EXPECT_EQ(textsOf(model, "LabelGru"), QStringList{"OG Musterstadt"});
    EXPECT_EQ(textsOf(model, "LabelRichter"), QStringList{"Rita Richter"});
    EXPECT_EQ(textsOf(model, "LabelFootLeitung"), QStringList{"Paul Leiter"});
    EXPECT_EQ(textsOf(model, "LabelFootRichter"), QStringList{"Rita Richter"});
    // Past the last member; the last member stays the current row.
    EXPECT_TRUE(e.t.CDSTeilInt.eof());
    EXPECT_EQ(e.t.CDSTeilInt.text("NAME"), "Cora");
    // The ZTP table is left on the row found for the last member, member 3.
    EXPECT_EQ(e.t.CDSZtpErg.integer("ID"), 3);
}

TEST(ZtpResultList, WithoutMembersFiveBlankRows)
{
    EventTables e("_Z");
    const PageModel model = generate<TFormZTPListReport>(e.t);
    ASSERT_EQ(model.pageCount(), 1);
    // With no members only the five blank rows print, on one page. The survey list, by contrast,
    // prints no page at all.
    EXPECT_EQ(textsOf(model, "LabelLfdNr"), numbers(1, 5));
    EXPECT_EQ(textsOf(model, "LabelName"), QStringList({"", "", "", "", ""}));
}

// 22 rows of 7.9 mm would fill the 173.8 mm between header and footer exactly; a page keeps 21.
TEST(ZtpResultList, TwentyOneRowsAPageAndPageTextFromPageTwo)
{
    EventTables e("_Z");
    // Forty members with results plus five blank rows make 45 rows, split 21, 21 and 3.
    for (int i = 1; i <= 40; ++i) {
        e.member(i, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')));
        e.ztp(i, {{"FORM", "T"}, {"WESEN", "T"}});
    }
    // The form is kept so that the second generate at the end runs on the same instance.
    TFormZTPListReport form(e.t);
    const PageModel model = form.report().generate();
    ASSERT_EQ(model.pageCount(), 3);
    EXPECT_EQ(textsOf(model.pages[0], "LabelLfdNr"), numbers(1, 21));
    EXPECT_EQ(textsOf(model.pages[1], "LabelLfdNr"), numbers(22, 42));
    EXPECT_EQ(textsOf(model.pages[2], "LabelLfdNr"), numbers(43, 45));
    EXPECT_EQ(textsOf(model.pages[0], "LabelPage"), QStringList{""});
    EXPECT_EQ(textsOf(model.pages[1], "LabelPage"), QStringList{"Seite 2"});
    EXPECT_EQ(textsOf(model.pages[2], "LabelPage"), QStringList{"Seite 3"});
    // Page two holds rows 22 to 42, so index 17 is row 39. The members end at M40, and rows 41 and
    // 42 are the first blank ones.
    EXPECT_EQ(textsOf(model.pages[1], "LabelName").mid(17), QStringList({"M39", "M40", "", ""}));
    // The last three blank rows spill onto page three.
    EXPECT_EQ(textsOf(model.pages[2], "LabelName"), QStringList({"", "", ""}));
    EXPECT_EQ(form.report().generate(), model); // the prepare pass changes nothing
}

TEST(SurveyList, MarksOwnerAndNotAttended)
{
    EventTables e("_K");
    e.member(1, "Anton");
    e.member(2, "Berta");
    e.member(3, "Cora");
    e.address(1, "F", "Hans Führer", "7", "Bonn");
    e.address(1, "B", "Eva Eigner", "1001", "50667 Köln");
    // Member 1 has both an owner address and KOER_STAT "1" and is the only one marked in LabelB.
    // Member 3, without a ZTP row, is the one marked as not attended; member 2 gets neither mark.
    e.ztp(1, {{"KOER_STAT", "1"}, {"AUGE", "dunkel"}, {"GEBISS", "vollz."}});
    e.ztp(2, {{"KOER_STAT", "0"}, {"AUGE", "hell"}, {"GEBISS", "P1 fehlt"}});
    const PageModel model = generate<TFormKoerListReport>(e.t);
    ASSERT_EQ(model.pageCount(), 1);
    // Each memo puts name with ZBNR, then WTAG with CHIP plus TATOO, then AK, on three lines.
    EXPECT_EQ(textsOf(model, "MemoHund"),
              QStringList({"Anton, ZB 1\n01.02.2023, 2760T9\nIPO1", "Berta, ZB 2\n01.02.2023, 2760T9\nIPO1",
                           "Cora, ZB 3\n01.02.2023, 2760T9\nIPO1"}));
    // Only the role "B" address prints, as name and ORT; its NR and the role "F" address do not
    // appear.
    EXPECT_EQ(textsOf(model, "MemoBesitzer"), QStringList({"Eva Eigner\n50667 Köln", "", ""}));
    EXPECT_EQ(textsOf(model, "LabelB"), QStringList({"x", "", ""}));
    EXPECT_EQ(textsOf(model, "LabelNichtAngetreten"), QStringList({"", "", "x"}));
    EXPECT_EQ(textsOf(model, "LabelAuge"), QStringList({"dunkel", "hell", ""}));
    EXPECT_EQ(textsOf(model, "LabelGebiss"), QStringList({"vollz.", "P1 fehlt", ""}));
    // HZ comes from the member row, so it prints even for Cora, who has no ZTP row.
    EXPECT_EQ(textsOf(model, "LabelHZ"), QStringList({"o.B.", "o.B.", "o.B."}));
    EXPECT_EQ(textsOf(model, "LabelGekoert"), QStringList({"", "", ""}));
    EXPECT_EQ(textsOf(model, "LabelDatum"), QStringList{"14.03.2026"});
    EXPECT_EQ(textsOf(model, "LabelGru"), QStringList{"OG Musterstadt"});
}

TEST(SurveyList, NoPageWithoutMembersAndFourteenRowsAPage)
{
    EventTables e("_K");
    // Unlike the ZTP list, no members means no page at all.
    EXPECT_EQ(generate<TFormKoerListReport>(e.t).pageCount(), 0);
    for (int i = 1; i <= 15; ++i)
        e.member(i, QStringLiteral("M%1").arg(i, 2, 10, QLatin1Char('0')));
    // Fourteen rows fit a page, so fifteen members take two pages.
    TFormKoerListReport form(e.t);
    const PageModel model = form.report().generate();
    ASSERT_EQ(model.pageCount(), 2);
    EXPECT_EQ(model.pages[0].texts("MemoHund").size(), 14u);
    EXPECT_EQ(model.pages[1].texts("MemoHund").size(), 1u);
    EXPECT_EQ(form.report().generate(), model);
}

// Everything on both lists stays within the printable width (paper 210, right margin 15), and no
// text covers another or crosses a column rule.
TEST(ResultLists, StayInsideThePrintableWidth)
{
    EventTables e("_K");
    for (int i = 1; i <= 3; ++i)
        e.member(i, QStringLiteral("Member %1 vom Langen Namen").arg(i));
    e.address(1, "B", "Eva Eigner", "1001", "50667 Köln");
    e.ztp(1, {{"KOER_STAT", "1"}, {"FORM", "V"}, {"WESEN", "N"}, {"AUGE", "dunkel"}, {"GEBISS", "vollz."}});
    e.ztp(2, {{"FORM", "T"}, {"WESEN", "V"}});
    for (const PageModel &model : {generate<TFormZTPListReport>(e.t), generate<TFormKoerListReport>(e.t)}) {
        ASSERT_EQ(model.pageCount(), 1);
        const auto &page = model.pages[0];
        // The limit is the 210 mm paper minus a 15 mm right margin; beyondRight allows 0.01 mm
        // over it.
        EXPECT_EQ(extent::beyondRight(page, 210 - 15), "");
        EXPECT_EQ(extent::overlappingTexts(page), "");
        EXPECT_EQ(extent::textsCrossingRules(page), "");
        // Each list draws exactly one picture, the emblem, and its frame must stay square.
        ASSERT_EQ(page.pictures().size(), 1u);
        const QRectF emblem = page.pictures()[0]->rect;
        EXPECT_NEAR(emblem.width(), emblem.height(), 0.01) << "the emblem keeps its shape";
    }
    // The survey list's emblem keeps its corner at 137.1.
    EXPECT_NEAR(generate<TFormKoerListReport>(e.t).pages[0].pictures()[0]->rect.left(), 20 + 137.1, 0.01);
}

TEST(ResultListMenu, ListChosenByTheFirstMarkerInOrder)
{
    // The markers are checked in the order "_Z", "_K", "_L", not by where they stand. "ART_K_Z"
    // gives the ZTP list although "_K" comes first. Lowercase markers, "_A" alone and an empty
    // type match nothing.
    const std::pair<const char *, ResultList> cases[] = {
        {"_Z", ResultList::ZtpList},
        {"ART_K_Z", ResultList::ZtpList},
        {"_K", ResultList::SurveyList},
        {"_L_K", ResultList::SurveyList},
        {"_L", ResultList::PerformanceReport},
        {"_A_L", ResultList::PerformanceReport},
        {"_A", ResultList::None},
        {"_z_k_l", ResultList::None},
        {"", ResultList::None},
    };
    for (const auto &[artInt, expected] : cases)
        EXPECT_EQ(resultListFor(artInt), expected) << artInt;
    // makeResultList returns an owning pointer to the matching form, or null for None. The tables
    // stay empty because nothing is generated.
    Tables tables;
    EXPECT_NE(dynamic_cast<TFormZTPListReport *>(makeResultList(tables, ResultList::ZtpList).get()), nullptr);
    EXPECT_NE(dynamic_cast<TFormKoerListReport *>(makeResultList(tables, ResultList::SurveyList).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TFormLeistReport *>(makeResultList(tables, ResultList::PerformanceReport).get()),
              nullptr);
    EXPECT_EQ(makeResultList(tables, ResultList::None), nullptr);
}

// The launch with the printer and the preview replaced: what would have gone where.
struct FakeLaunch {
    // Overwrites the shared launch hooks with lambdas that capture this, so only one FakeLaunch
    // should be alive at a time.
    FakeLaunch()
    {
        auto &hooks = reportengine::launchHooks();
        // The ctrl field stands for a held Ctrl key; tests flip it to send the list to the preview
        // instead of the printer.
        hooks.ctrlHeld = [this] { return ctrl; };
        // Records each printed model and returns printError. An empty string lets printing
        // succeed; a non-empty one becomes the error message checked at the end.
        hooks.print = [this](const PageModel &model, const QString &) {
            printed.push_back(model);
            return printError;
        };
        hooks.preview = [this](const PageModel &model, const reportengine::PreviewSettings &, const QRect &) {
            previewed.push_back(model);
        };
        // A fixed work area keeps the preview's placement independent of the screen the tests run
        // on.
        hooks.workArea = [] { return QRect(0, 0, 1920, 1040); };
    }
    // Resetting the hooks keeps any hook from pointing at a destroyed FakeLaunch.
    ~FakeLaunch() { reportengine::resetLaunchHooks(); }

    bool ctrl = false;
    QString printError;
    std::vector<PageModel> printed, previewed;
};

TEST(ResultListMenu, PrintsOrPreviewsTheChosenList)
{
    // ScriptedDialogs collects messages instead of showing them. It spans all the blocks, so the
    // check after the third block covers the first three launches.
    ScriptedDialogs dialogs;
    {
        FakeLaunch launch;
        EventTables e("_Z");
        e.member(1, "Anton");
        // With "_Z" the ZTP list is chosen: one member plus five blank rows gives six numbered
        // rows.
        printResultList(e.t, nullptr);
        ASSERT_EQ(launch.printed.size(), 1u);
        EXPECT_EQ(textsOf(launch.printed[0], "LabelLfdNr"), numbers(1, 6)); // the ZTP list
        // With Ctrl held, the same list goes only to the preview, and the previewed model equals
        // the printed one.
        launch.ctrl = true;
        printResultList(e.t, nullptr);
        EXPECT_EQ(launch.printed.size(), 1u);
        ASSERT_EQ(launch.previewed.size(), 1u);
        EXPECT_EQ(launch.previewed[0], launch.printed[0]);
    }
    {
        FakeLaunch launch;
        EventTables e("_L");
        // A performance event with only an external still prints a row for it.
        e.external(2, "Xaver");
        printResultList(e.t, nullptr);
        ASSERT_EQ(launch.printed.size(), 1u);
        EXPECT_EQ(textsOf(launch.printed[0], "LabelName"), QStringList{"Xaver"}); // the performance report
    }
    {
        FakeLaunch launch;
        EventTables e("_A");
        e.member(1, "Anton");
        // An "_A" event has no result list, so nothing is printed or previewed and no message
        // appears.
        printResultList(e.t, nullptr);
        EXPECT_TRUE(launch.printed.empty());
        EXPECT_TRUE(launch.previewed.empty());
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
    {
        FakeLaunch launch;
        launch.printError = "Kein Drucker installiert.";
        EventTables e("_A");
        e.member(1, "Anton");
        // The endurance report is launched directly here. The hook's print error is shown once, as
        // an error prefixed with "Fehler beim Drucken: ".
        printEnduranceReport(e.t, false, nullptr);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0].kind, "error");
        EXPECT_EQ(dialogs.messages[0].text, "Fehler beim Drucken: Kein Drucker installiert.");
    }
}

} // namespace
