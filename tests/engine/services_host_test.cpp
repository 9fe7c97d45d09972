// The host bridge: call text, the host thread's order and error capture, and callbacks
// that run only when the main thread dispatches them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/services/HostApplication.h"
#include "engine/services/HostThread.h"
#include "engine/services/RecordingHost.h"

namespace {

using engine::HostCall;
using engine::HostThread;
using engine::RecordingHost;

TEST(ServicesHost, DescribeWritesCallsAsCode) {
  struct Case {
    HostCall call;
    std::string text;
  };
  // Arguments are joined with a comma and a space. In the last case the text a"b\c gets a
  // backslash before its quote and another before its backslash.
  const Case cases[] = {
      {{"ShowBannerAds", {true}}, "ShowBannerAds(true)"},
      {{"SendCoinBalance", {std::int32_t{250}}}, "SendCoinBalance(250)"},
      {{"SendAnalytics", {std::string("DASHBOARD_PLAY_CLICK")}}, "SendAnalytics(\"DASHBOARD_PLAY_CLICK\")"},
      {{"Quit", {}}, "Quit()"},
      {{"Mixed", {false, std::int32_t{-3}, std::string("a\"b\\c")}}, "Mixed(false, -3, \"a\\\"b\\\\c\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Describe(c.call), c.text);
}

TEST(ServicesHost, HostThreadRunsJobsInOrderAndReportsEscapingExceptions) {
  std::vector<std::string> errors;
  std::vector<int> order;
  // Atomic because the jobs write it on the host thread while the test reads it here. The plain
  // vectors are read only after WaitIdle or after the thread has been joined.
  std::atomic<std::thread::id> worker{};
  {
    HostThread thread([&](const std::string& e) { errors.push_back(e); });
    for (int i = 0; i < 100; ++i) {
      thread.Post([&, i] {
        worker = std::this_thread::get_id();
        // Jobs 10 and 20 throw before they reach push_back, so 100 jobs leave 98 entries. The int
        // thrown by job 20 carries no message, so it is reported as "unknown exception".
        if (i == 10) throw std::runtime_error("job ten failed");
        if (i == 20) throw 42;
        order.push_back(i);
      });
    }
    thread.WaitIdle();
    EXPECT_EQ(order.size(), 98u);
    EXPECT_NE(worker.load(), std::this_thread::get_id());
    // Posting returns at once even while a job is still running.
    std::atomic<bool> release{false};
    thread.Post([&] {
      while (!release) std::this_thread::yield();
    });
    thread.Post([&] { order.push_back(1000); });
    release = true;
  }  // the destructor drains the queue before joining
  // With 98 job numbers and the final 1000, order holds 99 entries. The loop compares neighbours
  // among the first 98 and leaves the last to the next check. It asks for rising values, not value
  // equal to index, since 10 and 20 are absent.
  for (std::size_t i = 1; i < order.size() - 1; ++i) EXPECT_LT(order[i - 1], order[i]);
  EXPECT_EQ(order.back(), 1000);
  EXPECT_EQ(errors, (std::vector<std::string>{"job ten failed", "unknown exception"}));
}

TEST(ServicesHost, RecordingHostRecordsCallsInOrderOnItsOwnThread) {
  RecordingHost host;
  host.SetThrowInside("Broken");
  host.Post({"ShowBannerAds", {true}});
  EXPECT_NO_THROW(host.Post({"Broken", {}}));  // the failure stays on the host thread
  host.Post({"SendCoinBalance", {std::int32_t{250}}});
  host.ShowToast("Saved");
  host.WaitIdle();
  // A call that fails on the host thread is still recorded, in its place between the others, and
  // its error is kept separately. The toast goes to its own list, not among the calls.
  EXPECT_EQ(host.described(),
            (std::vector<std::string>{"ShowBannerAds(true)", "Broken()", "SendCoinBalance(250)"}));
  ASSERT_EQ(host.errors().size(), 1u);
  EXPECT_NE(host.errors()[0].find("Broken"), std::string::npos);
  EXPECT_EQ(host.toasts(), std::vector<std::string>{"Saved"});

  host.SetUnavailable(true);
  // Unlike a failure inside the host, being unavailable is thrown straight to the caller. The
  // refused call is not recorded, so the total at the end is three earlier calls plus the one
  // posted after the host is back.
  EXPECT_THROW(host.Post({"ShowBannerAds", {false}}), engine::HostUnavailable);
  host.SetUnavailable(false);
  host.Post({"ShowBannerAds", {false}});
  host.WaitIdle();
  EXPECT_EQ(host.calls().size(), 4u);
}

TEST(ServicesHost, CallbacksRunOnlyOnDispatchInArrivalOrder) {
  RecordingHost host;
  std::vector<std::string> seen;
  // The handlers run inside Dispatch on the test's thread, so seen needs no lock although the
  // callbacks are delivered from the host thread.
  host.SetCallback("OnGift", [&](const std::string& arg) { seen.push_back("gift " + arg); });
  host.SetCallback("OnCoins", [&](const std::string& arg) {
    seen.push_back("coins " + arg);
    host.DeliverCallback("OnGift", "late");  // delivered meanwhile: waits for the next Dispatch
  });
  // The host answers from its own thread, as a phone's UI thread would.
  host.SetResponder("AskGift", [&](const HostCall&) {
    host.DeliverCallback("OnGift", "100");
    host.DeliverCallback("NoSuchHandler", "x");
    host.DeliverCallback("OnCoins", "250");
  });
  host.Post({"AskGift", {}});
  host.WaitIdle();
  EXPECT_TRUE(seen.empty()) << "nothing runs before the main thread dispatches";

  // One Dispatch runs both handled callbacks and passes over NoSuchHandler without stopping. The
  // "late" gift queued by the OnCoins handler is left for the second call, and the third finds
  // nothing and returns false.
  EXPECT_TRUE(host.Dispatch());
  EXPECT_EQ(seen, (std::vector<std::string>{"gift 100", "coins 250"}));
  EXPECT_TRUE(host.Dispatch());
  EXPECT_EQ(seen.back(), "gift late");
  EXPECT_FALSE(host.Dispatch());

  // The handler is looked up at dispatch, not at delivery, so removing it in between drops a
  // callback that is already queued. The count stays at the three entries from before.
  host.DeliverCallback("OnGift", "dropped");
  host.RemoveCallback("OnGift");
  EXPECT_FALSE(host.HasCallback("OnGift"));
  EXPECT_TRUE(host.HasCallback("OnCoins"));
  EXPECT_FALSE(host.Dispatch()) << "a handler-less call runs nothing";
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
