/*
 * Checks DigitsOnlyKeyFilter. Its accepts decides from a key event, a decimal flag and a locale
 * whether a key may pass, and its install attaches the filter to a TMLEdit. A table runs each key
 * against three filter settings. A second test types and pastes through real boxes.
 */
#include "app/UtiString.h"
#include "controls/MLEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// Each case gives the event's key, modifiers and text, and whether each of the three settings
// accepts it.
struct KeyCase {
    const char *name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool plain;   // passes a filter without decimal separator
    bool german;  // passes a filter with the German decimal separator
    bool english; // passes a filter with the English decimal separator
};

// Keys without text, such as cursor left and delete, pass every setting, and so does Ctrl+V
// whatever its text. Ctrl+Alt with "@" is rejected. The comma passes only with the German
// separator and the period only with the English one. Of the digits, only ASCII 0 to 9 pass, not
// superscript two or the Arabic-Indic three.
const KeyCase keyCases[] = {
    {"digit 0", Qt::Key_0, Qt::NoModifier, QStringLiteral("0"), true, true, true},
    {"digit 9", Qt::Key_9, Qt::NoModifier, QStringLiteral("9"), true, true, true},
    {"keypad 5", Qt::Key_5, Qt::KeypadModifier, QStringLiteral("5"), true, true, true},
    {"backspace", Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), true, true, true},
    {"letter", Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false, false, false},
    {"minus", Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"), false, false, false},
    {"plus", Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"), false, false, false},
    {"space", Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false, false, false},
    {"comma", Qt::Key_Comma, Qt::NoModifier, QStringLiteral(","), false, true, false},
    {"period", Qt::Key_Period, Qt::NoModifier, QStringLiteral("."), false, false, true},
    {"superscript two", Qt::Key_twosuperior, Qt::NoModifier, QStringLiteral("²"), false, false, false},
    {"arabic-indic three", Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x0663)), false, false, false},
    {"cursor left", Qt::Key_Left, Qt::NoModifier, QString(), true, true, true},
    {"delete", Qt::Key_Delete, Qt::NoModifier, QString(), true, true, true},
    {"paste shortcut", Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), true, true, true},
    {"paste shortcut with letter text", Qt::Key_V, Qt::ControlModifier, QStringLiteral("v"), true, true,
     true},
    {"AltGr letter", Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"), false, false,
     false},
};

TEST(DigitsOnlyKeyFilter, KeyTable)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const KeyCase &c : keyCases) {
        SCOPED_TRACE(c.name);
        // The same event is judged three times: without a separator, then with the German and with
        // the English one.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EXPECT_EQ(DigitsOnlyKeyFilter::accepts(event, false, german), c.plain);
        EXPECT_EQ(DigitsOnlyKeyFilter::accepts(event, true, german), c.german);
        EXPECT_EQ(DigitsOnlyKeyFilter::accepts(event, true, english), c.english);
    }
}

TEST(DigitsOnlyKeyFilter, InstalledOnABoxDropsTypedCharactersButNotPastedText)
{
    TMLEdit points;
    TMLEdit height;
    DigitsOnlyKeyFilter::install(&points);
    DigitsOnlyKeyFilter::install(&height, true); // the test main's default locale is German

    // "1a2,-3" keeps only "123", since a box without a decimal separator drops the comma too.
    QTest::keyClicks(&points, QStringLiteral("1a2,-3"));
    EXPECT_EQ(points.text(), QStringLiteral("123"));
    QTest::keyClick(&points, Qt::Key_Backspace);
    EXPECT_EQ(points.text(), QStringLiteral("12"));

    // With the German separator, "6x5.,5" becomes "65,5": the x and the period are dropped.
    QTest::keyClicks(&height, QStringLiteral("6x5.,5"));
    EXPECT_EQ(height.text(), QStringLiteral("65,5"));

    // Ctrl+V is not filtered, so the letters and the minus sign from the clipboard are inserted.
    QGuiApplication::clipboard()->setText(QStringLiteral("ab-1"));
    QTest::keyClick(&points, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(points.text(), QStringLiteral("12ab-1"));
}

} // namespace
