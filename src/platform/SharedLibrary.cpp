/*
 * Wraps dlopen and dlsym; the handle is never closed, so function pointers obtained from it stay
 * valid.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace zt::platform {

std::optional<SharedLibrary> SharedLibrary::Open(const std::string& fileName, std::string& error) {
    // RTLD_NOW makes unresolved functions fail here instead of at a later call.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = fileName + " cannot be loaded: " + (reason != nullptr ? reason : "no reason given");
        return std::nullopt;
    }
    return SharedLibrary(handle);
}

void* SharedLibrary::address(const char* name) const {
    return dlsym(handle_, name);
}

} // namespace zt::platform
