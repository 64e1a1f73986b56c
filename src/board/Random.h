#pragma once

// The random source of one game: the colours and numbers of new pieces are drawn from it.
//
// It is seeded once, from the operating system's random device unless a seed is given (tests,
// replays and the --seed option pass one), and then only advanced. Reseeding from the clock
// before each draw would repeat the same draw for every call made within one clock tick, so a
// whole board fill would come out of a handful of values.
//
// The engine is the 64-bit Mersenne Twister, whose output is fixed by the C++ standard, and the
// bounded draw is our own rather than std::uniform_int_distribution (whose algorithm differs
// between standard libraries): one seed gives the same game on every build.

#include <cstdint>
#include <random>

namespace zt {

class Random {
public:
    // Seeded from std::random_device.
    Random();
    explicit Random(std::uint64_t seed);

    // Restarts the sequence of the given seed.
    void Seed(std::uint64_t seed);

    // The seed the current sequence started from (worth logging, so a game can be replayed).
    std::uint64_t CurrentSeed() const { return seed_; }

    // A uniform integer in [minInclusive, maxInclusive]; minInclusive when the range is empty.
    int Range(int minInclusive, int maxInclusive);

    // A uniform index in [0, count); 0 when count is 0.
    std::uint64_t Below(std::uint64_t count);

private:
    std::uint64_t seed_ = 0;
    std::mt19937_64 engine_;
};

} // namespace zt
