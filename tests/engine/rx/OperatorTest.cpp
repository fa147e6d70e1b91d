// Stream operators, completion, and subscriptions owned by scene objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Runner.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/MessageBroker.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

namespace hf {
namespace {

// Checks what the stream operators let through, when they complete and when they let go of their
// source, first on plain subjects and then on subscriptions tied to scene objects. Record feeds a
// stream into a Recorded, and one loop runs the table of operator cases through it. The scene
// tests send Hit messages through the default MessageBroker and read its receiver count to see
// whether a subscription has really ended. Destruction takes effect at the end of a frame, so
// those tests step the runner after Destroy before they check.
struct Recorded {
  std::vector<int> items;
  int completions = 0;
};

// Both handlers keep a reference to out, so it has to outlive the subscription; callers declare it
// before the returned Disposable.
Disposable Record(const Observable<int>& stream, Recorded& out) {
  return stream.Subscribe([&out](const int& v) { out.items.push_back(v); },
                          [&out] { ++out.completions; });
}

struct OperatorCase {
  const char* name;
  std::function<Observable<int>(const Observable<int>&)> apply;
  std::vector<int> input;
  std::vector<int> expected;
  bool completes;  // and so ends its upstream subscription
};

TEST(Operators, EachOperatorPassesWhatItShouldAndCompletesWhenItShould) {
  const std::vector<int> oneToSix{1, 2, 3, 4, 5, 6};
  const OperatorCase cases[] = {
      {"Where",
       [](auto& s) { return s.Where([](int v) { return v % 2 == 0; }); },
       oneToSix,
       {2, 4, 6},
       false},
      {"Select",
       [](auto& s) { return s.Select([](int v) { return v * 10; }); },
       {1, 2},
       {10, 20},
       false},
      {"Take", [](auto& s) { return s.Take(2); }, oneToSix, {1, 2}, true},
      {"TakeMoreThanThereAre", [](auto& s) { return s.Take(10); }, {1, 2}, {1, 2}, false},
      {"TakeZero", [](auto& s) { return s.Take(0); }, oneToSix, {}, true},
      {"First", [](auto& s) { return s.First(); }, oneToSix, {1}, true},
      {"Skip", [](auto& s) { return s.Skip(4); }, oneToSix, {5, 6}, false},
      {"TakeWhile",
       [](auto& s) { return s.TakeWhile([](int v) { return v < 3; }); },
       oneToSix,
       {1, 2},
       true},
      {"DistinctUntilChanged",
       [](auto& s) { return s.DistinctUntilChanged(); },
       {1, 1, 2, 2, 1},
       {1, 2, 1},
       false},
      {"Chain",
       [](auto& s) {
         // For 1 to 6, Where drops 1, Select makes -2, -3 and so on, Skip drops -2, and First
         // passes -3 and completes. The completion must travel back through all four operators to
         // free the subject.
         return s.Where([](int v) { return v > 1; })
             .Select([](int v) { return -v; })
             .Skip(1)
             .First();
       },
       oneToSix,
       {-3},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new subject for each case, so HasObservers below speaks for this case alone.
    Subject<int> subject;
    Recorded got;
    auto sub = Record(c.apply(subject.AsObservable()), got);
    for (int v : c.input) subject.OnNext(v);
    EXPECT_EQ(got.items, c.expected);
    // The subject never completes here, so a completion can come just from the operator: Take(2)
    // has had its two items, while Take(10) fed two is still open.
    EXPECT_EQ(got.completions, c.completes ? 1 : 0);
    // Completing must also end the upstream subscription, not just ignore later items. The
    // returned handle then reads as disposed although nobody called Dispose on it.
    EXPECT_EQ(subject.HasObservers(), !c.completes);
    EXPECT_EQ(sub.IsDisposed(), c.completes);
  }
}

TEST(Operators, UpstreamCompletionReachesTheSubscriberOnce) {
  Subject<int> subject;
  Recorded got;
  auto sub = Record(subject.AsObservable().Where([](int) { return true; }).Skip(1), got);
  subject.OnNext(1);
  subject.OnNext(2);
  subject.OnCompleted();
  subject.OnNext(3);
  // Skip swallowed the 1, and the 3 came after completion, which closes the subject for good.
  EXPECT_EQ(got.items, (std::vector<int>{2}));
  EXPECT_EQ(got.completions, 1);
  Recorded late;  // a completed subject completes newcomers at once
  auto lateSub = Record(subject.AsObservable(), late);
  EXPECT_EQ(late.completions, 1);
}

TEST(Operators, FirstOnAnObservableValueCompletesDuringSubscribe) {
  // The value arrives before Subscribe has returned the upstream handle.
  ReactiveProperty<int> coins(5);
  Recorded got;
  auto sub = Record(coins.AsObservable().First(), got);
  coins = 6;
  EXPECT_EQ(got.items, (std::vector<int>{5}));
  EXPECT_EQ(got.completions, 1);
  // First completed while it was still subscribing, so it must drop the upstream handle as soon as
  // it gets it. Otherwise the property would keep an observer that is already done.
  EXPECT_FALSE(coins.HasObservers());
}

TEST(Operators, DisposingInsideTheHandlerStopsFurtherItems) {
  Subject<int> subject;
  std::vector<int> got;
  // Declared apart from its assignment because the handler refers to it. A Subject sends no item
  // on subscribing, so sub is set before the handler first runs.
  Disposable sub;
  sub = subject.AsObservable().Select([](int v) { return v; }).Subscribe([&](const int& v) {
    got.push_back(v);
    if (v == 2) sub.Dispose();
  });
  for (int v : {1, 2, 3}) subject.OnNext(v);
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
  EXPECT_FALSE(subject.HasObservers());
}

TEST(Operators, TakeStaysAtItsCountWhenTheHandlerPublishesAgain) {
  Subject<int> subject;
  std::vector<int> got;
  // Take has to count an item before it calls the handler. The nested OnNext(2) arrives while the
  // handler for 1 is still running; if the count came afterwards, each call would publish again
  // without end.
  auto sub = subject.AsObservable().Take(1).Subscribe([&](const int& v) {
    got.push_back(v);
    subject.OnNext(v + 1);  // re-entrant: must not be let through
  });
  subject.OnNext(1);
  EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST(CompositeDisposable, EndsEverythingItHoldsAndWhateverIsAddedLater) {
  Subject<int> subject;
  int heard = 0;
  CompositeDisposable bag;
  subject.Subscribe([&](const int&) { ++heard; }).AddTo(bag);
  subject.Subscribe([&](const int&) { ++heard; }).AddTo(bag);
  subject.OnNext(1);
  bag.Dispose();
  // The bag is already disposed, so this subscription ends as it is added and never hears the 2.
  // The expected count of 2 is the first two handlers hearing the 1.
  subject.Subscribe([&](const int&) { ++heard; }).AddTo(bag);
  subject.OnNext(2);
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(subject.HasObservers());
}

// --- subscriptions owned by scene objects ---------------------------------

struct Hit {
  int n = 0;
};

class Listener : public Component {
 public:
  std::vector<int> heard;
  int completions = 0;
};

class SceneOwned : public ::testing::Test {
 protected:
  // The runner is built on this engine, so the engine must be declared first.
  Engine engine;
  Runner runner{engine};
  // Destroyer publishes to this same broker. Receiver counts cover all its Hit subscribers, so one
  // left over from an earlier case would upset the checks.
  MessageBroker& broker = MessageBroker::Default();

  Listener* MakeListener() { return GameObject::Create("listener")->AddComponent<Listener>(); }
  // The handler uses the handle without testing it, so its subscription must end no later than the
  // listener does.
  auto Heard(Listener* l) {
    return [h = Handle<Listener>(l)](const Hit& e) { h->heard.push_back(e.n); };
  }
  auto Completed(Listener* l) {
    return [h = Handle<Listener>(l)] { ++h->completions; };
  }
};

// Destroys an object in its Update; the event published later in the same
// frame still reaches it (destruction waits for the end of the frame).
class Destroyer : public Component {
 public:
  GameObject* victim = nullptr;
  void Update() override {
    if (!victim) return;
    Destroy(victim);
    // Cleared so that the destruction and the message happen once, not in each later Update.
    victim = nullptr;
    MessageBroker::Default().Publish(Hit{2});
  }
};

TEST_F(SceneOwned, TakeUntilDestroyEndsWhenTheObjectGoesAtTheEndOfTheFrame) {
  struct Case {
    const char* name;
    bool byObject;
  };
  for (const Case c : {Case{"component", false}, Case{"object", true}}) {
    SCOPED_TRACE(c.name);
    Listener* l = MakeListener();
    // Reads as false once the component is gone, without touching the raw pointer l.
    Handle<Listener> alive(l);
    Observable<Hit> hits = broker.Receive<Hit>();
    Observable<Hit> until =
        c.byObject ? hits.TakeUntilDestroy(l->gameObject()) : hits.TakeUntilDestroy(*l);
    std::vector<int> heard;
    int completions = 0;
    auto sub = until.Subscribe([&](const Hit& e) { heard.push_back(e.n); }, [&] { ++completions; });
    auto* destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
    runner.Step();  // Destroyer starts
    broker.Publish(Hit{1});
    destroyer->victim = &l->gameObject();
    runner.Step();  // destroyed in Update, publishes Hit{2}, freed at the end
    EXPECT_FALSE(alive);
    broker.Publish(Hit{3});
    // The 2 is heard because Destroy in Update leaves the object in place until the frame ends; by
    // the time 3 is published the stream has completed.
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_EQ(broker.ReceiverCount<Hit>(), 0u);
    // The destroyer is not part of what is tested and would otherwise live on into the next case.
    Destroy(destroyer->gameObject());
    runner.Step();
  }
}

TEST_F(SceneOwned, TakeUntilDisableEndsOnDisableAndOnDestroy) {
  Listener* l = MakeListener();
  broker.Receive<Hit>().TakeUntilDisable(*l).Subscribe(Heard(l), Completed(l)).AddTo(*l);
  broker.Publish(Hit{1});
  l->SetEnabled(false);
  broker.Publish(Hit{2});
  // Enabling again does not revive the stream: disabling completed it, so neither 2 nor 3 is
  // heard.
  l->SetEnabled(true);
  broker.Publish(Hit{3});
  EXPECT_EQ(l->heard, (std::vector<int>{1}));
  EXPECT_EQ(l->completions, 1);

  // Destroyed while disabled: no OnDisable comes, the destruction ends it.
  Listener* off = MakeListener();
  off->SetEnabled(false);
  broker.Receive<Hit>().TakeUntilDisable(*off).Subscribe(Heard(off)).AddTo(*off);
  // Subscribing for an owner that is already disabled does not complete at once; the stream waits
  // for a disable or a destruction still to come.
  EXPECT_EQ(broker.ReceiverCount<Hit>(), 1u);
  Destroy(off->gameObject());
  runner.Step();
  EXPECT_EQ(broker.ReceiverCount<Hit>(), 0u);
}

TEST_F(SceneOwned, AddToEndsTheSubscriptionWhenTheComponentIsDestroyed) {
  Listener* l = MakeListener();
  int heard = 0;
  broker.Receive<Hit>().Subscribe([&](const Hit&) { ++heard; }).AddTo(*l);
  broker.Publish(Hit{});
  // Destroys the component alone; its GameObject stays, and the subscription must still end.
  Destroy(l);
  runner.Step();
  broker.Publish(Hit{});
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(broker.ReceiverCount<Hit>(), 0u);
}

TEST_F(SceneOwned, ASubscriptionThatCompletesLetsGoOfItsOwner) {
  // A long-lived component making many first-only subscriptions must not
  // keep each of them (and what its handler holds) until it is destroyed.
  Listener* l = MakeListener();
  // Each handler holds a copy of this pointer, so a use count back at 1 proves that the handlers
  // themselves were freed, not merely silenced.
  auto token = std::make_shared<int>(0);
  for (int i = 0; i < 3; ++i)
    broker.Receive<Hit>().First().Subscribe([token](const Hit&) { ++*token; }).AddTo(*l);
  broker.Publish(Hit{});
  EXPECT_EQ(*token, 3);
  EXPECT_EQ(token.use_count(), 1);
  // The same with TakeUntilDestroy in the chain, which ties the stream to the component a second
  // time; that tie must be released too when First completes.
  for (int i = 0; i < 3; ++i)
    broker.Receive<Hit>().TakeUntilDestroy(*l).First().Subscribe([token](const Hit&) {}).AddTo(*l);
  broker.Publish(Hit{});
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(SceneOwned, SubscribingAfterTheOwnerIsGoneCompletesAtOnce) {
  Listener* l = MakeListener();
  // Built while the component lives but subscribed after it is gone, so the stream must notice
  // that at subscribe time and complete without joining the broker.
  Observable<Hit> until = broker.Receive<Hit>().TakeUntilDestroy(*l);
  Destroy(l->gameObject());
  runner.Step();
  int completions = 0;
  auto sub = until.Subscribe([](const Hit&) {}, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(broker.ReceiverCount<Hit>(), 0u);
}

}  // namespace
}  // namespace hf
