// The rewarded-video quota: how many videos were shown in the current period ("CountWatchAds")
// and, decided once when the manager starts, whether a new period has begun since its last
// start ("LastTimeWatchVideo"): a later day of the month, an earlier month or year, or six
// hours more on the clock. At most 6 videos a period. The start time is written as ISO 8601
// local time; older files in the device culture's form are still read. Depends on the
// preference store and SystemInfo's clock; main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/os/LocalDateTime.h"
#include "platform/scene/Singleton.h"

namespace vexlo::services {

class TimeWatchRewardVideoManager final : public platform::Singleton<TimeWatchRewardVideoManager> {
  public:
    static constexpr const char* TimeRWKey = "LastTimeWatchVideo";
    static constexpr const char* COUNTADSKey = "CountWatchAds";
    static constexpr int MAX_WATCHADS_COUNT = 5;
    static constexpr int kVideosPerPeriod = MAX_WATCHADS_COUNT + 1;

    int countWatched = 0;

    // The instance when one exists, without the warning Instance() logs when there is none.
    static TimeWatchRewardVideoManager* Existing() { return IsInstance() ? Instance() : nullptr; }

    bool CanPlayVideoAds() const { return countWatched <= MAX_WATCHADS_COUNT; }
    // Videos the player may still watch in this period.
    int VideosLeft() const;
    // The earliest time at which a start of the game begins a new period: six hours after this
    // start, or sooner at the whole hour the day and hour tests pass; none before the manager
    // has started.
    std::optional<platform::LocalDateTime> NextPeriodAt() const;
    // This start of the manager, as stored; none before it has started.
    std::optional<platform::LocalDateTime> StartedAt() const { return started_; }
    void OnShowedRewardVideo();
    // The period decision against the stored start time, then `timeNow` is stored.
    void CheckDateAndTime(const platform::LocalDateTime& timeNow);
    // number's decimal digits, padded with "0" on the left to at least count characters.
    static std::string ChangeNumberToString(int number, int count);
    // Whether a stored start time S and a start at N begin a new period.
    static bool IsNewPeriod(const platform::LocalDateTime& stored,
                            const platform::LocalDateTime& now);

  protected:
    void Start() override;

  private:
    std::optional<platform::LocalDateTime> StoredTime() const;

    std::optional<platform::LocalDateTime> started_;  // this start, as stored
};

}  // namespace vexlo::services
