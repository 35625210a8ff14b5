// A data race planted on purpose in a callback that the loopback test server's library (a
// build without ThreadSanitizer) calls on its own thread: the handler reads a value the main
// thread writes, ordered only by relaxed atomics, so by nothing. `make tsan` runs this program
// and requires ThreadSanitizer to report that race in this file: the run's settings may quiet
// what happens inside such libraries, never what our code called from them does.
#include <httplib.h>

#include <atomic>
#include <thread>

namespace {

int planted = 0;  // the race: written by main, read by the handler
// Relaxed on purpose: they make the two meet without ordering their accesses to `planted`.
std::atomic<bool> entered{false};
std::atomic<bool> written{false};

}  // namespace

int main() {
    httplib::Server server;
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
        entered.store(true, std::memory_order_relaxed);
        while (!written.load(std::memory_order_relaxed)) std::this_thread::yield();
        res.set_content(planted == 1 ? "planted" : "missed", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 2;
    std::thread listener([&server] { server.listen_after_bind(); });
    bool answered = false;
    std::thread client([port, &answered] {
        httplib::Client c("127.0.0.1", port);
        answered = static_cast<bool>(c.Get("/"));
    });
    while (!entered.load(std::memory_order_relaxed)) std::this_thread::yield();
    planted = 1;
    written.store(true, std::memory_order_relaxed);
    client.join();
    server.stop();
    listener.join();
    return answered ? 0 : 3;
}
