#pragma once

struct UIControlHooks;
struct UIGameLinks;
struct WinFlowLinks;

// Connects the aquarium (DataGameFish) to the scene: the loading step that creates its data,
// the new day's reset of the production clocks, the table's start-up repair of the unlocked
// level and the win dialog's unlock thresholds. Entries a scene owner filled already are kept.
void LinkAquarium(UIGameLinks& gameLinks, UIControlHooks& hooks, WinFlowLinks& winLinks);
