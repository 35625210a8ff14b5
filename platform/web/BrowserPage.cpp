// Calls into the page's script (web/page/page.js), each guarded so a page without it (a bare
// test page) still runs the game.
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include "platform/os/ThreadSupport.h"

namespace vexlo::platform::web {

void BrowserPage::SetTitle(const std::string& title) {
    emscripten_set_window_title(title.c_str());
}

void BrowserPage::Started() {
    EM_ASM({
        if (Module.vexloPage) Module.vexloPage.started();
    });
}

void BrowserPage::Ended(int status, const std::string& title) {
    EM_ASM(
        {
            if (Module.vexloPage) Module.vexloPage.ended($0, UTF8ToString($1));
        },
        status, title.c_str());
}

bool BrowserPage::OpenLink(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    const std::string& url = argv.back();
    // The new tab gets no handle on this page; a blocked pop-up answers null.
    return EM_ASM_INT(
               {
                   var tab = window.open(UTF8ToString($0), '_blank');
                   if (tab) tab.opener = null;
                   return tab ? 1 : 0;
               },
               url.c_str()) != 0;
}

bool BrowserPage::HasThreads() {
    return kHasThreads;
}

}  // namespace vexlo::platform::web
