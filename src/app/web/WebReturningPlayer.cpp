// For the page's measurements (tools/web/web-bench.mjs): makes the page's player one who has
// seen every tutorial, so that the next load opens a board with nothing moving on it (a new
// player's first board has the tutorial's hand). Players never call it.

#include "app/GameScene.h"
#include "persistence/ConfigDataController.h"
#include "platform/Log.h"

#include <emscripten.h>

// 1 once the settings with the tutorials done are written (to the browser's storage as well).
extern "C" EMSCRIPTEN_KEEPALIVE int zt_finish_tutorials() {
    zt::app::MarkTutorialsDone();
    if (!zt::ConfigDataController::Instance().SaveData()) {
        zt::platform::Log("the settings with the tutorials done could not be written");
        return 0;
    }
    return 1;
}
