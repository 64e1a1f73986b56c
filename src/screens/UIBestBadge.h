#pragma once

// The new-best badge of the game-over screen. It waits hidden and of no size; the screen shows it
// and starts the pop-up once its background has faded in, and it grows from nothing to its full
// size in a quarter of a second, so the pop-up's first frame shows no speck of it. The screen hides
// it while a best-shot or share view is open.
//
// A new best is worth a moment: as the badge lands, a gold celebration bursts from behind it
// (CelebrationBurst.h). Each pop-up plays it again. The parts are made here, so any badge
// template gets them: the ring and glow on the badge's own object (drawn under its picture),
// the sparkles as children.
//
// Template type "UIBestBadge", on the object that scales; its text is the child "BadgeText"
// (property "text" names another), set to the language's word for the best score.

#include "engine/Component.h"
#include "engine/Math.h"
#include "screens/CelebrationBurst.h"

#include <string>

namespace zt {

class UIBestBadge : public engine::Component {
public:
    static constexpr engine::Vec3 StartScale{0.0f, 0.0f, 0.0f};
    static constexpr engine::Vec3 EndScale{0.25f, 0.25f, 0.25f};
    // Progress per second: the pop-up lasts 0.25 seconds.
    static constexpr float PopUpSpeed = 4.0f;

    void StartPopUp();
    // Whether the landing's burst is still playing.
    bool IsCelebrating() const { return burst.Playing(); }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    std::string textPath = "BadgeText";
    float updateTime = 0.0f;
    bool isPopUp = false;
    CelebrationBurst burst;
};

} // namespace zt
