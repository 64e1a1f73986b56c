#pragma once

// The count-down that opens a time-mode game. While it runs the game is paused and the camera
// blurred: rings spin, the number counts 3, 2, 1 with a hint for the game, then the start text
// shows, and at the fourth full turn the game begins (GameStatus::Playing is broadcast to the
// game controller) and the count-down destroys itself.
//
// All rings share one angle, advanced once per ring each frame, so the count-down's speed follows
// the number of rings in the template: with two rings a turn takes 0.9 seconds and the game
// starts about 3.6 seconds after the count-down appears.

#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zt {

class CountDownController : public engine::Component {
public:
    static constexpr float kDegreesPerSecondPerRing = 200.0f;

    // The hint's language key for the number of time-mode games played so far.
    static const char* HintKeyForPlayCount(std::int32_t countPlay);

    void StartCountDown();
    // Destroys the count-down at once; the game is not started and nothing is broadcast.
    void Remove();

    float Angle() const { return angle; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // true when the count-down has finished and is gone.
    bool onFullTurn();
    void finish();
    void setText(engine::SceneObject* label, const std::string& key);

    std::string textPath = "Number";
    std::string messagePath = "Message";
    std::string startMessagePath = "StartMessage";
    std::vector<std::string> circlePaths{"Ring0", "Ring1"};
    engine::SceneObject* textObject = nullptr;
    engine::SceneObject* messageObject = nullptr;
    engine::SceneObject* startMessageObject = nullptr;
    std::vector<engine::SceneObject*> circleImage;

    bool isStart = false;
    bool removed = false;
    float angle = 0;
    std::int32_t countDownNumber = 3;
};

} // namespace zt
