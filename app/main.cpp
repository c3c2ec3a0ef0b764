// The desktop game: reads the command line, checks what the game needs before any window opens,
// opens the window and runs the game scene (or, with --demo, the engine's demo scene).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AssetsCheck.h"
#include "app/DemoScene.h"
#include "app/Options.h"
#include "app/TestAds.h"
#include "engine/audio/SdlMixerSoundPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/localization/DesktopLocalization.h"
#include "engine/localization/SystemLocale.h"
#include "engine/localization/TermTable.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/InputScript.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlSceneRenderer.h"
#include "engine/services/CloudAnalytics.h"
#include "engine/services/CurlHttpLoader.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/DbusNotificationPresenter.h"
#include "engine/services/DesktopLocalNotifications.h"
#include "engine/services/FakeClock.h"
#include "engine/services/DesktopUrlOpener.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/services/SystemClock.h"
#include "engine/services/SystemRandom.h"
#include "engine/ui/ShowFPS.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/QBSdkSettings.h"
#include "game/ads/SelfAd.h"
#include "game/audio/SoundManager.h"
#include "game/platform/Utils.h"
#include "game/screens/GameScene.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"

namespace fs = std::filesystem;

namespace {

// Exit statuses: the command line or the files it names are wrong; the desktop cannot run us.
constexpr int kBadUsage = 2;
constexpr int kCannotStart = 1;
constexpr int kDiagnosticsOrder = 100;
constexpr const char* kDemoFlag = "--demo";
constexpr const char* kDemoUsage = "  --demo                  the engine's demo scene instead of the game\n";

// Says why the start is refused; returns the status to exit with.
int Refuse(const std::string& why, int status = kBadUsage) {
  std::fprintf(stderr, "solitaire: %s\n", why.c_str());
  return status;
}

// The common options plus --demo, which picks the scene.
struct CommandLine {
  Options options;
  bool demo = false;
};

// An exit status when the program ends here (--help, or a bad command line).
std::optional<int> ReadCommandLine(int argc, char** argv, CommandLine& line) {
  std::vector<std::string> args(argv + 1, argv + argc);
  line.demo = std::erase(args, kDemoFlag) > 0;
  std::string error;
  std::optional<Options> options = Options::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "solitaire: %s\nTry 'solitaire --help'.\n", error.c_str());
    return kBadUsage;
  }
  if (options->help) {
    std::fputs(Options::Usage().c_str(), stdout);
    std::fputs(kDemoUsage, stdout);
    return 0;
  }
  line.options = std::move(*options);
  return std::nullopt;
}

// --log-file: every log line is appended to the file for as long as this lives.
class LogFile {
 public:
  LogFile() = default;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  ~LogFile() {
    if (sink_) engine::Log::RemoveSink(sink_);
  }

  // Nothing to do for an empty path; false when the file cannot be written.
  bool Open(const std::string& path) {
    if (path.empty()) return true;
    file_.open(path, std::ios::app);
    if (!file_) return false;
    sink_ = engine::Log::AddSink([this](engine::LogChannel channel, std::string_view text) {
      std::lock_guard lock(mutex_);
      file_ << '[' << engine::LogChannelName(channel) << "] " << text << '\n';
      file_.flush();
    });
    return true;
  }

 private:
  std::ofstream file_;
  std::mutex mutex_;
  int sink_ = 0;
};

// --assets, else the folder next to the program (installed) or the source tree's.
std::string FindAssets(const std::string& given, const char* argv0) {
  if (!given.empty()) return given;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets" / "Img", ec)) return (dir / "assets").string();
  }
  return SOLITAIRE_ASSETS_DIR;
}

// The data folder, made and held for this process. An empty string when another copy holds it
// (error says so); a folder that cannot hold a lock file is used without one.
std::string TakeDataFolder(const std::string& given, engine::DataFolderLock& lock, std::string& error) {
  std::string folder = engine::DataDirectory::Resolve(given);
  engine::DataDirectory::Ensure(folder);  // a failure shows when the store opens
  lock = engine::DataFolderLock::Acquire(folder, error);
  if (lock.outcome() == engine::DataFolderLock::Outcome::Busy) {
    error += "; close it first, or give this one its own --data-dir";
    return {};
  }
  if (lock.outcome() == engine::DataFolderLock::Outcome::Unlocked)
    engine::Log::Warning("Data folder: " + error + "; a second copy of the game would not be stopped");
  return folder;
}

