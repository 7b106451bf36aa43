#pragma once

// The program started as main() starts it, on a data directory of its own, with the report launch
// caught and every modal window answered by a script; the helpers an official's hands need.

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

// The detail rows of a list report: a row starts at each `first` label; within a row the first
// item of a name wins, so a page footer or header that follows cannot overwrite a cell.
inline QList<Row> reportRows(const reportengine::PageModel &model, const QString &first)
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

inline Row rowNamed(const QList<Row> &rows, const QString &label, const QString &text)
{
    for (const Row &row : rows)
        if (row.value(label).startsWith(text))
            return row;
    return Row();
}

inline QString onlyText(const reportengine::Page &page, const QString &name)
{
    const auto items = page.texts(name);
    return items.size() == 1 ? items.front()->text() : QStringLiteral("<%1 items>").arg(items.size());
}

class EventDay : public ::testing::Test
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

// --- typing and clicking ---------------------------------------------------------------------------

// Key by key; QTest's own typing knows only ASCII, and the names carry umlauts.
inline void keyIn(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

inline void type(TMLEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    keyIn(edit, text);
}

inline void select(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // The list takes the focus first, as it does under the mouse.
    combo->setFocus();
    combo->setCurrentIndex(index);
}

// On the indicator: an option button takes clicks on its indicator and caption only.
inline void click(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

} // namespace
