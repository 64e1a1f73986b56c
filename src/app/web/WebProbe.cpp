// What the browser test reads of the running game, as JSON: the score shown, the game's status,
// the kind of each board cell and where the cell is on the canvas, the language, and the
// buttons on screen (by name, with their middle on the canvas) for the test to tap. Read-only; the
// page's tests call it through the module (Module._zt_probe), players never do.

#include "board/CellPlace.h"
#include "engine/World.h"
#include "engine/render/Button.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldDrawing.h"
#include "engine/web/WebBackend.h"
#include "persistence/ConfigDataController.h"
#include "play/GameController.h"
#include "play/PlayerData.h"
#include "presentation/PositionInfo.h"
#include "services/Capture.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <string>

extern "C" EMSCRIPTEN_KEEPALIVE const char* zt_probe() {
    static std::string text;
    nlohmann::json probe;
    zt::engine::World* world = zt::engine::web::ProbedWorld();
    probe["language"] = zt::ConfigDataController::Instance().GetLangId();
    zt::PlayerData* player = world ? world->FindComponent<zt::PlayerData>() : nullptr;
    const zt::engine::Camera* camera = world ? zt::engine::Camera::Main(*world) : nullptr;
    probe["playing"] = player != nullptr;
    if (const auto* game = world ? world->FindComponent<zt::GameController>() : nullptr) {
        probe["status"] = static_cast<int>(game->GetGameStatus());
    }
    if (player && camera) {
        probe["score"] = player->CurrentScore();
        nlohmann::json cells = nlohmann::json::array();
        zt::MatrixData& matrix = player->Matrix();
        for (int row = 1; row <= zt::PositionInfo::RowMax; ++row) {
            for (int col = 1; col <= zt::PositionInfo::ColMax; ++col) {
                const zt::CellPlace place = zt::CellPlace::FromRow1Col1(row, col);
                const zt::Point3 p = zt::PositionInfo::GetPositionRowCol(place);
                const zt::engine::Vec3 screen = camera->WorldToScreenPoint({p.x, p.y, 0.0f});
                const auto& cell = zt::CellAt(matrix.Element, place);
                cells.push_back({{"row", row},
                                 {"col", col},
                                 {"type", cell.ElementType},
                                 {"x", screen.x},
                                 {"y", screen.y}});
            }
        }
        probe["cells"] = cells;
    }
    nlohmann::json buttons = nlohmann::json::array();
    if (world != nullptr) {
        zt::engine::ForEachActiveObject(*world, [&](zt::engine::SceneObject& object) {
            const auto* button = object.GetComponent<zt::engine::Button>();
            if (button == nullptr || !button->interactable) {
                return true;
            }
            const auto rect = zt::CanvasPixelRect(object, button->HitSize(), world->Screen());
            if (rect && rect->width > 0) {
                buttons.push_back({{"name", object.Name()},
                                   {"x", rect->x + rect->width / 2},
                                   {"y", rect->y + rect->height / 2}});
            }
            return true;
        });
    }
    probe["buttons"] = buttons;
    text = probe.dump();
    return text.c_str();
}
