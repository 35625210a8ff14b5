// A text box the player can select and copy from; the game writes its text (read-only for the
// player). A tap selects the whole text and shows the selection highlight; the copy shortcut
// (Ctrl+C) while it is selected, or Copy(), puts the whole text on the engine's clipboard. A
// press anywhere else ends the selection. The box shows the text through textComponent, cut to
// maxShown characters with an ellipsis when longer (a copy always takes all of it).
// Depends on Selectable, Text and the engine's Clipboard.
#pragma once

#include <cstddef>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"

namespace vexlo::platform {

class InputField final : public Clonable<InputField, Selectable> {
  public:
    static constexpr const char* kEllipsis = "…";

    Handle<Text> textComponent;             // shows the text
    Handle<GameObject> selectionHighlight;  // active while the text is selected
    std::size_t maxShown = 600;             // characters shown before the ellipsis
    UIEvent<bool> onCopied;                 // after each copy: whether the clipboard took it

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool isSelected() const { return selected_; }
    void Select();
    void Deselect();
    // The whole text onto the clipboard (a log line says how much); false when the system
    // clipboard refused it or there is nothing to copy.
    bool Copy();

  protected:
    void Awake() override;
    void Update() override;
    void OnPointerClick(const PointerEventData&) override;
    void OnCloned(const CloneMap& map) override;

  private:
    void Show();

    std::string text_;
    bool selected_ = false;
};

}  // namespace vexlo::platform
