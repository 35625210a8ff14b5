// Remote settings: on its first frame it follows seven children of the realtime database
// ("score", "name", "IsAdmob" and the four ad identifiers), all on one stream of the root that
// keeps only those keys, and keeps their latest values for the ad manager's set-up. Without a
// network it tries again every 0.5 s, six tries at most. Values are checked before they are kept:
// an identifier must be 1 to 128 characters of [A-Za-z0-9~/._:-] (an empty one is kept, and the ad
// manager ignores it), "score" a whole number; anything else is logged and the previous value
// stays. Errors from the server are logged (except for "IsAdmob") and change nothing. Depends on
// the engine's database (OnlineServices), SystemInfo and Log.
#pragma once

#include <string>

#include "platform/net/DatabaseOptions.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Handle.h"

namespace vexlo::services {

class DataController final : public platform::Clonable<DataController> {
  public:
    static constexpr float kRetrySeconds = 0.5f;
    static constexpr int kMaxRepeats =
        4;  // a retry follows while countRepeat is at most this: 6 tries
    static constexpr const char* kKeys[] = {"score",        "name",          "IsAdmob",
                                            "AndroidAppID", "BannerAndroid", "InterAndroid",
                                            "RewardAndroid"};

    static inline platform::Handle<DataController> Instance;
    // The remote ad switch; on until a value says otherwise. Read by nothing yet.
    static inline bool isAdmob = true;

    int highScoreFromServer = 0;
    std::string nameOfPlayer;
    std::string IsAdmob;
    std::string AndroidID, bannerAndroidID, interAndroidID, rewardAndroidID;
    std::string IosID, bannerIosID, interIosID, rewardIosID;  // nothing fills these here
    int countRepeat = 0;

    // Writes the whole number under "score" / the text under "name" (when followed).
    void UploadHighScore(int highScore);
    void UploadNameOfPlayer(const std::string& name);

    // Applies one report for a key: an error, or the key's whole value in `data` (the
    // listener's work; public for tests).
    void OnValue(const std::string& key, const platform::net::DatabaseEvent& event);

  protected:
    void Awake() override { Instance = this; }
    void Start() override;
    void OnDestroy() override;

  private:
    void Connect();
    // One change of the root's seven keys: each key it touched gets its value.
    void OnChange(const platform::net::DatabaseEvent& event);
    void StoreIdentifier(const std::string& key, const nlohmann::json& value, std::string& field);
    void StoreScore(const nlohmann::json& value);

    int subscription_ = 0;  // of the root, for the seven keys
};

}  // namespace vexlo::services
