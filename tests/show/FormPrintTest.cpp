/*
 * Checks the printed sheet that TFormPrint builds for one dog entry at a show. The fixture fills a
 * fresh set of in-memory tables with one show, one class and one dog, and each test can add a
 * result row or edit fields first. sheet() then builds a new form and returns its generated
 * PageModel. Most tests look up named text items on the single page and check their text, wrapped
 * lines, millimetre rectangles and font. The last two swap launchHooks().print for the length of
 * one launchReport call: one prints to the default printer and reads the resulting PDF back with
 * pdftotext and pdfinfo, and the other passes an empty QPrinterInfo and expects an error.
 */
#include "show/FormPrint.h"

#include "app/Tables.h"
#include "reports/PageExtent.h"
#include "reports/engine/ReportLaunch.h"
#include "reports/engine/ReportPrinting.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

using reportengine::PageModel;

namespace
{

// Each test gets its own Tables. SetUp fills them, and a test may change rows before calling
// sheet(), because every call reads the tables as they are at that moment.
struct SheetFixture : ::testing::Test {
    Tables t;

    void SetUp() override
    {
        // Each of the four tables needs createDataSet before rows can be appended. CDSRes stays
        // empty unless a test calls result().
        for (store::Table *x : {&t.CDSAst, &t.CDSAskl, &t.CDSAshu, &t.CDSRes})
            x->createDataSet();
        t.CDSAst.append();
        // Values are UTF-8 literals passed through fromUtf8 so umlauts survive. The rows are
        // linked by id: the class points to show 1 through ASKL_ASST_ID, the dog points to class
        // 4, and a result row points to dog 7.
        for (auto [f, v] : {std::pair{"ASST_ID", "1"},
                            {"ASST_ADR_ID", "1"},
                            {"ASST_NAME", "Landesgruppenschau"},
                            {"ASST_ORT", "Bonn"},
                            {"ASST_DATUM", "12.12.2026"},
                            {"ASST_MS_NAME", "m"},
                            {"ASST_MS_STRASSE", "s"},
                            {"ASST_MS_PLZORT", "p"}})
            t.CDSAst.setValue(f, QString::fromUtf8(v));
        t.CDSAst.post();
        t.CDSAskl.append();
        for (auto [f, v] : {std::pair{"ASKL_ID", "4"},
                            {"ASKL_ASST_ID", "1"},
                            {"ASKL_NAME", "Gebrauchshundklasse"},
                            {"ASKL_RING", "2"},
                            {"ASKL_RICHTER", "Herr Richter"},
                            {"ASKL_GESCHLECHT", "Rüden"},
                            {"ASKL_FARBE", "schwarz"}})
            t.CDSAskl.setValue(f, QString::fromUtf8(v));
        t.CDSAskl.post();
        dog("Asta vom Haus");
    }

    // Every dog gets ASHU_ID 7, the id that result() refers to; only the name differs.
    void dog(const QString &name)
    {
        t.CDSAshu.append();
        for (auto [f, v] : {std::pair{"ASHU_ID", "7"},
                            {"ASHU_ASKL_ID", "4"},
                            {"ASHU_ZBNR", "SZ 2345678"},
                            {"ASHU_WURFTAG", "01.02.2022"},
                            {"ASHU_PRUEFUNGEN", "IGP 3"},
                            {"ASHU_VATER_NAME", "v"},
                            {"ASHU_MUTTER_NAME", "m"},
                            {"ASHU_BESITZER_NAME", "b"},
                            {"ASHU_BESITZER_STRASSE", "s"},
                            {"ASHU_BESITZER_PLZORT", "p"},
                            {"ASHU_ZUECHTER_NAME", "z"},
                            {"ASHU_BESTAETIGT", "J"},
                            {"ASHU_BEZAHLT", "J"},
                            {"ASHU_START_NR", "112"},
                            {"ASHU_ASST_ID", "1"}})
            t.CDSAshu.setValue(f, QString::fromUtf8(v));
        t.CDSAshu.setValue("ASHU_NAME", name);
        t.CDSAshu.post();
    }

