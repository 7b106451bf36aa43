// A test-event day as the officials work it: import the event file, record results through the real
// windows, print through the report launch, export, and start the program again on the same data.

#include "app/MainWindow.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLCheckBox.h"
#include "controls/MLComboBox.h"
#include "controls/MLDBGrid.h"
#include "controls/MLEdit.h"
#include "controls/MLLabel.h"
#include "controls/MLMemo.h"
#include "controls/MLPageControl.h"
#include "controls/MLPanel.h"
#include "controls/MLRadioButton.h"
#include "event/FormFerPruefung.h"
#include "event/FormVInfo2.h"
#include "event/FormZTP.h"
#include "reports/engine/ReportLaunch.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QMap>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace
{

using Row = QMap<QString, QString>; // element or label name -> text

const QString kExamples = QStringLiteral(EXAMPLES_DIR "/");

struct Printout {
    QString how;   // "preview" or "print"
    QString title; // preview title or job name
    reportengine::PageModel model;
};

// Option chosen for an item; varied so that a shifted or swapped row shows up.
int optionFor(int item)
{
    return 1 + (item * 3) % 5;
}

// The detail rows of a list report: a row starts at each `first` label; within a row the first
// item of a name wins, so a page footer or header that follows cannot overwrite a cell.
QList<Row> reportRows(const reportengine::PageModel &model, const QString &first)
{
    QList<Row> rows;
    for (const auto &page : model.pages) {
        for (const auto *text : page.texts()) {
            if (text->name == first)
                rows.append(Row());
            if (!rows.isEmpty() && !rows.last().contains(text->name))
                rows.last()[text->name] = text->text();
        }
    }
    return rows;
}

Row rowNamed(const QList<Row> &rows, const QString &label, const QString &text)
{
    for (const Row &row : rows)
        if (row.value(label).startsWith(text))
            return row;
    return Row();
}

QString onlyText(const reportengine::Page &page, const QString &name)
{
    const auto items = page.texts(name);
    return items.size() == 1 ? items.front()->text() : QStringLiteral("<%1 items>").arg(items.size());
}

// Every TEIL_B of an event results file with its fields in file order, plus VER's fields under "VER".
struct EventFile {
    Row ver;
    QList<QList<QPair<QString, QString>>> participants;
    Row participant(const QString &id) const
    {
        for (const auto &fields : participants) {
            Row row;
            for (const auto &[name, text] : fields)
                row[name] = text;
            if (row.value(QStringLiteral("ID")) == id)
                return row;
        }
        return Row();
    }
};

EventFile readEventFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&file);
    EventFile out;
    QStringList stack;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (stack.size() == 2 && name == QLatin1String("TEIL_B"))
                out.participants.append(QList<QPair<QString, QString>>());
            if (stack.size() == 2 && stack[1] == QLatin1String("VER"))
                out.ver[name] = xml.readElementText();
            else if (stack.size() == 3 && stack[2] == QLatin1String("TEIL_B"))
                out.participants.last().append({name, xml.readElementText()});
            else
                stack << name;
        } else if (xml.isEndElement()) {
            stack.removeLast();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

class EventDayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        dataDir = dir.path() + QLatin1Char('/');
        installWindowHooks();
        reportengine::LaunchHooks &launch = reportengine::launchHooks();
        launch.ctrlHeld = [this] { return ctrl; };
        launch.workArea = [] { return QRect(0, 0, 1000, 700); };
        launch.preview = [this](const reportengine::PageModel &model, const reportengine::PreviewSettings &s,
                                const QRect &geometry) {
            EXPECT_EQ(geometry, QRect(0, 0, 920, 600));
            printed.append({QStringLiteral("preview"), s.title, model});
        };
        launch.print = [this](const reportengine::PageModel &model, const QString &job) {
            printed.append({QStringLiteral("print"), job, model});
            return QString();
        };
        start();
    }

    void TearDown() override
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindow::hooks() = {};
        TFormVInfo2::openZtpSheet = {};
        TFormVInfo2::openExamEntry = {};
        TFormVInfo2::printZtpCover = {};
        TFormVInfo2::printLeistReport = {};
        TFormVInfo2::printAdReport = {};
        TFormVInfo2::printKoerschein = {};
        reportengine::resetLaunchHooks();
    }

    void activateMain()
    {
        QApplication::setActiveWindow(main.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    void start()
    {
        main = std::make_unique<MainWindow>(dataDir);
        main->show();
        QApplication::setActiveWindow(main.get());
    }

    // "&Beenden", then the program started again on the same data directory.
    void restart()
    {
        ASSERT_TRUE(main->close());
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const int before = dialogs.messages.size();
        start();
        for (int i = before; i < dialogs.messages.size(); ++i)
            ADD_FAILURE() << "at start: " << dialogs.messages[i].text.toStdString();
    }

    QString lastMessage() const
    {
        return dialogs.messages.isEmpty() ? QString() : dialogs.messages.last().text;
    }

    void importEvent(const QString &file, const QString &expectedMessage)
    {
        main->MenuItemImportClick();
        ASSERT_TRUE(main->MenuItemImpVer->isEnabled());
        dialogs.openAnswers << kExamples + file;
        main->MenuItemImpVer->trigger();
        EXPECT_EQ(lastMessage(), expectedMessage);
    }

    TFormVInfo2 *openEventWindow()
    {
        main->MenuItemVeranstaltungClick();
        EXPECT_TRUE(main->MenuItemErgErfassen->isEnabled());
        main->MenuItemErgErfassen->trigger();
        auto *form = qobject_cast<TFormVInfo2 *>(main->FormVInfo2.data());
        EXPECT_NE(form, nullptr);
        return form;
    }

    void closeEventWindow(TFormVInfo2 *form)
    {
        QTest::mouseClick(form->ButtonClose, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main->FormVInfo2.isNull());
    }

    // A click on the dog's row in a participant grid, as the user picks it.
    void pick(TMLDBGrid *grid, const QString &name)
    {
        QAbstractItemModel *model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 0);
            if (index.data().toString() != name)
                continue;
            grid->scrollTo(index);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
            return;
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }

    // "Erfassen" with the entry window driven by `script` while it is open.
    template <class Window> void enter(TFormVInfo2 *form, std::function<void(Window &)> script)
    {
        dialogs.dialogScripts << [script](QDialog *dialog) {
            auto *window = qobject_cast<Window *>(dialog);
            EXPECT_NE(window, nullptr);
            if (!window)
                return int(QDialog::Rejected);
            window->show();
            QApplication::setActiveWindow(window);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            script(*window);
            return window->result();
        };
        QTest::mouseClick(form->ButtonErg, Qt::LeftButton);
        EXPECT_TRUE(dialogs.dialogScripts.isEmpty()) << "the entry window did not open";
        dialogs.dialogScripts.clear();
        // The window system gives the frame back its activation when the modal window has gone.
        activateMain();
    }

    // Presses a button and answers the message it showed, or "" when none.
    QString press(QAbstractButton *button)
    {
        const int before = dialogs.messages.size();
        QTest::mouseClick(button, Qt::LeftButton);
        return dialogs.messages.size() > before ? dialogs.messages.last().text : QString();
    }

    Printout printWith(QAbstractButton *button, bool withCtrl)
    {
        ctrl = withCtrl;
        const int before = printed.size();
        QTest::mouseClick(button, Qt::LeftButton);
        ctrl = false;
        EXPECT_EQ(printed.size(), before + 1) << button->objectName().toStdString();
        return printed.size() > before ? printed.last() : Printout();
    }

    QTemporaryDir dir;
    QString dataDir;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> main;
    QList<Printout> printed;
    bool ctrl = false;
};

