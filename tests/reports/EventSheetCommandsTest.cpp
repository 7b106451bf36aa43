/*
 * Checks the event-sheet print commands with printer and preview replaced by recording hooks.
 * SetUp installs lambdas that record page count with job name, or page count with preview title
 * and zoom, and the print hook returns printFailure as the error text; TearDown resets the hooks
 * so other tests get the defaults. The boolean passed to each command selects preview (true) or
 * print (false).
 */
#include "reports/EventSheetCommands.h"

#include "EventReportFixture.h"
#include "reports/engine/ReportLaunch.h"
#include "support/ScriptedDialogs.h"

namespace
{

// Replaces the printer and the preview; records what reached them.
struct LaunchRecorder : ::testing::Test {
    struct Output {
        int pages = 0;
        QString name;
        reportengine::PreviewZoom zoom = reportengine::PreviewZoom::Percent;
    };
    std::vector<Output> printed, previewed;
    QString printFailure;
    ScriptedDialogs dialogs;

    void SetUp() override
    {
        auto &hooks = reportengine::launchHooks();
        hooks.print = [this](const reportengine::PageModel &model, const QString &job) {
            printed.push_back({model.pageCount(), job});
            return printFailure;
        };
        hooks.preview = [this](const reportengine::PageModel &model, const reportengine::PreviewSettings &s,
                               const QRect &) {
            previewed.push_back({model.pageCount(), s.title, s.zoom});
        };
        // A fixed work area keeps the preview placement independent of the screen.
        hooks.workArea = [] { return QRect(0, 0, 1920, 1040); };
    }
    void TearDown() override { reportengine::resetLaunchHooks(); }
};

} // namespace

TEST_F(LaunchRecorder, SheetsPrintWithoutCtrlAndPreviewWithIt)
{
    fixture::EventTables ztp("PR_Z");
    reports::printZtpCoverSheet(ztp.t, false, nullptr);
    reports::printZtpCoverSheet(ztp.t, true, nullptr);
    fixture::EventTables survey("PR_K");
    reports::printKoerschein(survey.t, true, nullptr);

    // The ZTP cover sheet has four pages and previews at page width, the Körschein one page shown
    // whole; no message may appear.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].pages, 4);
    ASSERT_EQ(previewed.size(), 2u);
    EXPECT_EQ(previewed[0].pages, 4);
    EXPECT_EQ(previewed[0].zoom, reportengine::PreviewZoom::PageWidth);
    EXPECT_EQ(previewed[1].pages, 1);
    EXPECT_EQ(previewed[1].zoom, reportengine::PreviewZoom::WholePage);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LaunchRecorder, APrinterFailureIsShownAsError)
{
    fixture::EventTables survey("PR_K");
    // A non-empty string from the print hook counts as a failure and must come back as an error
    // with the print prefix.
    printFailure = QStringLiteral("Kein Drucker installiert.");
    reports::printKoerschein(survey.t, false, nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, "error");
    EXPECT_EQ(dialogs.messages[0].text, "Fehler beim Drucken: Kein Drucker installiert.");
}
