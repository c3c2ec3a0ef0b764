#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Scripted input for unattended runs, one command per line, coordinates in design units
// (720 x 1280, top-left origin, y down), '#' starts a comment:
//   tap X Y | drag X1 Y1 X2 Y2 MS | back | wait MS | pause | resume [SECONDS] | shot NAME
// pause sends the app to the background; resume brings it back, SECONDS after it left (0 when
// not given: the player's clock moves on by that much, so a long absence takes no real time).
// shot saves that frame's picture as NAME.png in the folder the app is given for them; NAME is
// a plain file name (no path separator, no "..").
class InputScript {
 public:
  struct Step {
    enum class Kind { Tap, Drag, Back, Wait, Pause, Resume, Shot } kind = Kind::Wait;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float ms = 0;
    float away = 0;    // resume: seconds spent in the background
    std::string name;  // shot: the picture's file name, without ".png"
    int line = 0;
  };
  // One frame's worth of scripted input.
  struct Event {
    enum class Kind { Down, Move, Up, Back, Pause, Resume, Shot } kind = Kind::Down;
    float x = 0, y = 0;  // design units
    float away = 0;      // resume: seconds spent in the background
    std::string name;    // shot: the picture's file name, without ".png"
  };

  // Longest script file Load accepts; a real script is a few hundred bytes.
  static constexpr size_t kMaxFileBytes = 1024 * 1024;

  // Parses a script; on failure error names the line and what was wrong.
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  // Reads and parses a script file. Only a regular file of at most kMaxFileBytes is read, so a
  // folder, a device (/dev/zero) or a runaway file is refused with a reason instead of read.
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  // The events of the next frame, dtMs after the previous one. A tap presses in one frame and
  // releases in the next; a drag presses, moves once per frame along the line for MS and releases.
  std::vector<Event> Advance(float dtMs);
  // Whether every step has been played.
  bool Done() const { return index_ >= steps_.size(); }
  // The first line that takes a picture, or 0 when none does.
  int FirstShotLine() const;
  const std::vector<Step>& steps() const { return steps_; }

 private:
  std::vector<Step> steps_;
  size_t index_ = 0;
  bool started_ = false;
  bool moved_ = false;
  float elapsedMs_ = 0;
};

}  // namespace engine
