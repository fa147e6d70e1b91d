/*
 * Keeps the player's progress in memory, restores it from a JSON file and requests a write when
 * parts of it change. Initialize finds the catalogues, loads the file or grants the free items,
 * and only then subscribes, so that the equipped skin and trail follow their IDs and an activated
 * powerup is spent. Strict helpers read the file into copies, and the Append helpers write the
 * same member names by hand, so both sides must change together. Completed levels live in an
 * observable list; `serializedChallenges` is its plain copy for the file.
 */
#include "game/player/Player.h"
#include "game/core/ReplayState.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/rx/MessageBroker.h"
#include "engine/storage/DataDirectory.h"
#include "game/core/LevelConfig.h"
#include "game/core/ResourceLocator.h"
#include "game/level/PowerupEvent.h"
#include "game/player/SkinConfig.h"
#include "game/player/TrailConfig.h"

namespace hf {

using OrderedJson = nlohmann::ordered_json;

// nlohmann finds this by argument-dependent lookup, so it must stay in this namespace. An ordered
// object keeps insertion order, which makes the order of the assignments the order in the text.
void to_json(OrderedJson& j, const Player::CompletedChallenge& c) {
  j = OrderedJson::object();
  j["levelIndex"] = c.levelIndex;
  j["starsAcquired"] = c.starsAcquired;
}

void to_json(OrderedJson& j, const Player::OwnedPowerup& p) {
  j = OrderedJson::object();
  // The enum is stored by its number, so renumbering PowerupType would change what existing saves
  // mean.
  j["powerupType"] = static_cast<int32_t>(p.powerupType);
  j["count"] = p.count;
}

namespace {

// Strict readers for the save file: a member of the wrong shape makes the
// whole file unusable (it is then kept aside, see PlayerSaveFile), instead of
// being half read.
bool ReadInt(const OrderedJson& j, int32_t& out) {
  // Unsigned values are tested first because is_number_integer() is true for them too, and reading
  // a huge one as int64_t would wrap: 18446744073709551615 would pass the range check below as -1.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
    out = static_cast<int32_t>(v);
    return true;
  }
  // Floating-point numbers are refused even when whole, so 3.0 does not read as 3.
  if (!j.is_number_integer()) return false;
  auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Accepts only the wrapped form: {"value":5} gives 5, while a bare 5 or an empty object fails.
bool ReadObservable(const OrderedJson& j, int32_t& out) {
  return j.is_object() && j.contains("value") && ReadInt(j.at("value"), out);
}

bool ReadObservable(const OrderedJson& j, bool& out) {
  // Only true and false pass; a 0 or 1 is refused, not converted.
  if (!j.is_object() || !j.contains("value") || !j.at("value").is_boolean()) return false;
  out = j.at("value").get<bool>();
  return true;
}

/// A list of IDs; repeats are dropped (the record never holds one twice).
/// The check is a hash set: a save of millions of IDs loads in linear time.
bool ReadIds(const OrderedJson& j, std::vector<int32_t>& out) {
  if (!j.is_array()) return false;
  std::vector<int32_t> ids;
  std::unordered_set<int32_t> seen;
  for (const OrderedJson& item : j) {
    int32_t id = 0;
    if (!ReadInt(item, id)) return false;
    // The insert reports whether the ID is new, so [3,5,3] becomes [3,5] in order of first
    // appearance.
    if (seen.insert(id).second) ids.push_back(id);
  }
  out = std::move(ids);
  return true;
}

/// Reads an object's int members; a missing member keeps its value.
bool ReadMember(const OrderedJson& j, const char* name, int32_t& out) {
  // A missing member counts as success, but one that is present with a wrong type or range fails
  // the entry and with it the file.
  return !j.contains(name) || ReadInt(j.at(name), out);
}

// The most stars a level can give: the hoops are worth 1 to 3.
constexpr int32_t kMaxStarsPerLevel = 3;

/// Values no play can produce are mended rather than refusing the file: a
/// level with a negative index is dropped, stars are clamped to 0-3. Both
/// are logged once for the whole list.
bool ReadChallenges(const OrderedJson& j, std::vector<Player::CompletedChallenge>& out) {
  if (!j.is_array()) return false;
  std::vector<Player::CompletedChallenge> list;
  std::unordered_map<int32_t, size_t> byLevel;
  int dropped = 0, clamped = 0;
  for (const OrderedJson& item : j) {
    Player::CompletedChallenge c;
    if (!item.is_object() || !ReadMember(item, "levelIndex", c.levelIndex) ||
        !ReadMember(item, "starsAcquired", c.starsAcquired))
      return false;
    // Dropped before the star check, so one bad entry is never counted under both warnings, and it
    // takes no place in `list`.
    if (c.levelIndex < 0) {
      ++dropped;
      continue;
    }
    if (c.starsAcquired < 0 || c.starsAcquired > kMaxStarsPerLevel) {
      ++clamped;
      c.starsAcquired = std::clamp(c.starsAcquired, 0, kMaxStarsPerLevel);
    }
    // One entry per level: a repeat only contributes its stars.
    auto [it, added] = byLevel.emplace(c.levelIndex, list.size());
    // The map holds each level's position in `list`, taken before the push. Levels 4, 7, 4 map 4
    // to 0 and 7 to 1, and the third entry then merges into position 0.
    if (added)
      list.push_back(c);
    else
      list[it->second].AcquireStar(c.starsAcquired);
  }
  if (dropped > 0)
    HF_LOG_WARNING("Save file: dropped {} completed level(s) with a negative level index", dropped);
  if (clamped > 0)
    HF_LOG_WARNING("Save file: {} level(s) held a star count outside 0-{}; clamped", clamped,
                   kMaxStarsPerLevel);
  out = std::move(list);
  return true;
}

bool ReadPowerups(const OrderedJson& j, std::vector<Player::OwnedPowerup>& out) {
  if (!j.is_array()) return false;
  std::vector<Player::OwnedPowerup> list;
  std::unordered_set<int32_t> seen;
  for (const OrderedJson& item : j) {
    int32_t type = 0;
    int32_t count = 0;
    if (!item.is_object() || !ReadMember(item, "powerupType", type) ||
        !ReadMember(item, "count", count))
      return false;
    if (!seen.insert(type).second) continue;  // one entry per type: the first wins
    // A negative count is raised to 0, which keeps the entry but makes IsOwned answer false.
    list.push_back({static_cast<PowerupType>(type), std::max(count, 0)});
  }
  out = std::move(list);
  return true;
}

}  // namespace

// The writer callback captures `this`, so the object must stay at one address for as long as
// `saveFile_` may call it.
Player::Player()
    : saveFile_(std::make_unique<PlayerSaveFile>(DataDirectory::PathOf(SAVE_FILE),
                                                 [this](std::string& text) { WriteJson(text); })) {}

Player::~Player() {
  // The engine run is ending: a save still owed is written, so nothing the
  // player earned goes with it (unless saving was switched off).
  if (isAutoSaveEnabled_) FlushPendingSave();
}

void Player::Initialize() {
  // The catalogues are looked up first: a first start's grants need them.
  skinConfig_ = ResourceLocator::Locate<SkinConfig>();
  trailConfig_ = ResourceLocator::Locate<TrailConfig>();
  if (!skinConfig_ || !trailConfig_)
    HF_LOG_ERROR("Player: the skin or trail catalogue is missing; no items can be equipped");

  // Loading comes before the subscriptions, so the values ApplyFile sets do not each request a
  // save, and the subscribers below start from the loaded state.
  Load();

  // Each subscription hears the current value at once: a save at every start.
  for (ReactiveProperty<int32_t>* value : {&skinID, &trailID, &coins, &endlessScore})
    subscriptions_.push_back(value->Subscribe([this](int32_t) { Save(false); }));
  subscriptions_.push_back(hasRemoveAds.Subscribe([this](bool) { Save(false); }));

  // The immediate first call resolves the loaded ID, so `equippedSkin_` is filled here. An ID the
  // catalogue does not know, or no catalogue at all, gives null.
  subscriptions_.push_back(skinID.Subscribe([this](int32_t id) {
    equippedSkin_.SetValue(skinConfig_ ? skinConfig_->GetItem(id) : nullptr);
  }));
  subscriptions_.push_back(trailID.Subscribe([this](int32_t id) {
    equippedTrail_.SetValue(trailConfig_ ? trailConfig_->GetItem(id) : nullptr);
  }));

  subscriptions_.push_back(MessageBroker::Default().Receive<PowerupEvent::Activate>().Subscribe(
      [this](const PowerupEvent::Activate& e) {
        if (!*ReplayState::playing) Spend(e.Type);  // a replay's powerups are the recorded ones
      }));
}

void Player::Load() {
  // ApplyFile's verdict goes back through the callback; whenever the load reports failure the
  // player starts with the free items instead.
  if (!saveFile_->Load([this](const OrderedJson& json) { return ApplyFile(json); })) {
    LoadDefaults();
    return;
  }
  // ApplyFile fills only the plain list, so the observable one that the challenge methods use has
  // to be refilled from it.
  completedChallenges_.Reset(serializedChallenges);
}

bool Player::ApplyFile(const OrderedJson& json) {
  // Read into copies first, so a file refused half-way changes nothing.
  int32_t c = coins.Value(), s = skinID.Value(), t = trailID.Value(), e = endlessScore.Value();
  bool shot = endlessShot.Value(), ads = hasRemoveAds.Value();
  auto challenges = serializedChallenges;
  auto skinList = skins;
  auto trailList = trails;
  auto powerups = ownedPowerups;
  auto tutorials = tutorialsSeen;
  auto has = [&](const char* name) { return json.contains(name); };
  // Each presence test must come before its json[...] access, since indexing a const object with a
  // missing key is undefined. An absent member keeps its current value, so a file without
  // "tutorialsSeen" still loads, and the first malformed member stops the chain.
  bool ok =
      (!has("coins") || ReadObservable(json["coins"], c)) &&
      (!has("skinID") || ReadObservable(json["skinID"], s)) &&
      (!has("trailID") || ReadObservable(json["trailID"], t)) &&
      (!has("endlessScore") || ReadObservable(json["endlessScore"], e)) &&
      (!has("endlessShot") || ReadObservable(json["endlessShot"], shot)) &&
      (!has("hasRemoveAds") || ReadObservable(json["hasRemoveAds"], ads)) &&
      (!has("serializedChallenges") || ReadChallenges(json["serializedChallenges"], challenges)) &&
      (!has("skins") || ReadIds(json["skins"], skinList)) &&
      (!has("trails") || ReadIds(json["trails"], trailList)) &&
      (!has("ownedPowerups") || ReadPowerups(json["ownedPowerups"], powerups)) &&
      (!has("tutorialsSeen") || ReadIds(json["tutorialsSeen"], tutorials));
  if (!ok) return false;
  // Every member has been read by now, so nothing from here on can refuse the file and leave the
  // record half replaced.
  coins.SetValue(c);
  skinID.SetValue(s);
  trailID.SetValue(t);
  endlessScore.SetValue(e);
  endlessShot.SetValue(shot);
  hasRemoveAds.SetValue(ads);
  serializedChallenges = std::move(challenges);
  skins = std::move(skinList);
  trails = std::move(trailList);
  ownedPowerups = std::move(powerups);
  tutorialsSeen = std::move(tutorials);
  return true;
}

// The save's text, written by hand into a kept buffer: a save then allocates
// nothing once the buffer has room. It is byte for byte what nlohmann's
// compact dump of the same members gives (the format tests hold both to the
// same example file).
namespace {

void AppendInt(std::string& out, int32_t v) {
  // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of room
  // and its error code needs no check.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  out.append(digits, end);
}

// The name is not escaped, so it must contain no quotes, backslashes or control characters.
void AppendKey(std::string& out, std::string_view name) {
  out += '"';
  out += name;
  out += "\":";
}

// An observable is written as {"value":...}.
void AppendObservable(std::string& out, std::string_view name, int32_t v) {
  // The text ends with a comma, so another member must follow. The list writers below add none,
  // and their caller puts the commas between them.
  AppendKey(out, name);
  out += "{\"value\":";
  AppendInt(out, v);
  out += "},";
}
// Without this overload a bool would convert to int32_t and be written as 0 or 1, which the bool
// reader refuses on the next load.
void AppendObservable(std::string& out, std::string_view name, bool v) {
  AppendKey(out, name);
  out += v ? "{\"value\":true}," : "{\"value\":false},";
}

void AppendIds(std::string& out, std::string_view name, const std::vector<int32_t>& ids) {
  AppendKey(out, name);
  out += '[';
  for (size_t i = 0; i < ids.size(); ++i) {
    // The comma goes before every element but the first: 3 and 5 give [3,5], and an empty list
    // gives [].
    if (i) out += ',';
    AppendInt(out, ids[i]);
  }
  out += ']';
}

// A list of objects with two integer members.
template <class T, class First, class Second>
void AppendPairs(std::string& out, std::string_view name, const std::vector<T>& items,
                 std::string_view firstName, First first, std::string_view secondName,
                 Second second) {
  AppendKey(out, name);
  out += '[';
  for (size_t i = 0; i < items.size(); ++i) {
    // For a level 0 with 3 stars the element reads {"levelIndex":0,"starsAcquired":3}; `first` and
    // `second` pick the two integers from the item.
    out += i ? ",{" : "{";
    AppendKey(out, firstName);
    AppendInt(out, first(items[i]));
    out += ',';
    AppendKey(out, secondName);
    AppendInt(out, second(items[i]));
    out += '}';
  }
  out += ']';
}

}  // namespace

void Player::WriteJson(std::string& out) {
  // The live list is copied first, because the plain field is what gets written below; without
  // this the file would hold the challenges as last loaded or written.
  serializedChallenges = completedChallenges_.Items();
  out.clear();
  out += '{';
  // The six observables come first because each brings its own trailing comma, and the lists after
  // them are separated by hand. A new member needs a matching reader in ApplyFile, or it is lost
  // on the next load.
  AppendObservable(out, "coins", coins.Value());
  AppendObservable(out, "skinID", skinID.Value());
  AppendObservable(out, "trailID", trailID.Value());
  AppendObservable(out, "endlessScore", endlessScore.Value());
  AppendObservable(out, "endlessShot", endlessShot.Value());
  AppendObservable(out, "hasRemoveAds", hasRemoveAds.Value());
  AppendPairs(
      out, "serializedChallenges", serializedChallenges, "levelIndex",
      [](const CompletedChallenge& c) { return c.levelIndex; }, "starsAcquired",
      [](const CompletedChallenge& c) { return c.starsAcquired; });
  out += ',';
  AppendIds(out, "skins", skins);
  out += ',';
  AppendIds(out, "trails", trails);
  out += ',';
  AppendPairs(
      out, "ownedPowerups", ownedPowerups, "powerupType",
      [](const OwnedPowerup& p) { return static_cast<int32_t>(p.powerupType); }, "count",
      [](const OwnedPowerup& p) { return p.count; });
  out += ',';
  AppendIds(out, "tutorialsSeen", tutorialsSeen);
  out += '}';
}

// Not const, because WriteJson refreshes `serializedChallenges` on the way.
std::string Player::ToJson() {
  std::string text;
  WriteJson(text);
  return text;
}

void Player::Save(bool force) {
  // `force` gets past the auto-save switch, which is how ForceSave still works with saving turned
  // off.
  if (!isAutoSaveEnabled_ && !force) return;
  saveFile_->RequestWrite();
}

void Player::ForceSave() {
  Save(true);
}

void Player::FlushPendingSave() {
  saveFile_->Flush(isAutoSaveEnabled_);
}

Observable<Player::CompletedChallenge> Player::OnChallengeCompleted() const {
  return challengeCompleted_.AsObservable();
}

int32_t Player::CalculateTotalStarsAcquired() const {
  // Summed wide and capped: the total can never wrap, whatever the entries hold.
  int64_t total = 0;
  for (const CompletedChallenge& c : completedChallenges_) total += c.starsAcquired;
  return static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

// A level with no entry has no stars; otherwise the first entry for it decides.
bool Player::IsStarAcquired(int32_t levelIndex, int32_t star) const {
  for (const CompletedChallenge& c : completedChallenges_)
    if (c.levelIndex == levelIndex) return c.IsStarAcquired(star);
  return false;
}

void Player::CompleteChallenge(int32_t levelIndex, int32_t star) {
  int index = -1;
  for (int i = completedChallenges_.Count() - 1; i >= 0; --i)
    if (completedChallenges_[i].levelIndex == levelIndex) {
      index = i;
      break;
    }
  if (index < 0) {
    // A new level starts with 0 stars and then takes the same path as a known one, so the star is
    // added in a single place.
    completedChallenges_.Add(CompletedChallenge(levelIndex, 0));
    index = completedChallenges_.Count() - 1;
  }
  // The change is made on a copy so that it reaches the list through SetAt, and only when it
  // differs. A replay that earns nothing new leaves the list alone, yet still requests a save and
  // is announced.
  CompletedChallenge entry = completedChallenges_[index];
  entry.AcquireStar(star);
  if (!(entry == completedChallenges_[index])) completedChallenges_.SetAt(index, entry);
  Save(false);
  // Subscribers get the level's merged entry, not just the star passed in.
  challengeCompleted_.OnNext(entry);
}

// A level opens when the one before it has an entry, whatever its stars: level 5 needs an entry
// for 4, and an entry for 5 itself does not help.
bool Player::CanStartChallenge(int32_t levelIndex) const {
  if (levelIndex == 0) return true;
  for (const CompletedChallenge& c : completedChallenges_)
    if (c.levelIndex == levelIndex - 1) return true;
  return false;
}

int32_t Player::NextChallengeIndex() {
  if (completedChallenges_.Count() == 0) return 0;
  std::vector<CompletedChallenge> sorted = completedChallenges_.Items();
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.levelIndex < b.levelIndex; });
  // The sorted order is stored back, which is why this method is not const. Reset runs only when
  // the order really changed, so an already sorted list is left untouched.
  if (sorted != completedChallenges_.Items()) completedChallenges_.Reset(sorted);
  // One past the highest completed level, with gaps ignored: entries 4, 0, 2 give 5, not 1.
  return sorted.back().levelIndex + 1;
}

