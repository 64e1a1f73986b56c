#include "app/ChosenLooks.h"

#include "persistence/ConfigDataController.h"

namespace zt::app {

bool StoreChosenLooks(const Options& options) {
    if (!options.theme && !options.language) {
        return true;
    }
    ConfigDataController& config = ConfigDataController::Instance();
    (void)config.LoadData();
    if (options.theme) {
        config.SetSkinId(*options.theme);
    }
    if (options.language) {
        config.SetLangId(*options.language);
    }
    return config.SaveData();
}

} // namespace zt::app
