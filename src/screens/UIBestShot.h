#pragma once

// The best-shot card: over the board that shows the game's best path again, it names the way
// of playing (once), the path's points under their caption (or their combo) and the game's
// score, beside the game's name. The game-over screen
// puts it on the play interface's canvas, where its Share photographs it with the board; it
// stays until the player closes it (its close button or the back key), and closing goes through the
// game-over screen, which restores the board.
//
// Template type "UIBestShot"; its parts are the children "Title", "PlayMode" (the way of
// playing), "PlayType" (left empty), "PathCaption", "PathScore", "TotalScore" (labels), "Clock" (an
// image shown for time mode), "Close" and "Share" (Buttons; Share photographs the best shot and
// opens the share sheet with it). "scoreColor" gives the path score's colour per colour of the
// board, four colours in the colour table's order.

#include "board/Vocabulary.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <string>

namespace zt {

class UIBestShot : public engine::Component {
public:
    void SetUI(zt::PlayTypeMode playTypeMode, std::int32_t points, std::int32_t comboCount,
               std::int32_t elementType, std::int32_t score);
    void CloseBestShot();

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;

private:
    std::array<engine::Color, ColorInfo::ColorCount> scoreColor{
        engine::Color{0.95f, 0.31f, 0.42f, 1.0f}, engine::Color{0.25f, 0.61f, 0.96f, 1.0f},
        engine::Color{1.0f, 0.7f, 0.0f, 1.0f}, engine::Color{0.3f, 0.77f, 0.42f, 1.0f}};
    bool closed = false;
    bool wayCentred = false;
};

// The caption over the path's points: "Path points", or "Combo" with the combo count after it
// from two on.
std::string BestShotCaption(std::int32_t comboCount);

} // namespace zt
