// The browser's clipboard for the game's copies (the editor's level line): the page writes the
// text with navigator.clipboard, which browsers allow in answer to a tap or key, as a copy is.
// The write finishes after the call returns; a refusal is said on the console. Emscripten only;
// main thread.
#pragma once

#include <string>

#include "platform/os/Clipboard.h"

namespace vexlo::platform::web {

class BrowserClipboard final : public Clipboard::System {
  public:
    // False when the page has no clipboard to write to (not a secure page, an old browser).
    bool SetText(const std::string& text) override;
};

}  // namespace vexlo::platform::web
