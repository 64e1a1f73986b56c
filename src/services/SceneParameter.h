#pragma once

// The way of playing chosen outside the game scene (the menu, or the command line until the
// menu exists), carried into the game scene. One instance for the whole run of the program:
// it outlives every scene, so a retry of the game scene finds the same choice again.

#include "board/Enumerations.h"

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
};

} // namespace zt
