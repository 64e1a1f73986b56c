/*
 * Checks that a LogCapture takes the log lines while it lives and then gives the earlier sink
 * back.
 */
#include "platform/Log.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Log, CaptureSeesEachLineOnceAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    platform::SetLogSink([&](std::string_view line) { outer.emplace_back(line); });
    {
        test::LogCapture capture;
        platform::Log("first");
        platform::Log("second");
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"first", "second"}));
        EXPECT_TRUE(capture.Contains("sec"));
    }
    platform::Log("after");
    // The sink refers to the local outer, so it has to be taken out before the test returns.
    platform::SetLogSink({});
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
}

} // namespace
} // namespace zt
