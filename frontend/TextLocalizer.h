// Keeps one UI text in the current language: the text of `key`, set when enabled and whenever
// the language changes. Without a text on its object, or with an empty key, it removes itself
// and never touches the text. Depends on Localization and platform/ui Text.
#pragma once

#include <string>

#include "frontend/Localization.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

namespace vexlo::frontend {

class TextLocalizer : public platform::Clonable<TextLocalizer> {
  public:
    std::string key;                  // set in the scene
    platform::Handle<platform::Text> text;  // the text on the same object

    TextLocalizer() = default;
    // A copy listens for itself once it wakes.
    TextLocalizer(const TextLocalizer& other) : Clonable<TextLocalizer>(other), key(other.key) {}

    void OnLocalize();

  protected:
    void Awake() override;
    void OnEnable() override { OnLocalize(); }
    void OnDestroy() override;

  private:
    bool removed_ = false;
    Localization::ListenerId listener_ = 0;
};

}  // namespace vexlo::frontend
