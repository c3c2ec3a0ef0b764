#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <future>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/sdl/FirstFrameMark.h"
#include "engine/sdl/MemoryReport.h"
#include "engine/sdl/SdlSceneRenderer.h"

namespace engine {

namespace {

// The longest an idle loop sleeps when nothing is timed: work that reaches the scene without
// an event (none is known today) still shows within this.
constexpr double kLongestIdleWait = 5.0;

}  // namespace

std::string SdlPlatformConfig::SafeAreaProblem(int top, int bottom, int windowHeight) {
  if (2L * (long(top) + bottom) <= windowHeight) return {};
  return "--safe-area " + std::to_string(top) + "," + std::to_string(bottom) + " leaves less than half of the " +
         std::to_string(windowHeight) + "-pixel-high window";
}

RendererHandle SdlPlatform::CreateRenderer(SDL_Window* window) {
  // SDL_RENDER_DRIVER picks the renderer when set. Otherwise the desktop draws in software:
  // with damage-only redraws it is cheap, it needs no GPU, and it keeps the GL stack (and
  // its memory and threads) out of the process. Phones use their GPU.
  const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
#if defined(__ANDROID__)
  const bool software = false;
#else
  const bool software = !(hint && *hint);
#endif
  if (software) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software") {
        if (SDL_Renderer* r = SDL_CreateRenderer(window, i, SDL_RENDERER_SOFTWARE)) return RendererHandle(r);
      }
    }
  }
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return RendererHandle(r);
  return RendererHandle(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlPlatformConfig& config, std::string& error) {
#if defined(__GLIBC__)
  // Pictures are large blocks that come and go. glibc raises its mmap threshold after the first
  // one is freed, after which they are carved from the heap and their memory stays with the
  // process when they go (about 18 MiB on a 1080x1920 table); a fixed threshold keeps each one
  // in its own mapping, returned to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  // A large block freed before this point has already raised the trim threshold with the mmap
  // threshold, to twice that block. Thread arenas (each rasterising thread has one) give memory
  // back only above it, so they kept about 2 MiB on a 1080x1920 table: glibc's own default again.
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
  // A desktop mouse is the phone's finger; keep SDL from doubling touches into mouse events and back.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool driverChosen = requested && *requested;
#if defined(__linux__) && !defined(__ANDROID__)
  // Without either variable there is no desktop to show a window on; say so before SDL probes
  // (its Wayland probe prints noise of its own).
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (!driverChosen && !(x11 && *x11) && !(wayland && *wayland)) {
    error =
        "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); run it in a desktop session or under "
        "xvfb-run";
    return nullptr;
  }
#endif
  // Fontconfig reads its caches while SDL opens the window; the first texts need both.
  auto fonts = std::async(std::launch::async, [] {
    auto library = std::make_unique<FontLibrary>();
    library->HasFonts();
    return library;
  });
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display available (") + SDL_GetError() + "); run it in a desktop session or under xvfb-run";
    return nullptr;
  }
  // SDL falls back to an invisible offscreen driver; a window nobody sees is no display.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_Quit();
    error = "no display available (SDL found only its " + driver +
            " driver); run it in a desktop session or under xvfb-run";
    return nullptr;
  }
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  platform->config_ = config;

  int width = config.windowWidth, height = config.windowHeight;
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 720, 1280};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    height = std::max(320, int(usable.h * 0.8));
    width = height * 9 / 16;
  }
  if (std::string problem = SdlPlatformConfig::SafeAreaProblem(config.safeTop, config.safeBottom, height);
      !problem.empty()) {
    error = problem;
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (config.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  platform->window_ = WindowHandle(
      SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags));
  if (!platform->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  platform->renderer_ = CreateRenderer(platform->window_.get());
  if (!platform->renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  if (TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  platform->ttfStarted_ = true;
  IMG_Init(IMG_INIT_PNG);

  platform->fonts_ = fonts.get();
  if (!platform->fonts_->HasFonts()) Log::Warning("Fonts: no usable font found; texts will not show");
  platform->shaper_ = std::make_unique<TextShaper>(*platform->fonts_);
  platform->metrics_ = std::make_unique<SdlFontMetrics>(*platform->shaper_);
  platform->sprites_ = std::make_unique<SpriteLibrary>(config.assetsDir);
  platform->drawer_ = std::make_unique<SdlRenderer>(platform->renderer_.get(), *platform->sprites_, *platform->shaper_);
  platform->UpdatePixelSize();
  Log::Info("Window " + std::to_string(platform->pixelWidth_) + "x" + std::to_string(platform->pixelHeight_) +
            ", video " + SDL_GetCurrentVideoDriver() + ", renderer " + platform->rendererName());
  return platform;
}

SdlPlatform::~SdlPlatform() {
  // Textures belong to the renderer, fonts to SDL_ttf: free them before their owners go.
  drawer_.reset();
  metrics_.reset();
  shaper_.reset();
  fonts_.reset();
  sprites_.reset();
  renderer_.reset();
  window_.reset();
  if (ttfStarted_) TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

const char* SdlPlatform::rendererName() const {
  static SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_.get(), &info) != 0) return "none";
  return info.name;
}

void SdlPlatform::UpdatePixelSize() { SDL_GetRendererOutputSize(renderer_.get(), &pixelWidth_, &pixelHeight_); }

PixelRect SdlPlatform::safeArea() const {
  float top = float(std::clamp(config_.safeTop, 0, pixelHeight_));
  float bottom = float(std::clamp(config_.safeBottom, 0, pixelHeight_ - int(top)));
  return {0, top, float(pixelWidth_), float(pixelHeight_) - top - bottom};
}

float SdlPlatform::screenDpi() const {
  float diagonal = 0;
  const int display = window_ ? SDL_GetWindowDisplayIndex(window_.get()) : 0;
  if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &diagonal, nullptr, nullptr) != 0 || diagonal <= 0) return 96;
  return diagonal;
}

