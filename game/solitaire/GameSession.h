#pragma once

#include <functional>
#include <string>

#include "game/solitaire/Define.h"

// What the table needs from the screen it is played on: the session's counters and flags, the
// input lock and hint state, the sound effects, the player's card skins and the table events
// the screen reacts to. The game screen fills it and hands it to the rule object, which passes
// it on to its piles and cards; nothing on the table reaches the screen any other way.
class GameSession {
 public:
  virtual ~GameSession() = default;

  // The deal on the table.
  virtual bool IsDraw3Card() const = 0;
  virtual bool IsAutoPlay() const = 0;
  virtual bool IsWin() const = 0;
  virtual bool IsPlayingGame() const = 0;
  virtual Define::GameMode GetGameMode() const = 0;
  virtual void SetGameMode(Define::GameMode mode) = 0;

  // The counters as displayed.
  virtual int ScoreNum() const = 0;
  virtual int MoveNum() const = 0;
  virtual int TimeNum() const = 0;
  // Score += score (x 20 when needtimes); every move reports its points this way.
  virtual void AddScore(int score, bool needtimes) = 0;
  virtual void AddMove(int count) = 0;
  // A saved game's counters (the score as displayed) and draw mode.
  virtual void RestoreCounters(int moves, int seconds, int score, bool draw3) = 0;
  // Starts the clock unless it is ticking (a card was touched or the wand moved one).
  virtual void StartTimeCountDown() = 0;

  // The input lock while cards move, and whether a hint may be asked for.
  virtual void SetCanClick(bool canclick) = 0;
  virtual void SetCanHint(bool canhint) = 0;
  // Whether the newest move may be undone.
  virtual void SetUndoBtnCanClick(bool can) = 0;

  // Open cards changed: the screen offers auto-complete when the rest can be played out.
  virtual void CheckForAutoPlay() = 0;
  // A card landed on a foundation: the screen ends the deal when it is won.
  virtual void CheckAndShowWin() = 0;
  // Auto-complete needs the waste recycled into the empty stock.
  virtual void BtnResetDeckCard() = 0;

  // Asked before a player's card move (tap or drop): false when the screen holds the move back
  // to ask the player first; it then calls play if the player goes ahead.
  virtual bool ConfirmMove(int from, int to, int count, std::function<void()> play) { return true; }

  // A sound effect by name, subject to the player's sound switch.
  virtual void PlayAudio(const std::string& clipname) = 0;
  // The chosen card front and card back skins (0-based).
  virtual int CardFrontIndex() const = 0;
  virtual int CardBackIndex() const = 0;
  // Card fronts drawn with a colour per suit.
  virtual bool FourColourSuits() const { return false; }
};
