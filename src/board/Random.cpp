#include "board/Random.h"

namespace zt {
namespace {

std::uint64_t seedFromDevice() {
    std::random_device device;
    // random_device yields 32 bits at a time. 63 of them: the games server keeps a game's seed
    // as a signed 64-bit number.
    return ((std::uint64_t{device()} << 32) | device()) >> 1;
}

} // namespace

Random::Random() : Random(seedFromDevice()) {}

Random::Random(std::uint64_t seed) {
    Seed(seed);
}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

std::uint64_t Random::Below(std::uint64_t count) {
    if (count == 0) {
        return 0;
    }
    // Plain rejection: draws from the top partial block of the 64-bit range would favour the
    // low values, so they are drawn again (at most about one draw in two, for huge counts).
    const std::uint64_t limit = engine_.max() - (engine_.max() % count + 1) % count;
    std::uint64_t draw = engine_();
    while (draw > limit) {
        draw = engine_();
    }
    return draw % count;
}

int Random::Range(int minInclusive, int maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) -
                                                 static_cast<std::int64_t>(minInclusive)) +
                      1;
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Below(span)));
}

} // namespace zt
