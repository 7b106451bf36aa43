// The order chosen in the show information window's entries grid is the order the judging window
// then steps in: both walk the one entries table.

#include "JudgingFixture.h"
#include "app/MainWindow.h"
#include "app/WindowHooks.h"
#include "controls/MLBitBtn.h"
#include "controls/MLDBGrid.h"
#include "controls/MLEdit.h"
#include "controls/MLRadioButton.h"
#include "show/FormData.h"
#include "show/FormRing.h"
#include "show/FormVInfo.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(GridOrderJudging, SortingTheEntriesByNameMakesTheJudgingWindowStepByName)
{
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    installWindowHooks();
    MainWindow main(dir.path() + QLatin1Char('/'));
    judging_fixture::fill(main.tables);
    main.show();

    main.MenuItemVeranstaltungClick();
    main.MenuItemInfo->trigger();
    auto *info = qobject_cast<TFormVInfo *>(main.FormVInfo.data());
    ASSERT_NE(info, nullptr);
    info->DBGridDogs->TitleClick(1); // "Name": the first sort of a grid is descending
    ASSERT_TRUE(info->DBGridDogs->titleBold(1));
    info->ButtonCloseClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(main.FormVInfo.isNull());

    dialogs.dialogScripts << [](QDialog *d) {
        auto *ring = qobject_cast<TFormRing *>(d);
        ring->RB[0]->click();
        ring->ButtonOK->click();
        return ring->result();
    };
    main.MenuItemVeranstaltungClick();
    main.MenuItemDateneingabe->trigger();
    auto *judging = qobject_cast<TFormData *>(main.FormData.data());
    ASSERT_NE(judging, nullptr);
    QStringList seen{judging->EditHund->text()};
    for (int i = 0; i < 3; ++i) {
        judging->ButtonNext->click();
        seen << judging->EditHund->text();
    }
    // Ring 1 holds Alma 1, Bero 2, Cora 3 and Dina 4; by name descending, not by catalogue number.
    EXPECT_EQ(seen, (QStringList{"Dina", "Cora", "Bero", "Alma"}));
    main.mdiArea()->closeAllSubWindows();
}
