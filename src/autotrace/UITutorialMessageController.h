#pragma once

// The tutorial's message above the board. A new message waits out of sight to the right and
// slides in over a third of a second when shown; clearing fades it out over half a second and
// then empties it. A message set while one shows replaces it at once (a new step's text takes
// the old one's place, and a language change rewrites it in place).
//
// It sits on the object tagged "TutorialMessage", a child of the play interface's message area,
// with the Label it moves: the shown place is `shownOffset` above the area, the hidden place 800
// units to the right of that.
//
// Template type "UITutorialMessageController", properties:
//     "shownOffset"  layout units above the message area where the text shows (default 10)

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace zt::engine {
class Label;
}

namespace zt {

class UITutorialMessageController : public engine::Component {
public:
    static constexpr float SlideSpeed = 3.0f;
    static constexpr float FadeSpeed = 2.0f;
    static constexpr float HiddenOffsetX = 800.0f;

    // changeLang: the message shows already and keeps its place (a language change).
    void SetMessage(const std::string& message, bool changeLang);
    void ShowMessage();
    void ClearMessage();

    const std::string& Message() const;
    // The label stands at its shown place with its text (not sliding, not fading away).
    bool IsShown() const;
    bool IsSliding() const { return shoudShowMessage; }
    bool IsFading() const { return !isFinished; }
    engine::Vec3 SrcPos() const { return srcPos; }
    engine::Vec3 DstPos() const { return dstPos; }
    engine::Color BasicColor() const { return basicColor; }

    void Configure(const nlohmann::ordered_json& properties) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void placePositions();

    engine::Label* label = nullptr;
    float shownOffset = 10.0f;
    bool placed = false;
    engine::Vec3 srcPos;
    engine::Vec3 dstPos;
    float updateMoveTime = 0.0f;
    bool shoudShowMessage = false;
    bool isFinished = true;
    float updateTime = 0.0f;
    engine::Color basicColor{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace zt
