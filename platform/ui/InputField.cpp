// InputField: selection by tap, copy by shortcut or call.
#include "platform/ui/InputField.h"

#include "platform/input/Input.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/os/Clipboard.h"
#include "platform/os/Log.h"
#include "platform/runtime/Engine.h"

namespace vexlo::platform {

namespace {

// At most limit bytes of text, cut where no UTF-8 sequence is split.
std::string Shortened(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // The limit counts bytes, and the ellipsis comes on top of it. With limit 5, "abcdé" (6 bytes)
    // has a continuation byte at index 5, so the cut moves back to 4 and leaves "abcd".
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + InputField::kEllipsis;
}

// Walks up the parents from o. A null o, as when nothing was pressed, is within nothing.
bool IsWithin(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent()) {
        if (o == &root) return true;
    }
    return false;
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    if (!textComponent) textComponent = GetComponentInChildren<Text>(true);
    Show();
}

void InputField::SetText(std::string text) {
    text_ = std::move(text);
    Show();
}

// Brings the label and the highlight in line with text_ and selected_; whatever changes either
// field calls it afterwards.
void InputField::Show() {
    if (Text* t = textComponent.get()) t->text = Shortened(text_, maxShown);
    if (GameObject* h = selectionHighlight.get()) h->SetActive(selected_);
}

void InputField::Select() {
    // An empty text can't be selected, so the highlight stays off.
    selected_ = !text_.empty();
    Show();
}

void InputField::Deselect() {
    selected_ = false;
    Show();
}

bool InputField::Copy() {
    if (text_.empty()) return false;
    // Takes text_, not the shortened label. Listeners of onCopied hear of a refusal too, but not
    // of an empty text, which returns earlier.
    const bool taken = engine().clipboard.SetText(text_);
    Log::Info("Copied " + std::to_string(text_.size()) + " characters to the clipboard");
    onCopied.Invoke(taken);
    return taken;
}

void InputField::Update() {
    if (!selected_) return;
    const Input& input = engine().input;
    // Runs before the press check, so a copy key and an outside press in the same frame still
    // copy.
    if (input.GetCopyKeyDown()) Copy();
    // A press that landed somewhere else ends the selection.
    if (input.GetPointerDown(input.GetPrimaryPointerId()) &&
        !IsWithin(engine().pointer.pressed(), gameObject())) {
        Deselect();
    }
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Select();
}

void InputField::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    // The clone has to show its text and highlight through its own objects, so both handles go
    // through the map.
    textComponent = map.Remap(textComponent);
    selectionHighlight = map.Remap(selectionHighlight);
}

}  // namespace vexlo::platform
