#pragma once

// A routine that throws is ended with one log line and the game goes on (engine/Routine.h), so
// no assertion of the test it ran in would notice. Every test program therefore fails the test
// during which a routine ended by an exception, unless that test says it means it to:
//
//     test::ExpectSwallowedExceptions expected; // the routine under test throws
//     ...
//     EXPECT_TRUE(expected.Contains("boom"));
//
// A guard that saw no such exception by its end fails the test too, so an expectation cannot
// outlive the throw it was written for.

#include <string>
#include <string_view>
#include <vector>

namespace zt::test {

class ExpectSwallowedExceptions {
public:
    ExpectSwallowedExceptions();
    ~ExpectSwallowedExceptions();
    ExpectSwallowedExceptions(const ExpectSwallowedExceptions&) = delete;
    ExpectSwallowedExceptions& operator=(const ExpectSwallowedExceptions&) = delete;

    // The log lines of the exceptions swallowed while this guard lived.
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;

private:
    friend void RecordSwallowedException(std::string_view line);
    std::vector<std::string> lines_;
    ExpectSwallowedExceptions* previous_;
};

// Where the engine's hook sends each line: to the innermost guard, else to the list that the
// next report fails the test for.
void RecordSwallowedException(std::string_view line);

// Fails the running test for the exceptions recorded outside a guard since the last report,
// and forgets them. The listener reports after every test and every test suite.
void ReportSwallowedExceptions();

// Sets the engine's hook and adds the listener; the test programs' main calls it once.
void WatchForSwallowedExceptions();

} // namespace zt::test
