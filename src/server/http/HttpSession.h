#pragma once

// One accepted connection: it reads requests one after another (keep-alive), each within its
// limits and times, has the workers answer them and writes the answers on the connection's
// strand. Internal to this layer.

#include "server/http/ServerContext.h"

#include <boost/asio/ip/tcp.hpp>

namespace zt::server {

// Registers the connection and starts reading its first request. The socket's executor is the
// connection's own strand.
void StartSession(ServerContext& context, boost::asio::ip::tcp::socket socket);

// On Stop(): closes every connection waiting for a request; the others close after their
// answer. `hard` closes all of them at once (once the grace time is over).
void CloseSessions(ServerContext& context, bool hard);

} // namespace zt::server
