// Observable values and lists: notification rules and their JSON shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/rx/ReactiveCollection.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonFields.h"
#include "engine/storage/SaveUtility.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf {
namespace {

// Checks when an observable value and an observable list notify their subscribers, and how both
// look as JSON. The tests subscribe handlers that write into local vectors or counters, make
// changes and compare the whole record, so a missing, extra or misplaced notice shows up. Errors
// are counted through a LogCapture while stderr output is switched off. The last test puts both
// kinds in one record and sends it through a save file into a second record that already has
// subscribers.
TEST(ReactiveProperty, NewSubscriberGetsTheCurrentValueThenOnlyChanges) {
  ReactiveProperty<int> coins(10);
  std::vector<int> a, b;
  auto subA = coins.Subscribe([&](const int& v) { a.push_back(v); });
  coins = 10;  // equal: nobody hears it
  coins = 12;
  auto subB = coins.Subscribe([&](const int& v) { b.push_back(v); });
  coins.SetValue(12);
  // SetValue compares as assignment does, so the line above adds nothing, while the forced notice
  // reaches both lists. So a holds 10 from subscribing, 12 from the change and 12 from here; b
  // holds 12 from subscribing and 12 from here.
  coins.SetValueAndForceNotify(12);
  EXPECT_EQ(coins.Value(), 12);
  EXPECT_EQ(a, (std::vector<int>{10, 12, 12}));
  EXPECT_EQ(b, (std::vector<int>{12, 12}));
}

TEST(ReactiveProperty, ASubscriberThatChangesTheValueDoesNotConfuseTheOthers) {
  ReactiveProperty<int> level(0);
  std::vector<std::string> log;
  auto clamp = level.Subscribe([&](const int& v) {
    log.push_back("clamp" + std::to_string(v));
    // This runs a whole notification inside the outer one: clamp and view both hear 3 before the
    // notice of 5 goes on. It nests just once, because 3 is not above 3.
    if (v > 3) level = 3;
  });
  auto view = level.Subscribe([&](const int& v) { log.push_back("view" + std::to_string(v)); });
  // Both handlers logged the starting 0 on subscribing; dropping those lines leaves just what the
  // assignment causes.
  log.clear();
  level = 5;
  // The clamp's nested notice reaches the view; the stale 5 must not follow it.
  EXPECT_EQ(log, (std::vector<std::string>{"clamp5", "clamp3", "view3"}));
  EXPECT_EQ(level.Value(), 3);
}

TEST(ReactiveProperty, CopyingCopiesTheValueButNotTheSubscribers) {
  ReactiveProperty<int> a(1);
  int heard = 0;
  auto sub = a.Subscribe([&](const int&) { ++heard; });
  ReactiveProperty<int> b = a;
  b = 7;
  EXPECT_EQ(heard, 1);  // only the initial value
  a = b;                // assigning a property assigns its value, and notifies
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(a.Value(), 7);
}

TEST(ReactiveProperty, JsonIsAnObjectWithOneValueMember) {
  ReactiveProperty<int> coins(250);
  Json j = coins;
  EXPECT_EQ(j.dump(), R"({"value":250})");

  ReactiveProperty<std::string> name;
  // The default value is the first notice, sent on subscribing; the load below is the second.
  int heard = 0;
  auto sub = name.Subscribe([&](const std::string&) { ++heard; });
  Json::parse(R"({"value":"Ana"})").get_to(name);
  EXPECT_EQ(name.Value(), "Ana");
  EXPECT_EQ(heard, 2);  // loading notifies like any change
}

TEST(ReactiveProperty, BadJsonIsLoggedAndLeavesTheValue) {
  // In turn: a bare number where an object is expected, an object without the "value" member, and
  // a member of the wrong type.
  for (const char* text : {R"(5)", R"({"val":5})", R"({"value":"five"})"}) {
    SCOPED_TRACE(text);
    Log::SetStderrEnabled(false);
    LogCapture log;
    ReactiveProperty<int> coins(9);
    from_json(Json::parse(text), coins);
    // The stderr switch is static and would stay off for later tests, so it goes back on before
    // the checks.
    Log::SetStderrEnabled(true);
    EXPECT_EQ(coins.Value(), 9);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
}

// Collects every notice of a collection as text, in order.
struct CollectionLog {
  std::vector<std::string> lines;
  std::vector<Disposable> subs;
  // All five handlers write to one vector, which makes the order between the different streams
  // visible. They capture this, so a CollectionLog must stay where it was built while its
  // subscriptions live.
  explicit CollectionLog(const ReactiveCollection<std::string>& c) {
    subs.push_back(c.ObserveAdd().Subscribe([this](const auto& e) {
      lines.push_back("add " + std::to_string(e.index) + " " + e.value);
    }));
    subs.push_back(c.ObserveRemove().Subscribe([this](const auto& e) {
      lines.push_back("remove " + std::to_string(e.index) + " " + e.value);
    }));
    subs.push_back(c.ObserveReplace().Subscribe([this](const auto& e) {
      lines.push_back("replace " + std::to_string(e.index) + " " + e.oldValue + ">" + e.newValue);
    }));
    // Unlike a ReactiveProperty, this stream sends nothing on subscribing: the bad-index test
    // starts with one item and still expects no lines.
    subs.push_back(c.ObserveCountChanged().Subscribe(
        [this](const int& n) { lines.push_back("count " + std::to_string(n)); }));
    subs.push_back(c.ObserveReset().Subscribe([this](const Unit&) { lines.push_back("reset"); }));
  }
};

TEST(ReactiveCollection, AnnouncesEachChangeAfterMakingIt) {
  ReactiveCollection<std::string> skins;
  CollectionLog log(skins);
  skins.Add("red");
  skins.Add("blue");
  skins.Insert(0, "gold");
  // The list is gold, red, blue here. Blue becomes green, then red goes from index 1, so Remove
  // finds green at index 1.
  skins.SetAt(2, "green");
  skins.RemoveAt(1);
  EXPECT_TRUE(skins.Remove("green"));
  EXPECT_FALSE(skins.Remove("missing"));
  skins.Add("x");
  skins.Clear();
  skins.Clear();  // already empty: a reset, no count change
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "add 0 red", "count 1", "add 1 blue", "count 2", "add 0 gold", "count 3",
                           "replace 2 blue>green", "remove 1 red", "count 2", "remove 1 green",
                           "count 1", "add 1 x", "count 2", "reset", "count 0", "reset"}));
  EXPECT_EQ(skins.Count(), 0);
}

