#pragma once

// The copy of a path's last piece that flies from the end of the path to the goal slider of its
// colour (moves modes) or to the score (time mode), trailing a trail of its colour, and sets off
// the explosion where it lands. One per game scene, parked out of sight between flights.
//
// A flight follows a cubic curve: in the moves modes it bends to the left for red and blue and
// to the right for yellow and green, towards the slider of that colour; in time mode it swings
// out across the board towards the score. At Low light quality a time-mode flight goes straight
// and arrives halfway through its time. A flight started while another is under way ends the
// earlier one at once, with its explosion, in every mode, so no landing is ever lost.
//
// When it first runs it makes its explosion from the theme's slider-explosion template.
//
// Template type "ElementAttackController":
//     "elementsSelected"   one material per colour type (a colour or {"color", "emission"})
//     "gradient"           one trail gradient ([start, end]) per colour type
// The object carries the TrailRenderer; its children "Dot" and "Cube" the two bodies.

#include "board/ColorInfo.h"
#include "board/Enumerations.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "presentation/Bezier.h"
#include "presentation/EffectSupport.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace zt::engine {
class SceneObject;
class TrailRenderer;
} // namespace zt::engine

namespace zt {

class SliderExplosionController;
class SliderToonExplosionController;

class ElementAttackController : public engine::Component {
public:
    static constexpr float MovesModeSpeed = 2.0f;
    static constexpr float TimeModeSpeed = 1.7f;
    static constexpr engine::Vec3 ParkedPosition{0.0f, 1000.0f, 0.0f};

    // Set by whoever makes it, before it first runs.
    PlayMode Mode = PlayMode::MovesMode;
    // The world position of the goal slider of a colour; nothing when there is none.
    std::function<std::optional<engine::Vec3>(ColorInfo::ColorType)> SliderPosition;
    // Time mode: the score display's world position, turned into the flight's end when it first
    // runs.
    engine::Vec3 TargetPositionTimeMode;

    void StartPlay(std::int32_t elementType, int startRow, int startCol, LightQuality lightQuality);
    void StartPlayTimeMode(std::int32_t elementType, int startRow, int startCol,
                           engine::Vec3 dstPos, LightQuality lightQuality);

    bool IsFlying() const { return isStart; }
    float MovingTime() const { return movingTime; }
    float EndTime() const { return endTime; }
    engine::Vec3 TargetPosition() const { return targetPosition; }
    ColorInfo::ColorType TargetColorType() const { return targetColorType; }
    const std::optional<CubicBezier>& Curve() const { return myBezier; }
    engine::TrailRenderer* Trail() const { return trail; }
    engine::SceneObject* Explosion() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Configure(const nlohmann::ordered_json& properties) override;

private:
    void prepare();
    void setTrailByQuality(LightQuality lightQuality);
    void showPiece(std::int32_t elementType, engine::Vec3 at);
    void hit();
    void makeExplosion();

    PerColor<engine::MaterialRef> elementsSelected{};
    PerColor<Gradient> gradient{};

    ColorInfo::ColorType targetColorType = ColorInfo::ColorType::Red;
    engine::Vec3 startPosition;
    engine::Vec3 targetPosition;
    std::optional<CubicBezier> myBezier;
    float movingTime = 0.0f;
    float endTime = 1.03f;
    float speed = MovesModeSpeed;
    float baseSpeed = MovesModeSpeed;
    LightQuality quality = LightQuality::Low;
    bool isStart = false;
    bool prepared = false;

    engine::TrailRenderer* trail = nullptr;
    engine::SceneObject* dot = nullptr;
    engine::SceneObject* cube = nullptr;
    engine::Handle<engine::SceneObject> explosionObject;
    SliderExplosionController* explosion = nullptr;
    SliderToonExplosionController* toonExplosion = nullptr;
};

// The two inner control points of a moves-mode flight for a colour.
struct AttackBend {
    engine::Vec3 p1;
    engine::Vec3 p2;
};
AttackBend MovesModeBend(ColorInfo::ColorType colorType);
// The two inner control points of a time-mode flight from a cell (1-based).
AttackBend TimeModeBend(int startRow, int startCol);

} // namespace zt
