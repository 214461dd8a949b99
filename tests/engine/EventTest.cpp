/*
 * Runs Event as a list of callbacks called in the order they were added, each known by the id that
 * Add returns and Remove takes. The handlers append to a local list, so its final contents show
 * both which of them ran and in what order. Several cases change, clear or free the event from
 * inside a running handler and so fix what a run already under way may still call.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using engine::Event;

TEST(EventTest, HandlersRunInOrderAndCanBeRemovedById) {
  Event<int, const std::string&> e;
  std::vector<std::string> calls;
  int a = e.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  int b = e.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  EXPECT_NE(a, b);
  // A null handler gets id 0 and is not stored, so the last count is 1: two added, one removed.
  EXPECT_EQ(e.Add(nullptr), 0);
  e.Invoke(1, "x");
  e.Remove(a);
  e.Remove(12345);
  e(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "b2y"}));
  EXPECT_EQ(e.count(), 1);
}

TEST(EventTest, HandlersMayChangeTheListWhileItRuns) {
  Event<> e;
  std::vector<int> calls;
  int second = 0;
  e.Add([&] {
    calls.push_back(1);
    e.Remove(second);                       // not called in this run
    e.Add([&] { calls.push_back(3); });     // first called in the next run
  });
  // The first handler holds this variable by reference, so it sees the id although it was added
  // earlier.
  second = e.Add([&] { calls.push_back(2); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  e.Invoke();
  // The second run adds another 3-handler, which must wait for a third run; otherwise the list
  // would end in 3, 3.
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
  e.Clear();
  EXPECT_TRUE(e.empty());
}

namespace {
// A handler that counts how often it is copied.
struct CountedCopies {
  int* copies;
  int* calls;
  CountedCopies(int* c, int* n) : copies(c), calls(n) {}
  CountedCopies(const CountedCopies& o) : copies(o.copies), calls(o.calls) { ++*copies; }
  CountedCopies(CountedCopies&&) = default;
  void operator()() const { ++*calls; }
};
}  // namespace

TEST(EventTest, InvokingCopiesNoHandler) {
  Event<> e;
  int copies = 0, calls = 0;
  for (int i = 0; i < 20; ++i) e.Add(CountedCopies(&copies, &calls));
  // Copies made while adding are allowed, so the baseline is taken here; the 50 runs must not
  // raise it.
  const int afterAdding = copies;
  for (int i = 0; i < 50; ++i) e.Invoke();
  EXPECT_EQ(calls, 20 * 50);
  EXPECT_EQ(copies, afterAdding);
}

TEST(EventTest, HandlersMayRemoveThemselvesOrInvokeAgain) {
  Event<> e;
  std::vector<std::string> calls;
  int once = 0, third = 0;
  bool nested = false;
  once = e.Add([&] {
    calls.push_back("once");
    e.Remove(once);  // its own entry, while it runs
  });
  e.Add([&] {
    calls.push_back("again");
    // The exchange returns the old flag, so just the first call starts an inner run; without it
    // the recursion would not end.
    if (!std::exchange(nested, true)) e.Invoke();  // the inner run no longer sees "once"
  });
  third = e.Add([&] {
    calls.push_back("third");
    e.Remove(third);  // removed in the inner run: the outer one skips it
  });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "again", "again", "third"}));
  EXPECT_EQ(e.count(), 1);
}

TEST(EventTest, AHandlerMayClearTheEvent) {
  Event<> e;
  std::vector<std::string> calls;
  e.Add([&] { calls.push_back("before"); });
  e.Add([&] {
    calls.push_back("clearing");
    e.Clear();
  });
  e.Add([&] { calls.push_back("never"); });
  e.Invoke();
  EXPECT_TRUE(e.empty());
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"before", "clearing"}));
}

TEST(EventTest, AHandlerMayFreeTheEventItRunsFrom) {
  auto owner = std::make_unique<Event<>>();
  std::vector<int> calls;
  owner->Add([&] {
    calls.push_back(1);
    // The event is gone after this line, so Invoke must notice that and stop without reading its
    // members.
    owner.reset();  // as a handler that loads a scene at once frees the component with the event
  });
  owner->Add([&] { calls.push_back(2); });
  owner->Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  EXPECT_EQ(owner, nullptr);
}

TEST(EventTest, ACopyHasTheSameHandlersUnderTheSameIds) {
  Event<int> e;
  std::vector<int> calls;
  const int a = e.Add([&](int n) { calls.push_back(n); });
  e.Add([&](int n) { calls.push_back(10 * n); });
  Event<int> copy = e;
  copy.Remove(a);
  copy.Invoke(2);
  e.Invoke(1);
  // The copy gives 10 * 2 = 20; the original kept both handlers and gives 1, then 10.
  EXPECT_EQ(calls, (std::vector<int>{20, 1, 10}));
  EXPECT_EQ(copy.count(), 1);
}
