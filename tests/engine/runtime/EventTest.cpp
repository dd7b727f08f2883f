// Tests of events: identity, snapshot raising, query answers and destroyed handlers.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Event.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Raises events at components that record what they receive, then compares the records. Listener
// serves as handler, as query answer and, with removeSelf, as a handler that changes the event
// while it is being raised. The tests cover which binding is removed, who hears a raise that
// alters the list, and what happens once a handler's object is destroyed.
class Listener : public Component {
 public:
  // Must be set before removeSelf is turned on, since OnValue then follows it.
  Event<void(int)>* source = nullptr;
  std::vector<int> got;
  void OnValue(int v) {
    got.push_back(v);
    if (removeSelf) source->Remove(this, &Listener::OnValue);
  }
  // Stores the negated value, so the record shows which of the two handlers ran.
  void OnOther(int v) { got.push_back(-v); }
  bool Answer() { return answer; }
  bool answer = false;
  bool removeSelf = false;
};

TEST(Event, MemberBindingsCompareByIdentity) {
  Runtime runtime;
  auto* a = runtime.CreateObject("a")->AddComponent<Listener>();
  auto* b = runtime.CreateObject("b")->AddComponent<Listener>();
  Event<void(int)> event;
  EXPECT_FALSE(event.HasHandlers());
  event.Add(a, &Listener::OnValue);
  // The same method on another object is a separate binding: removing a's must leave b's in place.
  event.Add(b, &Listener::OnValue);
  EXPECT_TRUE(event.Contains(a, &Listener::OnValue));
  EXPECT_FALSE(event.Contains(a, &Listener::OnOther));
  event.Remove(a, &Listener::OnValue);
  EXPECT_FALSE(event.Contains(a, &Listener::OnValue));
  event.Raise(7);
  EXPECT_TRUE(a->got.empty());
  EXPECT_EQ(b->got, std::vector<int>{7});

  // Added twice, called twice, removed one at a time.
  event.Add(a, &Listener::OnOther);
  event.Add(a, &Listener::OnOther);
  event.Raise(1);
  EXPECT_EQ(a->got, (std::vector<int>{-1, -1}));
  event.Remove(a, &Listener::OnOther);
  EXPECT_TRUE(event.Contains(a, &Listener::OnOther));
}

TEST(Event, ARaiseReachesExactlyTheHandlersPresentWhenItBegan) {
  Runtime runtime;
  auto* first = runtime.CreateObject("a")->AddComponent<Listener>();
  auto* second = runtime.CreateObject("b")->AddComponent<Listener>();
  auto* late = runtime.CreateObject("c")->AddComponent<Listener>();
  Event<void(int)> event;
  first->source = &event;
  // The first handler removes the second and adds a third during the raise.
  int key = 0;
  // The address of key serves only as an identity for the lambda. It is added first so that it
  // removes second before second's turn comes.
  event.Add(&key, [&](int) {
    event.Remove(second, &Listener::OnValue);
    event.Add(late, &Listener::OnValue);
  });
  event.Add(second, &Listener::OnValue);
  event.Add(first, &Listener::OnValue);
  first->removeSelf = true;

  event.Raise(1);
  EXPECT_EQ(second->got, std::vector<int>{1});  // removed during the raise, still told
  EXPECT_TRUE(late->got.empty());               // added during the raise, not told
  EXPECT_EQ(first->got, std::vector<int>{1});
  // The lambda runs again here and adds late once more, but that copy has to wait for a later
  // raise, so late records a single 2.
  event.Raise(2);
  EXPECT_EQ(second->got, std::vector<int>{1});
  EXPECT_EQ(first->got, std::vector<int>{1});   // removed itself
  EXPECT_EQ(late->got, std::vector<int>{2});
}

TEST(Event, QueriesAnswerWithTheLastHandlerAndSkipDestroyedOnes) {
  Runtime runtime;
  auto* yes = runtime.CreateObject("yes")->AddComponent<Listener>();
  auto* no = runtime.CreateObject("no")->AddComponent<Listener>();
  yes->answer = true;
  Event<bool()> query;
  query.Add(no, &Listener::Answer);
  // Added last, so its true is the answer although the handler before it says false.
  query.Add(yes, &Listener::Answer);
  EXPECT_TRUE(query.Raise());

  runtime.Destroy(&yes->GetGameObject());  // skipped at once, before the memory goes
  EXPECT_FALSE(query.Raise());
  runtime.Destroy(&no->GetGameObject());
  // Nothing was removed by hand; handlers of destroyed objects no longer count.
  EXPECT_FALSE(query.HasHandlers());
  runtime.Frame(0.01);
  // The frame has now carried out the destruction. With no handler left, a bool query answers
  // false.
  EXPECT_FALSE(query.Raise());  // dangling pointers are never followed
}

TEST(Event, CallablesWithAnOwnerDieWithIt) {
  Runtime runtime;
  GameObject* owner = runtime.CreateObject("owner");
  Event<void()> event;
  int calls = 0;
  // The first argument is the identity used for removal; the last one ties the lambda's life to
  // the object. The second raise comes before any frame has run, so the destroyed owner must
  // silence it at once.
  event.Add(owner, [&] { ++calls; }, owner);
  event.Raise();
  runtime.Destroy(owner);
  event.Raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
