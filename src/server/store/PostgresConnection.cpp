#include "server/store/PostgresConnection.h"

#include "server/store/PostgresStatements.h"
#include "server/store/PostgresUri.h"

namespace zt::server {

namespace {

// Long enough for a loaded database to answer, short enough that a host gone silent makes a
// request fail instead of holding its worker.
constexpr int ConnectTimeoutSeconds = 5;

} // namespace

// The server's notices ("table exists, skipping", ...) are not errors; libpqxx would print each
// to stderr.
class PostgresConnection::QuietNotices final : public pqxx::errorhandler {
public:
    explicit QuietNotices(pqxx::connection_base& db) : pqxx::errorhandler(db) {}
    bool operator()(const char*) noexcept override { return false; }
};

PostgresConnection::PostgresConnection(std::string uri)
    : uri_(std::move(uri)), password_(PostgresUriPassword(uri_)) {}

PostgresConnection::~PostgresConnection() {
    Close();
}

bool PostgresConnection::IsOpen() const {
    return db_ && db_->is_open();
}

void PostgresConnection::Close() {
    // The handler unregisters itself from the connection: it goes first.
    quiet_.reset();
    db_.reset();
}

pqxx::connection& PostgresConnection::Open() {
    if (IsOpen()) {
        return *db_;
    }
    Close();
    auto db = std::make_unique<pqxx::connection>(WithConnectTimeout(uri_, ConnectTimeoutSeconds));
    quiet_ = std::make_unique<QuietNotices>(*db);
    // Every statement here seeks an index by its parameters, so one plan serves every value;
    // left to choose, PostgreSQL plans most executions afresh, and planning cost a board read
    // more than running its statements did.
    db->set_variable("plan_cache_mode", "force_generic_plan");
    for (const PostgresStatement& statement : PostgresStatements()) {
        db->prepare(statement.name, statement.sql);
    }
    db_ = std::move(db);
    return *db_;
}

StoreError PostgresConnection::Failed(std::string_view what, const std::exception& error) {
    std::string line = std::string(what) + ": " + OneLine(error.what());
    bool broken = dynamic_cast<const pqxx::broken_connection*>(&error) != nullptr ||
                  dynamic_cast<const pqxx::in_doubt_error*>(&error) != nullptr;
    if (broken || (db_ && !db_->is_open())) {
        // Opened again by the next operation: the database may be back by then.
        Close();
        line += " (" + MaskedPostgresUri(uri_) + ")";
    }
    return StoreError{std::move(line)};
}

StoreError PostgresConnection::Failed(std::string_view what) {
    return StoreError{std::string(what) + ": an unknown error"};
}

std::string PostgresConnection::OneLine(std::string_view message) const {
    // libpq starts a server's error with its severity, and goes on over several lines (DETAIL,
    // HINT, the part of the query): the first line says what happened.
    for (std::string_view severity : {"ERROR:", "FATAL:"}) {
        if (message.starts_with(severity)) {
            message.remove_prefix(severity.size());
        }
    }
    std::size_t start = message.find_first_not_of(" \t\n");
    message.remove_prefix(start == std::string_view::npos ? message.size() : start);
    std::string line(message.substr(0, message.find('\n')));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    if (!password_.empty()) {
        for (std::size_t at = line.find(password_); at != std::string::npos;
             at = line.find(password_, at)) {
            line.replace(at, password_.size(), "***");
        }
    }
    return line.empty() ? "no reason given" : line;
}

} // namespace zt::server
