#include "autotrace/TutorialBoardShade.h"

#include "board/Vocabulary.h"
#include "engine/Properties.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Image.h"
#include "presentation/PositionInfo.h"

#include <algorithm>
#include <string>

namespace zt {
namespace {

constexpr std::string_view Who = "TutorialBoardShade";
static_assert(RowMax * ColMax == 36);

std::size_t indexOf(int row, int col) {
    return static_cast<std::size_t>((row - 1) * ColMax + (col - 1));
}

bool onBoard(int row, int col) {
    return row >= 1 && row <= RowMax && col >= 1 && col <= ColMax;
}

engine::SceneObject& makeDisc(engine::World& world, engine::SceneObject& parent,
                              const std::string& name, const char* sprite, float size,
                              engine::Color color, Point3 at, float z) {
    engine::SceneObject& disc = world.CreateObject(name, &parent);
    auto& renderer = disc.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = {size, size};
    renderer.color = color;
    disc.SetWorldPosition({at.x, at.y, z});
    disc.SetActive(false);
    return disc;
}

} // namespace

void TutorialBoardShade::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadFloat(properties, "size", size, Who);
    engine::ReadColor(properties, "color", color, Who);
    engine::ReadColor(properties, "lightColor", lightColor, Who);
    engine::ReadFloat(properties, "depth", depth, Who);
    engine::ReadFloat(properties, "lightDepth", lightDepth, Who);
}

void TutorialBoardShade::Awake() {
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            const std::string cell = std::to_string(row) + std::to_string(col);
            const Point3 at = PositionInfo::GetPositionRowCol(row, col);
            shades[indexOf(row, col)] =
                &makeDisc(World(), Object(), "Shade" + cell, "Circle", size, color, at, depth);
            lights[indexOf(row, col)] = &makeDisc(World(), Object(), "Light" + cell, "SoftDot",
                                                  LightSize, lightColor, at, lightDepth);
        }
    }
}

void TutorialBoardShade::Show(const std::vector<std::pair<int, int>>& clearCells) {
    shown = true;
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            const bool clear = std::find(clearCells.begin(), clearCells.end(),
                                         std::pair{row, col}) != clearCells.end();
            if (engine::SceneObject* shade = shades[indexOf(row, col)]) {
                shade->SetActive(!clear);
            }
            if (engine::SceneObject* light = lights[indexOf(row, col)]) {
                light->SetActive(clear);
            }
        }
    }
}

void TutorialBoardShade::Hide() {
    shown = false;
    for (auto* set : {&shades, &lights}) {
        for (engine::SceneObject* disc : *set) {
            if (disc != nullptr) {
                disc->SetActive(false);
            }
        }
    }
}

bool TutorialBoardShade::IsDimmed(int row, int col) const {
    const engine::SceneObject* shade = onBoard(row, col) ? shades[indexOf(row, col)] : nullptr;
    return shade != nullptr && shade->ActiveSelf();
}

bool TutorialBoardShade::IsLit(int row, int col) const {
    const engine::SceneObject* light = onBoard(row, col) ? lights[indexOf(row, col)] : nullptr;
    return light != nullptr && light->ActiveSelf();
}

} // namespace zt
