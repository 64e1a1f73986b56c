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

} // namespace

void TutorialBoardShade::Configure(const nlohmann::ordered_json& properties) {
    engine::ReadColor(properties, "color", color, Who);
    engine::ReadFloat(properties, "depth", depth, Who);
}

void TutorialBoardShade::Awake() {
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            engine::SceneObject& square = World().CreateObject(
                "Shade" + std::to_string(row) + std::to_string(col), &Object());
            auto& sprite = square.AddComponent<engine::SpriteRenderer>();
            sprite.sprite = "Square";
            sprite.size = {PositionInfo::DurationCol, PositionInfo::DurationRow};
            sprite.color = color;
            const Point3 at = PositionInfo::GetPositionRowCol(row, col);
            square.SetWorldPosition({at.x, at.y, depth});
            square.SetActive(false);
            squares[indexOf(row, col)] = &square;
        }
    }
}

void TutorialBoardShade::Show(const std::vector<std::pair<int, int>>& clearCells) {
    shown = true;
    for (int row = 1; row <= RowMax; ++row) {
        for (int col = 1; col <= ColMax; ++col) {
            const bool clear = std::find(clearCells.begin(), clearCells.end(),
                                         std::pair{row, col}) != clearCells.end();
            if (engine::SceneObject* square = squares[indexOf(row, col)]) {
                square->SetActive(!clear);
            }
        }
    }
}

void TutorialBoardShade::Hide() {
    shown = false;
    for (engine::SceneObject* square : squares) {
        if (square != nullptr) {
            square->SetActive(false);
        }
    }
}

bool TutorialBoardShade::IsDimmed(int row, int col) const {
    if (row < 1 || row > RowMax || col < 1 || col > ColMax) {
        return false;
    }
    const engine::SceneObject* square = squares[indexOf(row, col)];
    return square != nullptr && square->ActiveSelf();
}

} // namespace zt
