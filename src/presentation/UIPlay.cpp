#include "presentation/UIPlay.h"

#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "presentation/PositionInfo.h"
#include "presentation/SceneParts.h"

namespace zt {

namespace {
constexpr std::string_view kWho = "UIPlay";
}

void UIPlay::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadString(properties, "top", topPath, kWho);
    engine::ReadString(properties, "bottom", bottomPath, kWho);
    engine::ReadString(properties, "pathScore", pathScorePath, kWho);
    engine::ReadString(properties, "tutorialMessage", tutorialMessagePath, kWho);
    engine::ReadString(properties, "bottomObject", bottomObjectPath, kWho);
    int mode = static_cast<int>(playMode);
    if (engine::ReadInt(properties, "PlayMode", mode, kWho)) {
        playMode = static_cast<PlayMode>(mode);
    }
}

void UIPlay::Awake() {
    auto& self = Object();
    top = FindPart(self, topPath, kWho);
    bottom = FindPart(self, bottomPath, kWho);
    pathScore = FindPart(self, pathScorePath, kWho);
    tutorialMessage = FindPart(self, tutorialMessagePath, kWho);
    if (!bottomObjectPath.empty()) {
        bottomObject = FindPart(self, bottomObjectPath, kWho);
    }
}

void UIPlay::Start() {
    // The parts stand where the screen's arrangement puts them (ScreenLayout): in a column the
    // bars at the top and bottom edges, beside the board in a panel on its right.
    const ScreenLayout layout = PositionInfo::Layout();
    // The path's score sits in the strip between the top bar and the goal counters (the time
    // bar in time mode), where it covers neither the board's top row nor a counter.
    const float pathScoreY = layout.pathScoreY - (playMode == PlayMode::TimeMode ? 2.0f : 0.0f);
    auto place = [&layout](engine::SceneObject* object, float y) {
        if (object != nullptr) {
            const engine::Vec3 p = object->LocalPosition();
            object->SetLocalPosition({layout.panelX, y, p.z});
        }
    };
    place(top, layout.topY);
    place(bottom, layout.bottomY);
    place(pathScore, pathScoreY);
    place(tutorialMessage, layout.tutorialMessageY);
}

} // namespace zt
