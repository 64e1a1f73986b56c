#pragma once

// The results card the Share button photographs: the game's name, the way of playing (named
// once), the score, the level and the highest piece of the game, with its picture (a dot, or a
// cube when that piece was one), every number under or beside its caption, in the player's
// language. The game-over screen puts it on the play interface's canvas, photographs exactly
// the card ("Card", whose image is the picture's size) a second later and closes it again.
//
// Template type "UIShareImage"; its parts are the children "MaxBall", "MaxCube" (the two
// pictures) and the labels "PlayMode", "Score", "Level", "Max", each with a shadow label named
// the same followed by "Shadow" that always shows the same text, and the captions
// "ScoreCaption", "LevelCaption" and "MaxCaption".

#include "board/Vocabulary.h"
#include "engine/Component.h"

#include <cstdint>
#include <string_view>

namespace zt {

class UIShareImage : public engine::Component {
public:
    // maxElemetType: the largest piece's element type less one (0 to 3 dots, 4 to 7 cubes).
    void SetUI(zt::PlayTypeMode playTypeMode, std::int32_t score, std::int32_t level,
               std::int32_t max, std::int32_t maxElemetType);

private:
    // A label and its shadow, in the language's font.
    void setText(std::string_view part, const std::string& text);
    void setCaption(std::string_view part, std::string_view key);
};

} // namespace zt
