#pragma once

// A shared library opened while the game runs rather than linked, for what only some runs use
// (the play log's HTTP, a window's desktop notices): a start loads none of it, and a machine
// without it still plays. The library stays loaded for the rest of the run.
//
//     std::string error;
//     if (auto library = SharedLibrary::Open("libfoo.so.1", error)) {
//         decltype(&foo_init) init = nullptr;
//         if (library->Resolve("foo_init", init)) { init(); }
//     }

#include <optional>
#include <string>

namespace zt::platform {

class SharedLibrary {
public:
    // The library by its file name, or nothing with the loader's reason in error.
    static std::optional<SharedLibrary> Open(const std::string& fileName, std::string& error);

    // Sets out to the function of that name; false (out left null) when the library has none.
    template <typename Function> bool Resolve(const char* name, Function& out) const {
        out = reinterpret_cast<Function>(address(name));
        return out != nullptr;
    }

private:
    explicit SharedLibrary(void* handle) : handle_(handle) {}
    void* address(const char* name) const;

    void* handle_ = nullptr;
};

} // namespace zt::platform
