#pragma once

#include <string>

// The three kinds of design the player dresses the table with.
enum class ThemeKind { CardFront, CardBack, Background };

// The game around the theme screen, as the screen sees it: where the choices are stored and
// the table that wears them. The root controller fills it.
class ThemeHost {
 public:
  virtual ~ThemeHost() = default;

  // The stored design of a kind (0-based), and whether a design is unlocked.
  virtual int UseIndex(ThemeKind kind) const = 0;
  virtual bool IsUnlocked(ThemeKind kind, int index) const = 0;
  // Stores the design of a kind.
  virtual void SetUseIndex(ThemeKind kind, int index) = 0;
  // Dresses the table in the stored design of a kind: the dealt cards' fronts or backs, or the
  // table background.
  virtual void ApplyToTable(ThemeKind kind) = 0;
  // Shows or hides the background's aquarium decoration.
  virtual void SetSeavaleObjectActive(bool active) = 0;
  // Lets the aquarium's fish swim behind the table, or takes them away.
  virtual void SetFishBehindTable(bool active) = 0;
  // The term in the player's language.
  virtual std::string TextByKey(const std::string& key) const = 0;
};
