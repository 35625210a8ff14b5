// The page around the web build, as the game sees it: its title, the loading screen it replaces
// once the game has started, the note it shows when the game has ended, and links opened in a
// new tab. The page's side is web/page/page.js (Module.vexloPage). Emscripten only; main thread.
#pragma once

#include <string>
#include <vector>

namespace vexlo::platform::web {

struct BrowserPage {
    // The tab's title (document.title).
    static void SetTitle(const std::string& title);
    // The game runs: the loading screen goes and the canvas takes the page.
    static void Started();
    // The game has ended with this exit status: the page says so (and goes back in the
    // browser's history when the player quit the game and there is a page to go back to). A
    // title given becomes the page's once what the game wrote is in the browser's storage.
    static void Ended(int status, const std::string& title = {});
    // A launcher for Application: opens argv's last element (the link) in a new tab.
    static bool OpenLink(const std::vector<std::string>& argv);
    // Whether this build runs hint searches and the live solver on threads of their own.
    static bool HasThreads();
};

}  // namespace vexlo::platform::web
