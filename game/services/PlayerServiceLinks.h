// PlayerServiceLinks: points ServiceLinks at their owners in this game: the
// player record (found through the service locator when a link is used, so
// nothing is created early), the item catalogue, the between-games counter.
// Links whose owners do not exist yet (the shop's received pop-ups, the
// level's coins before play, the fast-forward speed) stay unset.
//
// Granted purchase transactions are kept in kGrantedFile in the data folder.
// Recording one first writes the player record's owed save, then the id, so
// a crash between the two can at worst grant one purchase twice, never lose
// a paid one. Main thread only.
#pragma once

namespace hf {

class PlayerServiceLinks {
 public:
  static constexpr const char* kGrantedFile = "GrantedPurchases";

  /// Fills every link this game has an owner for.
  static void Connect();
};

}  // namespace hf
