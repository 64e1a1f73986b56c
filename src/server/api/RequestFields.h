#pragma once

// The fields of a request body, each read against its type and range. A reader answers an
// empty text when the field was read, else the message the client gets back ("mode must be a
// whole number from 0 to 2"), so a handler checks every field before it stores anything. Fields
// a handler does not read are ignored: a newer client may send more.

#include "platform/Json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::server {

std::string ReadInteger(const platform::Json& object, std::string_view key, std::int64_t minimum,
                        std::int64_t maximum, std::int64_t& out);
std::string ReadText(const platform::Json& object, std::string_view key, std::size_t maxBytes,
                     std::string& out);

// A time a device reports: no earlier than pastSeconds before now and no later than a day
// after it (a device's clock may run ahead).
std::string ReadTime(const platform::Json& object, std::string_view key, std::int64_t now,
                     std::int64_t pastSeconds, std::int64_t& out);

// object[key] as an array of minimum to maximum entries; empty text when it is one.
std::string CheckArray(const platform::Json& object, std::string_view key, std::size_t minimum,
                       std::size_t maximum);

// A query value as a whole number from minimum to maximum; fallback when it is absent.
std::string ReadQueryInteger(std::string_view text, std::string_view name, std::int64_t minimum,
                             std::int64_t maximum, std::int64_t fallback, std::int64_t& out);

} // namespace zt::server
