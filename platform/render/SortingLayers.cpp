// Layer lookup is linear: a game has a handful of layers.
#include "platform/render/SortingLayers.h"

#include <algorithm>

#include "platform/os/Log.h"

namespace vexlo::platform {

// Keeps layer names in drawing order and turns a name into a signed position around the default
// layer. The constructor puts that layer first when the list lacks it, and nothing here removes a
// name, so OrderOf can rely on finding it.
SortingLayers::SortingLayers(std::vector<std::string> names) : names_(std::move(names)) {
    if (std::find(names_.begin(), names_.end(), kDefault) == names_.end()) {
        std::vector<std::string> withDefault;
        withDefault.reserve(names_.size() + 1);
        withDefault.emplace_back(kDefault);
        for (std::string& n : names_) withDefault.push_back(std::move(n));
        names_ = std::move(withDefault);
    }
}

void SortingLayers::Add(std::string name) {
    if (std::find(names_.begin(), names_.end(), name) == names_.end()) {
        names_.push_back(std::move(name));
    }
}

int SortingLayers::OrderOf(std::string_view name) const {
    // With Back, Default, Front the results are -1, 0 and 1.
    const auto def = std::find(names_.begin(), names_.end(), kDefault) - names_.begin();
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) {
        // The insert succeeds just the first time a name is seen, which keeps a per-frame lookup
        // from flooding the log.
        if (reported_.insert(std::string(name)).second) {
            Log::Warning("Unknown sorting layer " + std::string(name) + ", drawn as Default");
        }
        return 0;
    }
    return static_cast<int>((it - names_.begin()) - def);
}

}  // namespace vexlo::platform
