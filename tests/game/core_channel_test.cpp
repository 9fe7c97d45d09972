// Event channels: order, snapshots, results and owners.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/Channel.h"

using game::Channel;

TEST(ChannelTest, RaisesASnapshotInTheOrderAdded) {
  Channel<void(int)> channel;
  std::vector<int> calls;
  int a = 0, b = 0, c = 0;
  channel.Add(&a, [&](int v) {
    calls.push_back(v * 10 + 1);
    channel.Remove(&a);  // a listener leaving during the raise
  });
  channel.Add(&b, [&](int v) { calls.push_back(v * 10 + 2); });
  channel.Add(&c, [&](int v) {
    calls.push_back(v * 10 + 3);
    channel.Add(&c, [&](int w) { calls.push_back(w * 10 + 4); });  // joins for the next raise
  });
  channel.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{11, 12, 13}));
  calls.clear();
  channel.Remove(&c);
  channel.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{22}));
  channel.Remove(&b);
  EXPECT_FALSE(channel.HasListeners());
}

TEST(ChannelTest, AResultComesFromTheLastListener) {
  Channel<int()> timer;
  EXPECT_EQ(timer.Raise(), 0);
  int x = 0, y = 0;
  timer.Add(&x, [] { return 5; });
  timer.Add(&y, [] { return 9; });
  EXPECT_EQ(timer.Raise(), 9);
}
