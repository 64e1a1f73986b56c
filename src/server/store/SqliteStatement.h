#pragma once

// One prepared SQLite statement, finalized when it goes. Values are bound by their 1-based
// place, columns read by their 0-based one; a bind that fails is remembered and reported by the
// next Step, so a caller binds a whole row and checks once.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace zt::server {

enum class SqliteStep { Row, Done, Failed };

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the text does not prepare; sqlite3_errmsg(db) then says why.
    static bool Prepare(sqlite3* db, std::string_view sql, SqliteStatement& out);

    // Ready to run again: the previous run's row and bindings are dropped.
    void Reset();

    SqliteStatement& Bind(int place, std::int64_t value);
    SqliteStatement& Bind(int place, std::string_view text);

    SqliteStep Step();
    // Steps until the statement is done: for one that answers no rows.
    bool Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    bool bindFailed_ = false;
};

// A cached statement lent out for one use and reset when the use ends: one left standing at a
// row would hold the connection's read snapshot open, and the connection would stop seeing
// what the others write.
class SqliteStatementUse {
public:
    explicit SqliteStatementUse(SqliteStatement* statement) : statement_(statement) {}
    ~SqliteStatementUse() {
        if (statement_ != nullptr) {
            statement_->Reset();
        }
    }
    SqliteStatementUse(const SqliteStatementUse&) = delete;
    SqliteStatementUse& operator=(const SqliteStatementUse&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }
    SqliteStatement* operator->() const { return statement_; }

private:
    SqliteStatement* statement_;
};

} // namespace zt::server
