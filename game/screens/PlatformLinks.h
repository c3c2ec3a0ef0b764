#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

struct UIControlHooks;
struct UIGameLinks;

// Joins the platform layer to its neighbours: the notification reminders read the ad
// configuration's "notification" key once the configuration is ready, and the orchestrator's
// ad and error events reach analytics.
void LinkPlatform();

// Joins the device glue to the scene: the quit prompt on the back key, the new-version prompt
// after the first show of the table, the installed-app check (the desktop's application
// entries, or the Android bridge), and the URL opener and identifiers the ad layer's prompts
// and campaigns use. Entries a scene owner (a test) filled already are kept.
void LinkDeviceGlue(UIGameLinks& links, UIControlHooks& hooks);

// The back key on the bare table: closes the quit prompt when it is up, leaves a framework
// dialog of the ad layer alone, else opens the quit prompt on the ad layer.
void ShowQuit();
// Whether no framework dialog is up on the ad layer.
bool CanShowQuit();
// Whether the quit prompt is up.
bool IsQuitDialogActive();
// The new-version prompt the configuration asks for ("app_opts" "force_redirect" 2: with a
// cancel, 3: without); its confirm opens "redirect_url". canvas null: the ad layer.
void ShowUpgradeDialog(engine::Node* canvas);

// A URL with its %XX escapes decoded ("+" stays); a broken escape is kept as written.
std::string UnescapeUrl(const std::string& url);
