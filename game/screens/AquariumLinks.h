#pragma once

struct UIControlHooks;
struct UIGameLinks;
struct WinFlowLinks;

// Registers the aquarium screen's template and those of its dialogs.
void RegisterAquariumTemplates();

// Connects the aquarium (DataGameFish) to the scene: the loading step that creates its data,
// the new day's reset of the production clocks, the table's start-up repair of the unlocked
// level, and the win dialog's unlock thresholds, unlock announcement and first-win
// invitation. Entries a scene owner filled already are kept.
void LinkAquarium(UIGameLinks& gameLinks, UIControlHooks& hooks, WinFlowLinks& winLinks);
