#include "app/SavedGameAtStart.h"

#include "app/GameScene.h"
#include "persistence/GameDataController.h"

#include <algorithm>
#include <optional>

namespace zt::app {
namespace {

std::string describe(const GameData& saved, std::optional<ModeOption> way) {
    std::string text = "the saved ";
    text += way ? std::string(ModeOptionName(*way)) : std::string("unknown");
    // Out-of-range values are raised for display only: a score of -5 and a level of 0 read as
    // "score 0, level 1".
    text += " game (score " + std::to_string(std::max(saved.Score, 0)) + ", level " +
            std::to_string(std::max(saved.LevelCount, 1)) + ")";
    return text;
}

} // namespace

std::string SettleSavedGameAtStart(const Options& options) {
    GameDataController& games = GameDataController::Instance();
    (void)games.LoadData();
    const GameData& saved = games.Data;
    if (saved.SceneId != ToInt(SceneId::Game)) {
        return {};
    }
    const std::optional<ModeOption> way = ModeOptionOf(saved.PlayType, saved.PlayMode);
    if (!options.mode || way == options.mode) {
        return "Zentarow: resuming " + describe(saved, way) + ".";
    }
    const std::string line = "Zentarow: --mode " + std::string(ModeOptionName(*options.mode)) +
                             " starts a new game; " + describe(saved, way) + " is given up.";
    games.RemoveFile();
    games.Data.ClearData();
    return line;
}

} // namespace zt::app
