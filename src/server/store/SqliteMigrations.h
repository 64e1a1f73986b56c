#pragma once

// The SQLite schema as numbered steps. A step once released is never edited: a change to the
// schema is a new step at the end. PostgreSQL's steps mirror these, number for number.

#include <cstdint>
#include <vector>

namespace zt::server {

struct SqliteMigration {
    std::int32_t version = 0;
    std::vector<const char*> statements; // run in order, in one transaction
};

// Every step, oldest first, numbered from 1 without gaps.
const std::vector<SqliteMigration>& SqliteMigrations();

} // namespace zt::server
