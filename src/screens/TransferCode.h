#pragma once

// The transfer code that moves an account to another device, as the player types it: eight
// characters of an alphabet without the look-alikes (no 0/O, 1/I/L), read and shown as two
// groups of four, "ABCD-2345", which is also how the server takes it.

#include <cstddef>
#include <string>
#include <string_view>

namespace zt {

inline constexpr std::string_view TransferCodeAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
inline constexpr std::size_t TransferCodeLength = 8;
inline constexpr std::size_t TransferCodeGroup = 4;

bool IsTransferCodeCharacter(char c);
// The typed characters in their two groups ("ABCD2345" → "ABCD-2345"); an entry not yet whole
// goes as far as it reaches ("ABCDE" → "ABCD-E").
std::string FormatTransferCode(std::string_view characters);

} // namespace zt
