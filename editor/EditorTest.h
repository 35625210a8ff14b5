// The editor's test view, on the root of that view: each time the root is shown it loads saved
// progress once (GameManager), frees the input lock, clears the board builder "vexlo" and starts
// it on the editor's level (GameData.isTesting with testData), with the normal board builder and
// swipes. The build starts a frame after the root is shown, once the builder under it is enabled.
// The board stands centred, unless the exit cell past a small board's right edge would leave
// the view: then it moves left just enough. Depends on play/ and state/.
#pragma once

#include <optional>

#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "play/vexlo.h"

namespace vexlo::editor {

class EditorTest : public platform::Clonable<EditorTest> {
  public:
    platform::Handle<play::vexlo> builder;  // the scene's "vexlo" when unset
    float boardHalfWidth = 2.28f;           // world units: the builder's board
    float viewHalfWidth = 3.1f;             // world units the exit cell must keep within

    // How far left of its centre a board of n cells stands.
    float ShiftFor(int n) const;

  protected:
    void OnEnable() override;

  private:
    platform::Routine StartTestLevel();
    void PlaceBoard(int n);

    std::optional<float> homeX_;  // the board's own x
};

}  // namespace vexlo::editor
