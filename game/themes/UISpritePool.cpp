/*
 * Finds theme sprites by name and builds theme objects from templates. Both lookups fill their
 * sprite list on first use if LoadSomeImage has not done so, then search it through FindLast. The
 * three builders turn an index into a template name and go through LoadPrefabs, so they share its
 * parenting, its reset and its null result.
 */
#include "game/themes/UISpritePool.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/themes/ThemeTemplates.h"

// Replaces both lists and sets both flags, so later lookups go straight to the search.
void UISpritePool::LoadSomeImage() {
  cardSpriteList = engine::Resources::LoadAllSprites("poker");
  mapList = engine::Resources::LoadAllSprites("Map");
  cardsListed_ = mapsListed_ = true;
}

std::optional<engine::SpriteAsset> UISpritePool::FindLast(const std::vector<engine::SpriteAsset>& list,
                                                          const std::string& name) {
  // The loop runs on past a match, so of two sprites with one name the later one wins.
  std::optional<engine::SpriteAsset> found;
  for (const engine::SpriteAsset& sprite : list)
    if (sprite.name == name) found = sprite;
  return found;
}

std::optional<engine::SpriteAsset> UISpritePool::GetRankImageByRank(int rank, int style) {
  // A card can be skinned before the loading sequence reaches the preload (tests, tools).
  if (!cardsListed_ && cardSpriteList.empty()) cardSpriteList = engine::Resources::LoadAllSprites("poker");
  // Set even when the listing came back empty, so an empty folder is not listed again on each
  // lookup.
  cardsListed_ = true;
  const std::string prefix = style == 1 ? "g_card_letter_a_small_" : "g_card_letter_b_small_";
  return FindLast(cardSpriteList, prefix + std::to_string(rank));
}

std::optional<engine::SpriteAsset> UISpritePool::GetMapName(const std::string& name) {
  if (!mapsListed_ && mapList.empty()) mapList = engine::Resources::LoadAllSprites("Map");
  mapsListed_ = true;
  std::optional<engine::SpriteAsset> found = FindLast(mapList, name);
  if (!found) engine::Log::Warning("worng map name " + name);
  return found;
}

engine::Node* UISpritePool::LoadPrefabs(engine::Node* parent, const std::string& name) {
  engine::Node* made = engine::Resources::Instantiate("Prefabs/Theme/" + name, parent);
  // A template that could not be made gives null, which the builders pass on to their caller.
  if (!made) return nullptr;
  made->SetLocalPosition(engine::Vec3{0, 0, 0});
  made->SetLocalScale(engine::Vec3::One());
  return made;
}

std::string UISpritePool::TwoDigits(int index) {
  // Sixteen bytes hold the longest 32-bit int, "-2147483648", and its terminator. Two digits is a
  // minimum width: 100 stays "100".
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", index);
  return buffer;
}

engine::Node* UISpritePool::getFrontByIndex(engine::Node* parent, int index, bool fourColour) {
  return LoadPrefabs(parent, "CardFront_" + TwoDigits(index) + (fourColour ? FourColourSuffix : ""));
}

engine::Node* UISpritePool::getBackByIndex(engine::Node* parent, int index) {
  return LoadPrefabs(parent, "CardBack" + TwoDigits(index));
}

engine::Node* UISpritePool::getBgByIndex(engine::Node* parent, int index) {
  engine::Node* bg = LoadPrefabs(parent, "Bg" + TwoDigits(index));
  if (!bg) return nullptr;
  if (engine::RectTransform* rect = engine::RectTransform::Of(bg)) {
    // Comes after LoadPrefabs has reset position and scale. A background without a RectTransform
    // is still returned, just not stretched.
    rect->Stretch();
  }
  return bg;
}