int32_t Player::IncompleteStarsChallengeIndex() const {
  if (completedChallenges_.Count() == 0) return 0;
  const LevelConfig* config = ResourceLocator::Locate<LevelConfig>();
  // Without the asset, a default-constructed LevelConfig supplies the star count.
  const int32_t starsPerLevel = config ? config->StarsPerLevel() : LevelConfig{}.StarsPerLevel();
  // Returns the first match in list order, which is the lowest level only while the list is
  // sorted. Levels never completed have no entry and are not reported; -1 means every entry is
  // full.
  for (const CompletedChallenge& c : completedChallenges_)
    if (c.starsAcquired < starsPerLevel) return c.levelIndex;
  return -1;
}

// The pointer leads into `ownedPowerups`, so adding an entry may invalidate it; use it before any
// push_back.
Player::OwnedPowerup* Player::FindPowerup(PowerupType type) {
  for (OwnedPowerup& p : ownedPowerups)
    if (p.powerupType == type) return &p;
  return nullptr;
}

const Player::OwnedPowerup* Player::FindPowerup(PowerupType type) const {
  // Casting const away is sound because the other overload only searches and changes nothing.
  return const_cast<Player*>(this)->FindPowerup(type);
}

bool Player::IsOwned(PowerupType type) const {
  const OwnedPowerup* p = FindPowerup(type);
  // Spending leaves an entry with count 0 in the list, so finding one is not enough.
  return p && p->count > 0;
}

