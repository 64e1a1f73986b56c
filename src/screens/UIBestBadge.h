#pragma once

// The new-best badge of the game-over screen. It waits tiny and hidden; the screen shows it and
// starts the pop-up once its background has faded in, and it grows to its full size in a
// quarter of a second. The screen hides it while a best-shot or share view is open.
//
// Template type "UIBestBadge", on the object that scales; its text is the child "BadgeText"
// (property "text" names another), set to the language's word for the best score.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace zt {

class UIBestBadge : public engine::Component {
public:
    static constexpr engine::Vec3 StartScale{0.01f, 0.01f, 0.01f};
    static constexpr engine::Vec3 EndScale{0.25f, 0.25f, 0.25f};
    // Progress per second: the pop-up lasts 0.25 seconds.
    static constexpr float PopUpSpeed = 4.0f;

    void StartPopUp();
    bool IsPopUp() const { return isPopUp; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;

private:
    std::string textPath = "BadgeText";
    float updateTime = 0.0f;
    bool isPopUp = false;
};

} // namespace zt
