/*
 * Tracks earned points against a goal and animates the number still missing. Initialize shows the
 * missing points at once, while SetGoal and SetGoalCarrying show the full goal first. Credit only
 * records points and where the count starts; calls to Advance then bring the displayed value down.
 */
#include "presentation/MissingPointsCounter.h"

#include <algorithm>

namespace zt {

void MissingPointsCounter::Initialize(int restOfValue, int goal) {
    goalValue = goal;
    // With a goal of 100 and 30 missing, 70 are earned. A negative rest puts the earned points
    // above the goal, hence the cap on the start value.
    currentValue = goal - restOfValue;
    tmpStartValue = std::min(currentValue, goalValue);
    // Missing points are never shown below 0, also for a goal a saved game had already passed.
    displayValue = static_cast<float>(std::max(restOfValue, 0));
    updateTime = 0;
}

void MissingPointsCounter::SetGoal(int goal) {
    goalValue = goal;
    currentValue = 0;
    tmpStartValue = 0;
    displayValue = static_cast<float>(goal);
    updateTime = 0;
}

void MissingPointsCounter::SetGoalCarrying(int goal, int restOfValue) {
    goalValue = goal;
    currentValue = goal - restOfValue;
    tmpStartValue = std::min(0, goal);
    displayValue = static_cast<float>(goal);
    updateTime = 0;
}

float MissingPointsCounter::Credit(int points) {
    const int old = currentValue;
    currentValue = old + points;
    tmpStartValue = std::min(old, goalValue);
    // Points beyond the goal are not credited: at 90 of 100, another 30 credit 10 and the result
    // is 0.1.
    const int credited = old + points < goalValue ? points : goalValue - old;
    if (goalValue <= 0) {
        return 0.0f;
    }
    return static_cast<float>(credited) / static_cast<float>(goalValue);
}

MissingPointsCounter::Step MissingPointsCounter::Advance(float progress) {
    Step step;
    updateTime += progress;
    const float t = std::clamp(updateTime, 0.0f, 1.0f);
    const int target = std::min(currentValue, goalValue);
    // Goal 100, start 20 and target 60 give 100 - (20 + 40 * 0.5) = 60 missing at half time.
    const float shown =
        static_cast<float>(goalValue) -
        (static_cast<float>(tmpStartValue) + static_cast<float>(target - tmpStartValue) * t);
    // The display only ever falls during a count, so a start value above it causes no jump
    // upwards.
    if (shown < displayValue) {
        displayValue = shown;
        step.shownChanged = true;
    }
    if (t >= 1.0f) {
        updateTime = 0;
        step.finished = true;
    }
    return step;
}

float MissingPointsCounter::Fill() const {
    if (goalValue <= 0) {
        return 0.0f;
    }
    return displayValue / static_cast<float>(goalValue);
}

} // namespace zt
