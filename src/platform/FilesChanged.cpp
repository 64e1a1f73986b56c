#include "platform/FilesChanged.h"

namespace zt::platform {
namespace {

FilesChangedHook currentHook = nullptr;

} // namespace

void SetFilesChangedHook(FilesChangedHook hook) {
    currentHook = hook;
}

void NotifyFilesChanged() {
    if (currentHook) {
        currentHook();
    }
}

} // namespace zt::platform
