#pragma once

#include <functional>
#include <vector>

struct UIGameLinks;

// What the win dialog reaches in screens and records that come later (the aquarium's dialogs
// and thresholds, the daily screen's return, the profile's aquarium flag, the promotion icon).
// Each is filled by its owner when it arrives; an empty one is skipped.
struct WinFlowLinks {
  // Opens the fish-unlock dialog for a fish level (1 to 13) on top of the win dialog.
  std::function<void(int fishlevel)> openFishUnlock;
  // Opens the aquarium invitation after the very first win.
  std::function<void()> openSeavaleConfirm;
  // Back to the daily calendar after a daily deal.
  std::function<void()> showDaily;
  // Whether the player has opened the aquarium at least once (false when empty).
  std::function<bool()> isUnlockSeavale;
  // The aquarium's unlock thresholds in won games; empty: the shipped 0, 20, ..., 240.
  std::function<std::vector<int>()> fishUnlockLevelList;
  // Shows the self-promotion icon on the dialog once it is up.
  std::function<void()> showGiftIcon;
};

// Registers the win and daily-login dialogs' templates, fills the win flow's links with what the
// game has today (profile, daily screen jump) and hands the table's win over to the rate prompt
// or the win dialog. Entries a scene owner (a test) filled already are kept.
void LinkWinFlow(UIGameLinks& gameLinks, WinFlowLinks& winLinks);
