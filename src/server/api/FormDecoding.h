#pragma once

// The body of a form post ("application/x-www-form-urlencoded") read back into its fields,
// strictly: the play log's uploader writes every pair as name=value with %XX escapes, so
// anything else (a pair without "=", an empty pair, a broken escape, a name given twice, more
// pairs than any record carries) is a client that is not the game, and is refused whole.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zt::server {

using FormPairs = std::vector<std::pair<std::string, std::string>>;

struct FormError {
    std::string message;
};

// More pairs than the largest record carries, with room to spare.
inline constexpr std::size_t kMaxFormPairs = 32;

// The pairs in body order; '+' is a space and %XX a byte (either case of hex digit).
std::variant<FormPairs, FormError> DecodeForm(std::string_view body,
                                              std::size_t maxPairs = kMaxFormPairs);

} // namespace zt::server