    // ASHU_TITEL1 holds two titles separated by a newline, which the wrapping test expects back as
    // two lines of MemoTitel.
    void result(const QString &description)
    {
        t.CDSRes.append();
        t.CDSRes.setValue("ASHU_ID", 7);
        t.CDSRes.setValue("ASHU_BEWERTUNG", "V 1");
        t.CDSRes.setValue("ASHU_TITEL1", "CAC\nCACIB");
        t.CDSRes.setValue("ASHU_TITEL2", "Klubsieger");
        t.CDSRes.setValue("ASHU_BEMERKUNG", description);
        t.CDSRes.post();
    }

    // The form is local and destroyed on return, and only the generated PageModel leaves by value,
    // so each call reflects the current table contents.
    PageModel sheet()
    {
        TFormPrint form(t);
        return form.report().generate();
    }
};

} // namespace

// With no CDSRes row, the captions and the fields taken from show, class and dog are filled, while
// the result fields are missing or empty.
TEST_F(SheetFixture, ADogWithoutResultPrintsTheLabelsOnOnePage)
{
    const PageModel pages = sheet();
    ASSERT_EQ(pages.pageCount(), 1);
    const auto &page = pages.pages[0];
    const std::pair<const char *, const char *> fixed[] = {
        {"LabelHund", "Dravon"},
        {"LabelZbnr", "ZB-Nr./Wurftag"},
        {"QRLabel1", "Prüfungen"},
        {"LabelKatalog", "Katalog-Nr."},
        {"LabelKlasse", "Klasse"},
        {"LabelRichter", "Richter"},
        {"LabelBewert", "Bewertung"},
        {"LabelTitel", "Titel"},
        {"LabelMedaillie", "Klubmedaille"},
        {"LabelBeschreib", "Beschreibung"},
    };
    for (const auto &[name, text] : fixed) {
        ASSERT_NE(page.text(name), nullptr) << name;
        EXPECT_EQ(page.text(name)->text(), QString::fromUtf8(text)) << name;
    }
    // The show's name, place and date are joined with single blanks.
    EXPECT_EQ(page.text("LabelTitle")->text(), "Landesgruppenschau Bonn 12.12.2026");
    // Stud book number, date of birth and examinations are joined with ", ".
    EXPECT_EQ(page.text("LabelZbnrE")->text(), "SZ 2345678, 01.02.2022, IGP 3");
    EXPECT_EQ(page.text("LabelKatalogE")->text(), "112");
    // Class name, gender and colour are joined with blanks.
    EXPECT_EQ(page.text("LabelKlasseE")->text(), "Gebrauchshundklasse Rüden schwarz");
    EXPECT_EQ(page.text("LabelRichterE")->text(), "Herr Richter");
    // Both a missing item and an empty one are accepted, because no result row exists.
    for (const char *empty : {"LabelBewertE", "MemoTitel", "MemoMedaille", "MemoBeschreib"}) {
        const auto *item = page.text(empty);
        EXPECT_TRUE(item == nullptr || item->text().isEmpty()) << empty;
    }
    // Positions are millimetres on the page: margins left 18, top 7.
    EXPECT_NEAR(page.text("LabelHund")->rect.left(), 18.0, 0.01);
    // LabelHund sits 15.1 mm below the 7 mm top margin, which gives 22.1 mm.
    EXPECT_NEAR(page.text("LabelHund")->rect.top(), 7.0 + 15.1, 0.01);
    EXPECT_NEAR(page.text("MemoBeschreib")->rect.top(), 7.0 + 118.3, 0.01);
    EXPECT_EQ(page.text("LabelTitle")->font, reportengine::FontSpec::arial(14).bold());
    ASSERT_EQ(page.pictures().size(), 1u);
    // The sheet has exactly one picture, 53.7 mm wide.
    EXPECT_NEAR(page.pictures()[0]->rect.width(), 53.7, 0.01);
}

