// Swipe recogniser: pointer tracks in, swipe events and directions out; gesture fields;
// subscription changes from inside handlers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/input/SwipeRecognizer.h"

namespace vexlo::platform {
namespace {

// A fixed step makes the action times exact multiples of a frame.
constexpr float kFrame = 1.0f / 60;

// Feeds a track to an Input and a recogniser. A track is frames separated by '|', each a list
// of events separated by ',': "d X Y" press, "m X Y" move, "u X Y" release; an optional "#ID"
// after the letter picks the pointer (default 0).
class Rig {
  public:
    Rig() {
        // The threshold comes from the 1280 side: 1280 * 0.015 = 19.2, where 720 would give 10.8.
        input.SetScreenSize({720, 1280});  // threshold 19.2 px
        for (SwipePhase phase : {SwipePhase::Start, SwipePhase::Swipe, SwipePhase::End}) {
            // The handler keeps a pointer to this rig, so a rig must stay where it was built.
            // These three subscriptions are also the base count in the last test.
            recognizer.Subscribe(phase, [this, phase](const Gesture& g) {
                static constexpr const char* kNames[] = {"Start", "Swipe", "End"};
                // A blank goes only between entries, so a track without events leaves the log
                // empty.
                if (!log.empty()) log += ' ';
                log += std::string(kNames[static_cast<int>(phase)]) + ":" + ToString(g.direction);
                gestures.push_back(g);
            });
        }
    }

    void Play(const std::string& track) {
        std::stringstream frames(track);
        std::string frame;
        // An empty piece between two bars is a frame without events, which is still stepped: "m
        // 130 100|||u 130 100" holds the finger still for two frames.
        while (std::getline(frames, frame, '|')) {
            std::stringstream events(frame);
            std::string event;
            while (std::getline(events, event, ',')) Queue(event);
            Step();
        }
    }

    void Step() {
        // The order matters: BeginFrame() publishes the queued events, Update() reads them, and
        // only then does time move on, so the first frame of a track happens at time 0.
        input.BeginFrame();
        recognizer.Update(input, time);
        time += kFrame;
    }

    Input input;
    SwipeRecognizer recognizer;
    std::string log;
    std::vector<Gesture> gestures;
    float time = 0;

