#include "presentation/MenuBackgroundController.h"

#include "board/Random.h"
#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "platform/Log.h"
#include "presentation/EffectSupport.h"
#include "services/SceneParameter.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

constexpr std::string_view Who = "MenuBackgroundController";

float pingPong(float t, float length) {
    // Rises from 0 to length and falls back again: with length 1, a t of 0.5 gives 0.5, 1 gives 1
    // and 1.5 gives 0.5. It expects t at 0 or above, since fmod keeps the sign.
    const float wrapped = std::fmod(t, 2.0f * length);
    return length - std::fabs(wrapped - length);
}

} // namespace

void MenuBackgroundController::Awake() {
    status = BackgroundStatus::None;
    for (auto& material : baseMaterial) {
        if (!material) {
            material = engine::MakeMaterial({1, 1, 1, 1});
        }
    }
    engine::SceneObject* dots = nullptr;
    for (engine::SceneObject* child : Object().Children()) {
        if (child->Name() == "Dots") {
            dots = child;
        }
    }
    if (dots == nullptr) {
        platform::Log("MenuBackgroundController: no \"Dots\" child");
        return;
    }
    // The run's seed (--seed) fixes the dots' colours too, so one seed draws one menu; without
    // one, each menu is coloured afresh.
    Random random;
    if (const std::optional<std::uint64_t> seed = SceneParameter::Instance().RandomSeed()) {
        random.Seed(*seed);
    }
    for (engine::SceneObject* dot : dots->Children()) {
        if (auto* mesh = dot->GetComponent<engine::MeshRenderer>()) {
            mesh->material = baseMaterial[random.Below(baseMaterial.size())];
        }
    }
    Object().SetLocalPosition(startPos);
}

void MenuBackgroundController::StartGame() {
    status = BackgroundStatus::Starting;
}

void MenuBackgroundController::Update() {
    const float dt = World().DeltaTime();
    runningTime += dt * motion.Step(World());
    switch (status) {
    case BackgroundStatus::None:
        sceneTimer += 2.0f * dt;
        Object().SetLocalPosition(engine::Vec3::Lerp(startPos, endPos, std::min(sceneTimer, 1.0f)));
        if (sceneTimer > 2.0f) {
            status = BackgroundStatus::Menu;
        }
        break;
    case BackgroundStatus::Menu: {
        const float t = pingPong(0.2f * runningTime, 1.0f);
        for (std::size_t i = 0; i < baseMaterial.size(); ++i) {
            baseMaterial[i]->emission = engine::Color::Lerp(StartColor[i], EndColor[i], t);
        }
        break;
    }
    case BackgroundStatus::Starting:
        gameTimer += 2.0f * dt;
        Object().SetLocalPosition(engine::Vec3::Lerp(endPos, gamePos, std::min(gameTimer, 1.0f)));
        if (gameTimer > 1.0f) {
            status = BackgroundStatus::Ending;
        }
        break;
    case BackgroundStatus::Ending:
        break;
    }
}

void MenuBackgroundController::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadVec3(properties, "startPos", startPos, Who);
    engine::ReadVec3(properties, "endPos", endPos, Who);
    engine::ReadVec3(properties, "gamePos", gamePos, Who);
    // Read into a copy, so the present materials stay as they are when the read returns false.
    PerColor<engine::MaterialRef> materials = baseMaterial;
    if (ReadMaterialTable(properties, "baseMaterial", materials, Who)) {
        baseMaterial = materials;
    }
    ReadColorTable(properties, "StartColor", StartColor, Who);
    ReadColorTable(properties, "EndColor", EndColor, Who);
}

} // namespace zt
