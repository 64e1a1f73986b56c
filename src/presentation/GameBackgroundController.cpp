#include "presentation/GameBackgroundController.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/EffectSupport.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"

namespace zt {
namespace {

constexpr std::string_view Who = "GameBackgroundController";

engine::SceneObject* childNamed(engine::SceneObject* parent, std::string_view name) {
    if (parent == nullptr) {
        return nullptr;
    }
    for (engine::SceneObject* child : parent->Children()) {
        if (child->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

void GameBackgroundController::Awake() {
    background = childNamed(&Object(), "BackgroundObject");
    dot = childNamed(background, "Dot");
    cube = childNamed(background, "Cube");
    fields.clear();
    for (engine::SceneObject* child : Object().Children()) {
        if (auto* field = child->GetComponent<engine::ParticleSystem>()) {
            fields.push_back(field);
        }
    }
    angle = 0.0f;
    colorIndex = 0;
    colorTimer = 0.0f;
    material->color = albedoColors[0];
    material->emission = emissionColors[0];
    for (engine::SceneObject* body : {dot, cube}) {
        if (auto* mesh = body != nullptr ? body->GetComponent<engine::MeshRenderer>() : nullptr) {
            mesh->material = material;
        }
    }
}

void GameBackgroundController::Start() {
    if (background == nullptr) {
        return;
    }
    SetActive(cube, playType == PlayType::Hard);
    SetActive(dot, playType != PlayType::Hard);
    keepBesideTheBoard(PositionInfo::Layout());
}

void GameBackgroundController::keepBesideTheBoard(const ScreenLayout& layout) {
    if (layout.arrangement != ScreenLayout::Arrangement::Side) {
        return;
    }
    // Beside the board the camera moves off the board's centre, and the body, far behind the
    // board, would drift with the parallax behind the interface: it moves along so that it
    // shows where it does behind an upright board.
    // The board's point the upright camera sees the body over, then the body moved on the
    // line from this camera through that point.
    const Point3 upright = LayOutScreen(0, 0).camera;
    const Point3 camera = layout.camera;
    engine::Vec3 p = background->LocalPosition();
    const float toBoard = (0.0f - upright.z) / (p.z - upright.z);
    const float fromBoard = (p.z - camera.z) / (0.0f - camera.z);
    const float boardX = upright.x + (p.x - upright.x) * toBoard;
    const float boardY = upright.y + (p.y - upright.y) * toBoard;
    p.x = camera.x + (boardX - camera.x) * fromBoard;
    p.y = camera.y + (boardY - camera.y) * fromBoard;
    background->SetLocalPosition(p);
}

void GameBackgroundController::Update() {
    const float speed = motion.Step(World());
    for (engine::ParticleSystem* field : fields) {
        field->timeScale = speed;
    }
    if (background == nullptr) {
        return;
    }
    angle += AngleStep * speed;
    if (angle > 360.0f) {
        angle = 0.0f;
    }
    background->SetLocalEulerAngles({22.5f, angle, 22.5f});
    colorTimer += ColorSpeed * World().DeltaTime() * speed;
    if (colorTimer >= 1.0f) {
        colorIndex = (colorIndex + 1) % 4;
        colorTimer = 0.0f;
    }
    const int next = (colorIndex + 1) % 4;
    const auto i = static_cast<std::size_t>(colorIndex);
    const auto n = static_cast<std::size_t>(next);
    material->color = engine::Color::Lerp(albedoColors[i], albedoColors[n], colorTimer);
    material->emission = engine::Color::Lerp(emissionColors[i], emissionColors[n], colorTimer);
}

void GameBackgroundController::Configure(const nlohmann::ordered_json& properties) {
    ReadColorTable(properties, "albedoColors", albedoColors, Who);
    ReadColorTable(properties, "emissionColors", emissionColors, Who);
}

} // namespace zt
