#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "game/foundation/Singleton.h"

// The shared loader behind every skin: the card-face and calendar sprites (by name) and the
// card front, card back and background objects built from "Prefabs/Theme/" templates.
class UISpritePool : public Singleton<UISpritePool> {
 public:
  // Sprites of the folder "poker" (rank pictures), in the folder's order.
  std::vector<engine::SpriteAsset> cardSpriteList;
  // Sprites of the folder "Map" (daily calendar pieces), in the folder's order.
  std::vector<engine::SpriteAsset> mapList;

  // Lists the "poker" and "Map" folders (sources only; nothing is rasterised here).
  void LoadSomeImage();
  // "g_card_letter_a_small_" + rank for style 1, "g_card_letter_b_small_" + rank otherwise; none when absent.
  std::optional<engine::SpriteAsset> GetRankImageByRank(int rank, int style);
  // The calendar sprite of that name; logs "worng map name " + name and gives none when absent.
  std::optional<engine::SpriteAsset> GetMapName(const std::string& name);
  // Instantiates "Prefabs/Theme/" + name under parent at local position zero, scale one.
  engine::Node* LoadPrefabs(engine::Node* parent, const std::string& name);
  // "CardFront_" + two-digit index, with "_4C" for the design in four suit colours.
  engine::Node* getFrontByIndex(engine::Node* parent, int index, bool fourColour = false);
  // "CardBack" + two-digit index.
  engine::Node* getBackByIndex(engine::Node* parent, int index);
  // "Bg" + two-digit index, stretched to fill its parent.
  engine::Node* getBgByIndex(engine::Node* parent, int index);

  // Index as two digits: 5 -> "05", 10 -> "10".
  static std::string TwoDigits(int index);

 private:
  // Last sprite named name in list order, or none.
  static std::optional<engine::SpriteAsset> FindLast(const std::vector<engine::SpriteAsset>& list,
                                                     const std::string& name);
  // Whether each folder was listed (by LoadSomeImage or by the first lookup that needed it).
  bool cardsListed_ = false;
  bool mapsListed_ = false;
};
