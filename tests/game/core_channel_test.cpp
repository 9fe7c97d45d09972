// Event channels: order, results, owners, changes to the list during a raise,
// and raises that allocate nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "game/core/Channel.h"

using game::Channel;

// Every allocation of this test program goes through here, so a test can count
// the ones made between two points on its own thread.
namespace {
thread_local bool countingAllocations = false;
thread_local int allocations = 0;

void* Allocate(std::size_t size) {
  if (countingAllocations) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (countingAllocations) ++allocations;
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

TEST(ChannelTest, ListenersAreCalledInTheOrderAddedAndChangesDuringARaiseWaitForItsEnd) {
  Channel<void(int)> channel;
  std::vector<int> calls;
  int a = 0, b = 0, c = 0, d = 0;
  channel.Add(&a, [&](int v) {
    calls.push_back(v * 10 + 1);
    channel.Remove(&a);  // leaving while being called
    channel.Remove(&c);  // and taking a later listener with it: c is not called in this raise
  });
  channel.Add(&b, [&](int v) {
    calls.push_back(v * 10 + 2);
    if (v != 1) return;
    channel.Add(&d, [&](int w) { calls.push_back(w * 10 + 4); });  // joins for the next raise
    EXPECT_EQ(channel.Count(), 2u);  // b and the newcomer d
  });
  channel.Add(&c, [&](int v) { calls.push_back(v * 10 + 3); });
  channel.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{11, 12}));
  calls.clear();

  channel.Remove(&d);
  channel.Add(&d, [&](int w) { calls.push_back(w * 10 + 4); });
  channel.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{22, 24}));  // d once: its first handler went with the remove
  channel.Remove(&b);
  channel.Remove(&d);
  EXPECT_FALSE(channel.HasListeners());
}

TEST(ChannelTest, AListenerRemovedAndAddedAgainDuringARaiseIsCalledOnceAndOnlyInTheNext) {
  Channel<void()> channel;
  int mine = 0, other = 0, calls = 0, again = 0;
  channel.Add(&other, [&] {
    channel.Remove(&mine);  // a component disabled and enabled again by a listener before it
    channel.Add(&mine, [&] { ++again; });
  });
  channel.Add(&mine, [&] { ++calls; });
  channel.Raise();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(channel.Count(), 2u);
  channel.Remove(&other);
  channel.Raise();
  EXPECT_EQ(again, 1);
  EXPECT_EQ(calls, 0);
}

TEST(ChannelTest, ANestedRaiseSeesRemovalsAtOnceAndTheListIsTidiedAfterTheOutermost) {
  Channel<void(int)> channel;
  std::vector<std::string> calls;
  int outer = 0, victim = 0, last = 0;
  channel.Add(&outer, [&](int depth) {
    calls.push_back("outer" + std::to_string(depth));
    if (depth == 0) {
      channel.Raise(1);
      EXPECT_EQ(channel.Count(), 2u);
    }
  });
  channel.Add(&victim, [&](int depth) {
    calls.push_back("victim" + std::to_string(depth));
    channel.Remove(&victim);
  });
  channel.Add(&last, [&](int depth) { calls.push_back("last" + std::to_string(depth)); });
  channel.Raise(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "victim1", "last1", "last0"}));
  calls.clear();
  channel.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer2", "last2"}));
}

TEST(ChannelTest, ListenersRemovedOneByOneFromAManyLeaveTheRestInOrder) {
  // A scene's teardown removes thousands of listeners in the order they were added.
  Channel<void()> channel;
  std::vector<int> owners(1000), calls;
  for (int i = 0; i < 1000; ++i) channel.Add(&owners[static_cast<size_t>(i)], [&calls, i] { calls.push_back(i); });
  channel.Add(&owners[3], [&calls] { calls.push_back(-3); });  // an owner with two listeners
  for (int i = 0; i < 1000; ++i)
    if (i % 7 != 0 && i != 998) {
      channel.Remove(&owners[static_cast<size_t>(i)]);
      if (i == 500) {
        channel.Raise();  // some removed listeners may still be in the list: none is called
        EXPECT_EQ(calls.size(), channel.Count());
        calls.clear();
      }
    }
  EXPECT_EQ(channel.Count(), 144u);
  channel.Raise();
  std::vector<int> expected;
  for (int i = 0; i < 1000; i += 7) expected.push_back(i);
  expected.push_back(998);
  EXPECT_EQ(calls, expected);
}

TEST(ChannelTest, AResultComesFromTheLastListener) {
  Channel<int()> timer;
  EXPECT_EQ(timer.Raise(), 0);
  int x = 0, y = 0;
  timer.Add(&x, [] { return 5; });
  timer.Add(&y, [] { return 9; });
  EXPECT_EQ(timer.Raise(), 9);
  Channel<int()> skipped;
  skipped.Add(&x, [&] {
    skipped.Remove(&y);  // the last listener is gone before its turn: the answer is this one's
    return 7;
  });
  skipped.Add(&y, [] { return 9; });
  EXPECT_EQ(skipped.Raise(), 7);
  EXPECT_EQ(skipped.Count(), 1u);
}

TEST(ChannelTest, ARaiseAllocatesNothing) {
  Channel<void(float, const std::string&)> channel;
  float sum = 0;
  std::string big(64, 'x');  // a capture too large for std::function's own storage
  int owners[8] = {};
  for (int& o : owners) channel.Add(&o, [&sum, big](float v, const std::string& s) { sum += v + static_cast<float>(s.size() + big.size()); });
  const std::string text = "a text long enough to live on the heap, passed by reference";
  countingAllocations = true;
  allocations = 0;
  for (int i = 0; i < 100; ++i) channel.Raise(1.0f, text);
  countingAllocations = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(sum, 0.0f);
}

}  // namespace
