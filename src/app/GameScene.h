#pragma once

// The game scene as the app starts it: until the menu exists, the command line chooses the way
// of playing (--mode) and the random seed (--seed) of the games the run plays.

#include "app/CommandLine.h"
#include "board/Vocabulary.h"

#include <cstdint>
#include <optional>

namespace zt::engine {
class World;
}

namespace zt::app {

struct WayOfPlaying {
    PlayType type;
    PlayMode mode;
};

// The way of playing a --mode names, and the --mode of a stored way (none for values no game
// stores).
WayOfPlaying WayOf(ModeOption option);
std::optional<ModeOption> ModeOptionOf(std::int32_t playType, std::int32_t playMode);

// Marks the tutorial of every way of playing done in the settings (not saved): a player who has
// seen them all, as automatic play and the page's measurements of a returning player need.
void MarkTutorialsDone();

// Hands --mode (default moves-easy) and --seed to the game scene through its scene parameter.
void ChooseWayOfPlaying(const Options& options);

// Registers the scene "Game" with every component type its templates name.
void RegisterGameScene(engine::World& world);

} // namespace zt::app
