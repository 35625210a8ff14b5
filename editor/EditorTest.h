// The editor's test view, on the root of that view: each time the root is shown it loads saved
// progress once (GameManager), frees the input lock, clears the board builder "vexlo" and starts
// it on the editor's level (GameData.isTesting with testData), with the normal board builder and
// swipes. The build starts a frame after the root is shown, once the builder under it is enabled.
// Depends on play/ and state/.
#pragma once

#include "platform/runtime/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "play/vexlo.h"

namespace vexlo::editor {

class EditorTest : public platform::Clonable<EditorTest> {
  public:
    platform::Handle<play::vexlo> builder;  // the scene's "vexlo" when unset

  protected:
    void OnEnable() override;

  private:
    platform::Routine StartTestLevel();
};

}  // namespace vexlo::editor
