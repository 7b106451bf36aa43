/*
 * Checks how the scroll box turns wheel messages into vertical movement. Each test sends
 * synthesized wheel events to the viewport of a 200 by 100 box whose contents hold a label
 * reaching down to 920. The tests cover step size, clamping at both ends, how partial notches add
 * up, and a sideways tilt.
 */
#include "controls/MLScrollBox.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace
{

// A scroll box 100 high over contents 920 high.
class MLScrollBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        box.resize(200, 100);
        auto *bottom = new QLabel(QStringLiteral("Ende"), box.contents());
        bottom->setGeometry(0, 900, 50, 20);
        box.show();
        // The label spans 900 to 920, so the contents must have grown to hold it. The scroll range
        // must also exceed every move the tests make.
        ASSERT_EQ(box.contents()->height(), 920);
        ASSERT_GT(box.verticalScrollBar()->maximum(), 700);
    }

    // One wheel message; 120 is one notch, negative is a turn towards the user.
    bool wheel(int delta, QPoint angle = {})
    {
        if (angle.isNull())
            angle = QPoint(0, delta);
        const QPointF pos(50, 50);
        QWheelEvent event(pos, box.viewport()->mapToGlobal(pos), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box.viewport(), &event);
        // Reports whether the box accepted the event. A wheel event that is not accepted would be
        // passed on to the parent widget.
        return event.isAccepted();
    }

    int position() const { return box.verticalScrollBar()->value(); }

    TMLScrollBox box;
};

TEST_F(MLScrollBoxTest, ThreeNotchesMoveSixtyPixelsAndBack)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(wheel(-120)) << "the wheel is not passed on";
    // Three notches of -120 reach 60, so one notch moves 20 pixels, downwards for a negative
    // delta.
    EXPECT_EQ(position(), 60);
    for (int i = 0; i < 3; ++i)
        wheel(120);
    EXPECT_EQ(position(), 0);
}

TEST_F(MLScrollBoxTest, PositionStaysInRange)
{
    wheel(120);
    EXPECT_EQ(position(), 0);
    const int maximum = box.verticalScrollBar()->maximum();
    // From five below the maximum, one notch of 20 would overshoot by 15, so the position stops at
    // the maximum.
    box.verticalScrollBar()->setValue(maximum - 5);
    wheel(-120);
    EXPECT_EQ(position(), maximum);
}

TEST_F(MLScrollBoxTest, FineWheelStepsAddUpToWholeNotches)
{
    // Three -40 steps make one -120 notch, giving 20 pixels. A fourth -40 step is only a third of
    // a notch and must not move the box.
    for (int i = 0; i < 3; ++i)
        wheel(-40);
    EXPECT_EQ(position(), 20);
    wheel(-40);
    EXPECT_EQ(position(), 20);
    // Turning back starts a fresh notch rather than spending what was left over.
    wheel(120);
    EXPECT_EQ(position(), 0);
}

TEST_F(MLScrollBoxTest, SidewaysTiltDoesNotMoveTheVerticalPosition)
{
    wheel(0, QPoint(-120, 0));
    EXPECT_EQ(position(), 0);
}

} // namespace
