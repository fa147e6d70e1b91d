/*
 * Turns the state of up to four sandbox backends into one view of title, lines and button labels,
 * and turns a pressed label back into a call on the backend that owns that view. Nothing is stored
 * here: every call looks the backends up and reads them afresh. Current sets the priority by the
 * order of its branches, and AnyOpen and Press depend on the same conditions, so a new overlay has
 * to be added to all three.
 */
#include "engine/services/SandboxOverlays.h"

#include <algorithm>
#include <cmath>

#include "engine/services/PlatformServices.h"

namespace hf {

namespace {

// The backends that are sandboxes; a real client draws its own screens.
struct Sandboxes {
  SandboxStoreClient* store;
  SandboxAdsMediationClient* ads;
  SandboxAchievementsClient* achievements;
  SandboxGamesPlatformClient* platform;
};

// A pointer is null where the service has no sandbox of that type, so callers test each one before
// reading it.
Sandboxes Find(PlatformServices& s) {
  return {s.Sandbox<SandboxStoreClient>(), s.Sandbox<SandboxAdsMediationClient>(),
          s.Sandbox<SandboxAchievementsClient>(), s.Sandbox<SandboxGamesPlatformClient>()};
}

}  // namespace

OverlayView SandboxOverlays::Current(PlatformServices& services) {
  Sandboxes s = Find(services);
  OverlayView view;
  if (s.store && s.store->dialogOpen()) {
    const Product* p = s.store->dialogProduct();
    view.kind = OverlayView::Kind::PurchaseDialog;
    view.title = "Confirm your purchase";
    // With no product found for the dialogue, both lines are empty but the buttons remain, so it
    // can still be closed.
    view.lines = {p ? p->id : std::string(), p ? p->localizedPriceString : std::string()};
    view.buttons = {"Buy", "Cancel"};
  } else if (s.ads && s.ads->overlayOpen()) {
    view.kind = OverlayView::Kind::RewardedAd;
    view.title = "Advertisement";
    if (s.ads->rewardApproved())
      view.lines = {"Reward earned"};
    else
      view.lines = {"Reward in " +
                    std::to_string(static_cast<int>(std::ceil(s.ads->SecondsLeft()))) + " s"};
    view.buttons = {"Close"};
  } else if (s.achievements &&
             s.achievements->overlay() != SandboxAchievementsClient::Overlay::None) {
    if (s.achievements->overlay() == SandboxAchievementsClient::Overlay::Achievements) {
      view.kind = OverlayView::Kind::Achievements;
      view.title = "Achievements";
      for (const auto& row : s.achievements->Rows())
        view.lines.push_back(row.title + (row.unlocked ? ": unlocked" : ": locked"));
    } else {
      // This backend supplies no scores to the view, so the list is a fixed line.
      view.kind = OverlayView::Kind::Leaderboards;
      view.title = "Leaderboards";
      view.lines = {"No scores yet"};
    }
    view.buttons = {"Close"};
  } else if (s.platform && s.platform->overlay() != SandboxGamesPlatformClient::Overlay::None) {
    bool boards = s.platform->overlay() == SandboxGamesPlatformClient::Overlay::Leaderboards;
    view.kind = boards ? OverlayView::Kind::Leaderboards : OverlayView::Kind::Achievements;
    view.title = boards ? "Leaderboards" : "Achievements";
    view.lines = {boards ? (s.platform->overlayLeaderboard().empty()
                                ? std::string("All leaderboards")
                                : s.platform->overlayLeaderboard())
                         : std::string("Signed in to the games service")};
    view.buttons = {"Close"};
  }
  return view;
}

// Tests the same conditions as Current without building strings. If the two drift apart, the
// screen hides an open overlay or shows an empty one.
bool SandboxOverlays::AnyOpen(PlatformServices& services) {
  Sandboxes s = Find(services);
  return (s.store && s.store->dialogOpen()) || (s.ads && s.ads->overlayOpen()) ||
         (s.achievements &&
          s.achievements->overlay() != SandboxAchievementsClient::Overlay::None) ||
         (s.platform && s.platform->overlay() != SandboxGamesPlatformClient::Overlay::None);
}

bool SandboxOverlays::Press(PlatformServices& services, std::string_view label) {
  OverlayView view = Current(services);
  // The label must belong to the view on top right now: "Buy" is refused while an advertisement
  // shows. With nothing open the button list is empty, so every label is refused here.
  if (std::find(view.buttons.begin(), view.buttons.end(), label) == view.buttons.end())
    return false;
  Sandboxes s = Find(services);
  switch (view.kind) {
    case OverlayView::Kind::PurchaseDialog:
      // The store pointer needs no test, since this kind arises only when Current found a store
      // sandbox. The label can only be one of the two offered, so anything but "Buy" is "Cancel".
      if (label == "Buy")
        s.store->ConfirmDialog();
      else
        s.store->CancelDialog();
      return true;
    case OverlayView::Kind::RewardedAd:
      s.ads->CloseOverlay();
      return true;
    case OverlayView::Kind::Achievements:
    case OverlayView::Kind::Leaderboards:
      // Two backends can produce these kinds. Asking the achievements library first repeats the
      // priority in Current, so the overlay that closes is the one that was shown; one open in the
      // games service beneath it then comes to the top.
      if (s.achievements && s.achievements->overlay() != SandboxAchievementsClient::Overlay::None)
        s.achievements->CloseOverlay();
      else if (s.platform)
        s.platform->CloseOverlay();
      return true;
    case OverlayView::Kind::None:
      return false;
  }
  return false;
}

}  // namespace hf