// A script's shot lines need a folder to save into: made here when missing, so that a bad
// path stops the start rather than losing the pictures one by one.
std::string CheckShotsFolder(const Options& options, const engine::InputScript* script) {
  const int shotLine = script ? script->FirstShotLine() : 0;
  if (options.shotsDir.empty())
    return shotLine ? "the script " + options.script + " takes pictures (shot on line " + std::to_string(shotLine) +
                          "): give them a folder with --shots-dir DIR"
                    : "";
  std::error_code ec;
  fs::create_directories(options.shotsDir, ec);
  if (!fs::is_directory(options.shotsDir, ec)) return "cannot make the shots folder " + options.shotsDir;
  return "";
}

engine::SdlPlatformConfig PlatformConfig(const Options& options) {
  engine::SdlPlatformConfig config;
  config.assetsDir = engine::Resources::AssetsRoot();
  config.windowWidth = options.windowWidth;
  config.windowHeight = options.windowHeight;
  config.safeTop = options.safeTop;
  config.safeBottom = options.safeBottom;
  config.fullscreen = options.fullscreen;
  return config;
}

// Where the remote settings come from: SOLITAIRE_REMOTE_SETTINGS_URL when set (empty switches
// them off), else the framework settings asset's "remoteSettingsUrl"; empty means none.
std::string RemoteSettingsUrl() {
  if (const char* url = std::getenv("SOLITAIRE_REMOTE_SETTINGS_URL")) return url;
  std::optional<std::string> text = engine::Resources::LoadText("QBSdk/Settings");
  if (!text) return "";
  nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    engine::Log::Warning("QBSdk/Settings is not a JSON object; remote settings stay off");
    return "";
  }
  auto url = settings.find("remoteSettingsUrl");
  if (url == settings.end()) return "";
  if (!url->is_string()) {
    engine::Log::Warning("QBSdk/Settings: remoteSettingsUrl is not a string; remote settings stay off");
    return "";
  }
  return url->get<std::string>();
}

// Where the self-promotion campaigns come from: SOLITAIRE_SELF_AD_SERVER when set (empty switches
// them off), else the framework settings asset's "selfAdServerUrl"; empty means none.
std::string SelfAdServerUrl() {
  if (const char* url = std::getenv("SOLITAIRE_SELF_AD_SERVER")) return url;
  const std::optional<QBSdkSettings>& settings = QBSdkSettings::Instance();
  return settings ? settings->selfAdServerUrl : "";
}

// The platform services of a desktop run (store, clock, random, remote settings, localization,
// notifications, analytics, HTTP, links), installed for as long as this lives.
class DesktopServices {
 public:
  // With test ads the local test network serves ads and its configuration replaces the remote
  // settings; ads outlives this.
  DesktopServices(const std::string& dataFolder, const Options& options, TestAds* ads)
      : prefs_(engine::SqlitePreferenceStore::OpenInDataDirectory(dataFolder)),
        notifications_(prefs_.get(), Clock(options), [](std::string& error) {
          return engine::DbusNotificationPresenter::Connect("Solitaire", error);
        }) {
    const std::string& language = options.language;
    engine::Services services;
    services.prefs = prefs_.get();
    if (options.now) fixedClock_.Set(*options.now);
    awayClock_.base = Clock(options);
    services.clock = &awayClock_;
    // --seed: a scripted run meets the same fish, paths and drops every time.
    if (options.seed) random_.Seed(*options.seed);
    services.random = &random_;
    services.notifications = &notifications_;
    services.cloudAnalytics = &cloudAnalytics_;
    if (options.analytics) {
      analytics_ = std::make_unique<engine::JsonLinesAnalytics>(
          (fs::path(dataFolder) / engine::JsonLinesAnalytics::kFileName).string(),
          engine::JsonLinesAnalytics::kDefaultMaxBytes, Clock(options));
      services.gameAnalytics = analytics_.get();
    }
    // The loader's worker thread and libcurl start only when there is something to fetch.
    const std::string remoteUrl = RemoteSettingsUrl();
    SelfAd::assetServer = SelfAdServerUrl();
    if (!remoteUrl.empty() || !SelfAd::assetServer.empty()) http_ = std::make_unique<engine::CurlHttpLoader>();
    remoteSettings_ = std::make_unique<engine::HttpRemoteSettings>(remoteUrl, prefs_.get(), http_.get());
    services.remoteSettings = remoteSettings_.get();
    services.http = http_.get();
    services.urlOpener = &urlOpener_;
    services.cacheDirectory = dataFolder + "/cache";
    if (ads) {
      services.ads = &ads->network();
      services.remoteSettings = &ads->configuration();
    }
    previousServices_ = engine::Services::Install(services);
    // Installed before the settings record is first read: it resolves the stored language.
    localization_ =
        std::make_unique<engine::DesktopLocalization>(engine::TermTable::LoadAsset("Localization/terms"), prefs_.get(),
                                                      language, engine::SystemLocale::CodeFromEnvironment());
    previousLocalization_ = engine::Localization::Install(localization_.get());
  }
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;
  ~DesktopServices() {
    engine::Localization::Install(previousLocalization_);
    engine::Services::Install(previousServices_);
  }

