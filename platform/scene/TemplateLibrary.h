// Object templates by resource name ("vexlo/sprite/blocks1", ...): a builder fills a fresh root
// object (named after the last part of the resource name) with components and children. The
// SceneManager instantiates them; the library only keeps the builders.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace vexlo::platform {

class GameObject;

class TemplateLibrary {
  public:
    using Builder = std::function<void(GameObject& root)>;

    // A second registration under the same name replaces the first.
    void Register(std::string name, Builder builder) {
        builders_[std::move(name)] = std::move(builder);
    }
    bool Has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    // The builder, or nullptr for an unknown name.
    const Builder* Find(std::string_view name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }
    // "vexlo/sprite/blocks1" -> "blocks1".
    static std::string_view LastPart(std::string_view name) {
        const auto slash = name.rfind('/');
        return slash == std::string_view::npos ? name : name.substr(slash + 1);
    }

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace vexlo::platform
