#pragma once

// The backends the store's contract tests run against. Each makes a fresh, empty, migrated
// database for one test and answers the factory of its connections; the factory owns whatever
// the database needs (a temporary folder) and clears it away when it goes.

#include "server/store/Store.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace zt::server::test {

struct StoreBackend {
    std::string name; // a test-name part: letters and digits
    std::function<StoreResult<std::unique_ptr<StoreFactory>>()> makeFresh;
};

std::vector<StoreBackend> StoreBackends();

inline void PrintTo(const StoreBackend& backend, std::ostream* out) {
    *out << backend.name;
}

} // namespace zt::server::test
