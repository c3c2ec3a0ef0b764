// Runs the desktop binary once and checks what it left behind: its exit status, its messages,
// the screenshot (size and that it is not blank), log lines, and that something moved between
// two pictures. Used by the real-window tests.
//
// window_check [--exit N] [--size WxH] [--min-colours N] [--screenshot FILE] [--log FILE]
//              [--expect-log TEXT]... [--expect-stderr TEXT]
//              [--moved BEFORE AFTER LEFT,TOP,RIGHT,BOTTOM] -- PROGRAM ARGS...
//   --moved: the two pictures differ inside the box (shares of the picture, 0 to 1) in at least
//   one pixel in kMovedShare of the box, as a fish a few pixels on does
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

// Share of a box's pixels that must change for --moved (a small fish a few pixels on changes
// well over this; the noise of an idle table changes none).
constexpr double kMovedShare = 0.0005;
// How far a channel must change for a pixel to count as changed.
constexpr int kChannelStep = 24;

struct Moved {
  std::string before, after;
  double left = 0, top = 0, right = 1, bottom = 1;
};

void Fail(const std::string& what) {
  std::fprintf(stderr, "window_check: FAIL: %s\n", what.c_str());
  ++failures;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

SDL_Surface* LoadArgb(const std::string& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return nullptr;
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  return image;
}

const Uint32* Row(const SDL_Surface* image, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
}

void CheckMoved(const Moved& moved) {
  SDL_Surface* a = LoadArgb(moved.before);
  SDL_Surface* b = LoadArgb(moved.after);
  if (!a || !b) {
    Fail("no picture at " + (a ? moved.after : moved.before));
  } else if (a->w != b->w || a->h != b->h) {
    Fail(moved.before + " and " + moved.after + " differ in size");
  } else {
    const int x0 = int(moved.left * a->w), x1 = int(moved.right * a->w);
    const int y0 = int(moved.top * a->h), y1 = int(moved.bottom * a->h);
    long changed = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Uint32 p = Row(a, y)[x], q = Row(b, y)[x];
        for (int shift = 0; shift < 24; shift += 8)
          if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > kChannelStep) {
            ++changed;
            break;
          }
      }
    const long wanted = std::max(1L, long(kMovedShare * (x1 - x0) * (y1 - y0)));
    std::fprintf(stderr, "window_check: %ld pixels changed between %s and %s in the box\n", changed,
                 moved.before.c_str(), moved.after.c_str());
    if (changed < wanted)
      Fail("nothing moved between " + moved.before + " and " + moved.after + " (" + std::to_string(changed) +
           " pixels changed, expected at least " + std::to_string(wanted) + ")");
  }
  if (a) SDL_FreeSurface(a);
  if (b) SDL_FreeSurface(b);
}

}  // namespace

int main(int argc, char** argv) {
  int expectExit = 0, width = 0, height = 0;
  long minColours = 0;
  std::string screenshot, log, stderrFile = "window_check_stderr.txt", expectStderr;
  std::vector<std::string> expectLog;
  std::vector<Moved> moved;
  int i = 1;
  for (; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--") {
      ++i;
      break;
    } else if (a == "--exit") {
      expectExit = std::atoi(next().c_str());
    } else if (a == "--size") {
      std::sscanf(next().c_str(), "%dx%d", &width, &height);
    } else if (a == "--min-colours") {
      minColours = std::atol(next().c_str());
    } else if (a == "--screenshot") {
      screenshot = next();
    } else if (a == "--log") {
      log = next();
    } else if (a == "--expect-log") {
      expectLog.push_back(next());
    } else if (a == "--expect-stderr") {
      expectStderr = next();
    } else if (a == "--stderr-file") {
      stderrFile = next();
    } else if (a == "--moved") {
      Moved m;
      m.before = next();
      m.after = next();
      if (std::sscanf(next().c_str(), "%lf,%lf,%lf,%lf", &m.left, &m.top, &m.right, &m.bottom) != 4 || m.left < 0 ||
          m.top < 0 || m.right > 1 || m.bottom > 1 || m.left >= m.right || m.top >= m.bottom) {
        std::fprintf(stderr, "window_check: --moved wants BEFORE AFTER LEFT,TOP,RIGHT,BOTTOM (shares 0 to 1)\n");
        return 2;
      }
      moved.push_back(m);
    } else {
      std::fprintf(stderr, "window_check: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  if (i >= argc) {
    std::fprintf(stderr, "window_check: no program given after --\n");
    return 2;
  }
  if (!screenshot.empty()) std::remove(screenshot.c_str());
  if (!log.empty()) std::remove(log.c_str());
  for (const Moved& m : moved) {
    std::remove(m.before.c_str());
    std::remove(m.after.c_str());
  }

  pid_t child = fork();
  if (child == 0) {
    std::FILE* err = std::freopen(stderrFile.c_str(), "w", stderr);
    (void)err;
    execv(argv[i], argv + i);
    std::perror("exec");
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const std::string errors = ReadFile(stderrFile);
  std::fputs(errors.c_str(), stderr);  // the run's own log, for whoever reads the test output
  if (!WIFEXITED(status)) {
    Fail("the program did not exit normally");
  } else if (WEXITSTATUS(status) != expectExit) {
    Fail("exit status " + std::to_string(WEXITSTATUS(status)) + ", expected " + std::to_string(expectExit));
  }
  if (!expectStderr.empty() && errors.find(expectStderr) == std::string::npos)
    Fail("stderr does not say \"" + expectStderr + "\"");

  if (!log.empty()) {
    const std::string text = ReadFile(log);
    for (const auto& line : expectLog)
      if (text.find(line) == std::string::npos) Fail("the log has no line \"" + line + "\"");
  }

  if (!screenshot.empty()) {
    SDL_Surface* loaded = IMG_Load(screenshot.c_str());
    if (!loaded) {
      Fail("no screenshot at " + screenshot);
    } else {
      SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
      if (width > 0 && (image->w != width || image->h != height))
        Fail("screenshot is " + std::to_string(image->w) + "x" + std::to_string(image->h) + ", expected " +
             std::to_string(width) + "x" + std::to_string(height));
      std::set<Uint32> colours;
      for (int y = 0; y < image->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
        for (int x = 0; x < image->w; ++x) colours.insert(row[x] & 0xFFFFFF);
      }
      if (long(colours.size()) < minColours)
        Fail("screenshot has " + std::to_string(colours.size()) + " colours, expected at least " +
             std::to_string(minColours));
      std::fprintf(stderr, "window_check: screenshot %dx%d with %zu colours\n", image->w, image->h, colours.size());
      SDL_FreeSurface(image);
    }
  }
  for (const Moved& m : moved) CheckMoved(m);
  return failures == 0 ? 0 : 1;
}
