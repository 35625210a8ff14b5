// The localization service, once per engine: every language's texts (text resources in list
// order, the position being the language index), the current language, and the listeners told
// when it changes. Texts are looked up when shown; a key the current language lacks shows the
// key itself (logged once per key and language). Depends on platform/ (text resources, the
// Singleton base) and LanguageText; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frontend/LanguageText.h"
#include "platform/scene/Singleton.h"

namespace vexlo::frontend {

class Localization : public platform::Singleton<Localization> {
  public:
    using ListenerId = std::uint64_t;  // 0 is never a listener

    // Text resources, one per language: index 0 the default language, 1 Vietnamese. The
    // language's name is the resource name's last part ("lang/English" is "English").
    std::vector<std::string> languages;

    // The instance when one exists, without the warning Instance() logs when there is none.
    static Localization* Existing() { return IsInstance() ? Instance() : nullptr; }
    // GetString on the registered service, or the key when there is none.
    static std::string Get(std::string_view key);
    // The same with the text's "{n}" replaced by n.
    static std::string Get(std::string_view key, std::string_view n);

    // Selects language id and tells every listener, in the order they were added; an id that
    // is not an index of `languages` changes nothing and tells nobody.
    void SetLanguage(int id);
    // The current language's text for key, or key; selects language 0 first when none is.
    std::string GetString(std::string_view key);
    // Parses every language's text into the table (once; later calls rebuild it).
    void Generate();

    // The current language's table, or nullptr before a language has been selected.
    const LanguageText::Table* CurrentData() const { return current_; }
    // Index of the current language, -1 before the first selection.
    int CurrentIndex() const { return currentIndex_; }
    // The table of a language by name, or nullptr.
    const LanguageText::Table* DataOf(std::string_view name) const;
    static std::string NameOf(std::string_view resource);

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    std::size_t ListenerCount() const { return onLocalize_.size(); }

  private:
    std::map<std::string, LanguageText::Table, std::less<>> data_;
    bool generated_ = false;
    const LanguageText::Table* current_ = nullptr;
    int currentIndex_ = -1;
    std::vector<std::pair<ListenerId, std::function<void()>>> onLocalize_;
    ListenerId lastId_ = 0;
    std::set<std::string, std::less<>> warnedMissing_;
};

}  // namespace vexlo::frontend
