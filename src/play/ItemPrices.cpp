/*
 * Turns use counts into prices: ItemPrices runs ItemPrice over every slot, which scales
 * ItemBasePrice by a power of two.
 */
#include "play/ItemPrices.h"

#include "board/Arithmetic.h"

#include <cmath>

namespace zt {

std::int32_t ItemBasePrice(int item) {
    switch (item) {
    case 0: // remove an element
    case 1: // add moves
        return 300;
    case 2: // hint
        return 1000;
    default:
        return 0;
    }
}

std::int32_t ItemPrice(int item, std::int32_t uses) {
    // Three uses give 8, so item 0 costs 2400; -1 gives 0.5, cut to 0.
    const std::int32_t power = TruncateToInt32(std::pow(2.0f, static_cast<float>(uses)));
    // Widened before multiplying: 1000 x 2^22 is 4194304000, already past the 32-bit limit.
    return SaturateToInt32(static_cast<std::int64_t>(ItemBasePrice(item)) * power);
}

ItemCounts ItemPrices(const ItemCounts& usedItemsCount) {
    ItemCounts prices{};
    for (int item = 0; item < ItemSlots; ++item) {
        prices[static_cast<std::size_t>(item)] =
            ItemPrice(item, usedItemsCount[static_cast<std::size_t>(item)]);
    }
    return prices;
}

} // namespace zt
