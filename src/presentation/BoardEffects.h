#pragma once

// The effects of one game scene as the play controller drives them: one burst and one flying
// piece made when the game starts and reused for every path, a tap ring made for each piece
// that joins a trace, and the add-moves item's flight. The play controller owns one and calls
// it from its turn, trace and item steps; every template comes from the ThemeManager.

#include "board/ColorInfo.h"
#include "board/Enumerations.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "presentation/ElementTapEffectController.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace zt::engine {
class SceneObject;
class World;
} // namespace zt::engine

namespace zt {

class ElementAttackController;
class ElementEffectController;
class ElementToonEffectController;

class BoardEffects {
public:
    static constexpr engine::Vec3 ParkedPosition{0.0f, 1000.0f, 0.0f};

    struct Targets {
        // The world position of the goal slider of a colour (moves modes).
        std::function<std::optional<engine::Vec3>(ColorInfo::ColorType)> sliderPosition;
        // The score display's world position (time mode).
        std::optional<engine::Vec3> scorePosition;
    };

    // Makes the burst and the flying piece, parked out of sight. Nothing is made (and one line is
    // logged) when either template is missing.
    void CreateEffectInstance(engine::World& world, PlayMode playMode, Targets targets);

    // A resolved path that ended on the cell (1-based) holding a piece of elementType at (x, y):
    // the burst there, the piece's flight, and the large ring without a pulse.
    void PlayElementEffect(engine::World& world, std::int32_t elementType, int row, int col,
                           float x, float y, LightQuality quality);

    // A new ring at the cell; with isFeedBack a light haptic pulse too.
    void ShowElementTapEffect(engine::World& world, int row, int col, std::int32_t elementType,
                              ElementTapEffectController::Size size, bool isFeedBack);

    // The add-moves item: the sparkle at the button and the piece that flies to the counter.
    void PlayItemAddMoves(engine::World& world, engine::Vec3 buttonPosition,
                          engine::Vec3 counterPosition);

    bool IsCreated() const { return attackObject.Get() != nullptr; }
    ElementAttackController* Attack() const;
    engine::SceneObject* Burst() const { return burstObject.Get(); }

private:
    PlayMode playMode = PlayMode::MovesMode;
    std::optional<engine::Vec3> scorePosition;
    engine::Handle<engine::SceneObject> burstObject;
    engine::Handle<engine::SceneObject> attackObject;
};

} // namespace zt
