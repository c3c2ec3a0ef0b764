/*
 * Turns a text script into steps and plays them back as input events, frame by frame. Load checks
 * and reads the file and hands its text to Parse, which returns either the whole script or an
 * error, not a partial script. Advance is then called once per frame until Done: index_ names the
 * current step, while started_, moved_ and elapsedMs_ hold the progress within it. A call works on
 * at most one step, and time left over at its end is not carried into the next.
 */
#include "engine/sdl/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// The whole word must be a finite number: "12px" stops before the end, and "nan" parses but fails
// isfinite. from_chars ignores the locale, so the decimal sign is a point on every machine; a
// leading "+" is refused.
bool Number(const std::string& word, float& out) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
  return ec == std::errc() && end == word.data() + word.size() && std::isfinite(out);
}

// A picture's name becomes a file in the folder given for them, and nowhere else.
std::string ShotNameProblem(const std::string& name) {
  if (name.find_first_of("/\\") != std::string::npos) return "the shot name \"" + name + "\" holds a path separator";
  if (name.find("..") != std::string::npos) return "the shot name \"" + name + "\" holds \"..\"";
  return {};
}

}  // namespace

int InputScript::FirstShotLine() const {
  for (const Step& step : steps_)
    if (step.kind == Step::Kind::Shot) return step.line;
  return 0;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    error = "cannot read the script " + path + ": no such file";
    return std::nullopt;
  }
  // This has to come before the open, since opening a named pipe for reading would block until
  // something writes to it. Symbolic links are followed, so a link to a regular file passes.
  if (!fs::is_regular_file(status)) {
    error = "the script " + path + " is not a regular file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return std::nullopt;
  }
  // Read one byte past the cap rather than trusting the size: the file may grow meanwhile.
  std::string text(kMaxFileBytes + 1, '\0');
  // A file shorter than the buffer ends in a failed read, which is expected; gcount gives the
  // bytes that arrived. A file of exactly kMaxFileBytes still passes.
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    error = "the script " + path + " is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
    return std::nullopt;
  }
  std::optional<InputScript> script = Parse(text, error);
  if (!script) error = path + ": " + error;
  return script;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
  InputScript script;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    // A '#' cuts the line wherever it stands, even inside a word: "shot a#b" takes a picture named
    // "a". Lines are counted before this, so blank and comment lines keep the numbers in messages
    // right.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    Step step;
    step.line = number;
    // shot is handled ahead of the other commands because its argument is a name and would fail
    // the number conversion below.
    if (w[0] == "shot") {
      if (w.size() != 2) {
        error = where + "expected \"shot NAME\"";
        return std::nullopt;
      }
      if (std::string why = ShotNameProblem(w[1]); !why.empty()) {
        error = where + why;
        return std::nullopt;
      }
      step.kind = Step::Kind::Shot;
      step.name = w[1];
      script.steps_.push_back(step);
      continue;
    }
    std::vector<float> values(w.size() - 1);
    for (size_t i = 1; i < w.size(); ++i) {
      if (!Number(w[i], values[i - 1])) {
        error = where + "\"" + w[i] + "\" is not a number";
        return std::nullopt;
      }
    }
    // Checks the argument count and fills in error itself, so callers only need to return.
    auto want = [&](size_t count, const char* usage) {
      if (values.size() == count) return true;
      error = where + "expected \"" + usage + "\"";
      return false;
    };
    if (w[0] == "tap") {
      if (!want(2, "tap X Y")) return std::nullopt;
      step.kind = Step::Kind::Tap;
      step.x1 = values[0];
      step.y1 = values[1];
    } else if (w[0] == "drag") {
      if (!want(5, "drag X1 Y1 X2 Y2 MS")) return std::nullopt;
      step.kind = Step::Kind::Drag;
      step.x1 = values[0];
      step.y1 = values[1];
      step.x2 = values[2];
      step.y2 = values[3];
      step.ms = values[4];
    } else if (w[0] == "back") {
      if (!want(0, "back")) return std::nullopt;
      step.kind = Step::Kind::Back;
    } else if (w[0] == "wait") {
      if (!want(1, "wait MS")) return std::nullopt;
      step.kind = Step::Kind::Wait;
      step.ms = values[0];
    } else if (w[0] == "pause") {
      if (!want(0, "pause")) return std::nullopt;
      step.kind = Step::Kind::Pause;
    } else if (w[0] == "resume") {
      // Zero or one argument is accepted; want is called only when there are more, to produce the
      // message.
      if (values.size() > 1 && !want(1, "resume [SECONDS]")) return std::nullopt;
      step.kind = Step::Kind::Resume;
      step.away = values.empty() ? 0 : values[0];
      if (step.away < 0) {
        error = where + "the time away must not be negative";
        return std::nullopt;
      }
    } else {
      error = where + "unknown command \"" + w[0] + "\" (tap, drag, back, wait, pause, resume, shot)";
      return std::nullopt;
    }
    // One check covers both drag and wait, since the other commands leave ms at 0.
    if (step.ms < 0) {
      error = where + "a duration must not be negative";
      return std::nullopt;
    }
    script.steps_.push_back(step);
  }
  // Clears any message the caller's string still held from an earlier attempt.
  error.clear();
  return script;
}

