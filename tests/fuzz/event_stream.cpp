// Fuzz target: a database stream as the client reads it. The input is cut into reads (its first
// byte picks the sizes), fed to the event-stream reader, each event read as the database's
// events (JSON, paths, patches) once for the whole location and once for two named children,
// and each change put into a bounded value, whose kept size must stay the value's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/DatabaseEventReader.h"
#include "platform/net/DatabaseTree.h"
#include "platform/net/SseParser.h"

namespace {

using vexlo::platform::net::DatabaseEventReader;
using vexlo::platform::net::DatabaseTree;
using vexlo::platform::net::SseEvent;
using vexlo::platform::net::SseParser;

constexpr std::size_t kEventBytes = 4096;
constexpr std::size_t kValueBytes = 8192;

struct Follower {
    DatabaseEventReader reader;
    DatabaseTree value{kValueBytes};

    void Read(const SseEvent& event) {
        DatabaseEventReader::Outcome outcome = reader.Read(event);
        for (auto& change : outcome.changes) {
            value.Put(change.path, std::move(change.data));
            if (value.bytes() != DatabaseTree::Weight(value.value()) ||
                value.bytes() > kValueBytes) {
                std::abort();  // the kept size went wrong
            }
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 64;
    std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Follower all{DatabaseEventReader({}, kEventBytes)};
    Follower some{DatabaseEventReader({"score", "name"}, kEventBytes)};
    SseParser parser(kEventBytes, [&](const SseEvent& event) {
        if (event.data.size() > kEventBytes) std::abort();  // the cap let an event through
        all.Read(event);
        some.Read(event);
    });
    while (!bytes.empty()) {
        const std::size_t n = std::min(step, bytes.size());
        parser.Feed(bytes.substr(0, n));
        bytes.remove_prefix(n);
    }
    return 0;
}
