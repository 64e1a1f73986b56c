#include "server/store/SqliteStatement.h"

#include <sqlite3.h>
#include <utility>

namespace zt::server {

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)), bindFailed_(other.bindFailed_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
        bindFailed_ = other.bindFailed_;
    }
    return *this;
}

bool SqliteStatement::Prepare(sqlite3* db, std::string_view sql, SqliteStatement& out) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    out = SqliteStatement();
    out.statement_ = statement;
    return true;
}

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    bindFailed_ = false;
}

SqliteStatement& SqliteStatement::Bind(int place, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, place, value) != SQLITE_OK) {
        bindFailed_ = true;
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int place, std::string_view text) {
    // SQLITE_TRANSIENT: the statement keeps its own copy, so a temporary may be bound.
    if (sqlite3_bind_text64(statement_, place, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        bindFailed_ = true;
    }
    return *this;
}

SqliteStep SqliteStatement::Step() {
    if (bindFailed_) {
        return SqliteStep::Failed;
    }
    switch (sqlite3_step(statement_)) {
    case SQLITE_ROW:
        return SqliteStep::Row;
    case SQLITE_DONE:
        return SqliteStep::Done;
    default:
        return SqliteStep::Failed;
    }
}

bool SqliteStatement::Run() {
    SqliteStep step = Step();
    while (step == SqliteStep::Row) {
        step = Step();
    }
    return step == SqliteStep::Done;
}

std::int64_t SqliteStatement::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

} // namespace zt::server