void SdlPlatform::DesignToPixel(float dx, float dy, float& px, float& py) const {
  const float w = float(pixelWidth_), h = float(pixelHeight_);
  const float scale = w * 16 < h * 9 ? w / 720.0f : h / 1280.0f;
  px = w / 2 + (dx - 360.0f) * scale;
  py = h / 2 + (dy - 640.0f) * scale;
}

void SdlPlatform::ToggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::SetPaused(Engine& engine, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine.NotifyApplicationPause(paused);
}

void SdlPlatform::HandleEvent(const SDL_Event& event, Engine& engine) {
  // Mouse positions are in window coordinates; the drawable may be larger on high-DPI screens.
  auto toPixels = [&](int x, int y, float& px, float& py) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    px = x * float(pixelWidth_) / float(std::max(ww, 1));
    py = y * float(pixelHeight_) / float(std::max(wh, 1));
  };
  switch (event.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetPaused(engine, true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(engine, false);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int oldW = pixelWidth_, oldH = pixelHeight_;
          UpdatePixelSize();
          if ((oldW != pixelWidth_ || oldH != pixelHeight_) && onResize) onResize(pixelWidth_, pixelHeight_);
          drawer_->Invalidate();
          engine.MarkDirty();
          break;
        }
        case SDL_WINDOWEVENT_EXPOSED:
          // The window's pixels may be gone; repaint all of them.
          drawer_->Invalidate();
          engine.MarkDirty();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        float x, y;
        toPixels(event.button.x, event.button.y, x, y);
        mouseDown_ = event.type == SDL_MOUSEBUTTONDOWN;
        Emit(mouseDown_ ? InputEvent::Down({x, y}) : InputEvent::Up({x, y}));
      }
      break;
    case SDL_MOUSEMOTION:
      if (mouseDown_) {
        float x, y;
        toPixels(event.motion.x, event.motion.y, x, y);
        Emit(InputEvent::Move({x, y}));
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Touch ids start above the mouse's pointer 0.
      const Vec2 at{event.tfinger.x * float(pixelWidth_), event.tfinger.y * float(pixelHeight_)};
      const int id = 1 + int(event.tfinger.fingerId & 0xFFFF);
      Emit(event.type == SDL_FINGERDOWN ? InputEvent::Down(at, id)
           : event.type == SDL_FINGERUP ? InputEvent::Up(at, id)
                                        : InputEvent::Move(at, id));
      break;
    }
    case SDL_KEYDOWN: {
      const Key key = MapKey(int(event.key.keysym.sym));
      if (key == Key::Unknown) break;
      const Uint16 mod = event.key.keysym.mod;
      const uint8_t modifiers = uint8_t(((mod & KMOD_CTRL) ? ModCtrl : 0) | ((mod & KMOD_SHIFT) ? ModShift : 0) |
                                        ((mod & KMOD_ALT) ? ModAlt : 0));
      Emit(InputEvent::KeyPress(key, modifiers, event.key.repeat != 0));
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::Present() {
  const DamageTracker::Result damage = drawer_->lastDamage();
  if (damage == DamageTracker::Result::Nothing) return;
  if (drawer_->partialRedraw() && damage == DamageTracker::Result::Region) {
    // The software renderer draws straight into the window surface: hand the display only the
    // rectangles that changed instead of the whole window.
    presentRects_.clear();
    for (const PixelRect& r : drawer_->lastRegions()) presentRects_.push_back({int(r.x), int(r.y), int(r.w), int(r.h)});
    SDL_RenderFlush(renderer_.get());
    SDL_UpdateWindowSurfaceRects(window_.get(), presentRects_.data(), static_cast<int>(presentRects_.size()));
  } else {
    SDL_RenderPresent(renderer_.get());
  }
  if (!presented_) {
    presented_ = true;
    MarkFirstFrame();
    if (onFirstPresent) onFirstPresent();
  }
}

Key SdlPlatform::MapKey(int code) {
  if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Num0) + (code - SDLK_0));
  if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + (code - SDLK_F1));
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return Key::Unknown;
  }
}

