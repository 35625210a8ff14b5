// The POSIX calls the game makes that a browser page answers its own way (linked in with
// --wrap, cmake/Web.cmake):
//  - getifaddrs: the game counts the network as up when an interface besides loopback is. A
//    page sees no interfaces, only whether the browser is online (navigator.onLine), so it
//    hands out one interface, "browser", up exactly then.
//  - posix_spawnp: a page starts no programs. The game opens links through a launcher that
//    the web build replaces with a new tab (BrowserPage::OpenLink), so this only answers the
//    link to the default one, which is never called there.
#include <emscripten.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>

#include <cerrno>

namespace {

sockaddr_in gAddress{};
ifaddrs gBrowser{};

}  // namespace

extern "C" {

int __wrap_getifaddrs(ifaddrs** list) {
    const int online = MAIN_THREAD_EM_ASM_INT({ return navigator.onLine ? 1 : 0; });
    gAddress.sin_family = AF_INET;
    gBrowser = ifaddrs{};
    gBrowser.ifa_name = const_cast<char*>("browser");
    gBrowser.ifa_flags = online ? (IFF_UP | IFF_RUNNING) : 0;
    gBrowser.ifa_addr = reinterpret_cast<sockaddr*>(&gAddress);
    *list = &gBrowser;
    return 0;
}

void __wrap_freeifaddrs(ifaddrs*) {}

int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                 char* const[], char* const[]) {
    return ENOSYS;
}

}  // extern "C"
