// navigator.clipboard.writeText, its refusal logged by the page.
#include "platform/web/BrowserClipboard.h"

#include <emscripten.h>

#include "platform/os/Log.h"

namespace vexlo::platform::web {

// Starts the page's clipboard write and reports only whether it could start; a later refusal
// reaches the promise's catch after true was returned.
bool BrowserClipboard::SetText(const std::string& text) {
    // UTF8ToString makes a JavaScript string during the call, so text need not outlive it.
    const bool started =
        EM_ASM_INT(
            {
                if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
                navigator.clipboard.writeText(UTF8ToString($0)).catch(function(e) {
                    console.warn('vexlo: the clipboard refused the text (' + e + ')');
                });
                return 1;
            },
            text.c_str()) != 0;
    if (!started) Log::Warning("Copy: this page has no clipboard (it needs https or localhost)");
    return started;
}

}  // namespace vexlo::platform::web
