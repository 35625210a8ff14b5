// Finding the game screen that hosts the hint search.
#include "play/HintListener.h"

#include "platform/scene/Behaviour.h"
#include "state/GameData.h"

namespace vexlo::play {

HintListener* HintListener::Main() {
    return dynamic_cast<HintListener*>(state::GameData::getInstance().main.get());
}

}  // namespace vexlo::play
