/*
 * Connects the ad, notification, analytics and quit code to the scene by filling function hooks
 * those classes expose. LinkPlatform sets its two hooks unconditionally, while LinkDeviceGlue
 * fills just the empty ones after registering the dialog templates. The hooks look up their
 * singletons and the ad layer when they run, so linking may come before the configuration or the
 * root controller exists. ShowQuit and IsQuitDialogActive share two remembered dialogs, a plain
 * prompt and one with a house campaign, which are created on first need and reused. Links from the
 * configuration are unescaped before they are opened.
 */
#include "game/screens/PlatformLinks.h"

#include <array>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "game/ads/AdBase.h"
#include "game/ads/AdConfig.h"
#include "game/ads/AdLogicManager.h"
#include "game/ads/AdSdk.h"
#include "game/ads/AdUtils.h"
#include "game/ads/QBSdkSettings.h"
#include "game/ads/RateController.h"
#include "game/ads/SelfAd.h"
#include "game/ads/SelfAdInterstitial.h"
#include "game/ads/SelfAdQuitDialog.h"
#include "game/ads/SelfAdWrapper.h"
#include "game/ads/UIGiftIcon.h"
#include "game/foundation/Messenger.h"
#include "game/framework/DialogParts.h"
#include "game/framework/QBFloatDialog.h"
#include "game/platform/AnalyticsManager.h"
#include "game/platform/DesktopPlatformUtils.h"
#include "game/platform/PackageInstalledUtils.h"
#include "game/platform/QBAndroidPlatformUtils.h"
#include "game/platform/QBCommonMsgDialog.h"
#include "game/platform/AgeGateController.h"
#include "game/platform/QBAgeGate.h"
#include "game/platform/QBQuitWindow.h"
#include "game/platform/UIGDPRConfirmDialog.h"
#include "game/platform/Utils.h"
#include "game/player/NotificationManager.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIControlHooks.h"
#include "game/screens/UIGameLinks.h"
#include "game/screens/UITipWin.h"

