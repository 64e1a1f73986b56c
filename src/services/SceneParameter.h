#pragma once

// The way of playing chosen outside the game scene (the menu, or the command line until the
// menu exists), carried into the game scene. One instance for the whole run of the program:
// it outlives every scene, so a retry of the game scene finds the same choice again.

#include "board/Enumerations.h"
#include "services/DailyChallenge.h"

#include <cstdint>
#include <optional>

namespace zt {

class SceneParameter {
public:
    static SceneParameter& Instance();

    std::int32_t PlayType() const { return playType_; }
    void PlayType(std::int32_t value) { playType_ = value; }
    std::int32_t PlayMode() const { return playMode_; }
    void PlayMode(std::int32_t value) { playMode_ = value; }
    std::int32_t AutoPlay() const { return autoPlay_; }
    void AutoPlay(std::int32_t value) { autoPlay_ = value; }
    // How automatic play plays, a Skill id (--skill); Perfect unless chosen.
    std::int32_t AutoPlaySkill() const { return autoPlaySkill_; }
    void AutoPlaySkill(std::int32_t value) { autoPlaySkill_ = value; }
    bool IsLoginInGameCenter() const { return isLoginInGameCenter_; }
    void IsLoginInGameCenter(bool value) { isLoginInGameCenter_ = value; }

    // A fixed seed for the game's random draws (--seed); none draws a fresh seed per game.
    std::optional<std::uint64_t> RandomSeed() const { return randomSeed_; }
    void RandomSeed(std::optional<std::uint64_t> seed) { randomSeed_ = seed; }

    // The daily challenge being played (the menu's Daily entry), or none for a game of its own.
    const std::optional<DailyGame>& Daily() const { return daily_; }
    void Daily(std::optional<DailyGame> daily) { daily_ = daily; }
    // Whether the daily game is practice: its day's first try had ended before it began.
    bool DailyPractice() const { return dailyPractice_; }
    void DailyPractice(bool practice) { dailyPractice_ = practice; }
    // The seed the game's draws start from: the daily challenge's, else RandomSeed.
    std::optional<std::uint64_t> GameSeed() const {
        return daily_ ? std::optional<std::uint64_t>(daily_->seed) : randomSeed_;
    }

    // Puts the instance back as it was when first created (tests).
    void Reset();

private:
    SceneParameter() = default;

    std::int32_t playType_ = -1;
    std::int32_t playMode_ = -1;
    std::int32_t autoPlay_ = -1;
    std::int32_t autoPlaySkill_ = ToInt(Skill::Perfect);
    bool isLoginInGameCenter_ = false;
    std::optional<std::uint64_t> randomSeed_;
    std::optional<DailyGame> daily_;
    bool dailyPractice_ = false;
};

} // namespace zt
