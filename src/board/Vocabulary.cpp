/*
 * Maps play settings and stored numbers to enumeration values and tutorial lengths, with
 * NumberOfTutorial relying on GetPlayTypeMode to tell which combinations count.
 */
#include "board/Vocabulary.h"

namespace zt {

PlayTypeMode GetPlayTypeMode(PlayType playType, PlayMode playMode) {
    // Tested before the type, so even an unknown type gives Time here.
    if (playMode == PlayMode::TimeMode) {
        return PlayTypeMode::Time;
    }
    if (playMode == PlayMode::MovesMode) {
        if (playType == PlayType::Easy) {
            return PlayTypeMode::MovesEasy;
        }
        if (playType == PlayType::Hard) {
            return PlayTypeMode::MovesHard;
        }
    }
    return PlayTypeMode::None;
}

std::int32_t NumberOfTutorial(PlayType playType, PlayMode playMode) {
    constexpr std::int32_t StepsPerTutorial = 10;
    return GetPlayTypeMode(playType, playMode) == PlayTypeMode::None ? 0 : StepsPerTutorial;
}

LightQuality GetLightQuality(std::int32_t quality) {
    // Compared as integers before the cast, so an out-of-range number never becomes a
    // LightQuality.
    if (quality >= ToInt(LightQuality::Low) && quality <= ToInt(LightQuality::High)) {
        return static_cast<LightQuality>(quality);
    }
    return LightQuality::Low;
}

} // namespace zt
