// What two POSIX calls mean in the browser page, given to the game's own code by the linker
// (cmake/Web.cmake links with --wrap=fsync and --wrap=flock), so the preference store, the
// leaderboard and every other atomic write work there unchanged:
//  - fsync: the data folder lives in memory, mounted over IndexedDB (web/page/prerun.js). A file
//    is durable once the folder has been written back to IndexedDB, so fsync asks the page for
//    that write-back. The page runs one at a time and merges the requests that arrive meanwhile,
//    and it starts after the current frame, by which time an atomic write has done its rename:
//    IndexedDB receives the new file whole, or keeps the old one.
//  - flock: every tab of a browser profile shares the site's IndexedDB, and a tab that wrote the
//    folder back from a stale copy would undo another tab's progress. So the data folder's lock
//    is the site's Web Lock, which the page asked for before the game started: the tab that got
//    it saves, any other plays on in memory (the store's usual answer to a busy lock), and the
//    page writes nothing back from it.
#include <emscripten.h>
#include <sys/file.h>

#include <cerrno>

extern "C" {

int __real_fsync(int fd);

int __wrap_fsync(int fd) {
    const int result = __real_fsync(fd);
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module.vexloStorage) Module.vexloStorage.persist();
    });
    return result;
}

int __wrap_flock(int, int operation) {
    if (operation & LOCK_UN) return 0;
    const int held = MAIN_THREAD_EM_ASM_INT(
        { return Module.vexloStorage ? Module.vexloStorage.holdsLock() : 1; });
    if (held) return 0;
    errno = EWOULDBLOCK;
    return -1;
}

}  // extern "C"
