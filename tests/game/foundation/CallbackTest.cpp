/*
 * Checks Callback as an ordered list of call targets. Targets join through +=, Add or another
 * Callback, run in the order they were added, and give up their place only when the list is
 * cleared. The tests then press on the awkward moments: copies that are changed later, empty and
 * null targets, a target that throws, and one that adds to the list while it is being called. The
 * last test covers the printed type names.
 */
#include "game/foundation/Callback.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct AdBase {
  enum class AdEvent { Loaded, Shown };
};

TEST(Callback, CallsTargetsInTheOrderAdded) {
  std::vector<std::string> calls;
  Callback<int, const std::string&> callback;
  EXPECT_TRUE(callback.IsEmpty());
  EXPECT_FALSE(callback);
  callback += [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); };
  callback.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  // This target leaves out the string, so its entries read c1 and c2 while the others end in x or
  // y.
  Callback<int, const std::string&> more = [&](int n, const std::string&) { calls.push_back("c" + std::to_string(n)); };
  callback += more;
  EXPECT_EQ(callback.Count(), 3u);
  callback(1, "x");
  callback.Invoke(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "c1", "a2y", "b2y", "c2"}));
}

TEST(Callback, CopiesAreIndependentAfterAdding) {
  int a = 0, b = 0;
  Callback<> first = [&] { ++a; };
  Callback<> second = first;  // shares the targets
  // Adding to the copy must detach it from the shared targets, or first would also raise b.
  second += [&] { ++b; };
  first();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  second();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(first.Count(), 1u);
}

TEST(Callback, EmptyCallbacksAndNull) {
  Callback<float> none = nullptr;
  EXPECT_TRUE(none == nullptr);
  none(1.0f);  // calling an empty callback does nothing
  std::function<void(float)> emptyFunction;
  // An empty std::function is dropped instead of stored; as a target it would throw when called.
  none += emptyFunction;
  EXPECT_TRUE(none.IsEmpty());
  int calls = 0;
  InvokeIfSet(none, 2.0f);
  none += [&](float) { ++calls; };
  InvokeIfSet(none, 2.0f);
  EXPECT_EQ(calls, 1);
  none.Clear();
  EXPECT_TRUE(none.IsEmpty());
}

TEST(Callback, AThrowingTargetStopsTheCall) {
  std::vector<int> calls;
  Callback<> callback;
  callback += [&] { calls.push_back(1); };
  callback += [] { throw std::runtime_error("boom"); };
  callback += [&] { calls.push_back(3); };
  EXPECT_THROW(callback(), std::runtime_error);
  EXPECT_EQ(calls, std::vector<int>{1});
}

TEST(Callback, TargetsAddedWhileCallingWaitForTheNextCall) {
  int late = 0;
  Callback<> callback;
  // The first call appends a counter that has to wait. The second runs that counter once and
  // appends another, so late is 1, not 2.
  callback += [&] { callback += [&] { ++late; }; };
  callback();
  EXPECT_EQ(late, 0);
  callback();
  EXPECT_EQ(late, 1);
}

TEST(Callback, ShapeNamesReadLikeTheDelegates) {
  EXPECT_EQ(Callback<>::ShapeName(), "Callback");
  EXPECT_EQ(Callback<int>::ShapeName(), "Callback<int>");
  // A nested type prints without its enclosing class. The extra parentheses keep the macro from
  // splitting at the template's comma.
  EXPECT_EQ((Callback<AdBase, AdBase::AdEvent>::ShapeName()), "Callback<AdBase,AdEvent>");
  EXPECT_EQ((Callback<std::string, float, bool>::ShapeName()), "Callback<string,float,bool>");
}

}  // namespace
