// The value of one database location as the streaming protocol changes it: a put replaces the
// value at a path below the location, null deletes, and an object left without children is
// absent. Changes are made in place, and the value's size (about the length of its compact
// JSON text) is kept as it changes, so a change that would take it past the cap is refused
// without copying or measuring the whole value. Depends on nlohmann-json.
#pragma once

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::platform::net {

class DatabaseTree {
  public:
    static constexpr std::size_t kMaxSegments = 32;

    enum class Result { Changed, Unchanged, TooLarge, BadPath };

    explicit DatabaseTree(std::size_t maxBytes = std::numeric_limits<std::size_t>::max())
        : maxBytes_(maxBytes) {}

    // The whole value; null when absent.
    const nlohmann::json& value() const { return value_; }
    // Its size as counted by Weight.
    std::size_t bytes() const { return bytes_; }

    // Sets the value at path ("/" or "/a/b"; null deletes). Nothing changes unless Changed.
    Result Put(std::string_view path, nlohmann::json data);

    // "/a/b/" -> {"a", "b"}; false for an empty segment in the middle or too many segments.
    static bool Segments(std::string_view path, std::vector<std::string>& out);
    // About the length of value's compact JSON text (numbers count 8, escapes are not counted).
    static std::size_t Weight(const nlohmann::json& value);
    // Removes nulls and objects left empty, at any depth; an empty result is null.
    static void Prune(nlohmann::json& value);

  private:
    // What the put would do to bytes_; the old value at the path, or nullptr when absent.
    long long Delta(const std::vector<std::string>& segments, const nlohmann::json& data,
                    const nlohmann::json*& old) const;
    void Set(const std::vector<std::string>& segments, nlohmann::json data);
    void Erase(const std::vector<std::string>& segments);

    std::size_t maxBytes_;
    nlohmann::json value_;
    std::size_t bytes_ = 0;
};

}  // namespace vexlo::platform::net