TEST_F(SheetFixture, LongNameWrapsAtBlanksAndDescriptionKeepsItsParagraphs)
{
    // locate positions on dog 7, and edit/post changes that row in place, so the fixture still has
    // a single dog.
    ASSERT_TRUE(t.CDSAshu.locate("ASHU_ID", 7));
    t.CDSAshu.edit();
    t.CDSAshu.setValue("ASHU_NAME", "Amadeus Bartholomäus vom Schwarzwälder Hof");
    t.CDSAshu.post();
    // The description mixes "\n" and "\r\n". The check of MemoBeschreib below expects three clean
    // paragraphs, so the "\r" must not survive into any line.
    result("Erster Absatz.\nZweiter Absatz.\r\nDritter Absatz.");
    const PageModel pages = sheet();
    ASSERT_EQ(pages.pageCount(), 1);
    const auto *name = pages.pages[0].text("LabelHundE");
    // The long name has to wrap into at least two lines of the lines list.
    ASSERT_GE(name->lines.size(), 2);
    EXPECT_NEAR(name->rect.width(), 92.6, 0.01); // keeps its width and grows downward
    EXPECT_GT(name->rect.height(), 6.1);
    // Wrapping happens at blanks: no line starts or ends with a space, and joining the lines with
    // single spaces gives back the original name.
    for (const QString &line : name->lines)
        EXPECT_FALSE(line.startsWith(' ') || line.endsWith(' ')) << line.toStdString();
    EXPECT_EQ(name->lines.join(' '), "Amadeus Bartholomäus vom Schwarzwälder Hof");
    EXPECT_EQ(pages.pages[0].text("MemoBeschreib")->lines,
              (QStringList{"Erster Absatz.", "Zweiter Absatz.", "Dritter Absatz."}));
    EXPECT_EQ(pages.pages[0].text("MemoTitel")->lines, (QStringList{"CAC", "CACIB"}));
    EXPECT_EQ(pages.pages[0].text("LabelBewertE")->text(), "V 1");
}

// Each case lengthens one field of either the dog or the class. The sheet must then stay on one
// page with no overlapping texts, and MemoTitel must move down.
TEST_F(SheetFixture, GrownLinesPushWhatFollowsDownInsteadOfBeingPrintedOver)
{
    struct Case {
        const char *table, *field, *value;
    };
    const Case cases[] = {
        {"CDSAshu", "ASHU_NAME", "Amadeus Bartholomäus vom Schwarzwälder Hof"},
        {"CDSAskl", "ASKL_NAME", "Gebrauchshundklasse Hündinnen langstockhaarig schwarzmarken"},
        {"CDSAskl", "ASKL_RICHTER", "Dr. Hans-Joachim Müller-Lüdenscheidt-Wiesbaden"},
    };
    result("Sehr gut gewinkelt.");
    // The baseline sheet already has a result row, so MemoTitel is measured with content before
    // any field grows.
    const PageModel plain = sheet();
    const double titleTop = plain.pages[0].text("MemoTitel")->rect.top();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // The cases name only two tables, so anything other than CDSAshu is taken to be CDSAskl.
        store::Table &table = std::string(c.table) == "CDSAshu" ? t.CDSAshu : t.CDSAskl;
        // The old value is restored after each case, so every case measures its shift against the
        // same baseline.
        const QString before = table.text(c.field);
        table.edit();
        table.setValue(c.field, QString::fromUtf8(c.value));
        table.post();
        const PageModel pages = sheet();
        ASSERT_EQ(pages.pageCount(), 1);
        // overlappingTexts returns an empty string when no two text items on the page overlap.
        EXPECT_EQ(extent::overlappingTexts(pages.pages[0]), "");
        const double titleShift = pages.pages[0].text("MemoTitel")->rect.top() - titleTop;
        // The shift must lie between 4 and 12 mm: large enough to show the field grew, small
        // enough to show it is bounded.
        EXPECT_GT(titleShift, 4.0);
        EXPECT_LT(titleShift, 12.0);
        table.edit();
        table.setValue(c.field, before);
        table.post();
    }
    // Without long lines every position stays where the sheet has it.
    EXPECT_NEAR(titleTop, 70.4 + 7, 0.01);
    EXPECT_EQ(extent::overlappingTexts(plain.pages[0]), "");
}

