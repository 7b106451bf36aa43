/*
 * Checks that an exception escaping Qt event delivery or a signal handler is turned by the
 * program's application object into one error box carrying the exception's text, and that the
 * program keeps running afterwards. ScriptedDialogs records the boxes instead of showing them, and
 * the file's own main builds the one TerminalApplication that all tests share.
 */
#include "app/Application.h"
#include "store/Table.h"
#include "support/ScriptedDialogs.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace
{

class ThrowingObject : public QObject
{
public:
    // Throws only for QEvent::User, so every other event sent to the object takes the normal path.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw store::TableError(QStringLiteral("CDSAshu: Feld \"ASHU_NAME\": ein Wert ist erforderlich"));
        return QObject::event(e);
    }
};

TEST(TerminalApplication, AnUncaughtErrorBecomesAnErrorBoxWithItsText)
{
    ScriptedDialogs dialogs;
    ThrowingObject object;
    QEvent event(QEvent::User);
    // sendEvent returns false because the handler never returned; the application is expected to
    // catch the throw and show it.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &event));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].kind, QStringLiteral("error"));
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("CDSAshu: Feld \"ASHU_NAME\": ein Wert ist erforderlich"));
}

TEST(TerminalApplication, TheProgramGoesOnAfterAFailedCommand)
{
    ScriptedDialogs dialogs;
    QPushButton button(QStringLiteral("Speichern"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        // Only the first click throws, so the second click proves the button still works after the
        // error was reported.
        if (++clicks == 1)
            throw std::runtime_error("Datei \"Res.cds\" kann nicht geschrieben werden (Datenträger voll)");
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    // Exactly one text: the second, successful click adds no box.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral(
                                   "Datei \"Res.cds\" kann nicht geschrieben werden (Datenträger voll)")});
}

} // namespace

// The application object under test is this program's own, so the shared test main is not used.
int main(int argc, char **argv)
{
    // A platform already set in the environment is kept, so the tests can also run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fixes the default locale to German, so formatting does not depend on the machine running the
    // tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    // Built after InitGoogleTest, which strips its own flags from argc and argv.
    TerminalApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