// --- the ZTP sheet ----------------------------------------------------------------------------------

// Key by key; QTest's own typing knows only ASCII, and the names carry umlauts.
void keyIn(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void type(TMLEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    keyIn(edit, text);
}

void select(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // The list takes the focus first, as it does under the mouse.
    combo->setFocus();
    combo->setCurrentIndex(index);
}

// On the indicator: an option button takes clicks on its indicator and caption only.
void click(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void chooseItems(TFormZTP &s, const QList<int> &skip)
{
    for (int item = 1; item <= 74; ++item)
        if (!skip.contains(item))
            click(s.optionButton(item, optionFor(item)));
}

// Every control's state, to compare a stored sheet with the one reopened.
QMap<QString, QString> snapshot(const TFormZTP &sheet)
{
    QMap<QString, QString> out;
    for (auto *w : sheet.findChildren<TMLEdit *>())
        out[w->objectName()] = w->text();
    for (auto *w : sheet.findChildren<TMLComboBox *>())
        out[w->objectName()] = w->currentText();
    for (auto *w : sheet.findChildren<QAbstractButton *>())
        if (w->isCheckable())
            out[w->objectName()] = w->isChecked() ? QStringLiteral("x") : QString();
    out[QStringLiteral("MemoBeschreibung")] = sheet.MemoBeschreibung->toPlainText();
    return out;
}

} // namespace

TEST_F(EventDayTest, ZtpAndBreedSurveyDays)
{
    // ---- ZTP: import, event window, leader ----
    importEvent(
        QStringLiteral("ZTP_Veranstaltung.xml"),
        QStringLiteral("Veranstaltung mit 8 internen Teilnehmern und 1 externen Teilnehmern wurde geladen"));
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("terminal Zuchttauglichkeitsprüfung Frühjahrs-ZTP der Landesgruppe Bayern-Süd"));
    main->MenuItemVeranstaltungClick();
    EXPECT_FALSE(main->MenuItemErgList->isEnabled()) << "no ZTP result stored yet";

    TFormVInfo2 *form = openEventWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->ButtonPrintKSchein->isVisible());
    EXPECT_TRUE(form->ButtonErg->isEnabled());
    EXPECT_EQ(form->EditArt->text(), QStringLiteral("Zuchttauglichkeitsprüfung / 05.04.2025"));
    type(form->EditLeit, QStringLiteral("Bernd Schröder-Maier"));
    pick(form->BGridTeilInt, QStringLiteral("Anouk vom Mühlenbach"));
    EXPECT_EQ(main->CDSVer.text("LEITUNG"), QStringLiteral("Bernd Schröder-Maier"));

    // ---- a female dog's sheet, walked through every check an official trips over ----
    QMap<QString, QString> anoukEntered;
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(s.LabelCaption->text(), QStringLiteral("Anouk vom Mühlenbach"));
        EXPECT_FALSE(s.EditUmfang->isVisible());
        EXPECT_FALSE(s.PanelKoerErg->isVisible());
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Höhe"));
        type(s.EditHoehe, QStringLiteral("6x5.,5"));
        EXPECT_EQ(s.EditHoehe->text(), QStringLiteral("65,5"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Länge"));
        type(s.EditLaenge, QStringLiteral("71"));
        type(s.EditTiefe, QStringLiteral("   "));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Brusttiefe"));
        type(s.EditTiefe, QStringLiteral("29"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Farbe"));
        select(s.ComboFarbe, QStringLiteral("hgestr"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Augenfarbe"));
        select(s.ComboAuge, QStringLiteral("2a"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Gebissformel"));
        select(s.ComboZahn, QString());
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Gebissformel"));
        select(s.ComboZahn, QStringLiteral("1aB"));
        EXPECT_EQ(press(s.ButtonOK),
                  QStringLiteral("Fehlender Eintrag im Feld Formwert zuchttauglich/nicht zuchttauglich"));
        click(s.RBFormN);
        click(s.CBFormV);
        EXPECT_EQ(press(s.ButtonOK),
                  QStringLiteral("Fehlender Eintrag im Feld Wesen zuchttauglich/nicht zuchttauglich"));
        click(s.RBWesenT);
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 01 Konstitution"));
        // A female may leave "45 Hoden" and "69 Gehorsam im Schutzd." open at a ZTP.
        chooseItems(s, {45, 69, 74});
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 70 Triebstärke"));
        click(s.optionButton(69, optionFor(69)));
        // A second click on the chosen option clears the row.
        click(s.optionButton(12, optionFor(12)));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 12 Stulp"));
        click(s.optionButton(12, optionFor(12)));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Wesensüberprüfung"));
        s.MemoBeschreibung->setFocus();
        keyIn(s.MemoBeschreibung, QStringLiteral("Ruhig, sicher."));
        QTest::keyClick(s.MemoBeschreibung, Qt::Key_Return);
        keyIn(s.MemoBeschreibung, QStringLiteral("Schussgleichgültig."));
        EXPECT_TRUE(main->CDSZtpErg.isEmpty()) << "nothing is stored before every check passed";
        anoukEntered = snapshot(s);
        EXPECT_EQ(press(s.ButtonOK), QString());
        EXPECT_EQ(s.result(), TMLBitBtn::mrOk);
    });
    ASSERT_TRUE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {31012, "I"}));
    EXPECT_EQ(main->CDSZtpErg.text("HOEHE"), QStringLiteral("65,5"));
    EXPECT_EQ(main->CDSZtpErg.text("FORM"), QStringLiteral("V"));
    EXPECT_EQ(main->CDSZtpErg.text("WESEN"), QStringLiteral("T"));
    EXPECT_EQ(main->CDSZtpErg.text("N45"), QString());
    EXPECT_EQ(main->CDSZtpErg.text("N69"), QStringLiteral("T3_N69_W%1").arg(optionFor(69)));
    EXPECT_EQ(main->CDSZtpErg.text("BESCHREIBUNG"), QStringLiteral("Ruhig, sicher.\nSchussgleichgültig."));

    // Reopened, the sheet shows exactly what was stored; Cancel changes nothing.
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(snapshot(s), anoukEntered);
        click(s.ButtonCancel);
    });

    // A male dog must answer "45 Hoden"; Cäsar sits the examination again.
    pick(form->BGridTeilInt, QStringLiteral("Cäsar zum Fürstenhof"));
    QMap<QString, QString> caesarEntered;
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(s.LabelCaption->text(), QStringLiteral("Cäsar zum Fürstenhof"));
        type(s.EditHoehe, QStringLiteral("66"));
        type(s.EditLaenge, QStringLiteral("72"));
        type(s.EditTiefe, QStringLiteral("30"));
        select(s.ComboFarbe, QStringLiteral("scheck"));
        select(s.ComboAuge, QStringLiteral("1a"));
        select(s.ComboZahn, QStringLiteral("2eM"));
        click(s.RBFormT);
        click(s.RBWesenN);
        chooseItems(s, {45, 74});
        s.MemoBeschreibung->setPlainText(QStringLiteral("Etwas unsicher."));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 45 Hoden"));
        click(s.optionButton(45, 3));
        caesarEntered = snapshot(s);
        EXPECT_EQ(press(s.ButtonOK), QString());
    });

    // Cancel on a fresh sheet leaves no row.
    pick(form->BGridTeilInt, QStringLiteral("Bärbel aus dem Wöhrder Tal"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        type(s.EditHoehe, QStringLiteral("60"));
        click(s.ButtonCancel);
    });
    EXPECT_FALSE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {31013, "I"}));
    EXPECT_EQ(main->CDSZtpErg.recordCount(), 2);
    EXPECT_EQ(press(form->ButtonPrint), QStringLiteral("Keine gespeicherten Ergebnisse für diesen Dravon"));

    // The external participant gets no sheet and no cover sheet.
    pick(form->DBGridTeilExt, QStringLiteral("Hermine vom Lerchenfeld"));
    EXPECT_FALSE(form->bIntern);
    QTest::mouseClick(form->ButtonErg, Qt::LeftButton);
    EXPECT_EQ(press(form->ButtonPrint), QStringLiteral("Keine gespeicherten Ergebnisse für diesen Dravon"));

    // ---- the cover sheet of Anouk: preview with Ctrl, then one copy to the printer ----
    pick(form->BGridTeilInt, QStringLiteral("Anouk vom Mühlenbach"));
    EXPECT_TRUE(form->bIntern);
    const Printout cover = printWith(form->ButtonPrint, true);
    EXPECT_EQ(cover.how, QStringLiteral("preview"));
    ASSERT_EQ(cover.model.pageCount(), 4);
    {
        const reportengine::Page &title = cover.model.pages[0];
        EXPECT_EQ(onlyText(title, "LabelName"), QStringLiteral("Anouk vom Mühlenbach"));
        EXPECT_EQ(onlyText(title, "LabelSex"), QStringLiteral("Hündin"));
        EXPECT_EQ(onlyText(title, "LabelHoehe"), QStringLiteral("65,5 cm"));
        EXPECT_EQ(onlyText(title, "LabelFarbe"), QStringLiteral("hgestr"));
        EXPECT_EQ(onlyText(title, "LabelGebiss"), QStringLiteral("1aB"));
        EXPECT_EQ(onlyText(title, "LabelBesName"), QStringLiteral("Claudia Hörmann"));
        EXPECT_EQ(onlyText(title, "LabelRichter"), QStringLiteral("Dr. Renate Höfling"));
        const QStringList formMarks{onlyText(title, "LabelFormX1"), onlyText(title, "LabelFormX2"),
                                    onlyText(title, "LabelFormX3")};
        EXPECT_EQ(formMarks, (QStringList{"", "X", "X"}));
        const QStringList wesenMarks{onlyText(title, "LabelWesenX1"), onlyText(title, "LabelWesenX2"),
                                     onlyText(title, "LabelWesenX3")};
        EXPECT_EQ(wesenMarks, (QStringList{"X", "", ""}));
    }
    // Item rows 1..73 carry the mark of the stored option; 45 stays unmarked.
    int row = 0;
    for (int p = 1; p < 4; ++p) {
        EXPECT_EQ(onlyText(cover.model.pages[p], "LabelPage"), QStringLiteral("Seite: %1").arg(p));
        const auto items = cover.model.pages[p].texts("LabelItem");
        for (size_t i = 0; i < items.size(); ++i) {
            ++row;
            QString marks;
            for (int k = 1; k <= 5; ++k) {
                const auto x = cover.model.pages[p].texts(QStringLiteral("LabelX%1").arg(k));
                ASSERT_EQ(x.size(), items.size());
                marks += x[i]->text().isEmpty() ? QLatin1Char('-') : QLatin1Char('X');
            }
            QString expected = QStringLiteral("-----");
            if (row != 45)
                expected[optionFor(row) - 1] = QLatin1Char('X');
            EXPECT_EQ(marks, expected) << "row " << row << " " << items[i]->text().toStdString();
        }
    }
    EXPECT_EQ(row, 73);
    EXPECT_EQ(onlyText(cover.model.pages[3], "MemoBeschreibung"),
              QStringLiteral("Ruhig, sicher.\nSchussgleichgültig."));
    const Printout coverPrinted = printWith(form->ButtonPrint, false);
    EXPECT_EQ(coverPrinted.how, QStringLiteral("print"));
    EXPECT_EQ(coverPrinted.model, cover.model) << "preview and paper are the same pages";
    closeEventWindow(form);

    // ---- the ZTP result list from the menu ----
    main->MenuItemVeranstaltungClick();
    ASSERT_TRUE(main->MenuItemErgList->isEnabled());
    ctrl = true;
    main->MenuItemErgList->trigger();
    ctrl = false;
    ASSERT_FALSE(printed.isEmpty());
    {
        const QList<Row> rows = reportRows(printed.last().model, QStringLiteral("LabelLfdNr"));
        ASSERT_EQ(rows.size(), 13) << "eight members and five blank rows";
        for (int i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].value("LabelLfdNr"), QString::number(i + 1));
        const Row anouk = rowNamed(rows, "LabelName", "Anouk");
        EXPECT_EQ(anouk.value("LabelUrteil"), QStringLiteral("NB/F ZV"));
        EXPECT_EQ(anouk.value("LabelAuge"), QStringLiteral("2a"));
        EXPECT_EQ(anouk.value("LabelZBNr"), QStringLiteral("ZB 23/0214"));
        const Row caesar = rowNamed(rows, "LabelName", "Cäsar");
        EXPECT_EQ(caesar.value("LabelUrteil"), QStringLiteral("NB/W"));
        EXPECT_EQ(caesar.value("LabelGebiss"), QStringLiteral("2eM"));
        int named = 0;
        for (const Row &r : rows)
            named += !r.value("LabelName").isEmpty();
        EXPECT_EQ(named, 2) << "members without result print their number only";
        EXPECT_EQ(onlyText(printed.last().model.pages[0], "LabelFootLeitung"),
                  QStringLiteral("Bernd Schröder-Maier"));
    }

    // ---- export ----
    const QString ztpFile = dir.filePath(QStringLiteral("ZTP_Ergebnis.xml"));
    main->MenuItemExportClick();
    ASSERT_TRUE(main->MenuItemExpErg->isEnabled());
    dialogs.saveAnswers << ztpFile;
    main->MenuItemExpErg->trigger();
    EXPECT_EQ(dialogs.savePresets.last(), QStringLiteral("Veranstaltung.xml"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Veranstaltungsergebnisse für 2 Teilnehmer wurden gespeichert"));
    {
        const EventFile file = readEventFile(ztpFile);
        EXPECT_EQ(file.ver.value("ID"), QStringLiteral("7301"));
        EXPECT_EQ(file.ver.value("LEITUNG"), QStringLiteral("Bernd Schröder-Maier"));
        ASSERT_EQ(file.participants.size(), 2);
        const QList<QPair<QString, QString>> &first = file.participants.first();
        ASSERT_EQ(first.size(), 89);
        EXPECT_EQ(first[0].first, QStringLiteral("ID"));
        EXPECT_EQ(first[2].first, QStringLiteral("N1"));
        EXPECT_EQ(first[75].first, QStringLiteral("N74"));
        EXPECT_EQ(first[88].first, QStringLiteral("KOER_ERG"));
        const Row anouk = file.participant("31012");
        EXPECT_EQ(anouk.value("INTEXT"), QStringLiteral("I"));
        EXPECT_EQ(anouk.value("HOEHE"), QStringLiteral("65,5"));
        EXPECT_EQ(anouk.value("FORM"), QStringLiteral("V"));
        EXPECT_EQ(anouk.value("N12"), QStringLiteral("T3_N12_W%1").arg(optionFor(12)));
        EXPECT_EQ(anouk.value("N45"), QString());
        EXPECT_FALSE(anouk.contains("WDH"));
        const Row caesar = file.participant("31014");
        EXPECT_EQ(caesar.value("WESEN"), QStringLiteral("N"));
        EXPECT_EQ(caesar.value("N45"), QStringLiteral("T3_N45_W3"));
        EXPECT_EQ(caesar.value("WDH"), QStringLiteral("WDH_1"));
    }

    // ---- next morning: the program starts again on the same data ----
    restart();
    EXPECT_EQ(main->CDSZtpErg.recordCount(), 2);
    EXPECT_EQ(main->CDSVer.text("LEITUNG"), QStringLiteral("Bernd Schröder-Maier"));
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    pick(form->BGridTeilInt, QStringLiteral("Anouk vom Mühlenbach"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(snapshot(s), anoukEntered);
        click(s.ButtonCancel);
    });
    pick(form->BGridTeilInt, QStringLiteral("Cäsar zum Fürstenhof"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(snapshot(s), caesarEntered);
        click(s.ButtonCancel);
    });
    closeEventWindow(form);

    // ---- breed survey ----
    importEvent(
        QStringLiteral("Koerung.xml"),
        QStringLiteral("Veranstaltung mit 5 internen Teilnehmern und 1 externen Teilnehmern wurde geladen"));
    EXPECT_TRUE(main->CDSZtpErg.isEmpty()) << "the import starts the new event without old results";
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->ButtonPrintKSchein->isVisible());

    pick(form->BGridTeilInt, QStringLiteral("Frieda vom Mühlenbach"));
    const Printout workSheet = printWith(form->ButtonPrintKSchein, true);
    ASSERT_EQ(workSheet.model.pageCount(), 1);
    {
        const reportengine::Page &page = workSheet.model.pages[0];
        EXPECT_EQ(onlyText(page, "LabelName"), QStringLiteral("Frieda vom Mühlenbach"));
        EXPECT_EQ(onlyText(page, "LabelMarkHuendin"), QStringLiteral("x"));
        EXPECT_EQ(onlyText(page, "LabelMarkRuede"), QString());
        EXPECT_EQ(onlyText(page, "LabelDatum"), QStringLiteral("10.05.2025"));
        EXPECT_EQ(onlyText(page, "LabelKoermeister"), QStringLiteral("Hildegard Nüßlein"));
    }

    QMap<QString, QString> friedaEntered;
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_TRUE(s.EditUmfang->isVisible());
        EXPECT_TRUE(s.EditGewicht->isVisible());
        EXPECT_TRUE(s.PanelKoerErg->isVisible());
        EXPECT_FALSE(s.PanelZuchtWesen->isVisible());
        type(s.EditHoehe, QStringLiteral("60"));
        type(s.EditLaenge, QStringLiteral("66"));
        type(s.EditTiefe, QStringLiteral("27,5"));
        select(s.ComboFarbe, QStringLiteral("gg"));
        select(s.ComboAuge, QStringLiteral("ce"));
        select(s.ComboZahn, QStringLiteral("2a"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Brustumfang"));
        type(s.EditUmfang, QStringLiteral("78"));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Eintrag im Feld Gewicht"));
        type(s.EditGewicht, QStringLiteral("31,4"));
        EXPECT_EQ(press(s.ButtonOK),
                  QStringLiteral("Fehlender Eintrag im Feld Körung B bestanden/nicht bestanden"));
        click(s.RBKoerBNein);
        click(s.CheckBoxKoerForm);
        click(s.CheckBoxKoerWesen);
        chooseItems(s, {45, 74});
        s.MemoBeschreibung->setPlainText(QStringLiteral("Unruhig im Schuss."));
        EXPECT_EQ(press(s.ButtonOK), QStringLiteral("Fehlender Wert in Zeile: 69 Gehorsam im Schutzd."));
        click(s.optionButton(74, 1));
        friedaEntered = snapshot(s);
        EXPECT_EQ(press(s.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Gero von der Kühbachaue"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        type(s.EditHoehe, QStringLiteral("65"));
        type(s.EditLaenge, QStringLiteral("70"));
        type(s.EditTiefe, QStringLiteral("29"));
        type(s.EditUmfang, QStringLiteral("84"));
        type(s.EditGewicht, QStringLiteral("40"));
        select(s.ComboFarbe, QStringLiteral("dgstr"));
        select(s.ComboAuge, QStringLiteral("dm"));
        select(s.ComboZahn, QStringLiteral("1cM"));
        click(s.RBKoerBJa);
        chooseItems(s, {});
        s.MemoBeschreibung->setPlainText(QStringLiteral("Souverän."));
        EXPECT_EQ(press(s.ButtonOK), QString());
    });
    ASSERT_TRUE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {32023, "I"}));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_STAT"), QStringLiteral("0"));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_ERG"), QStringLiteral("3"));
    EXPECT_EQ(main->CDSZtpErg.text("UMFANG"), QStringLiteral("78"));
    ASSERT_TRUE(main->CDSZtpErg.locate({"ID", "INTEXT"}, {32022, "I"}));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_STAT"), QStringLiteral("1"));
    EXPECT_EQ(main->CDSZtpErg.text("KOER_ERG"), QString());

    // "Körschein" of Frieda: no title page, survey verdicts in the summary.
    pick(form->BGridTeilInt, QStringLiteral("Frieda vom Mühlenbach"));
    const Printout koerschein = printWith(form->ButtonPrint, true);
    ASSERT_EQ(koerschein.model.pageCount(), 3);
    {
        const reportengine::Page &first = koerschein.model.pages[0];
        EXPECT_EQ(onlyText(first, "LabelHeadKind"), QStringLiteral("Körschein"));
        EXPECT_EQ(onlyText(first, "LabelPage"), QStringLiteral("Seite: 1"));
        EXPECT_EQ(onlyText(first, "LabelHeadName"), QStringLiteral("Frieda vom Mühlenbach"));
        const reportengine::Page &last = koerschein.model.pages[2];
        EXPECT_EQ(onlyText(last, "LabelSumFormX1"), QString());
        EXPECT_EQ(onlyText(last, "LabelSumFormX2"), QStringLiteral("X"));
        EXPECT_EQ(onlyText(last, "LabelSumWesenX1"), QStringLiteral("X"));
        EXPECT_EQ(onlyText(last, "LabelSumWesenX2"), QStringLiteral("X"));
    }
    closeEventWindow(form);

    // The survey list: Gero passed, Frieda did not, three did not attend.
    main->MenuItemVeranstaltungClick();
    ASSERT_TRUE(main->MenuItemErgList->isEnabled());
    ctrl = true;
    main->MenuItemErgList->trigger();
    ctrl = false;
    {
        const QList<Row> rows = reportRows(printed.last().model, QStringLiteral("MemoHund"));
        ASSERT_EQ(rows.size(), 5);
        const Row gero = rowNamed(rows, "MemoHund", "Gero");
        EXPECT_EQ(gero.value("LabelB"), QStringLiteral("x"));
        EXPECT_EQ(gero.value("LabelNichtAngetreten"), QString());
        EXPECT_EQ(gero.value("LabelAuge"), QStringLiteral("dm"));
        const Row frieda = rowNamed(rows, "MemoHund", "Frieda");
        EXPECT_EQ(frieda.value("LabelB"), QString());
        EXPECT_EQ(frieda.value("LabelGebiss"), QStringLiteral("2a"));
        const Row ida = rowNamed(rows, "MemoHund", "Ida");
        EXPECT_EQ(ida.value("LabelNichtAngetreten"), QStringLiteral("x"));
        EXPECT_EQ(ida.value("LabelAuge"), QString());
    }

    const QString koerFile = dir.filePath(QStringLiteral("Koer_Ergebnis.xml"));
    main->MenuItemExportClick();
    ASSERT_TRUE(main->MenuItemExpErg->isEnabled());
    dialogs.saveAnswers << koerFile;
    main->MenuItemExpErg->trigger();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Veranstaltungsergebnisse für 2 Teilnehmer wurden gespeichert"));
    {
        const EventFile file = readEventFile(koerFile);
        EXPECT_EQ(file.ver.value("ID"), QStringLiteral("7302"));
        const Row frieda = file.participant("32023");
        EXPECT_EQ(frieda.value("KOER_STAT"), QStringLiteral("0"));
        EXPECT_EQ(frieda.value("KOER_ERG"), QStringLiteral("3"));
        EXPECT_EQ(frieda.value("GEWICHT"), QStringLiteral("31,4"));
        EXPECT_EQ(frieda.value("N74"), QStringLiteral("T3_N74_W1"));
        EXPECT_EQ(file.participant("32022").value("KOER_STAT"), QStringLiteral("1"));
    }

    restart();
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    pick(form->BGridTeilInt, QStringLiteral("Frieda vom Mühlenbach"));
    enter<TFormZTP>(form, [&](TFormZTP &s) {
        EXPECT_EQ(snapshot(s), friedaEntered);
        click(s.ButtonCancel);
    });
    EXPECT_EQ(main->CDSZtpErg.recordCount(), 2);
}

