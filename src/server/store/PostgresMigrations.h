#pragma once

// The PostgreSQL schema as numbered steps, mirroring SQLite's number for number and table for
// table. A step once released is never edited: a change to the schema is a new step at the end
// of both lists.

#include <cstdint>
#include <vector>

namespace zt::server {

struct PostgresMigration {
    std::int32_t version = 0;
    std::vector<const char*> statements; // run in order, in one transaction
};

// Every step, oldest first, numbered from 1 without gaps.
const std::vector<PostgresMigration>& PostgresMigrations();

// The table that records which steps ran; made before the first step, under the lock.
inline constexpr const char* PostgresMigrationsTable = R"(CREATE TABLE IF NOT EXISTS
    schema_migrations (version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL))";

} // namespace zt::server