  const engine::Localization& localization() const { return *localization_; }
  // A scripted return from the background: the game's clock moves on by the time away.
  void SkipTime(double seconds) { awayClock_.skipped += static_cast<int64_t>(seconds); }

 private:
  // The clock the game reads: the chosen one, moved on by the time scripts spent away.
  struct AwayClock : engine::Clock {
    engine::DateTime Now() const override { return base->Now().AddSeconds(skipped); }
    engine::Clock* base = nullptr;
    int64_t skipped = 0;
  };

  // --now: the clock stands at the given time.
  engine::Clock* Clock(const Options& options) {
    return options.now ? static_cast<engine::Clock*>(&fixedClock_) : &clock_;
  }

  std::unique_ptr<engine::SqlitePreferenceStore> prefs_;
  engine::SystemClock clock_;
  engine::FakeClock fixedClock_;  // --now: the clock stands at the given time
  AwayClock awayClock_;
  engine::SystemRandom random_;
  std::unique_ptr<engine::CurlHttpLoader> http_;
  engine::DesktopUrlOpener urlOpener_;
  std::unique_ptr<engine::HttpRemoteSettings> remoteSettings_;
  std::unique_ptr<engine::DesktopLocalization> localization_;
  engine::DesktopLocalNotifications notifications_;
  engine::UnavailableCloudAnalytics cloudAnalytics_;
  std::unique_ptr<engine::JsonLinesAnalytics> analytics_;
  engine::Services previousServices_;
  engine::Localization* previousLocalization_ = nullptr;
};

void PreloadSounds(engine::SoundPlayer& sound, const std::string& assets) {
  std::error_code ec;
  fs::path folder = fs::path(assets) / "Sound";
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const auto ext = entry.path().extension();
    if (ext == ".wav" || ext == ".mp3") sound.Preload(entry.path().stem().string(), entry.path().string());
  }
}

// The sound device, handed to the scene for as long as this lives. The game's sound manager
// preloads the effects on its first frame; the demo does it once its first frame is on screen.
// Without an audio device the game stays silent and says so once.
class SceneSound {
 public:
  SceneSound(engine::SdlPlatform& platform, bool demo) : platform_(platform) {
    // The device closes on an idle table after a quiet while and opens again for the next sound.
    platform.onIdle = [this] { player_.RestIfQuiet(kQuietBeforeRestMs); };
    if (demo) {
      platform.onFirstPresent = [this] { PreloadSounds(player_, engine::Resources::AssetsRoot()); };
    } else if (player_.Available()) {
      SoundManager::SetPlayer(&player_);
    }
  }
  SceneSound(const SceneSound&) = delete;
  SceneSound& operator=(const SceneSound&) = delete;
  ~SceneSound() {
    platform_.onIdle = nullptr;
    platform_.onFirstPresent = nullptr;
    SoundManager::SetPlayer(nullptr);
    player_.StopAll();
  }

  engine::SoundPlayer& player() { return player_; }

 private:
  static constexpr uint32_t kQuietBeforeRestMs = 3000;

  engine::SdlPlatform& platform_;
  engine::SdlMixerSoundPlayer player_;
};

// The UI system sized to the window, in the language the scene shows.
std::unique_ptr<engine::UiSystem> MakeUi(engine::Engine& engine, engine::SdlPlatform& platform,
                                         const std::string& language) {
  auto ui = std::make_unique<engine::UiSystem>(engine);
  ui->Configure(platform.pixelWidth(), platform.pixelHeight());
  ui->SetSafeArea(platform.safeArea());
  ui->SetScreenDpi(platform.screenDpi());
  ui->SetFontMetrics(&platform.fontMetrics());
  if (!language.empty()) ui->SetLanguage(language);
  platform.renderer().SetContentScale(ui->scaler().scale());
  return ui;
}

// Draws the UI through the window's renderer; the engine owns the scene renderer returned.
engine::SdlSceneRenderer& AttachRenderer(engine::Engine& engine, engine::SdlPlatform& platform, engine::UiSystem& ui) {
  auto scene = std::make_unique<engine::SdlSceneRenderer>(
      platform.renderer(), [&ui](engine::Engine&, engine::DrawList& list) { ui.BuildDrawList(list); });
  engine::SdlSceneRenderer& attached = *scene;
  engine.SetRenderer(std::move(scene));
  return attached;
}