namespace
{

// Types into a points box and leaves it by Tab, as the user does.
void typeAndLeave(TMLEdit *box, const QString &text)
{
    type(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
}

struct ExamRow {
    QString erg, bew, pktea, pkteb, pktec, ktr;
    bool operator==(const ExamRow &) const = default;
};

void PrintTo(const ExamRow &r, std::ostream *os)
{
    *os << QStringList{r.erg, r.bew, r.pktea, r.pkteb, r.pktec, r.ktr}.join('|').toStdString();
}

ExamRow examRow(store::Table &results, int id, const QString &intExt)
{
    if (!results.locate({"ID", "INTEXT"}, {id, intExt}))
        return {QStringLiteral("<no row>"), {}, {}, {}, {}, {}};
    return {results.text("ERG"),   results.text("BEW"),   results.text("PKTEA"),
            results.text("PKTEB"), results.text("PKTEC"), results.text("KTR")};
}

} // namespace

TEST_F(EventDayTest, PerformanceAndEnduranceDays)
{
    // ---- performance examinations ----
    importEvent(
        QStringLiteral("Leistungspruefung.xml"),
        QStringLiteral("Veranstaltung mit 8 internen Teilnehmern und 4 externen Teilnehmern wurde geladen"));
    main->MenuItemVeranstaltungClick();
    EXPECT_FALSE(main->MenuItemErgList->isEnabled());
    main->MenuItemExportClick();
    EXPECT_FALSE(main->MenuItemExpErg->isEnabled()) << "performance results do not go to the central system";

    TFormVInfo2 *form = openEventWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->ButtonPrintKSchein->isVisible());
    ASSERT_TRUE(form->ButtonErg->isEnabled());

