#pragma once

// What the three items cost. Within one game each use of an item doubles its next price:
// removing a piece and adding moves start at 300 coins, the hint at 1000.

#include <array>
#include <cstdint>

namespace zt {

// Indexed like UICoinsController::ItemType. The stored tables keep room for twenty items; only
// the first three exist.
inline constexpr int ItemSlots = 20;
inline constexpr int ItemKinds = 3;
using ItemCounts = std::array<std::int32_t, ItemSlots>;

// The base price of an item, 0 for a slot that holds no item.
std::int32_t ItemBasePrice(int item);

// base x 2^uses, the power truncated to a whole number first (so a negative count, which the
// coins display never keeps, prices at 0); held at the 32-bit limit instead of wrapping for a
// count no real game reaches.
std::int32_t ItemPrice(int item, std::int32_t uses);

// The price of every slot for the given use counts.
ItemCounts ItemPrices(const ItemCounts& usedItemsCount);

} // namespace zt
