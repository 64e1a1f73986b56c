#pragma once

// What the PostgreSQL store does with its connection URI besides connecting: a form without
// the password, for log lines and errors, and the connect timeout a server needs so that a
// database host that has gone silent makes an operation fail instead of hang.

#include <string>

namespace zt::server {

// Whether a location names a PostgreSQL database (libpq's "postgresql://" or "postgres://").
bool IsPostgresUri(const std::string& location);

// The URI with the password of its user part, and of a password=... parameter, replaced by
// "***": "postgresql://zentarow:***@127.0.0.1:5432/zentarow".
std::string MaskedPostgresUri(const std::string& uri);

// The URI with connect_timeout set to `seconds`, unless it sets its own.
std::string WithConnectTimeout(const std::string& uri, int seconds);

// The password the URI carries (percent-encoded as written), empty when none: a message of
// libpq's is cleared of it before it goes anywhere.
std::string PostgresUriPassword(const std::string& uri);

} // namespace zt::server
