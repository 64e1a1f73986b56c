// The piece pool of LevelController: which colours new pieces get, and their numbers.

#include "board/Arithmetic.h"
#include "board/LevelController.h"
#include "board/MatrixData.h"

#include <algorithm>
#include <cmath>

namespace zt {
namespace {

constexpr int CubeSlotOffset = CubeTypeOffset;
// A cube weighs like a hundred dots in a colour's share: it carries a whole path's points.
constexpr std::int32_t CubeShareWeight = 100;
// Extra entries of the two leading colours in a tutorial bag.
constexpr int TutorialPairCount = 5;

void pushPlainBag(std::vector<std::int32_t>& pool) {
    for (std::int32_t type = ToInt(ElementType::DotRed); type <= ToInt(ElementType::DotGreen);
         ++type) {
        pool.push_back(type);
    }
}

// How strongly the pool leans towards the colours still needed: more when moves run short,
// less on the later levels.
float poolBase(std::int32_t level, std::int32_t movesLeft) {
    const bool early = level <= 5;
    if (movesLeft <= 4) {
        return early ? 2.0f : 1.5f;
    }
    if (movesLeft <= 8) {
        return early ? 1.5f : 1.0f;
    }
    if (movesLeft <= 15) {
        return early ? 0.5f : 0.3f;
    }
    return 0.2f;
}

} // namespace

void LevelController::GetSumElementsPoints(const MatrixData& matrix) {
    sumElementsPointsList.clear();
    std::vector<std::int32_t> points;
    std::vector<std::int32_t> numbers;
    matrix.GetSumEachElementsPoints(points, numbers, 2 * ColorInfo::ColorCount);
    for (int cube = CubeSlotOffset; cube < 2 * ColorInfo::ColorCount; ++cube) {
        if (points[cube] > 0) {
            const int dot = cube - CubeSlotOffset;
            points[dot] = SaturateToInt32(std::int64_t{points[dot]} + points[cube]);
            numbers[dot] = SaturateToInt32(std::int64_t{numbers[dot]} +
                                           std::int64_t{numbers[cube]} * CubeShareWeight);
        }
    }
    totalSumElementsNumber = 0;
    for (int dot = 0; dot < ColorInfo::ColorCount; ++dot) {
        sumElementsPointsList.push_back({dot + 1, numbers[dot], points[dot], 0.0f});
        totalSumElementsNumber =
            SaturateToInt32(std::int64_t{totalSumElementsNumber} + numbers[dot]);
    }
    // Stable, so colours of equal share stay in colour order and a seeded game repeats.
    std::stable_sort(sumElementsPointsList.begin(), sumElementsPointsList.end(),
                     [](const SumElementsPoints& a, const SumElementsPoints& b) {
                         const auto key = [](const SumElementsPoints& e) {
                             return std::int64_t{e.Numbers} * 1000 + e.Points;
                         };
                         return key(a) > key(b);
                     });
}

std::int32_t LevelController::PullElementType() {
    pushElementType();
    const auto index = static_cast<std::ptrdiff_t>(random.Below(elementTypePool.size()));
    const std::int32_t type = elementTypePool[static_cast<std::size_t>(index)];
    elementTypePool.erase(elementTypePool.begin() + index);
    return type;
}

std::int32_t LevelController::PullPoints() {
    return random.Range(currentLevelCount, currentLevelCount + 2);
}

void LevelController::pushElementType() {
    if (!elementTypePool.empty()) {
        return;
    }
    switch (elementRateStatus) {
    case ElementRate::Tutorial: {
        pushPlainBag(elementTypePool);
        const std::int32_t first =
            sumElementsPointsList.size() < 2 ? 1 : sumElementsPointsList[0].ElementType;
        const std::int32_t second =
            sumElementsPointsList.size() < 2 ? 2 : sumElementsPointsList[1].ElementType;
        for (int i = 0; i < TutorialPairCount; ++i) {
            elementTypePool.push_back(first);
            elementTypePool.push_back(second);
        }
        return;
    }
    case ElementRate::Normal:
        if (!pushNormalElementTypes()) {
            pushPlainBag(elementTypePool);
        }
        return;
    }
    pushPlainBag(elementTypePool);
}

bool LevelController::pushNormalElementTypes() {
    if (sumElementsPointsList.empty()) {
        return false;
    }
    // Single precision throughout, as the weights have always been computed; a sum of 0 (every
    // goal reached, or time mode) makes the weights not-a-number and falls back to the bag.
    float missing = 0.0f;
    for (std::int32_t value : sliderValue) {
        missing += static_cast<float>(value);
    }
    float total = 0.0f;
    for (SumElementsPoints& entry : sumElementsPointsList) {
        if (totalSumElementsNumber <= 0) {
            return false;
        }
        const float ratio =
            static_cast<float>(entry.Numbers) / static_cast<float>(totalSumElementsNumber);
        if (ratio > 0.0f) {
            const auto colour = static_cast<std::size_t>(entry.ElementType - 1);
            const float need =
                colour < sliderValue.size() ? static_cast<float>(sliderValue[colour]) : 0.0f;
            entry.PriorityRate = (need / missing) / ratio;
            total += entry.PriorityRate;
        }
    }
    if (!(total > 0.0f)) {
        return false;
    }
    const float base = poolBase(currentLevelCount, movesCount);
    for (const SumElementsPoints& entry : sumElementsPointsList) {
        // nearbyint rounds a half to the even neighbour (the default rounding mode). With goals
        // of 0 or more the extra entries never exceed the base; the clamp only keeps negative
        // goals from a damaged saved game from emptying the bag or flooding it.
        const float extra = std::nearbyint(base * (entry.PriorityRate / total));
        const int count = static_cast<int>(std::clamp(extra, 0.0f, 2.0f)) + 1;
        for (int i = 0; i < count; ++i) {
            elementTypePool.push_back(entry.ElementType);
        }
    }
    return true;
}

} // namespace zt
