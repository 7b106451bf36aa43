/*
 * Measures where TMLEdit paints its text by grabbing the widget and finding the pixels that differ
 * from its base colour. The fixture shows the edit next to a plain QLineEdit and gives that box
 * the focus, so each test starts with the edit unfocused. Focusing the edit switches it to editing
 * from the left, and leaving it restores the chosen alignment.
 */
#include "controls/MLEdit.h"
#include "ControlsTestSupport.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

using Align = TMLEdit::TAlignment;

// A window with the edit under test and a second box to take the focus away.
class MLEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This font keeps "4711" about 25 pixels wide, which the pixel ranges below assume.
        window.setFont(msSansSerif11());
        edit = new TMLEdit(&window);
        edit->setGeometry(10, 10, 200, 21);
        edit->setText(QStringLiteral("4711"));
        other = new QLineEdit(&window);
        other->setGeometry(10, 40, 200, 21);
        window.resize(220, 70);
        window.show();
        window.activateWindow();
        // Focus changes only take effect in an active window, so the fixture waits for activation
        // before moving focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        ASSERT_FALSE(edit->hasFocus());
    }

    // Horizontal extent of the text inside the edit's frame, in edit coordinates.
    QRect textInk()
    {
        const QImage image = edit->grab().toImage();
        // Insetting by 3 pixels keeps the edit's frame out of the scan.
        return inkBounds(image, edit->rect().adjusted(3, 3, -3, -3),
                         edit->palette().color(QPalette::Active, QPalette::Base));
    }

    QWidget window;
    TMLEdit *edit = nullptr;
    QLineEdit *other = nullptr;
};

TEST_F(MLEditTest, UnfocusedTextFollowsAlignment)
{
    struct Case {
        Align alignment;
        int minLeft, maxLeft, minRight, maxRight;
    };
    // The edit is 200 wide; the text about 25.
    const Case cases[] = {
        {Align::taLeftJustify, 2, 6, 0, 60},
        {Align::taRightJustify, 140, 200, 192, 197},
        {Align::taCenter, 80, 95, 105, 120},
    };
    // Each case bounds the leftmost and rightmost ink columns for one alignment.
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        edit->setAlignment(c.alignment);
        const QRect ink = textInk();
        ASSERT_TRUE(ink.isValid());
        EXPECT_GE(ink.left(), c.minLeft);
        EXPECT_LE(ink.left(), c.maxLeft);
        EXPECT_GE(ink.right(), c.minRight);
        EXPECT_LE(ink.right(), c.maxRight);
    }
}

TEST_F(MLEditTest, CentredTextHasEqualSpaceOnBothSides)
{
    edit->setAlignment(Align::taCenter);
    const QRect ink = textInk();
    ASSERT_TRUE(ink.isValid());
    // The left margin and the right margin, width() - 1 - right, must agree within 4 pixels.
    EXPECT_NEAR(ink.left(), edit->width() - 1 - ink.right(), 4);
}

TEST_F(MLEditTest, RightAlignedEditsFromTheLeftWhileFocusedAndJumpsBackOnLeaving)
{
    edit->setAlignment(Align::taRightJustify);
    EXPECT_GT(textInk().left(), 150);

    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->setCursorPosition(0); // keep the caret away from the right edge
    QTest::keyClick(edit, Qt::Key_9);
    EXPECT_EQ(edit->text(), QStringLiteral("94711"));
    const QRect editing = textInk();
    ASSERT_TRUE(editing.isValid());
    // While focused, the right-aligned text starts at the left edge, under 8 pixels in.
    EXPECT_LT(editing.left(), 8);
    EXPECT_LT(editing.right(), 60);

    other->setFocus();
    ASSERT_FALSE(edit->hasFocus());
    const QRect left = textInk();
    EXPECT_GT(left.left(), 150);
    // Unfocused again, the text ends in the last few pixels of the 200-pixel edit.
    EXPECT_GE(left.right(), 192);
}

TEST_F(MLEditTest, DisabledEditShowsGreyTextWhileUnfocused)
{
    edit->setAlignment(Align::taRightJustify);
    const QRect area = edit->rect().adjusted(3, 3, -3, -3);
    // The darkest pixel of the enabled text is the reference for the disabled one.
    const QColor enabledInk = darkestPixel(edit->grab().toImage(), area);

    edit->setEnabled(false);
    const QImage image = edit->grab().toImage();
    const QRect ink = inkBounds(image, area, edit->palette().color(QPalette::Active, QPalette::Base));
    ASSERT_TRUE(ink.isValid()) << "the text must still be drawn";
    EXPECT_GT(ink.left(), 150) << "a disabled edit keeps its alignment";
    const QColor disabledInk = darkestPixel(image, ink);
    const QColor grey = edit->palette().color(QPalette::Disabled, QPalette::Text);
    EXPECT_LT(enabledInk.lightness(), 60);
    // Disabled ink must be at least 40 lightness above the enabled ink and within 30 of the
    // palette's disabled text colour.
    EXPECT_GT(disabledInk.lightness(), enabledInk.lightness() + 40);
    EXPECT_NEAR(disabledInk.lightness(), grey.lightness(), 30);
}

} // namespace
