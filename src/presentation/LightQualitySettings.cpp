#include "presentation/LightQualitySettings.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "services/ThemeId.h"

namespace zt {

int FrameRateFor(LightQuality quality) {
    return quality == LightQuality::Low ? 25 : 30;
}

bool FogShown(std::int32_t themeId, LightQuality quality) {
    // Both conditions must hold: Space at Low gives false, and so does another theme at any
    // quality.
    return themeId == static_cast<std::int32_t>(ThemesType::Space) && quality != LightQuality::Low;
}

bool GlowOn(std::int32_t themeId, LightQuality quality) {
    return themeId == static_cast<std::int32_t>(ThemesType::Space) && quality != LightQuality::Low;
}

void ApplyLightQuality(engine::World& world, std::int32_t themeId, LightQuality quality,
                       engine::SceneObject* fog) {
    world.SetTargetFrameRate(FrameRateFor(quality));
    // A missing fog object or main camera skips only its own step.
    if (fog != nullptr) {
        fog->SetActive(FogShown(themeId, quality));
    }
    if (engine::Camera* camera = engine::Camera::Main(world)) {
        camera->SetGlow(GlowOn(themeId, quality));
    }
}

} // namespace zt
