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

constexpr const char* Veiled = "Square";
constexpr const char* Window = "SquareHole";

engine::SceneObject& makePart(engine::World& world, engine::SceneObject& parent,
                              const std::string& name, const char* sprite, engine::Vec2 size,
                              engine::Color color, Point3 at, float z) {
    engine::SceneObject& part = world.CreateObject(name, &parent);
    auto& renderer = part.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.color = color;
    part.SetWorldPosition({at.x, at.y, z});
    part.SetActive(false);
    return part;
}

} // namespace

void TutorialBoardShade::Configure(const nlohmann::ordered_json& properties) {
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
            tiles[indexOf(row, col)] =
                &makePart(World(), Object(), "Veil" + cell, Veiled,
                          {PositionInfo::DurationCol, PositionInfo::DurationRow}, color, at, depth);
            lights[indexOf(row, col)] =
                &makePart(World(), Object(), "Light" + cell, "SoftDot", {LightSize, LightSize},
                          lightColor, at, lightDepth);
        }
    }
}

void TutorialBoardShade::Show(const std::vector<std::pair<int, int>>& clearCells) {
    shown = true;
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            const bool clear = std::find(clearCells.begin(), clearCells.end(),
                                         std::pair{row, col}) != clearCells.end();
            if (engine::SceneObject* tile = tiles[indexOf(row, col)]) {
                tile->GetComponent<engine::SpriteRenderer>()->sprite = clear ? Window : Veiled;
                tile->SetActive(true);
            }
            if (engine::SceneObject* light = lights[indexOf(row, col)]) {
                light->SetActive(clear);
            }
        }
    }
}

void TutorialBoardShade::Hide() {
    shown = false;
    for (auto* set : {&tiles, &lights}) {
        for (engine::SceneObject* disc : *set) {
            if (disc != nullptr) {
                disc->SetActive(false);
            }
        }
    }
}

bool TutorialBoardShade::IsDimmed(int row, int col) const {
    const engine::SceneObject* tile = onBoard(row, col) ? tiles[indexOf(row, col)] : nullptr;
    return tile != nullptr && tile->ActiveSelf() &&
           tile->GetComponent<engine::SpriteRenderer>()->sprite == Veiled;
}

bool TutorialBoardShade::IsLit(int row, int col) const {
    const engine::SceneObject* light = onBoard(row, col) ? lights[indexOf(row, col)] : nullptr;
    return light != nullptr && light->ActiveSelf();
}

} // namespace zt
