// The desktop game: parses the command line, opens the window and runs the game scene (or,
// with --demo, the engine's demo scene).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DemoScene.h"
#include "app/Options.h"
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
#include "engine/services/CurlHttpLoader.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/Services.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "engine/services/SystemClock.h"
#include "engine/services/SystemRandom.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/SoundManager.h"
#include "game/screens/GameScene.h"
#include "game/screens/UIGame.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBadUsage = 2;
constexpr const char* kDemoFlag = "--demo";
constexpr const char* kDemoUsage = "  --demo                  the engine's demo scene instead of the game\n";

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

void PreloadSounds(engine::SoundPlayer& sound, const std::string& assets) {
  std::error_code ec;
  fs::path folder = fs::path(assets) / "Sound";
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const auto ext = entry.path().extension();
    if (ext == ".wav" || ext == ".mp3") sound.Preload(entry.path().stem().string(), entry.path().string());
  }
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

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  // --demo picks the scene; everything else is the common command line.
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool demo = std::erase(args, kDemoFlag) > 0;
  auto options = Options::Parse(args, error);
  if (!options) {
    std::fprintf(stderr, "solitaire: %s\nTry 'solitaire --help'.\n", error.c_str());
    return kBadUsage;
  }
  if (options->help) {
    std::fputs(Options::Usage().c_str(), stdout);
    std::fputs(kDemoUsage, stdout);
    return 0;
  }

  std::ofstream logFile;
  std::mutex logMutex;
  int logSink = 0;
  if (!options->logFile.empty()) {
    logFile.open(options->logFile, std::ios::app);
    if (!logFile) {
      std::fprintf(stderr, "solitaire: cannot write the log file %s\n", options->logFile.c_str());
      return kBadUsage;
    }
    logSink = engine::Log::AddSink([&](engine::LogChannel channel, std::string_view text) {
      std::lock_guard lock(logMutex);
      logFile << '[' << engine::LogChannelName(channel) << "] " << text << '\n';
      logFile.flush();
    });
  }

  std::optional<engine::InputScript> script;
  if (!options->script.empty()) {
    std::ifstream in(options->script);
    if (!in) {
      std::fprintf(stderr, "solitaire: cannot read the script %s\n", options->script.c_str());
      return kBadUsage;
    }
    std::stringstream text;
    text << in.rdbuf();
    script = engine::InputScript::Parse(text.str(), error);
    if (!script) {
      std::fprintf(stderr, "solitaire: %s: %s\n", options->script.c_str(), error.c_str());
      return kBadUsage;
    }
  }

  const std::string assets = FindAssets(options->assetsDir, argv[0]);
  engine::Resources::SetAssetsRoot(assets);

  engine::SdlPlatformConfig config;
  config.assetsDir = assets;
  config.windowWidth = options->windowWidth;
  config.windowHeight = options->windowHeight;
  config.safeTop = options->safeTop;
  config.safeBottom = options->safeBottom;
  config.fullscreen = options->fullscreen;
  auto platform = engine::SdlPlatform::Create(config, error);
  if (!platform) {
    std::fprintf(stderr, "solitaire: %s\n", error.c_str());
    return 1;
  }

  auto prefs = engine::SqlitePreferenceStore::OpenInDataDirectory(options->dataDir);
  engine::SystemClock clock;
  engine::SystemRandom random;
  engine::Services services;
  services.prefs = prefs.get();
  services.clock = &clock;
  services.random = &random;
  // The loader's worker thread and libcurl start only when there is something to fetch.
  const std::string remoteUrl = RemoteSettingsUrl();
  std::unique_ptr<engine::CurlHttpLoader> http;
  if (!remoteUrl.empty()) http = std::make_unique<engine::CurlHttpLoader>();
  engine::HttpRemoteSettings remoteSettings(remoteUrl, services.prefs, http.get());
  services.remoteSettings = &remoteSettings;
  engine::Services::Install(services);

  // Installed before the settings record is first read: it resolves the stored language.
  engine::DesktopLocalization localization(engine::TermTable::LoadAsset("Localization/terms"), services.prefs,
                                           options->language, engine::SystemLocale::CodeFromEnvironment());
  engine::Localization* previousLocalization = engine::Localization::Install(&localization);

  engine::SdlMixerSoundPlayer sound;
  // The game's sound manager preloads the effects on its first frame; the demo does it itself
  // once the first frame is on screen.
  if (demo) {
    platform->onFirstPresent = [&] { PreloadSounds(sound, assets); };
  } else if (sound.Available()) {
    SoundManager::SetPlayer(&sound);
  }  // without an audio device the game stays silent and says so once

  int status = 0;
  {
    engine::Engine engine;
    engine::Engine::SetCurrent(&engine);
    auto ui = std::make_unique<engine::UiSystem>(engine);
    ui->Configure(platform->pixelWidth(), platform->pixelHeight());
    ui->SetSafeArea(platform->safeArea());
    ui->SetFontMetrics(&platform->fontMetrics());
    if (demo && !options->language.empty()) ui->SetLanguage(options->language);
    if (!demo) ui->SetLanguage(localization.CurrentLanguageCode());
    platform->renderer().SetContentScale(ui->scaler().scale());

    auto scene = std::make_unique<engine::SdlSceneRenderer>(
        platform->renderer(), [&ui](engine::Engine&, engine::DrawList& list) { ui->BuildDrawList(list); });
    engine::SdlSceneRenderer* sceneRenderer = scene.get();
    engine.SetRenderer(std::move(scene));

    platform->onInput = [&ui](const engine::InputEvent& e) { ui->input().Push(e); };
    platform->onResize = [&](int w, int h) {
      // The match rule stays as chosen at start; only the window size follows.
      ui->Configure(w, h, ui->scaler().match());
      ui->SetSafeArea(platform->safeArea());
      platform->renderer().SetContentScale(ui->scaler().scale());
    };
    ui->input().Action("fullscreen").Add([&] { platform->ToggleFullscreen(); });

    if (demo) {
      DemoScene::Build(engine, *ui, &sound);
    } else {
      BuildGameScene(engine, *ui);
    }

    engine::SdlRunConfig run;
    run.maxFrames = options->frames;
    run.screenshot = options->screenshot;
    run.script = script ? &*script : nullptr;
    status = platform->Run(engine, *sceneRenderer, run);
    if (!run.screenshot.empty() && !sceneRenderer->screenshotSaved()) status = 1;
    // Where the table stood at the end, so that scripted runs can check what the taps did.
    if (const UIGame* game = UIGame::gInstance.Get()) {
      engine::Log::Info("Game at exit: score " + std::to_string(game->scoreNum) + ", moves " +
                        std::to_string(game->moveNum) + (game->isPlayingGame ? ", in play" : ", not in play"));
    }

    // The scene goes before the UI system its canvases belong to.
    std::vector<engine::Node*> layers;
    for (const auto& child : engine.root().children()) layers.push_back(child.get());
    for (engine::Node* layer : layers) engine.DestroyImmediate(layer);
    platform->onInput = nullptr;
    engine::Engine::SetCurrent(nullptr);
  }
  SoundManager::SetPlayer(nullptr);
  sound.StopAll();
  engine::Localization::Install(previousLocalization);
  // The file and its lock go out of scope with main; no line may reach them after.
  if (logSink) engine::Log::RemoveSink(logSink);
  return status;
}
