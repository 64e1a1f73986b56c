// What the browser test reads of the running game, as JSON: the score shown, the game's status,
// the kind of each board cell and where the cell is on the canvas, the language, and the
// interface's buttons (toggles, sliders) on the screen a tap would reach, topmost first, by object
// name and canvas pixel (the middle of the hit rectangle), so a test taps a screen as a player
// would. Read-only; the page's tests call it through the module (Module._zt_probe), players never
// do.

#include "board/CellPlace.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/web/WebBackend.h"
#include "persistence/ConfigDataController.h"
#include "play/GameController.h"
#include "play/PlayerData.h"
#include "presentation/PositionInfo.h"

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
    if (world) {
        for (const zt::engine::PointerCandidate& found :
             zt::engine::PointerTargetsTopmostFirst(*world)) {
            const zt::engine::SceneObject& object = found.component->Object();
            const zt::engine::ScreenSize screen = world->Screen();
            const auto pixel = found.canvas->SpaceFor(screen).ToPixels(object.WorldPosition());
            const zt::engine::Vec2 hit = found.target->HitSize();
            // The same targets the touch would try (Canvas::DispatchPointer), on the screen.
            if (pixel && found.component->Enabled() && found.target->Interactable() &&
                hit.x > 0.0f && hit.y > 0.0f && pixel->x >= 0.0f && pixel->y >= 0.0f &&
                pixel->x < static_cast<float>(screen.width) &&
                pixel->y < static_cast<float>(screen.height)) {
                buttons.push_back({{"name", object.Name()}, {"x", pixel->x}, {"y", pixel->y}});
            }
        }
    }
    probe["buttons"] = buttons;
    text = probe.dump();
    return text.c_str();
}
