#pragma once

struct UIControlHooks;
struct UIGameLinks;

// Joins the ad layer to the scene: registers the rate prompt's and the ad break's templates,
// makes the loading sequence's initAdLogic step run the ad bootstrap, hands the banner state and
// the mute to the orchestrator (analytics and notifications come up through the platform's
// start-up steps), asks it for an interstitial between deals and keeps full-screen
// ads off a busy table. Hooks another module filled already are left alone.
void LinkAdLayer(UIControlHooks& hooks, UIGameLinks& links);
void LinkAdLayer(UIControlHooks& hooks);

// The settings step of the ad bootstrap: reads "QBSdk/Settings" and sets the provider mode
// the configuration looks for. Nothing changes when the asset is missing or unreadable.
void ApplyQBSdkSettings();

// Starts the ad configuration with the shipped table and the engine's remote settings.
void StartAdConfig();

// Whether the table is busy: a card dragged or moving, or auto-play running.
bool TableIsBusy();
