#include "support/SwallowedExceptions.h"

#include "engine/Routine.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zt::test {
namespace {

struct Recorded {
    std::vector<std::string> unexpected;
    ExpectSwallowedExceptions* guard = nullptr;
};

Recorded& recorded() {
    static Recorded state;
    return state;
}

// Reports after the fixture is torn down, so an exception thrown while its world is destroyed
// counts for the test too; OnTestEnd runs before the printer's, which then shows the failure.
class SwallowedExceptionListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { ReportSwallowedExceptions(); }
    // What a suite's own set-up or tear-down let through.
    void OnTestSuiteEnd(const testing::TestSuite&) override { ReportSwallowedExceptions(); }
};

} // namespace

ExpectSwallowedExceptions::ExpectSwallowedExceptions()
    : previous_(std::exchange(recorded().guard, this)) {}

ExpectSwallowedExceptions::~ExpectSwallowedExceptions() {
    recorded().guard = previous_;
    if (lines_.empty()) {
        ADD_FAILURE() << "A routine was expected to end by an exception, and none did";
    }
}

bool ExpectSwallowedExceptions::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

void RecordSwallowedException(std::string_view line) {
    if (ExpectSwallowedExceptions* guard = recorded().guard) {
        guard->lines_.emplace_back(line);
    } else {
        recorded().unexpected.emplace_back(line);
    }
}

void ReportSwallowedExceptions() {
    std::vector<std::string> lines = std::exchange(recorded().unexpected, {});
    if (lines.empty()) {
        return;
    }
    std::string message = "The engine swallowed an exception that this test did not expect "
                          "(a test that means it says so with test::ExpectSwallowedExceptions):";
    for (const std::string& line : lines) {
        message += "\n  " + line;
    }
    ADD_FAILURE() << message;
}

void WatchForSwallowedExceptions() {
    engine::SetRoutineExceptionHook(RecordSwallowedException);
    testing::UnitTest::GetInstance()->listeners().Append(new SwallowedExceptionListener);
}

} // namespace zt::test
