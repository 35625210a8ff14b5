// Languages, lookups and change listeners.
#include "frontend/Localization.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/os/TextResources.h"
#include "platform/runtime/Engine.h"

namespace vexlo::frontend {

std::string Localization::Get(std::string_view key) {
    if (Localization* l = Existing()) return l->GetString(key);
    return std::string(key);
}

std::string Localization::Get(std::string_view key, std::string_view n) {
    return platform::TextResources::Fill(Get(key), n);
}

// A resource without a slash is its own name. Tables are stored under this name, so two resources
// with the same last part would share one entry.
std::string Localization::NameOf(std::string_view resource) {
    const std::size_t slash = resource.rfind('/');
    return std::string(slash == std::string_view::npos ? resource : resource.substr(slash + 1));
}

// Clearing data_ destroys the table current_ points to, so the pointer is dropped first and found
// again at the end from the index, which survives the rebuild. Listeners are not told.
void Localization::Generate() {
    data_.clear();
    current_ = nullptr;
    for (const std::string& resource : languages) {
        const std::string name = NameOf(resource);
        const std::optional<std::string> text = engine().texts.Load(resource);
        if (!text) {
            platform::Log::Warning("Language " + name + " could not be read; its texts show keys");
        }
        // An unreadable language still gets an empty table, so it can be selected and its lookups
        // fall back to the keys.
        data_[name] = LanguageText::Parse(text.value_or(""), name);
    }
    generated_ = true;
    if (currentIndex_ >= 0) current_ = DataOf(NameOf(languages[currentIndex_]));
}

// The pointer leads into data_ and holds until the next Generate; adding other map entries does
// not move it.
const LanguageText::Table* Localization::DataOf(std::string_view name) const {
    const auto it = data_.find(name);
    return it == data_.end() ? nullptr : &it->second;
}

void Localization::SetLanguage(int id) {
    if (!generated_) Generate();
    if (id < 0 || static_cast<std::size_t>(id) >= languages.size()) {
        platform::Log::Warning("Language " + std::to_string(id) + " does not exist; unchanged");
        return;
    }
    currentIndex_ = id;
    // Index and table are switched before the listeners run, so a listener that looks up texts
    // gets the new language.
    current_ = DataOf(NameOf(languages[static_cast<std::size_t>(id)]));
    const auto listeners = onLocalize_;  // a listener may add or remove listeners
    for (const auto& [listenerId, listener] : listeners) {
        // The copy still holds listeners that an earlier one removed in this round, so each id is
        // checked against the real list before its call. One added during the round is not called
        // until the next change.
        const bool live = std::any_of(onLocalize_.begin(), onLocalize_.end(),
                                      [&](const auto& e) { return e.first == listenerId; });
        if (live) listener();
    }
}

std::string Localization::GetString(std::string_view key) {
    // The first lookup can therefore load every language and call the listeners. With an empty
    // list nothing is selected and the key comes back.
    if (!current_ && !languages.empty()) SetLanguage(0);
    if (!current_) return std::string(key);
    if (const auto it = current_->find(key); it != current_->end()) return it->second;
    const std::string name = NameOf(languages[static_cast<std::size_t>(currentIndex_)]);
    // insert reports true only for a new entry, so a text looked up again and again logs once.
    // Generate does not empty this set, so a rebuild does not repeat the warnings.
    if (warnedMissing_.insert(name + "/" + std::string(key)).second) {
        platform::Log::Warning("Language " + name + " has no text for \"" + std::string(key) +
                               "\"; the key is shown");
    }
    return std::string(key);
}

Localization::ListenerId Localization::AddListener(std::function<void()> listener) {
    if (!listener) return 0;
    // Counting up before use makes the first id 1, leaving 0 for a refused empty function. Ids are
    // not handed out again after a removal, so an old id cannot remove a newer listener.
    onLocalize_.emplace_back(++lastId_, std::move(listener));
    return lastId_;
}

void Localization::RemoveListener(ListenerId id) {
    // An unknown id, 0 included, matches nothing and changes nothing.
    std::erase_if(onLocalize_, [id](const auto& e) { return e.first == id; });
}

}  // namespace vexlo::frontend