int SdlPlatform::Run(Engine& engine, SdlSceneRenderer& scene, const SdlRunConfig& run) {
  LoopClock clock;
  clock.lastFrameStart = SDL_GetPerformanceCounter();
  long frames = 0;
  memoryReportMs_ = MemoryReportTime();
  WakeOnPostedWork(true);
  engine.MarkDirty();
  while (!quit_) {
    clock.frameStart = SDL_GetPerformanceCounter();
    TakeMemoryReportIfDue();
    PumpEvents(engine);
    if (quit_) break;
    const float dt = FrameTime(engine, clock, run);
    PlayScript(engine, run, dt);
    const bool lastFrame = run.maxFrames > 0 && frames + 1 >= run.maxFrames;
    if (lastFrame && !run.screenshot.empty()) PrepareScreenshot(engine, scene, run.screenshot);
    engine.RunFrame(dt);
    ++frames;
    const bool drawn = scene.TakeDrawn();
    SaveShot(run);
    if (drawn) Present();
    if (lastFrame) break;
    WaitForNextFrame(engine, clock, drawn, run);
  }
  WakeOnPostedWork(false);
  Finish(engine, scene, run, frames);
  return 0;
}

long SdlPlatform::MemoryReportTime() {
  // SOLITAIRE_MEMORY_REPORT=<ms after start> logs where the memory goes at that moment.
  const char* reportAt = SDL_getenv("SOLITAIRE_MEMORY_REPORT");
  return reportAt && *reportAt ? std::atol(reportAt) : -1;
}

void SdlPlatform::TakeMemoryReportIfDue() {
  if (memoryReportMs_ < 0 || long(SDL_GetTicks()) < memoryReportMs_) return;
  const MemoryReport report = MemoryReport::Take(*drawer_, *sprites_, *fonts_);
  Log::Info(report.Line());
  Log::Info(report.LargestLine());
  memoryReportMs_ = -1;
}

void SdlPlatform::WakeOnPostedWork(bool on) {
  if (!on) {
    MainThreadQueue::SetWakeUp(nullptr);
    return;
  }
  if (wakeEvent_ == 0) wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ == Uint32(-1)) return;  // no event numbers left: the idle tick still drains it
  MainThreadQueue::SetWakeUp([type = wakeEvent_] {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);  // thread-safe; any event ends the loop's wait
  });
}

void SdlPlatform::PumpEvents(Engine& engine) {
  drawer_->SetTime(double(SDL_GetTicks64()) / 1000.0);
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, engine);
}

float SdlPlatform::FrameTime(const Engine& engine, LoopClock& clock, const SdlRunConfig& run) {
  const double measured = double(clock.frameStart - clock.lastFrameStart) / double(SDL_GetPerformanceFrequency());
  clock.lastFrameStart = clock.frameStart;
  // While a script plays, frames step a fixed time, so its taps land on the same game frame
  // however busy the machine is (a slow frame would otherwise move the script ahead of the
  // animations). Afterwards time is real again, so an idle wait counts for what it lasted.
  if (run.script && !run.script->Done()) return 1.0f / float(std::max(1, engine.targetFrameRate()));
  return float(measured);
}