// Window input and size changes reach the UI; its fullscreen action reaches the window.
void ConnectWindow(engine::SdlPlatform& platform, engine::UiSystem& ui) {
  platform.onInput = [&ui](const engine::InputEvent& e) { ui.input().Push(e); };
  platform.onResize = [&platform, &ui](int w, int h) {
    ui.Resize(w, h, platform.safeArea());
    platform.renderer().SetContentScale(ui.scaler().scale());
  };
  ui.input().Action("fullscreen").Add([&platform] { platform.ToggleFullscreen(); });
}

// Where the table stood at the end, so that scripted runs can check what the taps did.
void LogTableAtExit() {
  if (const UIGame* game = UIControl::GameScreen()) {
    engine::Log::Info("Game at exit: score " + std::to_string(game->scoreNum) + ", moves " +
                      std::to_string(game->moveNum) + (game->isPlayingGame ? ", in play" : ", not in play"));
  }
}

// The scene goes before the UI system its canvases belong to.
void TearDownScene(engine::Engine& engine, engine::SdlPlatform& platform) {
  std::vector<engine::Node*> layers;
  for (const auto& child : engine.root().children()) layers.push_back(child.get());
  for (engine::Node* layer : layers) engine.DestroyImmediate(layer);
  platform.onInput = nullptr;
  platform.onResize = nullptr;
}

// Builds the scene, plays it until the window closes or the frames run out, and tears it down.
int RunScene(engine::SdlPlatform& platform, const CommandLine& line, DesktopServices& services, SceneSound& sound,
             engine::InputScript* script) {
  const Options& options = line.options;
  engine::Engine engine;
  engine::Engine::SetCurrent(&engine);
  // The game shows the language its settings resolved; the demo only what --lang asks for.
  auto ui = MakeUi(engine, platform, line.demo ? options.language : services.localization().CurrentLanguageCode());
  engine::SdlSceneRenderer& scene = AttachRenderer(engine, platform, *ui);
  ConnectWindow(platform, *ui);
  if (line.demo) {
    DemoScene::Build(engine, *ui, &sound.player());
  } else {
    BuildGameScene(engine, *ui);
  }
  if (options.showFps) {
    // Above every layer of the scene, the ad layer's too.
    engine::Node* overlay = ui->CreateCanvas("Diagnostics", kDiagnosticsOrder);
    overlay->AddChild("ShowFPS")->AddComponent<engine::ShowFPS>();
  }

  // "Exit" in the quit prompt: a desktop has no background to send the game to, so it closes.
  Utils::desktopExit = [&platform] { platform.Quit(); };
  engine::SdlRunConfig run;
  run.maxFrames = options.frames;
  run.screenshot = options.screenshot;
  run.script = script;
  run.shotsDir = options.shotsDir;
  run.fastScript = options.fastScript;
  run.onTimeAway = [&services](double seconds) { services.SkipTime(seconds); };
  int status = platform.Run(engine, scene, run);
  if (!run.screenshot.empty() && !scene.screenshotSaved()) status = kCannotStart;
  LogTableAtExit();
  Utils::desktopExit = nullptr;
  TearDownScene(engine, platform);
  engine::Engine::SetCurrent(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (std::optional<int> exit = ReadCommandLine(argc, argv, line)) return *exit;
  const Options& options = line.options;

  // Everything the command line names is checked before a window opens.
  LogFile log;  // first in, last out: every later line may reach it
  if (!log.Open(options.logFile)) return Refuse("cannot write the log file " + options.logFile);
  std::string error;
  std::optional<engine::InputScript> script;
  if (!options.script.empty() && !(script = engine::InputScript::Load(options.script, error))) return Refuse(error);
  if (std::string problem = CheckShotsFolder(options, script ? &*script : nullptr); !problem.empty())
    return Refuse(problem);
  engine::Resources::SetAssetsRoot(FindAssets(options.assetsDir, argv[0]));
  if (const std::string missing = MissingAssets(); !missing.empty()) return Refuse(missing);
  engine::DataFolderLock dataLock;
  const std::string dataFolder = TakeDataFolder(options.dataDir, dataLock, error);
  if (dataFolder.empty()) return Refuse(error);

  auto platform = engine::SdlPlatform::Create(PlatformConfig(options), error);
  if (!platform) return Refuse(error, kCannotStart);
  std::unique_ptr<TestAds> ads;
  if (options.testAds && !(ads = TestAds::Create(options, error))) return Refuse(error);
  DesktopServices services(dataFolder, options, ads.get());
  SceneSound sound(*platform, line.demo);
  return RunScene(*platform, line, services, sound, script ? &*script : nullptr);
}
