// put on a JSON value, in place, with its size kept.
#include "platform/net/DatabaseTree.h"

#include <algorithm>

namespace vexlo::platform::net {

namespace {

// Applies a put to the stored value in four steps: the path is split into keys, the new data is
// pruned, the change in size is worked out without touching the tree, and the edit is made only if
// it changes something and fits the cap. The size sum and the edit walk the same path separately,
// so their rules for absent keys, leaves in the way and emptied parents must stay the same.
// Between puts the stored size equals Weight of the stored value, and later sums build on it.
constexpr std::size_t kMaxKeyBytes = 768;

// Keys of the realtime databases: no ".", "$", "#", "[", "]", "/" or control characters.
bool IsKey(std::string_view key) {
    // A "/" is not tested here because Segments has already split the path on it.
    return !key.empty() && key.size() <= kMaxKeyBytes &&
           std::none_of(key.begin(), key.end(), [](unsigned char c) {
               return c < 0x20 || c == 0x7F || c == '.' || c == '$' || c == '#' || c == '[' ||
                      c == ']';
           });
}

// The 3 are two quotes and a colon; commas between entries are not counted. {"a":true} weighs 2 +
// (1 + 3 + 5) = 11.
std::size_t Entry(const std::string& key, std::size_t valueWeight) {
    return key.size() + 3 + valueWeight;  // "key": value
}

}  // namespace

// "/" gives no segments and true, which Put takes as the whole value. On false, out may hold the
// keys read before the bad one.
bool DatabaseTree::Segments(std::string_view path, std::vector<std::string>& out) {
    out.clear();
    if (path.empty() || path.front() != '/') return false;
    std::size_t pos = 1;
    while (pos < path.size()) {
        const std::size_t end = std::min(path.find('/', pos), path.size());
        const std::string_view segment = path.substr(pos, end - pos);
        const bool last = end >= path.size() - 1;  // "/a/" ends like "/a"
        if (!IsKey(segment) && !(segment.empty() && last)) return false;
        if (!segment.empty()) out.emplace_back(segment);
        if (out.size() > kMaxSegments) return false;
        pos = end + 1;
    }
    return true;
}

std::size_t DatabaseTree::Weight(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            // An absent value weighs nothing, so storing into an empty tree and clearing it need
            // no special case in the sums.
            return 0;
        case nlohmann::json::value_t::boolean:
            return 5;
        case nlohmann::json::value_t::string:
            return value.get_ref<const std::string&>().size() + 2;
        case nlohmann::json::value_t::array: {
            std::size_t w = 2;
            for (const auto& v : value) w += Weight(v) + 1;
            return w;
        }
        case nlohmann::json::value_t::object: {
            std::size_t w = 2;
            for (const auto& [k, v] : value.items()) w += Entry(k, Weight(v));
            return w;
        }
        case nlohmann::json::value_t::binary:
            return value.get_binary().size();
        default:
            return 8;  // numbers
    }
}

// Children go first, so an object emptied below is already null when its parent looks at it:
// {"a":{"b":null}} becomes {"a":null}, then null. Array elements are pruned inside but not
// removed, as that would shift the positions of the others.
void DatabaseTree::Prune(nlohmann::json& value) {
    if (value.is_array()) {
        for (auto& v : value) Prune(v);
        return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end();) {
        Prune(*it);
        it = it->is_null() ? value.erase(it) : std::next(it);
    }
    if (value.empty()) value = nullptr;
}

DatabaseTree::Result DatabaseTree::Put(std::string_view path, nlohmann::json data) {
    std::vector<std::string> segments;
    if (!Segments(path, segments)) return Result::BadPath;
    Prune(data);
    // old points into value_, so it is good only until the edit below.
    const nlohmann::json* old = nullptr;
    const long long delta = Delta(segments, data, old);
    if (data.is_null() ? old == nullptr : (old && *old == data)) return Result::Unchanged;
    // A change that shrinks the value or keeps its size passes without this test. With 90 bytes
    // held and a cap of 100, a delta of 10 fits and 11 is refused.
    if (delta > 0 && bytes_ + static_cast<std::size_t>(delta) > maxBytes_) return Result::TooLarge;
    if (segments.empty()) {
        value_ = std::move(data);
    } else if (data.is_null()) {
        Erase(segments);
    } else {
        Set(segments, std::move(data));
    }
    bytes_ = static_cast<std::size_t>(static_cast<long long>(bytes_) + delta);
    return Result::Changed;
}

long long DatabaseTree::Delta(const std::vector<std::string>& segments, const nlohmann::json& data,
                              const nlohmann::json*& old) const {
    using W = long long;
    old = nullptr;
    if (segments.empty()) {
        old = value_.is_null() ? nullptr : &value_;
        return static_cast<W>(Weight(data)) - static_cast<W>(bytes_);
    }
    // The objects on the way down, and the old value at the end when every step exists.
    std::vector<const nlohmann::json*> parents;
    const nlohmann::json* node = &value_;
    for (const std::string& segment : segments) {
        // Arrays are not stepped into, so a path below one counts as absent: a delete there
        // changes nothing, and a put replaces the whole array.
        if (!node || !node->is_object()) {
            node = nullptr;
            break;
        }
        parents.push_back(node);
        const auto it = node->find(segment);
        node = it == node->end() ? nullptr : &*it;
    }
    old = node;
    if (data.is_null()) {
        if (!old) return 0;
        W delta = -static_cast<W>(Entry(segments.back(), Weight(*old)));
        // Each parent left without children goes too, up to the root (which becomes null).
        for (std::size_t i = parents.size(); i-- > 0 && parents[i]->size() == 1;) {
            delta -= i == 0 ? 2 : static_cast<W>(Entry(segments[i - 1], 2));
        }
        return delta;
    }
    W delta = 0;
    node = &value_;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Putting "xy" at /a/b in {"a":true} gives 2 - 5 for the new braces in place of true, 4
        // for the key b and 4 for the text: 5 more, from 11 to 16.
        if (!node || !node->is_object()) {  // a leaf or nothing: an object takes its place
            delta += 2 - static_cast<W>(node ? Weight(*node) : 0);
            node = nullptr;
        }
        const nlohmann::json* child = nullptr;
        if (node) {
            const auto it = node->find(segments[i]);
            if (it != node->end()) child = &*it;
        }
        if (!child) delta += static_cast<W>(Entry(segments[i], 0));
        if (i + 1 == segments.size()) {
            delta += static_cast<W>(Weight(data)) - static_cast<W>(child ? Weight(*child) : 0);
        }
        node = child;
    }
    return delta;
}

void DatabaseTree::Set(const std::vector<std::string>& segments, nlohmann::json data) {
    nlohmann::json* node = &value_;
    for (const std::string& segment : segments) {
        // Indexing a string or number by key would throw, so it is replaced first. A missing key
        // is added as null by the indexing and becomes an object in the next round.
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[segment];
    }
    *node = std::move(data);
}

void DatabaseTree::Erase(const std::vector<std::string>& segments) {
    std::vector<nlohmann::json*> parents;
    nlohmann::json* node = &value_;
    for (const std::string& segment : segments) {
        parents.push_back(node);
        node = &(*node)[segment];  // exists: Delta found it
    }
    parents.back()->erase(segments.back());
    // Climbs from the deepest parent and stops at the first one that still has children. An erased
    // parent is not read again, since the next round looks at the one above it.
    for (std::size_t i = parents.size(); i-- > 0 && parents[i]->empty();) {
        if (i == 0) {
            value_ = nullptr;
        } else {
            parents[i - 1]->erase(segments[i - 1]);
        }
    }
}

}  // namespace vexlo::platform::net
