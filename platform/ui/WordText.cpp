// WordText: one lookup a frame, the text written only when the word changed.
#include "platform/ui/WordText.h"

#include "platform/os/TextResources.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/Text.h"

namespace vexlo::platform {

void WordText::Update() {
    Text* text = GetComponent<Text>();
    if (!text || key.empty()) return;
    std::string word = engine().texts.Word(key);
    if (word != text->text) text->text = std::move(word);
}

}  // namespace vexlo::platform
