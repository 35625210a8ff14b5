// Remote settings from the realtime database.
#include "services/DataController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "platform/ads/AdsService.h"
#include "platform/net/RealtimeDatabase.h"
#include "platform/online/OnlineServices.h"
#include "platform/os/Log.h"
#include "platform/os/LogText.h"
#include "platform/os/SystemInfo.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenArgs.h"

namespace vexlo::services {

using nlohmann::json;
using platform::Log;
using platform::LogText;

namespace {

// The remote settings belong to the live engine: the next one starts from the defaults.
[[maybe_unused]] const bool kResetWithEngine =
    platform::Engine::AddStaticReset([] { DataController::isAdmob = true; });

constexpr std::size_t kShownChars = 200;

// Null both without online services and without a database among them; each caller tests the
// result before using it.
platform::net::RealtimeDatabase* DatabaseOf(const platform::Engine& engine) {
    platform::online::OnlineServices* services = platform::online::OnlineServices::Of(engine);
    return services ? services->database : nullptr;
}

// The sizes are compared first because std::equal takes its length from a alone and would read
// past the end of a shorter b. The casts matter too: std::tolower is undefined for a negative
// char.
bool EqualsIgnoringCase(const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Only logs. The previous value stays because callers return, or end their branch, without
// assigning the field. The value is dumped as JSON, so a text shows its quotes and can be told
// from a number.
void Refuse(const std::string& key, const json& value, const char* why) {
    Log::Warning("XXXXXXXXX Remote setting \"" + key + "\" refused (" + why +
                 "): " + LogText::Escape(value.dump(), kShownChars) + "; the previous value stays");
}

}  // namespace

void DataController::Start() {
    countRepeat = 0;
    Connect();
}

// Runs from Start and again from each delayed retry, until it subscribes or the tries run out.
// subscription_ stays 0 until then, which also keeps the upload methods silent.
void DataController::Connect() {
    platform::net::RealtimeDatabase* db = DatabaseOf(engine());
    if (!db) return;  // offline: the game said so once at start
    // A database on the loopback address is reached without a network, so the reachability test is
    // skipped for it.
    const bool needsNetwork = !db->endpoint().IsLoopback();
    if (needsNetwork &&
        engine().system.GetInternetReachability() == platform::NetworkReachability::NotReachable) {
        Log::Info("XXXXXXXXX No Internet connection");
        // The first try finds countRepeat at 0 and schedules a retry; the fifth finds 4 and
        // schedules the last. The sixth finds 5 and stops.
        if (countRepeat <= kMaxRepeats) {
            ++countRepeat;
            DelayedCall(kRetrySeconds, [this] { Connect(); });
        }
        return;
    }
    // One stream on the database root, of the seven keys only.
    const platform::Handle<DataController> self = this;
    // The empty path names the root. The listener holds a handle instead of this, so an event that
    // comes after the component is gone finds null and is dropped.
    subscription_ = db->Subscribe(
        "",
        [self](const platform::net::DatabaseEvent& e) {
            if (DataController* c = self.get()) c->OnChange(e);
        },
        platform::net::RealtimeDatabase::Follow{.children = {std::begin(kKeys), std::end(kKeys)},
                                                .keepValue = true});
    Log::Info("XXXXXXXXX Remote settings: following " + std::to_string(std::size(kKeys)) + " keys");
}

void DataController::OnDestroy() {
    platform::net::RealtimeDatabase* db = DatabaseOf(engine());
    if (!db) return;  // the services close after the engine and end every stream themselves
    // Zero stands for no subscription, as when every try found no network.
    if (subscription_) db->Unsubscribe(subscription_);
    subscription_ = 0;
}

// Turns one event of the root stream into one OnValue call per touched key. Values are looked up
// in event.value, the root's kept object, so a change deep below a key still delivers that key's
// whole value.
void DataController::OnChange(const platform::net::DatabaseEvent& event) {
    if (event.error) {
        // An error concerns the whole stream, so it is reported under each key.
        for (const char* key : kKeys) OnValue(key, event);
        return;
    }
    // "/" changed every key; "/name/first" only "name".
    const std::string changed =
        event.path == "/" ? "" : event.path.substr(1, event.path.find('/', 1) - 1);
    // For "/name/first" the second slash is at 5, so changed is the 4 characters "name". For
    // "/name" no second slash is found and the rest of the path is taken. An empty changed lets
    // every key through.
    for (const char* key : kKeys) {
        if (!changed.empty() && changed != key) continue;
        // Stays null when the root lacks the key, so a deleted setting reaches OnValue as null.
        json value = nullptr;
        if (event.value && event.value->is_object()) {
            if (const auto it = event.value->find(key); it != event.value->end()) value = *it;
        }
        OnValue(key, platform::net::DatabaseEvent{std::nullopt, std::move(value)});
    }
}

// What null does depends on the key: "IsAdmob" keeps its last value, "score" becomes 0, "name"
// becomes "Anonymous" and an identifier is cleared.
void DataController::OnValue(const std::string& key, const platform::net::DatabaseEvent& event) {
    if (event.error) {
        if (key != "IsAdmob")
            Log::Error("XXXXXXXXX " + key + ": " + LogText::Escape(*event.error, kShownChars));
        return;
    }
    const json& value = event.data;
    if (key == "IsAdmob") {
        if (value.is_null()) return;
        if (!value.is_string()) return Refuse(key, value, "not text");
        IsAdmob = value.get<std::string>();
        // Only "true" in any letter case switches it on; other text, such as "1" or an empty one,
        // switches it off.
        isAdmob = EqualsIgnoringCase(IsAdmob, "true");
    } else if (key == "score") {
        StoreScore(value);
    } else if (key == "name") {
        if (value.is_null()) {
            nameOfPlayer = "Anonymous";
        } else if (!value.is_string()) {
            Refuse(key, value, "not text");
        } else {
            nameOfPlayer = value.get<std::string>();
        }
    } else if (key == "AndroidAppID") {
        StoreIdentifier(key, value, AndroidID);
    } else if (key == "BannerAndroid") {
        StoreIdentifier(key, value, bannerAndroidID);
    } else if (key == "InterAndroid") {
        StoreIdentifier(key, value, interAndroidID);
    } else if (key == "RewardAndroid") {
        StoreIdentifier(key, value, rewardAndroidID);
    }
}

void DataController::StoreIdentifier(const std::string& key, const json& value,
                                     std::string& field) {
    if (value.is_null()) {
        field.clear();
        return;
    }
    if (!value.is_string()) return Refuse(key, value, "not text");
    const std::string id = value.get<std::string>();
    // Empty text skips the form check, which would refuse it, and so clears the field as null
    // does.
    if (!id.empty() && !platform::ads::IsWellFormedAdIdentifier(id)) {
        return Refuse(key, value, "not 1 to 128 characters of A-Z a-z 0-9 ~ / . _ : -");
    }
    // A change of the root delivers every key again, so an unchanged identifier stops here and
    // adds no log line.
    if (id == field) return;
    field = id;
    Log::Info("XXXXXXXXX Remote setting \"" + key + "\" is now \"" + id + "\"");
}

// Accepts a JSON integer or a text holding one, within the range of int. Each accepted form
// returns at once; whatever falls through, such as 12.5 or true, ends at the refusal below.
void DataController::StoreScore(const json& value) {
    if (value.is_null()) {
        highScoreFromServer = 0;
        return;
    }
    if (value.is_number_unsigned()) {
        // Read as unsigned first: a huge one (2^64-1) read as signed comes out negative.
        const auto u = value.get<std::uint64_t>();
        // 3000000000 is above INT_MAX, so it leaves this branch and is refused. The signed branch
        // is an else and does not see it.
        if (u <= static_cast<std::uint64_t>(INT_MAX)) {
            highScoreFromServer = static_cast<int>(u);
            return;
        }
    } else if (value.is_number_integer()) {
        // The JSON parser stores non-negative integers as unsigned, so parsed values that arrive
        // here are negative, such as -5.
        const auto n = value.get<long long>();
        if (n >= INT_MIN && n <= INT_MAX) {
            highScoreFromServer = static_cast<int>(n);
            return;
        }
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        int n = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text must be used up: "42" passes, while "42abc" stops at the a and is
        // refused. "99999999999" fails through ec as out of range, and a leading space or plus
        // sign fails too.
        if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) {
            highScoreFromServer = n;
            return;
        }
    }
    Refuse("score", value, "not a whole number");
}

void DataController::UploadHighScore(int highScore) {
    platform::net::RealtimeDatabase* db = DatabaseOf(engine());
    // Without a subscription the score is dropped, not queued for later. highScoreFromServer is
    // not touched here; it changes only through StoreScore.
    if (db && subscription_) db->SetValueAsync("score", highScore);
}

void DataController::UploadNameOfPlayer(const std::string& name) {
    platform::net::RealtimeDatabase* db = DatabaseOf(engine());
    if (db && subscription_) db->SetValueAsync("name", name);
}

}  // namespace vexlo::services
