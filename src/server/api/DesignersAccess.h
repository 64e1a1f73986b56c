#pragma once

// Who may see the designers' page and the play log behind it: the studio's designers. With a
// key set (ZENTAROW_DESIGNERS_KEY), a request for the data must carry it as
// "Authorization: Bearer KEY" (never in the address, where it would end up in logs and
// histories); the page itself holds no data and asks for the key in the browser. Without a
// key, the page and the data are served to this machine only (a request from the loopback
// address), so a server started for a look on a laptop shows no one else the play log. A
// server behind a proxy on the same machine sees every request as loopback: set the key.

#include "server/http/HttpExchange.h"

#include <optional>
#include <string_view>

namespace zt::server {

// 127.0.0.0/8, ::1 and 127.x.x.x mapped into IPv6.
bool IsLoopbackAddress(std::string_view address);

// Compares two secrets in a time that depends on neither their contents nor their lengths.
bool SameSecret(std::string_view a, std::string_view b);

enum class DesignersResource { Page, Data };

// The refusal to send (401 for a missing or wrong key, 403 off loopback without a key), or
// nullopt when the request may have what it asks for.
std::optional<HttpResponse> RefuseDesigners(std::string_view designersKey,
                                            const HttpRequest& request, DesignersResource resource);

} // namespace zt::server
