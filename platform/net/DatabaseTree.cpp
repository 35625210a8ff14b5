// put and patch on a JSON value.
#include "platform/net/DatabaseTree.h"

#include <string>
#include <vector>

namespace vexlo::platform::net {

namespace {

// "/a/b/" -> {"a", "b"}; none for an empty segment in the middle or a path over 100 segments.
bool Segments(std::string_view path, std::vector<std::string>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < path.size()) {
        if (path[pos] == '/') {
            ++pos;
            continue;
        }
        const std::size_t end = std::min(path.find('/', pos), path.size());
        out.emplace_back(path.substr(pos, end - pos));
        pos = end;
        if (out.size() > 100) return false;
    }
    return true;
}

}  // namespace

void DatabaseTree::Reset(nlohmann::json value) {
    value_ = std::move(value);
    Prune(value_);
}

bool DatabaseTree::Put(std::string_view path, const nlohmann::json& data) {
    nlohmann::json copy = value_;
    if (!SetAt(copy, path, data)) return false;
    Prune(copy);
    value_ = std::move(copy);
    return true;
}

bool DatabaseTree::Patch(std::string_view path, const nlohmann::json& data) {
    if (!data.is_object()) return false;
    nlohmann::json copy = value_;
    const std::string base = path.empty() || path.back() != '/' ? std::string(path) + "/" : std::string(path);
    for (const auto& [child, childValue] : data.items()) {
        if (!SetAt(copy, base + child, childValue)) return false;
    }
    Prune(copy);
    value_ = std::move(copy);
    return true;
}

bool DatabaseTree::SetAt(nlohmann::json& root, std::string_view path, const nlohmann::json& data) {
    if (path.empty() || path.front() != '/') return false;
    std::vector<std::string> segments;
    if (!Segments(path, segments)) return false;
    nlohmann::json* node = &root;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool last = i + 1 == segments.size();
        if (!node->is_object()) {
            if (last && data.is_null()) return true;  // deleting below a leaf: nothing there
            *node = nlohmann::json::object();
        }
        if (last && data.is_null()) {
            node->erase(segments[i]);
            return true;
        }
        node = &(*node)[segments[i]];
    }
    *node = data;
    return true;
}

void DatabaseTree::Prune(nlohmann::json& node) {
    if (!node.is_object()) return;
    for (auto it = node.begin(); it != node.end();) {
        Prune(*it);
        if (it->is_null()) {
            it = node.erase(it);
        } else {
            ++it;
        }
    }
    if (node.empty()) node = nullptr;
}

}  // namespace vexlo::platform::net
