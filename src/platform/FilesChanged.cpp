/*
 * Holds one process-wide hook and calls it, when set, on the notifying thread before
 * NotifyFilesChanged returns.
 */
#include "platform/FilesChanged.h"

namespace zt::platform {
namespace {

FilesChangedHook currentHook = nullptr;

} // namespace

void SetFilesChangedHook(FilesChangedHook hook) {
    currentHook = hook;
}

void NotifyFilesChanged(const std::string& path, bool removed) {
    if (currentHook) {
        currentHook(path, removed);
    }
}

} // namespace zt::platform