int32_t Player::GetOwnedCount(PowerupType type) const {
  const OwnedPowerup* p = FindPowerup(type);
  return p ? p->count : 0;
}

void Player::Give(PowerupType type) {
  OwnedPowerup* p = FindPowerup(type);
  if (p)
    ++p->count;
  else
    ownedPowerups.push_back({type, 1});
  // Looked up again, since `p` is null when the entry has just been added.
  const int32_t count = GetOwnedCount(type);
  Save(false);
  MessageBroker::Default().Publish(Event::PowerupCountChanged{type, count});
}

void Player::Spend(PowerupType type) {
  OwnedPowerup* p = FindPowerup(type);
  // A type without an entry sends no message. One already at 0 stays at 0 and is still published.
  if (!p) return;
  p->count = std::max(p->count - 1, 0);
  MessageBroker::Default().Publish(Event::PowerupCountChanged{type, p->count});
}

bool Player::IsSkinOwned(int32_t id) const {
  return std::find(skins.begin(), skins.end(), id) != skins.end();
}

bool Player::IsTrailOwned(int32_t id) const {
  return std::find(trails.begin(), trails.end(), id) != trails.end();
}

void Player::GiveSkin(int32_t id) {
  // A repeated grant ends here with no message or save, and the list stays free of duplicates.
  if (IsSkinOwned(id)) return;
  skins.push_back(id);
  MessageBroker::Default().Publish(Event::OnItemOwned<Skin>{id});
  Save(false);
}

