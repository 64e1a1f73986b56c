#pragma once

// A zlib stream (RFC 1950): how a game's replay travels to the games server, a few kilobytes
// for minutes of play. Inflating is bounded, so a small hostile stream cannot take the memory
// of whoever opens it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zt::platform {

std::string Deflate(std::string_view bytes);

enum class InflateProblem { None, NotZlib, TooLarge };

// The bytes back, or nothing with the problem: a stream that is cut short, damaged or followed
// by more bytes is NotZlib; one that inflates past maxBytes is TooLarge.
std::optional<std::string> Inflate(std::string_view stream, std::size_t maxBytes,
                                   InflateProblem& problem);

} // namespace zt::platform
