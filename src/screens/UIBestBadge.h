#pragma once

// The new-best badge of the game-over screen. It waits tiny and hidden; the screen shows it and
// starts the pop-up once its background has faded in, and it grows to its full size in a
// quarter of a second. The screen hides it while a best-shot or share view is open.
//
// A new best is worth a moment: as the badge lands, a gold ring bursts out from behind it over
// a soft glow, and a few sparkles fly off its rim and fade, for a little over half a second.
// Each pop-up plays it again. The parts are made here, so any badge template gets them: the
// ring and glow on the badge's own object (drawn under its picture), the sparkles as children.
//
// Template type "UIBestBadge", on the object that scales; its text is the child "BadgeText"
// (property "text" names another), set to the language's word for the best score.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace zt::engine {
class Image;
}

namespace zt {

// How the celebration looks a given time after the badge landed; plain numbers, so the timing
// can be checked without a scene. Sizes are in the badge's own units (its picture is 260 wide).
struct BestBadgeBurst {
    static constexpr float kSeconds = 0.6f;
    static constexpr int kSparkles = 8;

    float ringSize = 0.0f;
    float ringAlpha = 0.0f;
    float glowSize = 0.0f;
    float glowAlpha = 0.0f;
    float sparkleRadius = 0.0f; // from the badge's centre
    float sparkleScale = 0.0f;
    float sparkleAlpha = 0.0f;
    float sparkleTurn = 0.0f; // degrees

    static BestBadgeBurst At(float seconds);
};

class UIBestBadge : public engine::Component {
public:
    static constexpr engine::Vec3 StartScale{0.01f, 0.01f, 0.01f};
    static constexpr engine::Vec3 EndScale{0.25f, 0.25f, 0.25f};
    // Progress per second: the pop-up lasts 0.25 seconds.
    static constexpr float PopUpSpeed = 4.0f;

    void StartPopUp();
    // Whether the landing's burst is still playing.
    bool IsCelebrating() const { return celebrating; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    void makeBurstParts();
    void showBurst(const BestBadgeBurst& look);

    std::string textPath = "BadgeText";
    float updateTime = 0.0f;
    bool isPopUp = false;

    bool celebrating = false;
    float celebrationTime = 0.0f;
    engine::Image* ring = nullptr;
    engine::Image* glow = nullptr;
    std::vector<engine::SceneObject*> sparkles;
};

} // namespace zt
