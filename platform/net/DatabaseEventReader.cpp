// Database stream events to changes.
#include "platform/net/DatabaseEventReader.h"

#include "platform/net/BoundedJson.h"
#include "platform/net/DatabaseTree.h"
#include "platform/os/LogText.h"

namespace vexlo::platform::net {

namespace {

// Turns one parsed stream event into an outcome for the stream to act on: Read sorts it by name,
// Change unpacks the JSON of a put or patch, and Keep checks each path, applies the child filter
// and weighs what is left. An event with one unusable part is refused whole. No state passes from
// one event to the next.
constexpr std::size_t kShownName = 40;

DatabaseEventReader::Outcome Refused(std::string why) {
    DatabaseEventReader::Outcome out;
    out.kind = DatabaseEventReader::Kind::Refused;
    out.why = std::move(why);
    return out;
}

}  // namespace

DatabaseEventReader::DatabaseEventReader(std::vector<std::string> children,
                                         std::size_t maxEventBytes)
    : children_(children.begin(), children.end()), maxEventBytes_(maxEventBytes) {}

DatabaseEventReader::Outcome DatabaseEventReader::Read(const SseEvent& event) const {
    const std::string name = "\"" + LogText::Escape(event.name, kShownName) + "\"";
    // Comes before the sorting by name, so an oversized event is refused even if its name would
    // have been ignored.
    if (event.oversized) {
        return Refused("a " + name + " event is larger than " + std::to_string(maxEventBytes_) +
                       " bytes");
    }
    Outcome out;
    if (event.name == "put" || event.name == "patch") return Change(event);
    if (event.name == "keep-alive") out.kind = Kind::KeepAlive;
    if (event.name == "cancel") out.kind = Kind::Cancel;
    if (event.name == "auth_revoked") out.kind = Kind::AuthRevoked;
    return out;
}

DatabaseEventReader::Outcome DatabaseEventReader::Change(const SseEvent& event) const {
    const std::string what = "a \"" + event.name + "\" event";
    std::string why;
    auto message = BoundedJson::Parse(event.data, maxEventBytes_, why);
    if (why.starts_with("it ")) why.erase(0, 3);  // "it is not valid JSON"
    if (!message) return Refused(what + " " + why);
    const auto path = message->find("path");
    const auto data = message->find("data");
    // find on a JSON value that is not an object gives end(), so the lookups above may run before
    // this test.
    if (!message->is_object() || path == message->end() || !path->is_string() ||
        data == message->end()) {
        return Refused(what + " lacks a text \"path\" or a \"data\"");
    }
    Outcome out;
    out.kind = Kind::Changes;
    std::string at = path->get<std::string>();
    bool usable = true;
    if (event.name == "put") {
        usable = Keep(std::move(at), std::move(*data), out);
    } else if (!data->is_object()) {
        usable = false;
    } else {
        // Joins without doubling the slash: "/" and "b" give "/b", "/a" and "b" give "/a/b".
        if (at.empty() || at.back() != '/') at += "/";
        for (auto& [child, value] : data->items()) {
            // After one failure the other children are skipped, and the changes already in out are
            // dropped with it.
            usable = usable && Keep(at + child, std::move(value), out);
        }
    }
    if (!usable) return Refused(what + " has an unusable path or data");
    return out;
}

bool DatabaseEventReader::Keep(std::string path, nlohmann::json data, Outcome& out) const {
    std::vector<std::string> segments;
    if (!DatabaseTree::Segments(path, segments)) return false;
    if (!children_.empty()) {
        if (segments.empty()) {
            // The whole location: only the named children of it.
            nlohmann::json kept = nlohmann::json::object();
            if (data.is_object()) {
                for (const std::string& child : children_) {
                    if (auto it = data.find(child); it != data.end()) kept[child] = std::move(*it);
                }
            }
            // A null or plain value here becomes an empty object, and the change still goes out,
            // so the game learns that the followed children are gone.
            data = std::move(kept);
        } else if (!children_.count(segments.front())) {
            return true;  // not followed: dropped unread
        }
    }
    // Must be weighed before the next line moves path and data away.
    const std::size_t bytes = DatabaseTree::Weight(data) + path.size();
    out.changes.push_back(DatabaseChange{std::move(path), std::move(data), bytes});
    return true;
}

}  // namespace vexlo::platform::net
