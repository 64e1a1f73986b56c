#pragma once

// The fixed labels of the game screen in the current language: "ScoreLabel" and "LevelLabel",
// in moves mode "MovesLabel" and "CoinsLabel", in time mode "GoalLabel", each in the
// language's font, and the path-score text in that font too. Run when the game screen starts
// and again when the pause screen closes (where the language may have changed).

namespace zt::engine {
class World;
}

namespace zt {

// Looks for the labels below the play interface (tagged "UICanvasPlayUI") and the coins
// display (tagged "UICoins"); a label the screen does not have is logged and skipped.
void SetGameScreenLabels(engine::World& world, bool movesMode);

} // namespace zt