// Prints through the real path to the default printer, which the test command sets up as a CUPS queue
// writing PDFs to ~/PDF, and reads back what arrived.
TEST_F(SheetFixture, PrintsOnePageA4ThroughTheDefaultPrinter)
{
    // A missing default printer makes the test fail rather than skip.
    if (QPrinterInfo::defaultPrinter().isNull())
        FAIL() << "no default printer: run scripts/printer (a CUPS queue writing PDFs)";
    result("Sehr gut gewinkelt.");
    // The millisecond timestamp in the job name lets the PDF of this run be found by prefix among
    // older files in ~/PDF.
    const QString job = QStringLiteral("terminaltest%1").arg(QDateTime::currentMSecsSinceEpoch());
    auto &hooks = reportengine::launchHooks();
    // The print hook is saved, replaced so the model goes to printToDefaultPrinter under this job
    // name, and restored right after launchReport.
    const auto savedPrint = hooks.print;
    hooks.print = [&](const reportengine::PageModel &model, const QString &) {
        return reportengine::printToDefaultPrinter(model, job);
    };
    // The factory gives launchReport a new TFormPrint over the fixture's tables.
    const auto launched = reportengine::launchReport([&] { return std::make_unique<TFormPrint>(t); }, false);
    hooks.print = savedPrint;
    ASSERT_TRUE(launched.ok()) << launched.message().toStdString();
    EXPECT_FALSE(launched.previewed);

    QDir out(QDir::homePath() + "/PDF");
    QString pdf;
    QElapsedTimer waited;
    waited.start();
    // The loop polls every 250 ms, for at most 60 s, for a file whose name starts with the job
    // name, and takes the first match.
    while (pdf.isEmpty() && waited.elapsed() < 60000) {
        const QStringList found = out.entryList({job + "*.pdf"}, QDir::Files);
        if (!found.isEmpty())
            pdf = out.filePath(found.first());
        else
            QThread::msleep(250);
    }
    ASSERT_FALSE(pdf.isEmpty()) << "the printer wrote no PDF for job " << job.toStdString();
    QThread::msleep(500); // the queue may still be finishing the file
    QProcess text;
    // pdftotext with "-layout" writes the page text to standard output ("-"), where the expected
    // strings are then searched.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *expected : {"Landesgruppenschau Bonn 12.12.2026", "Dravon", "Asta vom Haus",
                                 "Klubmedaille", "Sehr gut gewinkelt.", "Gebrauchshundklasse Rüden schwarz"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                   << printed.toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    // pdfinfo must report exactly one page.
    EXPECT_TRUE(meta.contains(QRegularExpression("Pages:\\s+1\\n"))) << meta.toStdString();
    // The page size must be 595 wide (with an optional fraction) and 841 or 842 high, the A4 size
    // the test name refers to.
    EXPECT_TRUE(meta.contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 84[12]")))
        << meta.toStdString();
    // The PDF is removed so later runs do not find it again.
    QFile::remove(pdf);
}

// The sheet is printed through a printer that does not exist. launchReport must then report
// failure with the German printing-error prefix.
TEST_F(SheetFixture, NoPrinterIsReportedAndTheSheetIsReleased)
{
    auto &hooks = reportengine::launchHooks();
    const auto savedPrint = hooks.print;
    hooks.print = [](const reportengine::PageModel &model, const QString &job) {
        // A default-constructed QPrinterInfo stands for no printer, and printPages receives it
        // instead of a real queue.
        return reportengine::printPages(model, QPrinterInfo(), job);
    };
    const auto launched = reportengine::launchReport([&] { return std::make_unique<TFormPrint>(t); }, false);
    hooks.print = savedPrint;
    EXPECT_FALSE(launched.ok());
    EXPECT_TRUE(launched.message().startsWith("Fehler beim Drucken: ")) << launched.message().toStdString();
}
