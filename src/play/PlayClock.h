#pragma once

// What times a game: the full time of a time-mode game and the seconds a restored one goes on
// with, the seconds played (kept across interruptions, counted up at the game over), and the
// absence after which the daily coins fall due, fixed when the game first runs.

#include <cstdint>

namespace zt {

struct GameData;

class PlayClock {
public:
    // The full time of a time-mode game, in seconds.
    static constexpr int TimeModeSeconds = 60;

    // The seconds a time-mode game starts with: the full time, or what the saved game had left.
    static float TimeModeSecondsLeft(const GameData& saved);

    // The seconds played before the game was saved.
    void Restore(const GameData& saved);
    // Play (re)starts now; the game over counts the seconds from here.
    void StartPlaying();
    // The absence after which the daily coins fall due; it grows with the games played.
    void FixPauseDuration(std::int32_t allCountPlay);
    // The game is over: the seconds since StartPlaying join the seconds played.
    void StopPlaying();

    std::int32_t PlayTime() const { return playTime; }
    std::int64_t PauseDuration() const { return pauseDuration; }

private:
    std::int32_t playTime = 0;
    std::int64_t playStartTime = 0;
    std::int64_t pauseDuration = 0;
};

} // namespace zt
