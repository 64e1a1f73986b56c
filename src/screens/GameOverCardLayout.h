#pragma once

// How the game-over card fits what it shows: the rewarded video's row is dropped from the card
// when no video is offered (time mode, a video already paid, none ready), and a Share button
// alone in its row takes the column's width, so that every row under the card is as wide.

#include <string>
#include <string_view>

namespace zt::engine {
class SceneObject;
} // namespace zt::engine

namespace zt {

// Shortens the card by the video button's height, from its bottom, and lifts every part of the
// panel below the button by as much. Nothing happens without the card or the button.
void CloseUpWithoutVideo(engine::SceneObject& panel, engine::SceneObject* card,
                         engine::SceneObject* video);

// Gives the button (and its label) the width of the widest button under the card.
void WidenToColumn(engine::SceneObject& panel, engine::SceneObject* button);

// The text with its line breaks joined: a space between words, none between characters of a
// script written without spaces (Japanese, Chinese).
std::string OneLineText(std::string_view text);

} // namespace zt
