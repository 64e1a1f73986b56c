#pragma once

// The film the desktop's video networks play for a reward: a 15-second showcase of the three
// themes, the player's own first (five seconds each: the theme's pieces drop in, a row of one
// colour is traced and bursts), full screen over everything. Its texts are the language's: a line
// on how to play, the coins it pays when watched out, the seconds left before the reward in a
// corner. From the fifth second a skip button (and the back key) ends it early. It reports once
// how it ended, Finished when watched out, Closed when closed early, and then goes away.
//
// Template "Common/UI/RewardVideo", type "UIRewardVideo":
//     "themes"  one entry per theme: "backdrop" and "text" colours, the piece "shape" (a
//               sprite name) and four "pieces" colours

#include "engine/Component.h"
#include "engine/Math.h"
#include "services/AdController.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace zt::engine {
class Image;
class Label;
class World;
} // namespace zt::engine

namespace zt {

class UIRewardVideo : public engine::Component {
public:
    static constexpr float kSeconds = 15.0f;
    static constexpr float kSkippableAfter = 5.0f;
    static constexpr const char* kTemplate = "Common/UI/RewardVideo";

    // Starts the film over the running scenes. When its template is missing (logged) ended
    // hears Failed at once and the result is false.
    static bool Play(engine::World& world, std::function<void(VideoEnd)> ended);
    // The film playing now, if any.
    static UIRewardVideo* Current(engine::World& world);
    // Whether this frame's back key is the film's: a film plays, or one ended on it this frame
    // (whichever of the two updates first).
    static bool HoldsBackKey(engine::World& world);

    float Elapsed() const { return elapsed; }
    bool CanClose() const { return elapsed >= kSkippableAfter; }
    // The whole seconds left, as the corner shows them.
    int SecondsLeft() const;
    // The close button; ignored before the film may be closed.
    void TapClose();

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Look {
        engine::Color backdrop;
        engine::Color text;
        std::string shape = "Ball";
        std::array<engine::Color, 4> pieces{};
    };
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;

    void buildStage();
    void showTexts();
    void showFrame();
    void end(VideoEnd how);

    std::vector<Look> looks;
    std::function<void(VideoEnd)> ended;
    float elapsed = 0.0f;
    bool over = false;
    engine::Image* backdrop = nullptr;
    engine::Label* title = nullptr;
    engine::Label* countdown = nullptr;
    int shownSeconds = -1;
    engine::Image* progress = nullptr;
    engine::SceneObject* closeButton = nullptr;
    engine::Image* trace = nullptr;
    std::vector<engine::Image*> pieces;
    std::vector<engine::Image*> corners;
    engine::Image* cross = nullptr;
    std::size_t firstLook = 0;
};

} // namespace zt
