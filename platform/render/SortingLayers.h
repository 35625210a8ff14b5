// Named sorting layers of one renderer setup, drawn in the order they were added; "Default"
// always exists. An unknown name sorts as "Default" and is logged once. Plain value; no SDL.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vexlo::platform {

class SortingLayers {
  public:
    static constexpr const char* kDefault = "Default";

    SortingLayers() : names_{kDefault} {}
    // Layers in drawing order, "Default" placed where it appears (added first when missing).
    explicit SortingLayers(std::vector<std::string> names);

    // Appends a layer drawn above every existing one; a known name is left where it is.
    void Add(std::string name);
    // Position of the layer relative to "Default" (below it negative).
    int OrderOf(std::string_view name) const;
    const std::vector<std::string>& names() const { return names_; }

  private:
    std::vector<std::string> names_;
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace vexlo::platform
