#pragma once

// The "points still missing to a goal" count that a goal slider and the level bar both show.
//
// A path credits its points at once (`Credit`), but the display counts down towards the new value
// over a short animation (`Advance`), starting from what was credited before the path. The shown
// value only ever falls within one goal: a second path during an animation continues from where
// the first one was heading, and nothing ever counts back up until a new goal is set. Plain data,
// so the arithmetic can be checked without a scene.

namespace zt {

struct MissingPointsCounter {
    int goalValue = 0;      // points this goal needs
    int currentValue = 0;   // points credited so far (may pass the goal)
    int tmpStartValue = 0;  // credited points when the running animation began, at most the goal
    float displayValue = 0; // missing points now shown
    float updateTime = 0;   // animation progress, 0..1

    // Shows `restOfValue` missing out of `goal`, with no animation.
    void Initialize(int restOfValue, int goal);

    // A fresh goal: nothing credited, the whole goal shown.
    void SetGoal(int goal);

    // A fresh goal that starts with points carried over: the whole goal is shown, and the next
    // animation counts down to `restOfValue` (the level bar's new level).
    void SetGoalCarrying(int goal, int restOfValue);

    // Credits a path's points and returns the share of the goal the animation will cover
    // (what was still missing, at most the points, over the goal; 0 or below once the goal was
    // already met).
    float Credit(int points);

    struct Step {
        bool shownChanged = false; // displayValue fell this step: redraw text and fill
        bool finished = false;     // the animation reached its end
    };
    // Moves the animation on by `progress` (frame time × speed) and lowers the shown value.
    Step Advance(float progress);

    // Share of the goal still missing as shown, for a fill amount (0 when there is no goal).
    float Fill() const;
};

} // namespace zt
