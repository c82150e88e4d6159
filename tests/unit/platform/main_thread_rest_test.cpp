// A helper thread that waits on the main thread's rest goes on at once outside a rest and only
// once the rest has ended inside one.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "host/main_thread_rest.h"

namespace {

TEST(MainThreadRestTest, AWaiterGoesOnOnlyWhenTheRestEnds) {
  WaitWhileMainThreadRests();  // no rest: returns at once

  std::atomic<bool> wentOn{false};
  std::thread waiter;
  {
    const MainThreadRest rest;
    waiter = std::thread([&wentOn] {
      WaitWhileMainThreadRests();
      wentOn = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(wentOn);
  }
  waiter.join();
  EXPECT_TRUE(wentOn);
}

}  // namespace
