#pragma once

// Sets environment variables for the length of a test and puts the old values back, so a test
// can play a device with a given locale.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace zt::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // nullptr unsets the variable.
    void Set(const char* name, const char* value) {
        if (!saved_.contains(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Every locale variable unset: the C locale.
    void ClearLocale() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_NUMERIC", "LC_MESSAGES", "LANG"}) {
            Set(name, nullptr);
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace zt::test
