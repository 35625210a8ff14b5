// The rewarded-video period and count.
#include "services/TimeWatchRewardVideoManager.h"

#include <algorithm>

#include "platform/os/Log.h"
#include "platform/os/LogText.h"
#include "platform/os/PlayerPrefs.h"
#include "platform/os/SystemInfo.h"
#include "platform/runtime/Engine.h"

namespace vexlo::services {

using platform::LocalDateTime;

void TimeWatchRewardVideoManager::Start() {
    const LocalDateTime now = engine().system.Now();
    if (!engine().prefs.HasKey(TimeRWKey)) {
        engine().prefs.SetString(TimeRWKey, now.FormatIso());
        countWatched = 0;
        started_ = now;
        return;
    }
    CheckDateAndTime(now);
}

std::optional<LocalDateTime> TimeWatchRewardVideoManager::StoredTime() const {
    const std::string text = engine().prefs.GetString(TimeRWKey);
    if (auto iso = LocalDateTime::ParseIso(text)) return iso;
    return engine().system.ParseDateTime(text);  // written by an older build in the culture's form
}

bool TimeWatchRewardVideoManager::IsNewPeriod(const LocalDateTime& s, const LocalDateTime& n) {
    if (s.year > n.year || s.month > n.month || s.day < n.day) return true;
    if (n.hour - s.hour >= 6) return true;
    // The day and hour tests alone miss later months (the 15th to the 10th two months on, at
    // the same hour); six hours or more of elapsed time always start a new period.
    constexpr std::int64_t kPeriodSeconds = 6 * 3600;
    return n.SecondsSinceEpoch() - s.SecondsSinceEpoch() >= kPeriodSeconds;
}

void TimeWatchRewardVideoManager::CheckDateAndTime(const LocalDateTime& timeNow) {
    platform::PlayerPrefs& prefs = engine().prefs;
    const std::optional<LocalDateTime> stored = StoredTime();
    if (!stored) {
        // Without a readable time the period cannot be decided; the count stands, so a damaged
        // value neither hands out nor takes away videos.
        platform::Log::Warning("XXXXXXXX LastTimeWatchVideo \"" +
                               platform::LogText::Escape(prefs.GetString(TimeRWKey), 64) +
                               "\" is unreadable; the video count is kept and the time rewritten");
        countWatched = prefs.GetInt(COUNTADSKey, 0);
    } else if (IsNewPeriod(*stored, timeNow)) {
        countWatched = 0;
        prefs.SetInt(COUNTADSKey, 0);
    } else {
        countWatched = prefs.GetInt(COUNTADSKey, 0);
    }
    prefs.SetString(TimeRWKey, timeNow.FormatIso());
    started_ = timeNow;
}

int TimeWatchRewardVideoManager::VideosLeft() const {
    return std::max(0, kVideosPerPeriod - countWatched);
}

std::optional<LocalDateTime> TimeWatchRewardVideoManager::NextPeriodAt() const {
    if (!started_) return std::nullopt;
    // Six hours on always begin one; the day and hour tests may come sooner, at a whole hour.
    const LocalDateTime sixLater = started_->PlusHours(6);
    LocalDateTime at = *started_;
    at.minute = at.second = 0;
    for (at = at.PlusHours(1); at < sixLater; at = at.PlusHours(1)) {
        if (IsNewPeriod(*started_, at)) return at;
    }
    return sixLater;
}

void TimeWatchRewardVideoManager::OnShowedRewardVideo() {
    ++countWatched;
    engine().prefs.SetInt(COUNTADSKey, countWatched);
}

std::string TimeWatchRewardVideoManager::ChangeNumberToString(int number, int count) {
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < count) {
        digits.insert(0, static_cast<std::size_t>(count) - digits.size(), '0');
    }
    return digits;
}

}  // namespace vexlo::services