std::vector<InputScript::Event> InputScript::Advance(float dtMs) {
  std::vector<Event> events;
  if (Done()) return events;
  const Step& step = steps_[index_];
  // The returned reference is valid only until the next emit, which may reallocate events.
  auto emit = [&events](Event::Kind kind, float x = 0, float y = 0) -> Event& {
    Event& event = events.emplace_back();
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
  };
  // Resets all the progress fields, because the next step starts from the same ones. step keeps
  // referring to the finished step, as only the index moves.
  auto finish = [&] {
    ++index_;
    started_ = false;
    moved_ = false;
    elapsedMs_ = 0;
  };
  switch (step.kind) {
    case Step::Kind::Tap:
      if (!started_) {
        emit(Event::Kind::Down, step.x1, step.y1);
        started_ = true;
      } else {
        emit(Event::Kind::Up, step.x1, step.y1);
        finish();
      }
      break;
    case Step::Kind::Drag:
      // A drag of 100 ms at 40 ms per frame gives Down, moves at 40%, 80% and 100% of the line,
      // then Up on the fifth frame. Requiring moved_ ensures at least one Move, so a drag of 0 ms
      // gives Down, Move to the end, Up.
      if (!started_) {
        emit(Event::Kind::Down, step.x1, step.y1);
        started_ = true;
      } else if (moved_ && elapsedMs_ >= step.ms) {
        emit(Event::Kind::Up, step.x2, step.y2);
        finish();
      } else {
        elapsedMs_ += dtMs;
        // The clamp keeps the last Move on the end point when a frame overshoots, and the test on
        // ms avoids dividing by zero.
        float t = step.ms > 0 ? std::min(1.0f, elapsedMs_ / step.ms) : 1.0f;
        emit(Event::Kind::Move, step.x1 + (step.x2 - step.x1) * t, step.y1 + (step.y2 - step.y1) * t);
        moved_ = true;
      }
      break;
    case Step::Kind::Back:
      emit(Event::Kind::Back);
      finish();
      break;
    case Step::Kind::Pause:
      emit(Event::Kind::Pause);
      finish();
      break;
    case Step::Kind::Resume:
      emit(Event::Kind::Resume).away = step.away;
      finish();
      break;
    case Step::Kind::Shot:
      emit(Event::Kind::Shot).name = step.name;
      finish();
      break;
    case Step::Kind::Wait:
      // A wait of 100 ms at 40 ms per frame ends on the third call, and the next step starts on
      // the fourth. Even "wait 0" uses up one frame.
      elapsedMs_ += dtMs;
      if (elapsedMs_ >= step.ms) finish();
      break;
  }
  return events;
}

}  // namespace engine