namespace {

// Shared by the functions that open, close and query the prompt. The Ref starts empty, so users
// test Get() each time.
engine::Ref<QBQuitWindow>& QuitWindow() {
  static engine::Ref<QBQuitWindow> window;
  return window;
}

engine::Ref<SelfAdQuitDialog>& QuitDialog() {
  static engine::Ref<SelfAdQuitDialog> dialog;
  return dialog;
}

// Null until the root controller exists; callers have to handle that.
engine::Node* AdLayer() {
  const UIControl* control = UIControl::gUIControl.Get();
  return control ? control->canvasAd.Get() : nullptr;
}

void OpenUrl(const std::string& url) {
  engine::UrlOpener* opener = engine::Services::Current().urlOpener;
  if (!opener) {
    // The logged link is cut to 200 characters, which keeps a long one from flooding the log.
    engine::Log::Warning("No URL opener on this platform; not opened: " + url.substr(0, 200));
    return;
  }
  opener->Open(url);
}

// "force_redirect" 1 at start-up: the replacement app's page, unless that app (the link's "id")
// is installed already.
void OpenRedirect(const std::string& url) {
  // Unescaped before the lookup, so that separators written as escapes are seen: "%26id%3Dx"
  // becomes "&id=x". A link without an "id" skips the installed check and is opened.
  const std::string package = AdUtils::GetUrlParameter(UnescapeUrl(url), "id");
  if (!package.empty() && PackageInstalledUtils::IsInstalled(package)) return;
  OpenUrl(UnescapeUrl(url));
}

// Gives 0 to 15, or -1 for a character that is no hex digit; 'f' and 'F' both give 5 + 10 = 15.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The build's identifiers and installed-app check, unless a scene owner set them first.
void LinkIdentifiers() {
  // Without settings own is empty, so identifiers that were empty stay so and a later call can
  // still fill them.
  const std::optional<QBSdkSettings>& settings = QBSdkSettings::Instance();
  const std::string own = settings ? settings->applicationIdentifier : "";
  if (PackageInstalledUtils::applicationIdentifier.empty()) PackageInstalledUtils::applicationIdentifier = own;
  if (SelfAd::applicationIdentifier.empty()) SelfAd::applicationIdentifier = own;
  if (RateController::applicationIdentifier.empty()) RateController::applicationIdentifier = own;
  if (SelfAd::assetServer.empty() && settings) SelfAd::assetServer = settings->selfAdServerUrl;
  // The bootstrap sets up the installed-app check when the ad layer starts.
  if (!AdLogicManager::initPackageUtils)
    AdLogicManager::initPackageUtils = [] {
#if defined(__ANDROID__)
      PackageInstalledUtils::Init(std::make_unique<QBAndroidPlatformUtils>());
#else
      PackageInstalledUtils::Init(std::make_unique<DesktopPlatformUtils>(DesktopPlatformUtils::FromEnvironment()));
#endif
    };
  if (!SelfAd::isInstalled)
    SelfAd::isInstalled = [](const std::string& name) { return PackageInstalledUtils::IsInstalled(name); };
  if (!RateController::openUrl) RateController::openUrl = OpenUrl;
  if (!AdSdk::redirectOpener) AdSdk::redirectOpener = OpenRedirect;
  if (!AdLogicManager::createSelfAdItem)
    AdLogicManager::createSelfAdItem = [] { return std::unique_ptr<AdBase>(std::make_unique<SelfAdWrapper>()); };
  if (!SelfAdQuitDialog::sendToBack) SelfAdQuitDialog::sendToBack = Utils::SentToBack;
  if (!AgeGateController::forChildAge)
    AgeGateController::forChildAge = [] {
      // Read at each call, not while linking, so a configuration that arrives later counts; until
      // then the age is 0.
      const AdConfig* config = AdConfig::Instance();
      return config ? config->forChildAge : 0;
    };
}

std::optional<NotificationConfig> ReadNotificationConfig() {
  AdConfig* config = AdConfig::Instance();
  // No value means the configuration can't be read yet, which keeps the defaults below from
  // passing for configured values.
  if (!config || !config->ready) return std::nullopt;
  const AdConfig::Opts opts = config->GetOpts("notification");
  NotificationConfig notification;
  // A missing "exe" keeps the struct's own default, while the missing texts become empty.
  notification.exe = AdConfig::GetOptAsInt(opts, "exe", notification.exe);
  notification.img = AdConfig::GetOptAsString(opts, "img", "");
  notification.open = AdConfig::GetOptAsString(opts, "open", "");
  notification.timespan = AdConfig::GetOptAsString(opts, "timespan", "");
  notification.push_topic = AdConfig::GetOptAsString(opts, "push_topic", "");
  return notification;
}

// The names are indexed by the enum's numeric value, so their order has to follow AdSdkError. A
// new error needs its name at the matching place.
std::string ErrorName(AdSdkError error) {
  static constexpr std::array<const char*, 5> kNames{"undefine", "fetch_remoteconfig_error", "interstitial_show_nofill",
                                                     "rewardvideo_show_nofill", "rewardinti_show_nofill"};
  // A negative value turns into a huge index in the cast, so this one comparison catches both ends
  // and gives an empty name.
  const auto index = static_cast<size_t>(error);
  return index < kNames.size() ? kNames[index] : "";
}

// The orchestrator's messages, by their names, to the analytics manager.
void SubscribeAdEvents(AnalyticsManager& manager) {
  // The listeners hold a Ref instead of the bare pointer, so an event sent after the manager has
  // gone is dropped.
  engine::Ref<AnalyticsManager> ref(&manager);
  Messenger::AddListener<AdBase*, AdBase::AdEvent>(
      AdSdk::MESSAGE_ADSDK_EVENT, [ref](AdBase* ad, AdBase::AdEvent event) {
        if (AnalyticsManager* analytics = ref.Get())
          analytics->OnAdEvent(AdBase::EventName(event), ad ? ad->ToString() : "");
      });
  Messenger::AddListener<AdSdkError>(AdSdk::MESSAGE_ADSDK_ERROR_EVENT, [ref](AdSdkError error) {
    if (AnalyticsManager* analytics = ref.Get()) analytics->OnAdSdkErrorEvent(ErrorName(error));
  });
}

}  // namespace