TEST(ReactiveCollection, BadIndexIsLoggedAndChangesNothing) {
  ReactiveCollection<std::string> c(std::vector<std::string>{"a"});
  CollectionLog notices(c);
  Log::SetStderrEnabled(false);
  LogCapture log;
  c.Insert(5, "b");
  c.RemoveAt(1);
  c.SetAt(-1, "z");
  // A read out of range also logs, and returns a default string instead of an element; it is the
  // fourth expected error.
  EXPECT_EQ(c[3], "");
  Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_TRUE(notices.lines.empty());
  EXPECT_EQ(c.Items(), (std::vector<std::string>{"a"}));
}

TEST(ReactiveCollection, JsonIsAPlainArray) {
  ReactiveCollection<int> owned(std::vector<int>{3, 1, 4});
  Json j = owned;
  EXPECT_EQ(j.dump(), "[3,1,4]");
  // As they sit in a save file, next to an observable value.
  ReactiveProperty<int> coins(25);
  EXPECT_EQ((Json{{"coins", coins}, {"owned", owned}}).dump(),
            R"({"coins":{"value":25},"owned":[3,1,4]})");

  ReactiveCollection<int> loaded;
  int resets = 0;
  auto sub = loaded.ObserveReset().Subscribe([&](const Unit&) { ++resets; });
  // Loading replaces the content and is heard as one reset, though two items arrive.
  Json::parse("[2,7]").get_to(loaded);
  EXPECT_EQ(loaded.Items(), (std::vector<int>{2, 7}));
  EXPECT_EQ(resets, 1);
}

// A record shaped like the player's: observable fields in a save file.
struct Wallet {
  ReactiveProperty<int> coins{0};
  ReactiveCollection<int> owned;
};
HF_JSON_FIELDS(Wallet, coins, owned)

TEST(ObservableValuesInASaveFile, KeepTheirShapeAndNotifyWhenLoadedIntoALiveRecord) {
  test::TempFolder data;
  test::ScopedEnv env("HOOPFLING_DATA_DIR", data.Path().c_str());
  Wallet saved;
  saved.coins = 250;
  saved.owned.Add(1);
  saved.owned.Add(4);
  ASSERT_TRUE(SaveUtility::Save("Wallet", saved));
  // The text must match exactly, without spaces or a final newline. If the file can't be read,
  // value_or turns that into a plain mismatch.
  EXPECT_EQ(ReadFile(SaveUtility::GetPath("Wallet")).value_or(""),
            R"({"coins":{"value":250},"owned":[1,4]})");

  Wallet live;
  std::vector<int> coins;
  // No list can have -1 items, so the 2 checked below must have come from a notice.
  int ownedCount = -1;
  auto a = live.coins.Subscribe([&](const int& v) { coins.push_back(v); });
  auto b = live.owned.ObserveCountChanged().Subscribe([&](const int& n) { ownedCount = n; });
  // LoadInto fills the existing object, so subscriptions made before it stay attached: coins hears
  // 0 on subscribing and 250 from the load.
  ASSERT_TRUE(SaveUtility::LoadInto("Wallet", live));
  EXPECT_EQ(coins, (std::vector<int>{0, 250}));
  EXPECT_EQ(ownedCount, 2);
  EXPECT_EQ(live.owned.Items(), (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace hf
