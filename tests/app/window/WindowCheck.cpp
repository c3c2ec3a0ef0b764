// Runs the desktop binary once and checks what it left behind: its exit status, its messages,
// the screenshot (size and that it is not blank) and log lines. Used by the real-window tests.
//
// window_check [--exit N] [--size WxH] [--min-colours N] [--screenshot FILE] [--log FILE]
//              [--expect-log TEXT]... [--expect-stderr TEXT] -- PROGRAM ARGS...
#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int failures = 0;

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

}  // namespace

int main(int argc, char** argv) {
  int expectExit = 0, width = 0, height = 0;
  long minColours = 0;
  std::string screenshot, log, stderrFile = "window_check_stderr.txt", expectStderr;
  std::vector<std::string> expectLog;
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
  return failures == 0 ? 0 : 1;
}