  private:
    void Queue(const std::string& event) {
        std::stringstream s(event);
        char kind = 0;
        int id = 0;
        float x = 0, y = 0;
        // Reading with >> skips leading blanks, so spaces after a comma or a bar do no harm.
        s >> kind;
        // The '#' must follow the letter directly, as in "d#1 400 400". After a blank it would be
        // taken for the x coordinate and fail to parse.
        if (s.peek() == '#') {
            s.get();
            s >> id;
        }
        s >> x >> y;
        if (kind == 'd') input.PointerDown(id, {x, y});
        if (kind == 'm') input.PointerMove(id, {x, y});
        if (kind == 'u') input.PointerUp(id, {x, y});
    }
};

struct TrackCase {
    const char* name;
    const char* track;
    // The whole log in order, as "Phase:Direction" entries with one blank between them.
    const char* expected;
};

class SwipeTrackTest : public testing::TestWithParam<TrackCase> {};

TEST_P(SwipeTrackTest, ProducesTheExpectedEvents) {
    Rig rig;
    rig.Play(GetParam().track);
    EXPECT_EQ(rig.log, GetParam().expected) << GetParam().track;
}

// The frame that crosses the threshold sends Start without Swipe, and the frame of the release
// sends End instead of Swipe, hence "Start:Up End:Up" for three frames. Directions are measured
// from the press point: in BackPastTheStartTurnsLeft x goes from 100 to 140 to 60, which is -40
// overall and so Left. The offset (40, 20) lies 26.6 degrees off the axis and still counts as
// Right. The jitter gets at most 11.2 px away, below the 19.2 needed.
INSTANTIATE_TEST_SUITE_P(
    Tracks, SwipeTrackTest,
    testing::Values(
        TrackCase{"Tap", "d 100 100|u 100 100", ""},
        TrackCase{"TapInOneFrame", "d 100 100,u 100 100", ""},
        TrackCase{"JitterBelowThreshold", "d 100 100|m 110 105|m 95 90|u 105 100", ""},
        TrackCase{"Right", "d 100 100|m 110 100|m 130 100|m 160 100|u 160 100",
                  "Start:Right Swipe:Right End:Right"},
        TrackCase{"Left", "d 300 100|m 250 102|m 200 104|u 190 104",
                  "Start:Left Swipe:Left End:Left"},
        TrackCase{"UpIsPositiveY", "d 100 100|m 100 150|u 100 170", "Start:Up End:Up"},
        TrackCase{"Down", "d 100 500|m 98 450|m 97 400|u 97 400", "Start:Down Swipe:Down End:Down"},
        TrackCase{"DiagonalIsOther", "d 100 100|m 130 130|m 160 160|u 160 160",
                  "Start:Other Swipe:Other End:Other"},
        TrackCase{"WithinToleranceOfTheAxis", "d 100 100|m 140 120|u 140 120",
                  "Start:Right End:Right"},
        TrackCase{"FlickInOneFrame", "d 100 100,m 150 100,u 200 100", "Start:Right End:Right"},
        TrackCase{"FlickCrossingOnlyAtRelease", "d 100 100|u 100 40", "Start:Down End:Down"},
        TrackCase{"MovesInOneFrameCoalesce", "d 100 100|m 130 100|m 140 100,m 150 100,m 160 100",
                  "Start:Right Swipe:Right"},
        TrackCase{"StillFingerSendsNoSwipe", "d 100 100|m 130 100|||u 130 100",
                  "Start:Right End:Right"},
        TrackCase{"BackPastTheStartTurnsLeft", "d 100 100|m 140 100|m 60 100|u 60 100",
                  "Start:Right Swipe:Left End:Left"},
        TrackCase{"BackToTheStartEndsWithNone", "d 100 100|m 140 100|u 100 100",
                  "Start:Right End:None"},
        TrackCase{"SecondFingerIgnored",
                  "d 100 100|d#1 400 400|m#1 400 600|m 140 100|u#1 400 600|u 140 100",
                  "Start:Right End:Right"},
        TrackCase{"TwoSwipesInARow", "d 100 100|m 140 100|u 140 100|d 100 100|m 100 140|u 100 140",
                  "Start:Right End:Right Start:Up End:Up"},
        TrackCase{"ReleaseAndPressInOneFrame",
                  "d 100 100|m 140 100|u 140 100,d 300 300|m 300 240|u 300 240",
                  "Start:Right End:Right Start:Down End:Down"}),
    [](const testing::TestParamInfo<TrackCase>& p) { return p.param.name; });

TEST(SwipeRecognizerTest, GestureCarriesPositionsDeltaAndTime) {
    Rig rig;
    // The press is at frame 0. At frame 1 the offset is 10 px, too short, and at frame 2 it is
    // (30, 2), which starts the swipe. Frame 3 continues it and frame 4 ends it.
    rig.Play("d 100 100|m 110 100|m 130 102|m 160 104|u 170 104");
    ASSERT_EQ(rig.gestures.size(), 3u);
    const Gesture& start = rig.gestures[0];
    EXPECT_EQ(start.startPosition, Vector2(100, 100));
    EXPECT_EQ(start.position, Vector2(130, 102));
    EXPECT_EQ(start.deltaPosition, Vector2(30, 2));  // from the press point
    EXPECT_FLOAT_EQ(start.actionTime, 2 * kFrame);
    const Gesture& swipe = rig.gestures[1];
    EXPECT_EQ(swipe.deltaPosition, Vector2(30, 2));  // since the start event
    // The swipe vector runs from the press point, (160, 104) - (100, 100), while the delta covers
    // only the way since the event before.
    EXPECT_EQ(swipe.swipeVector, Vector2(60, 4));
    const Gesture& end = rig.gestures[2];
    EXPECT_EQ(end.position, Vector2(170, 104));
    // Measured from the swipe event at (160, 104), not from the start.
    EXPECT_EQ(end.deltaPosition, Vector2(10, 0));
    EXPECT_FLOAT_EQ(end.actionTime, 4 * kFrame);
    EXPECT_FLOAT_EQ(end.swipeLength, Vector2(70, 4).Length());
}

TEST(SwipeRecognizerTest, ThresholdScalesWithTheScreen) {
    SwipeRecognizer r;
    EXPECT_FLOAT_EQ(r.ThresholdPixels(1280), 19.2f);
    // In proportion to the screen it would be 200 * 0.015 = 3 px, which is raised to 6.
    EXPECT_FLOAT_EQ(r.ThresholdPixels(200), 6);  // the floor
    EXPECT_FLOAT_EQ(r.ThresholdPixels(0), 12);   // unknown screen
    // A threshold set in pixels replaces the one derived from the screen.
    r.SetSettings({.thresholdPixels = 40});
    EXPECT_FLOAT_EQ(r.ThresholdPixels(1280), 40);

    Rig rig;
    rig.recognizer.SetSettings({.thresholdPixels = 40});
    // The 35 px of this track would be enough for the usual 19.2 but stay below 40.
    rig.Play("d 100 100|m 135 100|u 135 100");
    EXPECT_EQ(rig.log, "");
}

TEST(SwipeRecognizerTest, ClassifiesByAngleFromTheAxis) {
    SwipeRecognizer r;  // 35 degrees
    EXPECT_EQ(r.Classify({0, 0}), SwipeDirection::None);
    // The limit lies between the slopes 0.7, just under 35 degrees, and 0.71, about 35.4.
    EXPECT_EQ(r.Classify({10, 7}), SwipeDirection::Right);  // 35.0 degrees
    EXPECT_EQ(r.Classify({10, 7.1f}), SwipeDirection::Other);
    // The angle counts from the nearer axis: 55 degrees from the horizontal are 35 from the
    // vertical, so this is still Down.
    EXPECT_EQ(r.Classify({-7, -10}), SwipeDirection::Down);  // 55.0 degrees
    EXPECT_EQ(r.Classify({-7.1f, 10}), SwipeDirection::Other);
    r.SetSettings({.directionToleranceDegrees = 45});
    // This direction is 44.7 degrees from the axis, and a tolerance of 45 on both sides covers
    // everything between two axes.
    EXPECT_NE(r.Classify({10, 9.9f}), SwipeDirection::Other);  // no gap left between axes
}

TEST(SwipeRecognizerTest, ReleaseTheRecogniserMissedStillEndsTheSwipe) {
    Rig rig;
    rig.Play("d 100 100|m 140 100");
    rig.input.PointerUp(0, {150, 100});
    rig.input.BeginFrame();  // this frame's Update is skipped
    // By now the release edge belongs to a past frame, so the recogniser has to end the swipe
    // because the pointer is no longer held.
    rig.Step();
    EXPECT_EQ(rig.log, "Start:Right End:Right");
    EXPECT_FALSE(rig.recognizer.IsSwiping());
}

TEST(SwipeRecognizerTest, CancelDropsTheGestureSilently) {
    Rig rig;
    rig.Play("d 100 100|m 140 100");
    rig.recognizer.Cancel();
    // The finger is still down and far beyond the threshold, yet the cancelled press starts no
    // second swipe and sends no End.
    rig.Play("m 180 100|u 180 100");
    EXPECT_EQ(rig.log, "Start:Right");
}

TEST(SwipeRecognizerTest, HandlersMayChangeSubscriptionsWhileCalled) {
    Rig rig;
    std::vector<std::string> calls;
    SwipeRecognizer& r = rig.recognizer;
    // The tokens are declared ahead of the handlers because these capture them by reference. They
    // get their values when SubscribeSwipe() returns, before any event is sent.
    SwipeRecognizer::Token self = 0, victim = 0, late = 0;
    self = r.SubscribeSwipe([&](const Gesture&) {
        calls.push_back("self");
        r.Unsubscribe(self);
        r.Unsubscribe(victim);  // removed before its turn in this very event
        r.Unsubscribe(self);    // a second time is harmless
        // A handler added during an event is not called for that event, only from the next one on.
        late = r.SubscribeSwipe([&](const Gesture&) { calls.push_back("late"); });
    });
    victim = r.SubscribeSwipe([&](const Gesture&) { calls.push_back("victim"); });
    // The move to 140 sends Start, which these handlers do not hear. The move to 180 is the first
    // Swipe and reaches "self", which removes itself and "victim". The move to 220 is the second
    // and reaches "late" alone.
    rig.Play("d 100 100|m 140 100|m 180 100|m 220 100");
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "late"}));
    r.Unsubscribe(late);
    EXPECT_EQ(r.SubscriberCount(), 3u);  // the rig's own three
}

}  // namespace
}  // namespace vexlo::platform
