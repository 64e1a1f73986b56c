#pragma once

// Shares a game's result: a line naming the way of playing, the score and the level in the
// player's language, the game's hashtag, and the share image the game-over screen photographed
// into the data folder ("ShareImage.jpg") before it asked. The text is built and handed to the
// share sheet at the end of the frame of the request. The game-over screen keeps one on the
// scene object "ShareObj".

#include "board/Vocabulary.h"
#include "engine/Component.h"
#include "engine/Routine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace zt {

class ShareController : public engine::Component {
public:
    static constexpr const char* ImageFileName = "ShareImage";
    static constexpr const char* Link = "url";
    // The game's name, in every language.
    static constexpr const char* HashTag = "#Zentarow";

    // best and themeId are kept with the share but not written into its text. A daily
    // challenge's game names its day.
    void Share(std::int32_t gameTypeMode, std::int32_t score, std::int32_t best, std::int32_t level,
               std::int32_t themeId, std::optional<std::int64_t> dailyDay = std::nullopt);
    // The data folder's share image.
    static std::string ImagePath();

private:
    engine::Routine shareRoutine();

    std::int32_t gameTypeMode = -1;
    std::int32_t score = 0;
    std::int32_t best = 0;
    std::int32_t level = 0;
    std::int32_t themeId = 0;
    std::optional<std::int64_t> dailyDay;
    engine::RoutineHandle sharing;
};

// The way of playing's name (empty for a value that is none of the three), " ", the score and
// the level with their labels, in plain decimal, then a line break and the hashtag.
std::string ShareText(std::int32_t gameTypeMode, std::int32_t score, std::int32_t level);

// A daily challenge's result in one short line for a chat, in the player's language: "Zentarow
// Daily 2027-01-04 · Moves (easy) · 12,340 pts · level 7", then a line break and the hashtag.
std::string DailyShareText(std::int64_t day, std::int32_t gameTypeMode, std::int64_t score,
                           std::int32_t level);

} // namespace zt
