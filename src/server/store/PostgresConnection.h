#pragma once

// PostgresStore's one connection, and the boundary where libpqxx's exceptions become
// StoreErrors. The connection opens on first use and again on the first use after it broke, so
// a store outlives a restart of the database: an operation during the outage answers an error,
// the first one after it reconnects. No error line carries the password of the URI.

#include "server/store/Store.h"

#include <exception>
#include <memory>
#include <pqxx/pqxx>
#include <string>
#include <string_view>

namespace zt::server {

class PostgresConnection {
public:
    explicit PostgresConnection(std::string uri);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs work on the open connection (opening it first when needed); whatever it throws is
    // caught here and answered as "what: why". work answers StoreResult<T> or T, and does all
    // it does in transactions.
    //
    // A connection that was open may have died since its last use (the database restarted):
    // the work is tried once more on a new one. That is safe because a transaction cut off
    // before its commit did not happen; one cut off during its commit (in doubt) is not tried
    // again.
    template <class T, class Work> StoreResult<T> Run(std::string_view what, Work&& work) {
        for (int attempt = 0;; ++attempt) {
            bool wasOpen = IsOpen();
            try {
                return work(Open());
            } catch (const pqxx::broken_connection& error) {
                if (!wasOpen || attempt > 0) {
                    return Failed(what, error);
                }
                Close();
            } catch (const std::exception& error) {
                return Failed(what, error);
            } catch (...) {
                return Failed(what);
            }
        }
    }

private:
    class QuietNotices;

    bool IsOpen() const;
    pqxx::connection& Open();
    void Close();
    StoreError Failed(std::string_view what, const std::exception& error);
    StoreError Failed(std::string_view what);
    // One line of a libpq or libpqxx message, the password taken out.
    std::string OneLine(std::string_view message) const;

    std::string uri_;
    std::string password_;
    std::unique_ptr<pqxx::connection> db_;
    std::unique_ptr<QuietNotices> quiet_;
};

// The six best values a report raises, inside the caller's transaction (a score report's, a
// verified game's).
void RaisePostgresBestValues(pqxx::transaction_base& transaction, std::int64_t accountId,
                             const ScoreReport& report);

} // namespace zt::server
