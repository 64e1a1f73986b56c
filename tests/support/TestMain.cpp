#include "support/SwallowedExceptions.h"

#include <gtest/gtest.h>

// Every test program's main: GoogleTest's own, plus the watch for exceptions that the engine
// keeps from the player and a test would otherwise never see.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    zt::test::WatchForSwallowedExceptions();
    return RUN_ALL_TESTS();
}
