// The value of one database location as the streaming protocol changes it: "put" replaces the
// value at a path below the location, "patch" merges children at a path; null deletes, and an
// object left without children is absent. Depends on nlohmann-json.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace vexlo::platform::net {

class DatabaseTree {
  public:
    // The whole value; null when absent.
    const nlohmann::json& value() const { return value_; }
    void Reset(nlohmann::json value = nullptr);

    // path is "/" or "/a/b"; false when the path is malformed (nothing changes then).
    bool Put(std::string_view path, const nlohmann::json& data);
    // data must be an object; its keys are paths relative to `path`.
    bool Patch(std::string_view path, const nlohmann::json& data);

  private:
    static bool SetAt(nlohmann::json& root, std::string_view path, const nlohmann::json& data);
    static void Prune(nlohmann::json& node);

    nlohmann::json value_;
};

}  // namespace vexlo::platform::net
