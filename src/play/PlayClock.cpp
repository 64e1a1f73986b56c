#include "play/PlayClock.h"

#include "persistence/GameData.h"
#include "platform/SystemTime.h"

#include <algorithm>

namespace zt {

float PlayClock::TimeModeSecondsLeft(const GameData& saved) {
    // The record keeps the number the bar showed, one more than the whole seconds left
    // (35.4 s left is stored as 36). Taken back as it stands, every restore would give
    // the player up to a second; taken back one lower it gives the whole seconds that
    // were left (35): at most a fraction of a second less, never more, and saved again
    // unplayed it stores the same number, so interruptions never add time.
    return saved.RestOfTime >= 0
               ? static_cast<float>(std::min(saved.RestOfTime - 1, TimeModeSeconds))
               : static_cast<float>(TimeModeSeconds);
}

void PlayClock::Restore(const GameData& saved) {
    playTime = saved.PlayTime == -1 ? 0 : saved.PlayTime;
}

void PlayClock::StartPlaying() {
    playStartTime = platform::SystemTime::Now();
}

void PlayClock::FixPauseDuration(std::int32_t allCountPlay) {
    pauseDuration = platform::SystemTime::GetPlayTimeDuration(allCountPlay);
}

void PlayClock::StopPlaying() {
    playTime += static_cast<std::int32_t>(platform::SystemTime::Now() - playStartTime);
}

} // namespace zt
