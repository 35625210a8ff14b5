// Keeps the Text on its object showing the engine's word for a key (TextResources::Word), so a
// screen that outlives a change of the player's language (the house banner) follows it. Depends
// on Behaviour, Text and TextResources.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

namespace vexlo::platform {

class WordText final : public Clonable<WordText> {
  public:
    std::string key;

    void Update() override;
};

}  // namespace vexlo::platform
