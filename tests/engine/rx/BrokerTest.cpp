// Delivery rules of the message broker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/MessageBroker.h"

namespace hf {
namespace {

// Checks who hears a published message, when and in what order. The receivers record what they
// hear in local variables or in the message itself, and the tests compare that after Publish,
// which runs them before it returns. The tests share one default broker, so each must end with its
// subscriptions gone: a Disposable or CompositeDisposable that goes out of scope drops what it
// holds. A leftover Ping receiver would run in later tests and upset the receiver counts.
struct Ping {
  int n = 0;
};
struct Base {
  int n = 0;
};
struct Derived : Base {};
struct NoPayload {};
struct FindQuery {
  int asked = 0;
  // Receivers get the message as const, and mutable is what lets them write here; -1 stays when
  // none of them does.
  mutable int answer = -1;  // written by the receiver that knows
};

MessageBroker& Broker() {
  return MessageBroker::Default();
}

TEST(MessageBroker, RunsReceiversInSubscriptionOrderBeforePublishReturns) {
  std::vector<std::string> log;
  // Declared after the log so that it is destroyed first; the receivers hold a reference to the
  // log and must be gone before it.
  CompositeDisposable subs;
  for (const char* name : {"a", "b", "c"})
    Broker()
        .Receive<Ping>()
        .Subscribe(
            [&log, name](const Ping& p) { log.push_back(std::string(name) + std::to_string(p.n)); })
        .AddTo(subs);
  Broker().Publish(Ping{1});
  log.push_back("returned");
  Broker().Publish(Ping{2});
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "returned", "a2", "b2", "c2"}));
}

TEST(MessageBroker, DeliversOnlyToReceiversOfTheExactType) {
  std::vector<std::string> log;
  CompositeDisposable subs;
  Broker().Receive<Base>().Subscribe([&](const Base&) { log.push_back("base"); }).AddTo(subs);
  Broker()
      .Receive<Derived>()
      .Subscribe([&](const Derived&) { log.push_back("derived"); })
      .AddTo(subs);
  Broker().Receive<Ping>().Subscribe([&](const Ping&) { log.push_back("ping"); }).AddTo(subs);
  Broker().Receive<NoPayload>().Subscribe([&] { log.push_back("none"); }).AddTo(subs);

  Broker().Publish(Derived{});
  EXPECT_EQ(log, (std::vector<std::string>{"derived"}));
  log.clear();
  Derived d;
  Broker().Publish(static_cast<const Base&>(d));  // the static type decides
  EXPECT_EQ(log, (std::vector<std::string>{"base"}));
  log.clear();
  Broker().Publish(NoPayload{});
  EXPECT_EQ(log, (std::vector<std::string>{"none"}));
}

TEST(MessageBroker, StoresNothing) {
  Broker().Publish(Ping{1});  // nobody listens: lost
  std::vector<int> got;
  auto sub = Broker().Receive<Ping>().Subscribe([&](const Ping& p) { got.push_back(p.n); });
  EXPECT_TRUE(got.empty());
  Broker().Publish(Ping{2});
  sub.Dispose();
  Broker().Publish(Ping{3});  // disposed: not heard
  EXPECT_EQ(got, (std::vector<int>{2}));
  EXPECT_EQ(Broker().ReceiverCount<Ping>(), 0u);
}

TEST(MessageBroker, ReceiverSubscribedDuringAPublishHearsTheNextOne) {
  std::vector<std::string> log;
  Disposable late;
  auto first = Broker().Receive<Ping>().Subscribe([&](const Ping& p) {
    log.push_back("first" + std::to_string(p.n));
    // A default-constructed Disposable counts as disposed, so this subscribes on the first message
    // and not again on the second.
    if (late.IsDisposed())
      late = Broker().Receive<Ping>().Subscribe(
          [&](const Ping& q) { log.push_back("late" + std::to_string(q.n)); });
  });
  Broker().Publish(Ping{1});
  Broker().Publish(Ping{2});
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(MessageBroker, ReceiverDisposedDuringAPublishDoesNotRunIfItsTurnHasNotCome) {
  std::vector<std::string> log;
  // Declared before the subscriptions because the first receiver refers to both a and c, and c is
  // not assigned until later.
  Disposable a, b, c;
  a = Broker().Receive<Ping>().Subscribe([&](const Ping&) {
    log.push_back("a");
    a.Dispose();  // itself: the others still run
    c.Dispose();  // a later one: skipped
  });
  b = Broker().Receive<Ping>().Subscribe([&](const Ping&) { log.push_back("b"); });
  c = Broker().Receive<Ping>().Subscribe([&](const Ping&) { log.push_back("c"); });
  Broker().Publish(Ping{});
  Broker().Publish(Ping{});
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "b"}));
}

TEST(MessageBroker, NestedPublishOfTheSameTypeCompletesBeforeTheOuterGoesOn) {
  std::vector<std::string> log;
  CompositeDisposable subs;
  Broker()
      .Receive<Ping>()
      .Subscribe([&](const Ping& p) {
        log.push_back(std::string("a").append(std::to_string(p.n)));
        // The guard stops the recursion at one level. The second receiver hears 2 before 1,
        // because the inner publish reaches it while the outer one is still inside the first
        // receiver.
        if (p.n == 1) Broker().Publish(Ping{2});
      })
      .AddTo(subs);
  Broker()
      .Receive<Ping>()
      .Subscribe(
          [&](const Ping& p) { log.push_back(std::string("b").append(std::to_string(p.n))); })
      .AddTo(subs);
  Broker().Publish(Ping{1});
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(MessageBroker, QueryGetsItsAnswerThroughAMutableField) {
  CompositeDisposable subs;
  for (int star : {1, 2, 3})
    Broker()
        .Receive<FindQuery>()
        .Subscribe([star](const FindQuery& q) {
          if (q.asked == star) q.answer = star * 100;
        })
        .AddTo(subs);
  FindQuery q{2};
  // The receiver for star 2 writes 2 * 100 into this very object; if the broker handed out a copy,
  // the answer would be lost.
  Broker().Publish(q);
  EXPECT_EQ(q.answer, 200);
  FindQuery none{7};
  Broker().Publish(none);
  EXPECT_EQ(none.answer, -1);  // nobody answered: the caller treats it as absent
}

TEST(MessageBroker, ServiceKeepsItsSubscriptionForAsLongAsItHoldsTheDisposable) {
  // The receiver captures this, so the object must stay at one address while subscribed, which the
  // unique_ptr ensures. Destroying the service destroys sub, and that ends the subscription.
  struct Service {
    int heard = 0;
    Disposable sub =
        MessageBroker::Default().Receive<Ping>().Subscribe([this](const Ping&) { ++heard; });
  };
  auto service = std::make_unique<Service>();
  Broker().Publish(Ping{});
  Broker().Publish(Ping{});
  EXPECT_EQ(service->heard, 2);
  service.reset();
  Broker().Publish(Ping{});  // would touch a dead service if it still listened
  EXPECT_EQ(Broker().ReceiverCount<Ping>(), 0u);
}

}  // namespace
}  // namespace hf
