// Input snapshot: frame edges, several events in one frame, primary pointer choice, back key.
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace vexlo::platform {
namespace {

TEST(InputTest, DownAndUpInOneFrameIsStillATap) {
    Input in;
    in.PointerDown(0, {10, 20});
    in.PointerUp(0, {11, 21});
    // Events are queued until BeginFrame(), which applies them in order and sets the edges. Both
    // edges can therefore be true while the pointer is no longer held.
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown(0));
    EXPECT_TRUE(in.GetPointerUp(0));
    EXPECT_FALSE(in.GetPointerHeld(0));
    // A pointer lifted in this frame still counts as a touch until the next one.
    EXPECT_EQ(in.GetTouchCount(), 1);
    EXPECT_EQ(in.GetPointerPosition(), Vector2(11, 21));
    // The press point is kept apart from the current position, which has already followed the
    // release to (11, 21).
    EXPECT_EQ(in.GetPointer(0)->downPosition, Vector2(10, 20));
    ASSERT_EQ(in.Events().size(), 2u);
    EXPECT_EQ(in.Events()[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(in.Events()[1].kind, PointerEvent::Kind::Up);

    // A frame without new events clears the edges and the event list of the one before.
    in.BeginFrame();
    EXPECT_FALSE(in.GetPointerDown(0));
    EXPECT_FALSE(in.GetPointerUp(0));
    EXPECT_EQ(in.GetTouchCount(), 0);
    EXPECT_TRUE(in.Events().empty());
    EXPECT_EQ(in.GetPointerPosition(), Vector2(11, 21));  // the mouse keeps its last place
}

TEST(InputTest, PressHoldReleaseAcrossFrames) {
    Input in;
    in.PointerDown(3, {5, 5});
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown(3));
    EXPECT_TRUE(in.GetPointerHeld(3));

    in.PointerMove(3, {8, 9});
    in.PointerMove(3, {9, 12});
    in.BeginFrame();
    const PointerState* p = in.GetPointer(3);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->wentDown);
    EXPECT_TRUE(p->held);
    // The previous position is that of the last frame, not of the last event: the move through (8,
    // 9) is skipped, and the movement of this frame is (4, 7).
    EXPECT_EQ(p->previousPosition, Vector2(5, 5));
    EXPECT_EQ(p->position, Vector2(9, 12));

    in.BeginFrame();  // no events: still held, no movement
    EXPECT_TRUE(in.GetPointerHeld(3));
    // The previous position has to catch up in a quiet frame, or the last movement would be seen
    // again.
    EXPECT_EQ(in.GetPointer(3)->previousPosition, in.GetPointer(3)->position);

    in.PointerUp(3, {9, 13});
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerUp(3));
    EXPECT_FALSE(in.GetPointerHeld(3));
    in.BeginFrame();
    EXPECT_EQ(in.GetPointer(3), nullptr);  // a lifted touch is forgotten
}

TEST(InputTest, EventsWaitForTheNextFrame) {
    Input in;
    // A frame is already under way when the events arrive, and it must not change until the next
    // BeginFrame().
    in.BeginFrame();
    in.PointerDown(0, {1, 1});
    in.BackKey();
    in.CopyKey();
    EXPECT_FALSE(in.GetPointerDown(0));
    EXPECT_FALSE(in.GetBackKeyDown());
    EXPECT_FALSE(in.GetCopyKeyDown());
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown(0));
    EXPECT_TRUE(in.GetBackKeyDown());
    EXPECT_TRUE(in.GetCopyKeyDown());
    in.BeginFrame();
    // The keys are edges like the presses: each shows for one frame and needs no release to clear
    // it.
    EXPECT_FALSE(in.GetBackKeyDown());
    EXPECT_FALSE(in.GetCopyKeyDown());
}

TEST(InputTest, TapAndSecondPressInOneFrame) {
    Input in;
    in.PointerDown(0, {1, 1});
    in.PointerUp(0, {1, 1});
    in.PointerDown(0, {50, 50});
    in.BeginFrame();
    EXPECT_TRUE(in.GetPointerDown(0));
    EXPECT_TRUE(in.GetPointerUp(0));
    EXPECT_TRUE(in.GetPointerHeld(0));
    // After two presses in one frame the press point is that of the latest, which is also the one
    // still held.
    EXPECT_EQ(in.GetPointer(0)->downPosition, Vector2(50, 50));
}

TEST(InputTest, StrayEventsDoNotInventPresses) {
    Input in;
    // Pointer 4 was never down, so its release must yield neither an edge nor a touch.
    in.PointerUp(4, {1, 1});      // release without press
    in.PointerMove(0, {30, 40});  // mouse hover
    in.BeginFrame();
    EXPECT_FALSE(in.GetPointerUp(4));
    EXPECT_EQ(in.GetTouchCount(), 0);
    EXPECT_FALSE(in.GetPointerHeld(0));
    EXPECT_EQ(in.GetPointerPosition(), Vector2(30, 40));

    in.PointerDown(0, {30, 40});
    in.PointerDown(0, {31, 41});  // repeated press: one press, moved
    in.BeginFrame();
    EXPECT_EQ(in.GetTouchCount(), 1);
    // The second press has no release before it, so it moves the position but keeps the first
    // press point. Otherwise the distance from the press would start again at 0.
    EXPECT_EQ(in.GetPointer(0)->downPosition, Vector2(30, 40));
    EXPECT_EQ(in.GetPointerPosition(), Vector2(31, 41));
}

TEST(InputTest, PrimaryPointerIsTheEarliestHeldTouch) {
    Input in;
    in.PointerDown(1, {10, 10});
    in.PointerDown(2, {90, 90});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouchCount(), 2);
    // Both fingers went down in the same frame, so the order of their events decides.
    EXPECT_EQ(in.GetPrimaryPointerId(), 1);
    EXPECT_EQ(in.GetPointerPosition(), Vector2(10, 10));

    in.PointerUp(1, {12, 12});
    in.PointerMove(2, {95, 95});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouchCount(), 2);  // the lifted finger still counts in its last frame
    // The role passes on in the very frame of the release, since only held pointers compete for it
    // while there is one.
    EXPECT_EQ(in.GetPrimaryPointerId(), 2);
    EXPECT_EQ(in.GetPointerPosition(), Vector2(95, 95));

    in.PointerUp(2, {96, 96});
    in.BeginFrame();
    // With no pointer held any more, the one just lifted stays primary for its last frame, so the
    // release position can still be read.
    EXPECT_EQ(in.GetPrimaryPointerId(), 2);
    EXPECT_EQ(in.GetPointerPosition(), Vector2(96, 96));
    in.BeginFrame();
    EXPECT_EQ(in.GetTouchCount(), 0);
    // Once no touch is left, the last primary position is kept, as it is for the mouse.
    EXPECT_EQ(in.GetPointerPosition(), Vector2(96, 96));
}

}  // namespace
}  // namespace vexlo::platform
