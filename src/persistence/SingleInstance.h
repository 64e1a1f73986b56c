#pragma once

// The one controller of a record for the whole run, made on first use with the process's data
// folder and the save-file key. ResetInstance drops it, so the next Instance() starts afresh
// (with a cleared record and paths in whatever folder is set then): tests point the records
// at a temporary folder this way.

#include "persistence/SaveFileKey.h"
#include "platform/DataFolder.h"

#include <memory>
#include <string>

namespace zt {

template <class Controller> class SingleInstance {
public:
    static Controller& Instance() {
        std::unique_ptr<Controller>& slot = instanceSlot();
        if (!slot) {
            slot = std::make_unique<Controller>(platform::DataFolder(), std::string(SaveFileKey()));
        }
        return *slot;
    }

    static void ResetInstance() { instanceSlot().reset(); }

private:
    static std::unique_ptr<Controller>& instanceSlot() {
        static std::unique_ptr<Controller> slot;
        return slot;
    }
};

} // namespace zt
