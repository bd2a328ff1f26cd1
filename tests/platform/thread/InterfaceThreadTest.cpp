/*
 * Checks that isInterfaceThread holds on the test's own thread but not on a std::thread.
 */
#include "platform/InterfaceThread.h"

#include <gtest/gtest.h>

#include <thread>

TEST(InterfaceThread, IsTheApplicationsThreadOnly)
{
    EXPECT_TRUE(platform::isInterfaceThread());
    bool onWorker = true;
    std::thread worker([&] { onWorker = platform::isInterfaceThread(); });
    worker.join();
    EXPECT_FALSE(onWorker);
}