void SdlPlatform::PlayScript(Engine& engine, const SdlRunConfig& run, float dt) {
  if (!run.script || run.script->Done()) return;
  for (const InputScript::Event& e : run.script->Advance(dt * 1000.0f)) {
    if (e.kind == InputScript::Event::Kind::Back) {
      Emit(InputEvent::KeyPress(Key::Back));
      continue;
    }
    if (e.kind == InputScript::Event::Kind::Shot) {
      // The whole frame is drawn, sharp, and saved before it is presented.
      pendingShot_ = e.name;
      drawer_->WaitForUpgrades();
      drawer_->Invalidate();
      engine.MarkDirty();
      continue;
    }
    if (e.kind == InputScript::Event::Kind::Pause || e.kind == InputScript::Event::Kind::Resume) {
      const bool pausing = e.kind == InputScript::Event::Kind::Pause;
      if (!pausing && run.onTimeAway) run.onTimeAway(e.away);
      SetPaused(engine, pausing);
      continue;
    }
    Vec2 at;
    DesignToPixel(e.x, e.y, at.x, at.y);
    Emit(e.kind == InputScript::Event::Kind::Down ? InputEvent::Down(at)
         : e.kind == InputScript::Event::Kind::Up ? InputEvent::Up(at)
                                                  : InputEvent::Move(at));
  }
}

void SdlPlatform::SaveShot(const SdlRunConfig& run) {
  if (pendingShot_.empty()) return;
  const std::string file = (std::filesystem::path(run.shotsDir) / (pendingShot_ + ".png")).string();
  if (drawer_->SaveScreenshot(file)) Log::Info("Script shot " + pendingShot_ + ".png");
  pendingShot_.clear();
}

void SdlPlatform::PrepareScreenshot(Engine& engine, SdlSceneRenderer& scene, const std::string& file) {
  drawer_->WaitForUpgrades();  // the picture on file is the sharp one
  engine.MarkDirty();
  scene.RequestScreenshot(file);
}

void SdlPlatform::WaitForNextFrame(Engine& engine, LoopClock& clock, bool drawn, const SdlRunConfig& run) {
  const bool scripted = run.script && !run.script->Done();
  if (scripted && run.fastScript) return;
  const bool rendererBusy = drawer_->HasPendingUpgrades() || drawer_->NeedsSettle();
  const double idle = drawn || scripted || run.maxFrames > 0 || rendererBusy ? 0 : engine.SecondsUntilFrameNeeded();
  if (idle <= 0) {
    // Busy frames keep the target rate.
    const int fps = std::max(1, engine.targetFrameRate());
    const double elapsed =
        double(SDL_GetPerformanceCounter() - clock.frameStart) / double(SDL_GetPerformanceFrequency());
    const double remaining = 1.0 / fps - elapsed;
    if (remaining > 0.0005) SDL_Delay(Uint32(remaining * 1000.0));
    return;
  }
  // A screen closed a moment ago gives its pictures back while the table sits idle.
  drawer_->ReleaseUnused();
  if (onIdle) onIdle();
  // Idle: sleep until input, posted work or the next timed routine. The time slept is no
  // frame's time: it is handed to the engine as idle time, and the next frame measures only
  // itself.
  double wait = std::min(idle, kLongestIdleWait);
  if (memoryReportMs_ >= 0) wait = std::min(wait, std::max(0.0, double(memoryReportMs_ - long(SDL_GetTicks())) / 1000));
  const Uint64 sleepStart = SDL_GetPerformanceCounter();
  SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000.0)));
  const Uint64 slept = SDL_GetPerformanceCounter() - sleepStart;
  engine.SkipIdleTime(double(slept) / double(SDL_GetPerformanceFrequency()));
  clock.lastFrameStart += slept;
}

void SdlPlatform::Finish(Engine& engine, SdlSceneRenderer& scene, const SdlRunConfig& run, long frames) {
  Log::Info("Frames: " + std::to_string(frames) + " run, " + std::to_string(drawer_->fullRepaints()) +
            " repainted whole, " + std::to_string(drawer_->partialRepaints()) + " in part, " +
            std::to_string(drawer_->rasterisations()) + " pictures made");
  // The game saves on pause; closing must give it that chance.
  SetPaused(engine, true);
  if (!run.screenshot.empty() && !scene.screenshotSaved()) {
    drawer_->WaitForUpgrades();
    drawer_->Invalidate();
    scene.RedrawAndSave(run.screenshot);
  }
}

}  // namespace engine
