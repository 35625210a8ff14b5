// Subscriptions held by a component (swipe handlers, UI listeners) run only while their owner
// may take events, and are dropped once it is freed.
#include <gtest/gtest.h>

#include "platform/input/SwipeRecognizer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIEvent.h"
#include "support/EngineTestSupport.h"

namespace vexlo::platform {
namespace {

using testing::AddRecorder;
using testing::Journal;
using testing::Recorder;
using testing::TestEngine;

enum class OwnerState { Live, Disabled, Inactive, Doomed, Freed };

struct OwnerCase {
    const char* name;
    OwnerState state;
    bool called;
};

// Puts the owner into the state; a freed owner must not be touched afterwards.
void Apply(TestEngine& e, Recorder& owner, OwnerState state) {
    switch (state) {
        case OwnerState::Live:
            break;
        case OwnerState::Disabled:
            owner.SetEnabled(false);
            break;
        case OwnerState::Inactive:
            owner.gameObject().SetActive(false);
            break;
        case OwnerState::Doomed:
            e->scenes.Destroy(&owner.gameObject());
            break;
        case OwnerState::Freed:
            e->scenes.Destroy(&owner.gameObject());
            e.Frames(1);
            break;
    }
}

class OwnedSubscription : public ::testing::TestWithParam<OwnerCase> {
  protected:
    Journal j;
    TestEngine e;
    Recorder& owner = AddRecorder(e->scenes.CreateGameObject("owner"), j, "owner");
    int calls = 0;
};

TEST_P(OwnedSubscription, SwipeHandlerRunsOnlyWhileItsOwnerTakesEvents) {
    e->swipe.SubscribeSwipeStart([&](const Gesture&) { ++calls; }, &owner);
    e.Frames(1);
    Apply(e, owner, GetParam().state);
    e->input.PointerDown(0, {100, 100});
    e->input.PointerMove(0, {300, 100});
    e.Frames(1);
    EXPECT_EQ(calls, GetParam().called ? 1 : 0);
    // A doomed owner is freed at the end of the frame that skipped it.
    const bool gone =
        GetParam().state == OwnerState::Freed || GetParam().state == OwnerState::Doomed;
    EXPECT_EQ(e->swipe.SubscriberCount(), gone ? 0u : 1u);
}

TEST_P(OwnedSubscription, UiListenerRunsOnlyWhileItsOwnerTakesEvents) {
    UIEvent<> clicked;
    clicked.AddListener([&] { ++calls; }, &owner);
    e.Frames(1);
    Apply(e, owner, GetParam().state);
    clicked.Invoke();
    EXPECT_EQ(calls, GetParam().called ? 1 : 0);
    EXPECT_EQ(clicked.ListenerCount(), GetParam().state == OwnerState::Freed ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(States, OwnedSubscription,
                         ::testing::Values(OwnerCase{"Live", OwnerState::Live, true},
                                           OwnerCase{"Disabled", OwnerState::Disabled, false},
                                           OwnerCase{"Inactive", OwnerState::Inactive, false},
                                           OwnerCase{"Doomed", OwnerState::Doomed, false},
                                           OwnerCase{"Freed", OwnerState::Freed, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// An owner disabled by an earlier handler of the same event misses that event too.
TEST(OwnedSubscription, OwnerDisabledByAnEarlierHandlerMissesTheSameEvent) {
    Journal j;
    TestEngine e;
    Recorder& owner = AddRecorder(e->scenes.CreateGameObject("owner"), j, "owner");
    int calls = 0;
    e->swipe.SubscribeSwipeStart([&](const Gesture&) { owner.SetEnabled(false); });
    e->swipe.SubscribeSwipeStart([&](const Gesture&) { ++calls; }, &owner);
    e.Frames(1);
    e->input.PointerDown(0, {100, 100});
    e->input.PointerMove(0, {300, 100});
    e.Frames(1);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace vexlo::platform
