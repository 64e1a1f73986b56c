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
    // The layout numbers are measured the way the interface was drawn: the bars and lines near
    // the top from the bottom edge of the canvas, the bottom bar from its top edge. The canvas
    // puts its centre at 0, so each edge is half the layout height away.
    const auto h = static_cast<float>(PositionInfo::GetScreenHeight());
    const float bottomEdge = -h / 2.0f;
    const float topEdge = h / 2.0f;
    // The path's score sits in the strip between the top bar and the goal counters (the time
    // bar in time mode), where it covers neither the board's top row nor a counter.
    const float pathScoreBelowTop = playMode == PlayMode::TimeMode ? 108.0f : 106.0f;
    auto place = [](engine::SceneObject* object, float y) {
        if (object != nullptr) {
            const engine::Vec3 p = object->LocalPosition();
            object->SetLocalPosition({0.0f, y, p.z});
        }
    };
    place(top, bottomEdge + h - 58.0f);
    place(bottom, topEdge + 28.0f - h);
    place(pathScore, bottomEdge + h - pathScoreBelowTop);
    place(tutorialMessage, bottomEdge + h - 208.0f);
}

} // namespace zt
