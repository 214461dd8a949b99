#include "engine/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

TEST(EventTest, HandlersRunInOrderAndCanBeRemovedById) {
  Event<int, const std::string&> e;
  std::vector<std::string> calls;
  int a = e.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  int b = e.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  EXPECT_NE(a, b);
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
  second = e.Add([&] { calls.push_back(2); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1}));
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
  e.Clear();
  EXPECT_TRUE(e.empty());
}
