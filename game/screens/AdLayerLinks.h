#pragma once

struct UIControlHooks;

// Joins the ad configuration and the rate prompt to the scene: registers the rate prompt's
// template and, while no full ad bootstrap fills the hook, makes the loading sequence's
// initAdLogic step apply the framework settings and bring up analytics, the ad configuration
// and local notifications, in that order.
void LinkAdLayer(UIControlHooks& hooks);

// The settings step of the ad bootstrap: reads "QBSdk/Settings" and sets the provider mode
// the configuration looks for. Nothing changes when the asset is missing or unreadable.
void ApplyQBSdkSettings();

// Starts the ad configuration with the shipped table and the engine's remote settings.
void StartAdConfig();