    pick(form->BGridTeilInt, QStringLiteral("Lasse aus dem Wöhrder Tal"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditDravon->text(), QStringLiteral("Lasse aus dem Wöhrder Tal"));
        EXPECT_EQ(w.EditBesitzer->text(), QStringLiteral("Helga Brückner"));
        EXPECT_EQ(w.EditNummer->text(), QStringLiteral("102239"));
        EXPECT_TRUE(w.RBBh->isChecked());
        EXPECT_FALSE(w.PageControlRes->isVisible());
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
        EXPECT_EQ(w.result(), TMLBitBtn::mrOk);
    });
    pick(form->BGridTeilInt, QStringLiteral("Lene vom Königsforst"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIgp1->isChecked());
        EXPECT_FALSE(w.PanelPruefart->isEnabled());
        EXPECT_TRUE(w.EditC->isVisible());
        typeAndLeave(w.EditA, QStringLiteral("95"));
        typeAndLeave(w.EditB, QStringLiteral("9x0"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("nicht bestanden")) << "C is still missing";
        select(w.ComboErg, QStringLiteral("bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QStringLiteral("Geben Sie eine Punktzahl an"));
        typeAndLeave(w.EditC, QStringLiteral("100"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        select(w.ComboKampf, QStringLiteral("ausgeprägt"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Öda von der Kühbachaue"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBFh2->isChecked());
        typeAndLeave(w.EditFhA, QStringLiteral("96"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Paco zum Fürstenhof"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIgpFH->isChecked());
        EXPECT_FALSE(w.EditC->isVisible());
        typeAndLeave(w.EditA, QStringLiteral("80"));
        typeAndLeave(w.EditB, QStringLiteral("65"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("nicht bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Rufus vom Drosselgrund"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIpo3->isChecked());
        select(w.ComboErg, QStringLiteral("abgebrochen wegen Verletzung"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    // Under time pressure the last points go in with Enter instead of a click on OK.
    pick(form->BGridTeilInt, QStringLiteral("Ole vom Schönbuch"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIgp3->isChecked());
        typeAndLeave(w.EditA, QStringLiteral("90"));
        typeAndLeave(w.EditB, QStringLiteral("90"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("nicht bestanden")) << "C is still missing";
        type(w.EditC, QStringLiteral("95"));
        QTest::keyClick(w.EditC, Qt::Key_Return);
        EXPECT_EQ(w.result(), TMLBitBtn::mrOk);
    });
    // External participants, stored under their negated number.
    pick(form->DBGridTeilExt, QStringLiteral("Eros vom Haus Knöringer"));
    EXPECT_FALSE(form->bIntern);
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditDravon->text(), QStringLiteral("Eros vom Haus Knöringer"));
        EXPECT_TRUE(w.RBIgp3->isChecked());
        typeAndLeave(w.EditA, QStringLiteral("70"));
        typeAndLeave(w.EditB, QStringLiteral("70"));
        typeAndLeave(w.EditC, QStringLiteral("70"));
        select(w.ComboKampf, QStringLiteral("vorhanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->DBGridTeilExt, QStringLiteral("Grisu vom Bärenbrunnen"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBIFh1->isChecked());
        typeAndLeave(w.EditFhA, QStringLiteral("69"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->DBGridTeilExt, QStringLiteral("Fanny von der Donauleite"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        select(w.ComboErg, QStringLiteral("disqualifiziert"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });

    const QList<std::tuple<int, const char *, ExamRow>> expected = {
        {34041, "I", {"ERG_BST", "", "", "", "", ""}},
        {34042, "I", {"ERG_BST", "BEW_SG", "95", "90", "100", "KTR_A"}},
        {34045, "I", {"ERG_BST", "BEW_V", "96", "", "", ""}},
        {34048, "I", {"ERG_NB", "BEW_MGH", "80", "65", "", ""}},
        {34047, "I", {"ERG_ABV", "BEW_MGH", "", "", "", ""}},
        {34044, "I", {"ERG_BST", "BEW_SG", "90", "90", "95", ""}},
        {-21, "E", {"ERG_BST", "BEW_BEF", "70", "70", "70", "KTR_V"}},
        {-23, "E", {"ERG_NB", "BEW_MGH", "69", "", "", ""}},
        {-22, "E", {"ERG_DIS", "", "", "", "", ""}},
    };
    auto checkStored = [&] {
        EXPECT_EQ(main->CDSPruefErg.recordCount(), expected.size());
        for (const auto &[id, intExt, row] : expected)
            EXPECT_EQ(examRow(main->CDSPruefErg, id, QLatin1String(intExt)), row) << id;
    };
    checkStored();

    // Reopened, Lene's entry shows what was stored.
    pick(form->BGridTeilInt, QStringLiteral("Lene vom Königsforst"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditA->text(), QStringLiteral("95"));
        EXPECT_EQ(w.EditB->text(), QStringLiteral("90"));
        EXPECT_EQ(w.EditC->text(), QStringLiteral("100"));
        EXPECT_EQ(w.ComboErg->currentText(), QStringLiteral("bestanden"));
        EXPECT_EQ(w.ComboKampf->currentText(), QStringLiteral("ausgeprägt"));
        click(w.ButtonClose);
    });

    // The performance report of every participant, members first.
    const Printout leist = printWith(form->ButtonPrint, true);
    EXPECT_EQ(leist.model.pageCount(), 2) << "nine rows fit on a page";
    {
        const QList<Row> rows = reportRows(leist.model, QStringLiteral("LabelLfdNr"));
        ASSERT_EQ(rows.size(), 12);
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].value("LabelLfdNr"), QString::number(i + 1));
            EXPECT_EQ(rows[i].value("LabelRasse") == QLatin1String("Dravon"), i < 8) << i;
        }
        const Row lene = rowNamed(rows, "LabelName", "Lene");
        EXPECT_EQ(lene.value("LabelPruef"), QStringLiteral("IGP 1"));
        EXPECT_EQ(lene.value("LabelPktA") + "/" + lene.value("LabelPktB") + "/" + lene.value("LabelPktC"),
                  QStringLiteral("95/90/100"));
        EXPECT_EQ(lene.value("LabelGes"), QStringLiteral("285"));
        EXPECT_EQ(lene.value("LabelBew"), QStringLiteral("sg"));
        EXPECT_EQ(lene.value("LabelTSB"), QStringLiteral("KTR_A"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Lasse").value("LabelBew"), QStringLiteral("bst"));
        const Row rufus = rowNamed(rows, "LabelName", "Rufus");
        EXPECT_EQ(rufus.value("LabelPktB"), QStringLiteral("BEW_MGH"));
        EXPECT_EQ(rufus.value("LabelBew"), QStringLiteral("mgh"));
        const Row eros = rowNamed(rows, "LabelName", "Eros");
        EXPECT_EQ(eros.value("LabelRasse"), QStringLiteral("Deutscher Schäferhund"));
        EXPECT_EQ(eros.value("LabelGes"), QStringLiteral("210"));
        EXPECT_EQ(eros.value("LabelBew"), QStringLiteral("bef"));
        EXPECT_EQ(eros.value("LabelTSB"), QStringLiteral("KTR_V"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Grisu").value("LabelGes"), QStringLiteral("69"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Fanny").value("LabelBew"), QStringLiteral("dis"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Ole").value("LabelBew"), QStringLiteral("sg"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Gero").value("LabelBew"), QString()) << "no result yet";
    }
    // The report moved both tables; the grids show where they stand, so "Erfassen" works on the dog
    // the user sees.
    for (TMLDBGrid *grid : {form->BGridTeilInt, form->DBGridTeilExt}) {
        const store::Table &table = grid == form->BGridTeilInt ? main->CDSTeilInt : main->CDSTeilExt;
        EXPECT_EQ(grid->currentIndex().siblingAtColumn(0).data().toString(), table.text("NAME"))
            << grid->objectName().toStdString();
    }
    pick(form->BGridTeilInt, QStringLiteral("Sönke vom Mühlenbach"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_EQ(w.EditDravon->text(), QStringLiteral("Sönke vom Mühlenbach"));
        EXPECT_TRUE(w.RBFh1->isChecked());
        click(w.ButtonClose);
    });
    closeEventWindow(form);

    // "Ergebnisliste..." prints the same list once examination results are stored.
    main->MenuItemVeranstaltungClick();
    ASSERT_TRUE(main->MenuItemErgList->isEnabled());
    const int before = printed.size();
    main->MenuItemErgList->trigger();
    ASSERT_EQ(printed.size(), before + 1);
    EXPECT_EQ(printed.last().how, QStringLiteral("print"));
    EXPECT_EQ(printed.last().model, leist.model);

    restart();
    checkStored();

    // ---- endurance test ----
    importEvent(
        QStringLiteral("Ausdauerpruefung.xml"),
        QStringLiteral("Veranstaltung mit 6 internen Teilnehmern und 4 externen Teilnehmern wurde geladen"));
    EXPECT_TRUE(main->CDSPruefErg.isEmpty());
    main->MenuItemVeranstaltungClick();
    EXPECT_FALSE(main->MenuItemErgList->isEnabled());
    main->MenuItemExportClick();
    EXPECT_FALSE(main->MenuItemExpErg->isEnabled());
    form = openEventWindow();
    ASSERT_NE(form, nullptr);
    pick(form->BGridTeilInt, QStringLiteral("Hektor zum Fürstenhof"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        EXPECT_TRUE(w.RBAd->isChecked());
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->BGridTeilInt, QStringLiteral("Jörn vom Drosselgrund"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        select(w.ComboErg, QStringLiteral("nicht bestanden"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    pick(form->DBGridTeilExt, QStringLiteral("Arras von der Würmtalhöhe"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) { EXPECT_EQ(press(w.ButtonOK), QString()); });
    pick(form->DBGridTeilExt, QStringLiteral("Bonny vom Ölberg"));
    enter<TFormFerPruefung>(form, [&](TFormFerPruefung &w) {
        select(w.ComboErg, QStringLiteral("abgebrochen"));
        EXPECT_EQ(press(w.ButtonOK), QString());
    });
    EXPECT_EQ(examRow(main->CDSPruefErg, -12, "E"), (ExamRow{"ERG_ABR", "", "", "", "", ""}));

    const Printout ad = printWith(form->ButtonPrint, false);
    EXPECT_EQ(ad.how, QStringLiteral("print"));
    EXPECT_EQ(ad.model.pageCount(), 1) << "ten rows fit on a page";
    {
        const QList<Row> rows = reportRows(ad.model, QStringLiteral("LabelLfdNr"));
        ASSERT_EQ(rows.size(), 10);
        auto marks = [&](const char *name) {
            const Row r = rowNamed(rows, "LabelName", QString::fromUtf8(name));
            return r.value("LabelBst") + "|" + r.value("LabelNB");
        };
        EXPECT_EQ(marks("Hektor"), QStringLiteral("X|"));
        EXPECT_EQ(marks("Jörn"), QStringLiteral("|X"));
        EXPECT_EQ(marks("Arras"), QStringLiteral("X|"));
        EXPECT_EQ(marks("Bonny"), QStringLiteral("|"));
        EXPECT_EQ(marks("Kira"), QStringLiteral("|"));
        EXPECT_EQ(rowNamed(rows, "LabelName", "Arras").value("LabelBesitzer").left(4),
                  QStringLiteral("E:  "));
    }
    closeEventWindow(form);

    restart();
    EXPECT_EQ(main->CDSPruefErg.recordCount(), 4);
    EXPECT_EQ(examRow(main->CDSPruefErg, 33031, "I"), (ExamRow{"ERG_BST", "", "", "", "", ""}));
    EXPECT_EQ(examRow(main->CDSPruefErg, 33032, "I"), (ExamRow{"ERG_NB", "", "", "", "", ""}));
    EXPECT_EQ(examRow(main->CDSPruefErg, -11, "E"), (ExamRow{"ERG_BST", "", "", "", "", ""}));
}
