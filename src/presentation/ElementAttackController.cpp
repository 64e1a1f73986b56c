#include "presentation/ElementAttackController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/Log.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"
#include "presentation/SliderExplosionController.h"
#include "presentation/SliderToonExplosionController.h"
#include "presentation/ThemeManager.h"
#include "services/UiServices.h"

#include <algorithm>

namespace zt {
namespace {

constexpr std::string_view Who = "ElementAttackController";

engine::Vec3 cellPosition(int row, int col) {
    const Point3 p = PositionInfo::GetPositionRowCol(row, col);
    return {p.x, p.y, p.z};
}

} // namespace

// The values are positions in the same space as the flight's two ends, not offsets from the
// starting cell.
AttackBend MovesModeBend(ColorInfo::ColorType colorType) {
    if (colorType == ColorInfo::ColorType::Yellow || colorType == ColorInfo::ColorType::Green) {
        return {{1.35f, 2.95f, 0.0f}, {2.25f, 2.05f, -1.5f}};
    }
    return {{-1.35f, 2.95f, -3.0f}, {-2.25f, 2.05f, 0.0f}};
}

// From row 5, column 2, e is -1 and the points are (-2, -1, 0) and (5, -1.2, -1.5): out to the
// left, then across to the right. From column 4 on the x values are mirrored.
AttackBend TimeModeBend(int startRow, int startCol) {
    const float e = startRow > 2 ? -1.0f : -2.0f;
    if (startCol <= 3) {
        return {{-2.0f, e, 0.0f}, {5.0f, e - 0.2f, -1.5f}};
    }
    return {{2.0f, e, 0.0f}, {-5.0f, e - 0.2f, -1.5f}};
}

void ElementAttackController::Awake() {
    trail = Object().GetComponent<engine::TrailRenderer>();
    if (trail == nullptr) {
        platform::Log("ElementAttackController: no trail");
    }
    for (engine::SceneObject* child : Object().Children()) {
        if (child->Name() == "Dot") {
            dot = child;
        } else if (child->Name() == "Cube") {
            cube = child;
        }
    }
    if (dot == nullptr || cube == nullptr) {
        platform::Log("ElementAttackController: no \"Dot\" or \"Cube\" child");
    }
    SetActive(dot, false);
    SetActive(cube, false);
}

void ElementAttackController::Start() {
    prepare();
}

// Start and both StartPlay methods call this, so a flight requested before Start still finds its
// speed and explosion. The base speed is chosen here once, so changing Mode later does not alter
// it.
void ElementAttackController::prepare() {
    if (prepared) {
        return;
    }
    prepared = true;
    if (Mode == PlayMode::TimeMode) {
        setTrailByQuality(quality);
        // The score's point is already where it shows on screen, so only the flight's depth is
        // taken from the board geometry; its height offset would aim above the screen here.
        const Point3 target = PositionInfo::GetTargetPositionTimeMode(
            {TargetPositionTimeMode.x, TargetPositionTimeMode.y, TargetPositionTimeMode.z});
        TargetPositionTimeMode.z = target.z;
        baseSpeed = TimeModeSpeed;
    } else {
        if (trail != nullptr) {
            trail->startWidth = 0.284f;
        }
        baseSpeed = MovesModeSpeed;
    }
    makeExplosion();
}

// Without a theme manager or a made template both explosion pointers stay null, and hit then just
// ends the flight with its sound.
void ElementAttackController::makeExplosion() {
    ThemeManager* themes = ThemeManager::get(World());
    engine::SceneObject* made =
        themes != nullptr ? themes->Instantiate(ThemeManager::Template::SliderExplosion) : nullptr;
    if (made == nullptr) {
        platform::Log("ElementAttackController: no explosion; pieces land without one");
        return;
    }
    made->SetWorldPosition(ParkedPosition);
    explosionObject = MakeHandle(*made);
    explosion = made->GetComponent<SliderExplosionController>();
    toonExplosion = made->GetComponent<SliderToonExplosionController>();
    if (explosion == nullptr && toonExplosion == nullptr) {
        platform::Log("ElementAttackController: the explosion template has no explosion");
    }
}

engine::SceneObject* ElementAttackController::Explosion() const {
    return explosionObject.Get();
}

void ElementAttackController::setTrailByQuality(LightQuality lightQuality) {
    const bool low = lightQuality == LightQuality::Low;
    endTime = low ? 0.6f : 1.03f;
    if (trail != nullptr) {
        trail->startWidth = low ? 0.15f : 0.3f;
        trail->endWidth = low ? 0.0001f : 0.01f;
        trail->time = low ? 0.4f : 0.25f;
    }
}

void ElementAttackController::StartPlay(std::int32_t elementType, int startRow, int startCol,
                                        LightQuality lightQuality) {
    prepare();
    const ColorInfo::ColorType c = ColorInfo::GetColorType(elementType);
    // The slider is looked up before the flight's state is changed, so when there is none a flight
    // already under way goes on undisturbed.
    const std::optional<engine::Vec3> slider =
        SliderPosition ? SliderPosition(c) : std::optional<engine::Vec3>{};
    if (!slider) {
        platform::Log("ElementAttackController: no goal slider of the colour; no flight");
        return;
    }
    if (isStart) {
        hit();
    }
    quality = lightQuality;
    isStart = true;
    speed = baseSpeed;
    // The flight ends slightly past curve parameter 1. At MovesModeSpeed 2, an end time of 1.03
    // takes about 0.515 seconds.
    endTime = World().TargetFrameRate() > 25 ? 1.03f : 1.05f;

    const engine::Vec3 p0 = cellPosition(startRow, startCol);
    const engine::Vec3 p3{slider->x, slider->y + 0.1f, 0.2f};
    const AttackBend bend = MovesModeBend(c);
    myBezier = CubicBezier{p0, bend.p1, bend.p2, p3};
    targetColorType = c;
    targetPosition = p3;
    startPosition = p0;
    showPiece(elementType, p0);
    PlayUiSound(UiSound::Trailer);
}

void ElementAttackController::StartPlayTimeMode(std::int32_t elementType, int startRow,
                                                int startCol, engine::Vec3 dstPos,
                                                LightQuality lightQuality) {
    prepare();
    if (isStart || movingTime > 0.0f) {
        hit();
    }
    quality = lightQuality;
    isStart = true;
    speed = baseSpeed;
    setTrailByQuality(lightQuality);

    const engine::Vec3 p0 = cellPosition(startRow, startCol);
    // The curve runs to TargetPositionTimeMode, while the straight flight and the explosion use
    // dstPos, so the two need to show at the same place.
    if (lightQuality != LightQuality::Low) {
        const AttackBend bend = TimeModeBend(startRow, startCol);
        myBezier = CubicBezier{p0, bend.p1, bend.p2, TargetPositionTimeMode};
        if (trail != nullptr) {
            // This replaces the time set by setTrailByQuality, so it has to follow that call. Row
            // 5 gives 0.4 - 0.035 = 0.365, and higher row numbers give shorter trails.
            trail->time = 0.4f - 0.007f * static_cast<float>(startRow);
        }
    } else {
        myBezier.reset();
    }
    startPosition = p0;
    targetColorType = ColorInfo::GetColorType(elementType);
    targetPosition = dstPos;
    showPiece(elementType, p0);
    PlayUiSound(UiSound::Trailer);
}

void ElementAttackController::showPiece(std::int32_t elementType, engine::Vec3 at) {
    const std::size_t c = ColorIndex(elementType);
    engine::SceneObject* body = GetElementShape(elementType) == ElementShape::Cube ? cube : dot;
    engine::SceneObject* other = body == cube ? dot : cube;
    // A colour with no material in the table leaves the body's present one in place.
    if (body != nullptr && elementsSelected[c]) {
        if (auto* mesh = body->GetComponent<engine::MeshRenderer>()) {
            mesh->material = elementsSelected[c];
        }
    }
    Object().SetWorldPosition(at);
    SetActive(other, false);
    SetActive(body, true);
    if (trail != nullptr) {
        // The trail starts at the piece, not at where it was parked.
        trail->Clear();
        trail->startColor = gradient[c].start;
        trail->endColor = gradient[c].end;
    }
}

void ElementAttackController::Update() {
    if (!isStart) {
        return;
    }
    if (myBezier) {
        Object().SetWorldPosition(myBezier->At(movingTime));
    } else {
        // The line is finished at movingTime 0.5, and the piece then waits at the target until
        // endTime, 0.6 at Low quality. At speed 1.7 that is about 0.29 of 0.35 seconds.
        const float t = std::min(1.0f, 2.0f * movingTime);
        Object().SetWorldPosition(engine::Vec3::Lerp(startPosition, targetPosition, t));
    }
    // Time advances after the move, so the first frame of a flight is drawn at its start point.
    movingTime += World().DeltaTime() * speed;
    if (movingTime >= endTime) {
        hit();
    }
}

// Ends a flight, whether it arrived or was cut short; the explosion goes to the target, not to
// where the piece is at that moment.
void ElementAttackController::hit() {
    if (explosion != nullptr) {
        explosion->StartPlay(targetColorType, targetPosition, Mode, quality);
    } else if (toonExplosion != nullptr) {
        toonExplosion->StartPlay(targetColorType, targetPosition, Mode);
    }
    PlayUiSound(UiSound::Explosion);
    isStart = false;
    // Neither StartPlay method resets this, so the next flight relies on it being zeroed here.
    movingTime = 0.0f;
    SetActive(dot, false);
    SetActive(cube, false);
    myBezier.reset();
}

void ElementAttackController::Configure(const nlohmann::ordered_json& properties) {
    ReadMaterialTable(properties, "elementsSelected", elementsSelected, Who);
    ReadGradientTable(properties, "gradient", gradient, Who);
}

} // namespace zt