// Decodes in one pass and does not look at its output again: "%2541" becomes "%41", not "A".
// Calling it twice on the same link can therefore change the result.
std::string UnescapeUrl(const std::string& url) {
  std::string plain;
  plain.reserve(url.size());
  for (size_t i = 0; i < url.size(); ++i) {
    // The length test makes sure both digits exist, so a "%4" at the end is copied as it is. In
    // "a%20b" high is 2 and low is 0, which gives character 32, a space.
    const int high = url[i] == '%' && i + 2 < url.size() ? HexDigit(url[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(url[i + 2]) : -1;
    // A bad first digit leaves low at -1 too, so one test covers both. Only the '%' is copied
    // here; the characters after it take their own turns.
    if (low < 0) {
      plain += url[i];
      continue;
    }
    plain += static_cast<char>(high * 16 + low);
    // Skips the two digits; the loop's own step passes the '%'.
    i += 2;
  }
  return plain;
}

// True without an ad layer as well, so ShowQuit checks the layer itself before it relies on this.
bool CanShowQuit() {
  engine::Node* layer = AdLayer();
  if (!layer) return true;
  for (QBFloatDialog* dialog : layer->GetComponentsInChildren<QBFloatDialog>(false))
    if (dialog->GetDialogActiveSelf()) return false;
  return true;
}

bool IsQuitDialogActive() {
  const QBQuitWindow* window = QuitWindow().Get();
  const SelfAdQuitDialog* dialog = QuitDialog().Get();
  return (window && window->GetDialogActiveSelf()) || (dialog && dialog->GetDialogActiveSelf());
}

// A toggle: the same key that opened the prompt closes it.
void ShowQuit() {
  engine::Node* layer = AdLayer();
  if (!layer) return;
  // Has to come before CanShowQuit: the prompts live on the same layer, so an open one would count
  // as a blocking dialog and the key could not close it.
  if (IsQuitDialogActive()) {
    if (QBQuitWindow* window = QuitWindow().Get()) window->Close(true);
    if (SelfAdQuitDialog* dialog = QuitDialog().Get()) dialog->Close(true);
    return;
  }
  if (!CanShowQuit()) return;
  // With a house campaign ready, the quit prompt shows it.
  AdSdk* sdk = AdSdk::Instance();
  // A campaign can come only from an existing sdk, so the next test may use sdk once campaign is
  // set.
  std::shared_ptr<SelfAdCampaign> campaign = sdk ? sdk->GetQuitSelfAdCampaign() : nullptr;
  if (campaign && sdk->IsShowSelfAd()) {
    // Created once and then reused. If creation gives nothing, control falls through to the plain
    // prompt below.
    if (!QuitDialog().Get())
      QuitDialog() = QBFloatDialog::Create<SelfAdQuitDialog>(layer, SelfAdQuitDialog::TemplateName);
    if (SelfAdQuitDialog* dialog = QuitDialog().Get()) {
      engine::Log::Info("ShowQuit: a house campaign, " + campaign->id);
      // The log line above needs the campaign's id, so it comes before this move, which leaves
      // campaign empty.
      dialog->adUnit = std::move(campaign);
      dialog->ShowQuitDialog();
      return;
    }
  }
  if (!QuitWindow().Get()) QuitWindow() = QBFloatDialog::Create<QBQuitWindow>(layer);
  if (QBQuitWindow* window = QuitWindow().Get()) {
    engine::Log::Info("ShowQuit: the quit prompt");
    window->Show(true);
  }
}

void ShowUpgradeDialog(engine::Node* canvas) {
  AdConfig* config = AdConfig::Instance();
  if (!config) return;
  const AdConfig::Opts opts = config->GetOpts("app_opts");
  const int redirect = AdConfig::GetOptAsInt(opts, "force_redirect", 0);
  // Other values, including the default 0 for a missing entry, show no prompt; 1 is handled by
  // OpenRedirect.
  if (redirect != 2 && redirect != 3) return;
  engine::Log::Info("ShowUpgradeDialog force_redirect: " + std::to_string(redirect));
  const std::string url = UnescapeUrl(AdConfig::GetOptAsString(opts, "redirect_url", ""));
  engine::Node* parent = canvas ? canvas : AdLayer();
  const std::string title = DialogParts::Term("UPGRADE_TITLE", "Upgrade");
  const std::string content =
      DialogParts::Term("UPGRADE_CONTENT", "There is a New Version Available. \n Get new Version now!");
  // The link is captured by value because the confirm runs after this function has returned.
  Callback<> confirm = [url] { OpenUrl(url); };
  // The two calls pick different overloads: the extra callback, though empty, is what gives the
  // prompt its cancel.
  if (redirect == 3)
    QBCommonMsgDialog::Show(title, content, confirm, parent);
  else
    QBCommonMsgDialog::Show(title, content, confirm, Callback<>(), parent);
}

void LinkPlatform() {
  NotificationManager::configSource = ReadNotificationConfig;
  AnalyticsManager::subscribeAdEvents = SubscribeAdEvents;
}

// Templates are registered before the hooks are filled, so a hook that creates a dialog finds its
// template.
void LinkDeviceGlue(UIGameLinks& links, UIControlHooks& hooks) {
  QBQuitWindow::RegisterTemplate();
  QBCommonMsgDialog::RegisterTemplate();
  SelfAdInterstitial::RegisterTemplate();
  SelfAdQuitDialog::RegisterTemplate();
  // The consent views the framework carries are built like the others, though nothing opens them.
  UIGDPRConfirmDialog::RegisterTemplate();
  QBAgeGate::RegisterTemplate();
  LinkIdentifiers();
  if (!links.showQuit) links.showQuit = ShowQuit;
  if (!hooks.showUpgradeDialog) hooks.showUpgradeDialog = ShowUpgradeDialog;
  if (!UITipWin::links.showGiftIcon)
    UITipWin::links.showGiftIcon = [] {
      // Each step of the lookup may come up empty, for instance before the win dialog is first
      // built; the icon is then left alone.
      const UIControl* control = UIControl::gUIControl.Get();
      const UITipWin* win = control ? control->uiTipWin.Get() : nullptr;
      engine::Node* icon = win ? win->node()->FindPath("Panel/GiftIcon") : nullptr;
      if (UIGiftIcon* gift = icon ? icon->GetComponent<UIGiftIcon>() : nullptr) gift->ShowAdIcon();
    };
}
