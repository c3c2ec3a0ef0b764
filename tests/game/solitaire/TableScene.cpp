/*
 * Builds a whole running game for a test, with its own assets root, random source and sound
 * player, and gives the test hands to play it. Deal or Arrange sets a position, the tap and drag
 * helpers turn table coordinates into pixels and send pointer input, and Settle runs frames until
 * AtRest finds nothing moving. CheckInvariants then reads the same piles and reports each broken
 * rule as text. The assets root and the sound player are shared by the whole process, so the
 * constructor redirects them before it creates the game and the destructor resets them.
 */
#include "tests/game/solitaire/TableScene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/RecordStore.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"
#include "game/solitaire/UIDrawSlot.h"
#include "game/solitaire/UIPlaySlot.h"
#include "game/solitaire/UIWinSlot.h"
#include "game/themes/ThemeTemplates.h"

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

namespace table_test {

// The separator goes before each code but the first: 3 and 7 give "3;7", and an empty list gives
// an empty line.
std::string LineOf(const std::vector<int>& codes) {
  std::string line;
  for (size_t i = 0; i < codes.size(); ++i) line += (i ? ";" : "") + std::to_string(codes[i]);
  return line;
}

// Codes 0 to 51 in order, the single line of any level table for which a test supplies no lines.
std::string IdentityLine() {
  std::vector<int> codes(52);
  for (int i = 0; i < 52; ++i) codes[i] = i;
  return LineOf(codes);
}

TableScene::TableScene(const SceneOptions& options) {
  engine::Services::Current().random = &random;
  random.value = options.windowStart;

  // A scratch assets root: the real assets, except the level tables, which are the test's.
  static int serial = 0;
  // The process id keeps parallel test runs apart, and the serial keeps apart the scenes of one
  // run.
  assets_ = fs::temp_directory_path() / ("table_scene_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(assets_);
  fs::create_directories(assets_ / "Level");
  // The assets are linked, not copied. Level stays a real directory of the scratch root, so the
  // tables written below never reach the real ones.
  for (const auto& entry : fs::directory_iterator(SOLITAIRE_ASSETS_DIR))
    if (entry.path().filename() != "Level") fs::create_symlink(entry.path(), assets_ / entry.path().filename());
  if (options.shippedTables) {
    // Only an empty directory can be removed this way, so this must come before any table is
    // written.
    fs::remove(assets_ / "Level");
    fs::create_symlink(fs::path(SOLITAIRE_ASSETS_DIR) / "Level", assets_ / "Level");
  }
  for (const char* name : {"level1", "level2", "DailyLevel", "levelEasy"}) {
    // Level is now a link to the real tables; writing through it would overwrite them.
    if (options.shippedTables) break;
    // A table listed as absent gets no file at all, which lets a test see how the game copes
    // without it.
    if (std::find(options.absent.begin(), options.absent.end(), name) != options.absent.end()) continue;
    std::ofstream out(assets_ / "Level" / (std::string(name) + ".txt"), std::ios::binary);
    auto it = options.tables.find(name);
    if (it == options.tables.end()) {
      out << IdentityLine() << "\n";
    } else {
      for (const std::string& line : it->second) out << line << "\n";
    }
  }
  previousRoot_ = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(assets_.string());
  // Saved before the game is created, so that a game in progress is already there for it to find.
  if (!options.playingRecord.empty()) RecordStore::SaveText("DataGamePlayingSave", options.playingRecord);

  SoundManager::SetPlayer(&sound);
  RegisterThemeTemplates();
  UIGame::RegisterTemplates();
  driver.ui().Configure(options.pixelWidth, options.pixelHeight);
  if (options.safeArea.w > 0) driver.ui().SetSafeArea(options.safeArea);

  engine::Node* canvas = driver.ui().CreateCanvas("Canvas", 0);
  UIControl* control = harness.engine().CreateNode("UIControl")->AddComponent<UIControl>();
  // The settings are written ahead of UIGame::Create, so the game starts with the test's choices.
  DataSetting::Instance()->SetIsDraw3Card(options.draw3);
  DataSetting::Instance()->SetGameSound(options.sound);
  SoundManager::Instance();
  harness.RunFrame();  // the sound manager preloads on its first frame
  game = UIGame::Create(canvas);
  control->uiGame = game;
  // The rule stays null when the game could not be created; the helpers below use it unchecked.
  rule = game ? game->solitaireRule.get() : nullptr;
  harness.RunFrame();
  // Drops whatever start-up played, so a test sees only the sounds it caused.
  sound.ClearPlayed();
}

TableScene::~TableScene() {
  SoundManager::SetPlayer(nullptr);
  // The old root returns before the scratch directory goes. Removing the tree deletes the links
  // and not what they point to, and the error code keeps a failed removal from throwing out of a
  // destructor.
  engine::Resources::SetAssetsRoot(previousRoot_);
  std::error_code ignored;
  fs::remove_all(assets_, ignored);
}

// Returns null for a code that no card has. The tap and drag helpers and Arrange use the result
// directly, so they need a code from the deck.
UICard* TableScene::Card(int uc) const {
  for (UICard* card : rule->allCards)
    if (card->uc == uc) return card;
  return nullptr;
}

// The result says only whether the level was dealt. A deal that did not come to rest goes
// unreported here, so a test that depends on it calls Settle itself.
bool TableScene::Deal(int level, int chapter, bool settle) {
  const bool dealt = game->PlayLevel(level, chapter);
  if (dealt && settle) Settle();
  return dealt;
}

// Places cards straight into the piles without a deal or a history of moves. CheckInvariants wants
// every card of the deck in exactly one place, so it does not suit a layout of a few cards.
void TableScene::Arrange(const Layout& layout) {
  game->ClearData();
  game->isDraw3Card = DataSetting::Instance()->GetIsDraw3Card();
  game->isPlayingGame = true;
  // Codes come bottom first, and faceDown counts from the bottom: with three codes and 2, the
  // first two lie face down and the third is open. Passing the full size, as for the stock, turns
  // them all down.
  auto place = [&](UISlot* slot, const std::vector<int>& codes, int faceDown) {
    std::vector<UICard*> cards;
    for (size_t i = 0; i < codes.size(); ++i) {
      UICard* card = Card(codes[i]);
      card->Flip(static_cast<int>(i) >= faceDown, false);
      card->SetCardActive(true);
      cards.push_back(card);
    }
    slot->AddCards(cards);
    slot->SetRefresh();
  };
  place(rule->deckSlot, layout.stock, static_cast<int>(layout.stock.size()));
  place(rule->drawSlot, layout.waste, 0);
  rule->drawSlot->SetRefreshPos();
  for (int i = 0; i < 4; ++i) place(rule->winSlot[i], layout.win[i], 0);
  for (int i = 0; i < 7; ++i) {
    place(rule->playSlot[i], layout.play[i], layout.faceDown[i]);
    rule->playSlot[i]->RecordOpenCard();
  }
  harness.RunFrame();
  sound.ClearPlayed();
}

// Three things can still be moving: a pile's state, a tween on a card or on either of its faces,
// and the cards of an undone draw. The last belong to no pile, so the piles alone would not show
// them.
bool TableScene::AtRest() const {
  for (const UISlot* slot : rule->AllSlots())
    if (slot->slotState != UISlot::SlotState::none) return false;
  for (const UICard* card : rule->allCards)
    if (engine::Tween::CountTarget(card->node()) > 0 || engine::Tween::CountTarget(card->mCardFrontScale) > 0 ||
        engine::Tween::CountTarget(card->mCardBackScale) > 0)
      return false;
  return rule->ReturningCards().empty();
}

bool TableScene::Settle(int maxFrames) {
  return harness.RunUntil([this] { return AtRest(); }, maxFrames);
}

Vec2 TableScene::PixelOf(Vec3 design) {
  // Card positions are local to the table, which hangs below the top bar.
  const auto& scaler = driver.ui().scaler();
  const Vec3 world = game && game->tableParent ? game->tableParent->TransformPoint(design) : design;
  return scaler.CanvasToPixel(Vec2{world.x, world.y});
}

Vec2 TableScene::PixelOfCard(int uc) {
  // The strip near the top edge stays uncovered by the card fanned below it.
  const Vec3 p = Card(uc)->GetPosition();
  // Positions are card centres, so this is a point 8 below the top edge. An open card shows 48 of
  // itself under the next one and a closed card 18, so the point lies in the visible strip in both
  // cases.
  return PixelOf(Vec3{p.x, p.y + UICard::Height / 2 - 8, 0});
}

void TableScene::TapCard(int uc) {
  // The pixel is worked out once, so press and release hit the same spot even if the press moves
  // the card.
  const Vec2 at = PixelOfCard(uc);
  driver.Down(at);
  driver.Up(at);
}

void TableScene::DragCard(int uc, Vec3 designDelta, int steps) {
  const Vec2 start = PixelOfCard(uc);
  // The end point is fixed before the press, from the card's resting place; later the card would
  // already be following the pointer.
  const Vec2 end = PixelOf(Card(uc)->GetPosition() + Vec3{designDelta.x, designDelta.y + UICard::Height / 2 - 8, 0});
  driver.Down(start);
  // With four steps the pointer stops at 0.25, 0.5, 0.75 and 1 of the way. The cast keeps the
  // division from truncating to 0.
  for (int i = 1; i <= steps; ++i) driver.Move(Vec2::Lerp(start, end, static_cast<float>(i) / steps));
  driver.Up(end);
}

void TableScene::DragOnto(UICard* card, const UISlot* target) {
  // Released right over the target's top card (or its empty place): within reach of it and of
  // no other pile, since piles stand 100 apart and the rows 170.
  const Vec3 onto = target->cardList.empty() ? target->GetPosition() : target->Peek()->GetPosition();
  // The same grip is added at both ends, so moving the pointer from one to the other carries the
  // card's centre onto the target's.
  const Vec3 grip{0, UICard::Height / 2 - 8, 0};
  const Vec2 start = PixelOf(card->GetPosition() + grip);
  Vec2 at = PixelOf(onto + grip);
  driver.Down(start);
  driver.Move(Vec2::Lerp(start, at, 0.5f));
  driver.Move(at);
  // The drag threshold swallows the first pixels of the gesture; make up what is missing.
  const Vec2 miss = PixelOf(onto) - PixelOf(card->GetPosition());
  if (std::fabs(miss.x) > 0.5f || std::fabs(miss.y) > 0.5f) {
    at = at + miss;
    driver.Move(at);
  }
  driver.Up(at);
}

std::vector<int> TableScene::Codes(const UISlot* slot) const {
  std::vector<int> codes;
  for (const UICard* card : slot->cardList) codes.push_back(card->uc);
  return codes;
}

// Returns one message for each broken rule, so an empty list means that all of them hold. It may
// be called in mid-flight; the checks on positions then drop out.
std::vector<std::string> TableScene::CheckInvariants(bool checkScore) const {
  std::vector<std::string> broken;
  // Every place a card is found in is noted, so a duplicate shows as two entries and a lost card
  // as none.
  std::map<const UICard*, std::vector<std::string>> seen;
  for (const UISlot* slot : rule->AllSlots())
    for (const UICard* card : slot->cardList) seen[card].push_back("pile " + std::to_string(slot->uc));
  for (const UICard* card : rule->ReturningCards()) seen[card].push_back("an undone draw");
  for (const UICard* card : rule->allCards) {
    const std::vector<std::string>& places = seen[card];
    if (places.size() == 1) continue;
    // A dragged group is out of its pile until it lands or is put back.
    if (places.empty()) {
      bool dragged = false;
      // A move list counts only while its pile is dragging or dropping; at other times it excuses
      // no missing card.
      for (const UISlot* slot : rule->AllSlots())
        if (slot->slotState == UISlot::SlotState::drag || slot->slotState == UISlot::SlotState::drop)
          dragged = dragged || std::find(slot->moveCtrl->cardList.begin(), slot->moveCtrl->cardList.end(), card) !=
                                   slot->moveCtrl->cardList.end();
      if (dragged) continue;
    }
    std::string where;
    for (const std::string& place : places) where += " [" + place + "]";
    broken.push_back("card " + std::to_string(card->uc) + " is in " + std::to_string(places.size()) +
                     " places:" + where);
  }
  for (const UISlot* slot : rule->AllSlots()) {
    // Going up a play pile, closed cards may come only before the first open one. The stock must
    // be all closed, and the remaining piles all open.
    bool faceUpSeen = false;
    for (const UICard* card : slot->cardList) {
      if (slot == rule->deckSlot) {
        if (card->flip) broken.push_back("face-up card " + std::to_string(card->uc) + " in the stock");
      } else if (slot->type == CardAnchor::PLAY_SLOT_TYPE) {
        if (card->flip)
          faceUpSeen = true;
        else if (faceUpSeen)
          broken.push_back("face-down card " + std::to_string(card->uc) + " above a face-up one");
      } else if (!card->flip) {
        broken.push_back("face-down card " + std::to_string(card->uc) + " in pile " + std::to_string(slot->uc));
      }
      // The card's link to its pile must agree with the list that holds it.
      if (card->parentSlot != slot) broken.push_back("card " + std::to_string(card->uc) + " names another pile");
    }
  }
  if (AtRest()) {
    // Nothing moves: every card must lie where its pile puts it.
    auto expect = [&](const UICard* card, Vec3 at, const UISlot* slot) {
      const Vec3 p = card->GetPosition();
      if (std::fabs(p.x - at.x) > 0.01f || std::fabs(p.y - at.y) > 0.01f)
        broken.push_back("card " + std::to_string(card->uc) + " of pile " + std::to_string(slot->uc) + " lies at (" +
                         std::to_string(card->GetPosition().x) + ", " + std::to_string(card->GetPosition().y) +
                         "), not (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    };
    for (const UISlot* slot : rule->AllSlots()) {
      const int count = slot->Count();
      Vec3 next = slot->GetPosition();
      for (int i = 0; i < count; ++i) {
        const UICard* card = slot->cardList[i];
        if (slot->type == CardAnchor::PLAY_SLOT_TYPE) {
          expect(card, next, slot);
          // The step depends on the card just passed, not the one to come: two closed cards and an
          // open one lie at 0, -18 and -36, and the next belongs at -84.
          next.y -= card->flip ? 48 : 18;
        } else if (slot == rule->drawSlot) {
          // Five waste cards give 2, 2, 2, 1, 0, that is offsets of -60, -60, -60, -30 and 0.
          const int fromTop = std::min(count - 1 - i, 2);
          expect(card, slot->GetPosition() - Vec3{30.0f * static_cast<float>(fromTop), 0, 0}, slot);
        } else {
          expect(card, slot->GetPosition(), slot);
        }
      }
    }
  }
  if (checkScore) {
    int points = 0;
    // The score must follow from the moves still in the history: entries worth 1 and 2 points make
    // 60. The check fits only a score built up by those moves, so the caller asks for it.
    for (const auto& move : DataMoveHistory::Instance()->Get()) points += move->score;
    if (game->scoreNum != 20 * points)
      broken.push_back("score " + std::to_string(game->scoreNum) + " is not 20 x " + std::to_string(points));
  }
  return broken;
}

}  // namespace table_test
