// One text kept in the current language.
#include "frontend/TextLocalizer.h"

#include "platform/runtime/Engine.h"

namespace vexlo::frontend {

// Looks up the text, then subscribes through a handle, so the listener does nothing once self no
// longer resolves.
void TextLocalizer::Awake() {
    text = GetComponent<platform::Text>();
    if (!text || key.empty()) {
        removed_ = true;
        engine().scenes.Destroy(platform::Handle<platform::Component>(this));
        return;
    }
    if (Localization* l = Localization::Instance()) {
        const platform::Handle<TextLocalizer> self(this);
        listener_ = l->AddListener([self] {
            if (TextLocalizer* t = self.get()) t->OnLocalize();
        });
    }
}

void TextLocalizer::OnLocalize() {
    // OnEnable can still arrive after Awake has given up, and this keeps it away from the text.
    if (removed_) return;
    if (platform::Text* t = text.get()) t->text = Localization::Get(key);
}

void TextLocalizer::OnDestroy() {
    // Zero means Awake never subscribed.
    if (listener_ == 0) return;
    if (Localization* l = Localization::Existing()) l->RemoveListener(listener_);
}

}  // namespace vexlo::frontend