void Player::GiveTrail(int32_t id) {
  if (IsTrailOwned(id)) return;
  trails.push_back(id);
  MessageBroker::Default().Publish(Event::OnItemOwned<Trail>{id});
  Save(false);
}

bool Player::IsOwned(const IItem* item) const {
  // dynamic_cast of null gives null, so a null item falls through to false, as does a kind such as
  // a bundle that is neither skin nor trail.
  if (auto* skin = dynamic_cast<const Skin*>(item)) return IsSkinOwned(skin->ID());
  if (auto* trail = dynamic_cast<const Trail*>(item)) return IsTrailOwned(trail->ID());
  return false;
}

void Player::Give(const IItem* item) {
  if (auto* skin = dynamic_cast<const Skin*>(item))
    GiveSkin(skin->ID());
  else if (auto* trail = dynamic_cast<const Trail*>(item))
    GiveTrail(trail->ID());
}

void Player::LoadDefaults() {
  // The lambda is generic because the two catalogues have different types; a missing one is
  // skipped.
  auto grantFree = [this](const auto* config) {
    if (!config) return;
    for (const auto& item : config->Items())
      if (item.Price() <= 0 && !item.IsRewardExclusive()) Give(&item);
  };
  // Going through Give means that each granted item is announced and requests a save like any
  // other. An item with price 0 marked reward-exclusive is left out and must be won.
  grantFree(skinConfig_);
  grantFree(trailConfig_);
}

void Player::SetTutorialSeen(int32_t id) {
  // The check keeps each ID in the list once, matching what ReadIds enforces on load.
  if (!IsTutorialSeen(id)) tutorialsSeen.push_back(id);
}

bool Player::IsTutorialSeen(int32_t id) const {
  return std::find(tutorialsSeen.begin(), tutorialsSeen.end(), id) != tutorialsSeen.end();
}

}  // namespace hf
