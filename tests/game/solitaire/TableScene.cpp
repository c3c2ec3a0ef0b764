#include "tests/game/solitaire/TableScene.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "engine/core/Tween.h"
#include "engine/resources/Resources.h"
#include "engine/services/Services.h"
#include "game/audio/SoundManager.h"
#include "game/foundation/RecordStore.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/solitaire/CardAnchor.h"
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

std::string LineOf(const std::vector<int>& codes) {
  std::string line;
  for (size_t i = 0; i < codes.size(); ++i) line += (i ? ";" : "") + std::to_string(codes[i]);
  return line;
}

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
  assets_ = fs::temp_directory_path() / ("table_scene_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(assets_);
  fs::create_directories(assets_ / "Level");
  for (const auto& entry : fs::directory_iterator(SOLITAIRE_ASSETS_DIR))
    if (entry.path().filename() != "Level") fs::create_symlink(entry.path(), assets_ / entry.path().filename());
  for (const char* name : {"level1", "level2", "DailyLevel", "levelEasy"}) {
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
  if (!options.playingRecord.empty()) RecordStore::SaveText("DataGamePlayingSave", options.playingRecord);

  SoundManager::SetPlayer(&sound);
  RegisterThemeTemplates();
  UIGame::RegisterTemplates();
  driver.ui().Configure(options.pixelWidth, options.pixelHeight);

  engine::Node* canvas = driver.ui().CreateCanvas("Canvas", 0);
  harness.engine().CreateNode("UIControl")->AddComponent<UIControl>();
  DataSetting::Instance()->SetIsDraw3Card(options.draw3);
  DataSetting::Instance()->SetGameSound(options.sound);
  SoundManager::Instance();
  harness.RunFrame();  // the sound manager preloads on its first frame
  game = UIGame::Create(canvas);
  rule = game ? game->solitaireRule.get() : nullptr;
  harness.RunFrame();
  sound.ClearPlayed();
}

TableScene::~TableScene() {
  SoundManager::SetPlayer(nullptr);
  engine::Resources::SetAssetsRoot(previousRoot_);
  std::error_code ignored;
  fs::remove_all(assets_, ignored);
}

UICard* TableScene::Card(int uc) const {
  for (UICard* card : rule->allCards)
    if (card->uc == uc) return card;
  return nullptr;
}

bool TableScene::Deal(int level, int chapter, bool settle) {
  const bool dealt = game->PlayLevel(level, chapter);
  if (dealt && settle) Settle();
  return dealt;
}

void TableScene::Arrange(const Layout& layout) {
  game->ClearData();
  game->isDraw3Card = DataSetting::Instance()->GetIsDraw3Card();
  game->isPlayingGame = true;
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

bool TableScene::Settle(int maxFrames) {
  return harness.RunUntil(
      [this] {
        for (UISlot* slot : rule->AllSlots())
          if (slot->slotState != UISlot::SlotState::none) return false;
        for (UICard* card : rule->allCards)
          if (engine::Tween::CountTarget(card->node()) > 0 || engine::Tween::CountTarget(card->mCardFrontScale) > 0 ||
              engine::Tween::CountTarget(card->mCardBackScale) > 0)
            return false;
        return rule->ReturningCards().empty();
      },
      maxFrames);
}

Vec2 TableScene::PixelOf(Vec3 design) {
  const auto& scaler = driver.ui().scaler();
  return scaler.CanvasToPixel(Vec2{design.x, design.y});
}

Vec2 TableScene::PixelOfCard(int uc) {
  // The strip near the top edge stays uncovered by the card fanned below it.
  const Vec3 p = Card(uc)->GetPosition();
  return PixelOf(Vec3{p.x, p.y + UICard::Height / 2 - 8, 0});
}

void TableScene::TapCard(int uc) {
  const Vec2 at = PixelOfCard(uc);
  driver.Down(at);
  driver.Up(at);
}

void TableScene::DragCard(int uc, Vec3 designDelta, int steps) {
  const Vec2 start = PixelOfCard(uc);
  const Vec2 end = PixelOf(Card(uc)->GetPosition() + Vec3{designDelta.x, designDelta.y + UICard::Height / 2 - 8, 0});
  driver.Down(start);
  for (int i = 1; i <= steps; ++i) driver.Move(Vec2::Lerp(start, end, static_cast<float>(i) / steps));
  driver.Up(end);
}

std::vector<int> TableScene::Codes(const UISlot* slot) const {
  std::vector<int> codes;
  for (const UICard* card : slot->cardList) codes.push_back(card->uc);
  return codes;
}

std::vector<std::string> TableScene::CheckInvariants(bool checkScore) const {
  std::vector<std::string> broken;
  std::map<const UICard*, int> seen;
  for (const UISlot* slot : rule->AllSlots()) {
    for (const UICard* card : slot->cardList) ++seen[card];
    // A group being dragged is out of its pile until it lands or slides home.
    if (slot->slotState == UISlot::SlotState::drag || slot->slotState == UISlot::SlotState::drop)
      for (const UICard* card : slot->moveCtrl->cardList)
        if (std::find(slot->cardList.begin(), slot->cardList.end(), card) == slot->cardList.end()) ++seen[card];
  }
  for (const UICard* card : rule->ReturningCards()) ++seen[card];
  for (const UICard* card : rule->allCards) {
    const int n = seen[card];
    if (n != 1) broken.push_back("card " + std::to_string(card->uc) + " is in " + std::to_string(n) + " places");
  }
  for (const UISlot* slot : rule->AllSlots()) {
    bool faceUpSeen = false;
    for (const UICard* card : slot->cardList) {
      if (slot == rule->deckSlot) {
        if (card->flip) broken.push_back("face-up card " + std::to_string(card->uc) + " in the stock");
      } else if (slot->type == CardAnchor::PLAY_SLOT_TYPE) {
        if (card->flip) faceUpSeen = true;
        else if (faceUpSeen) broken.push_back("face-down card " + std::to_string(card->uc) + " above a face-up one");
      } else if (!card->flip) {
        broken.push_back("face-down card " + std::to_string(card->uc) + " in pile " + std::to_string(slot->uc));
      }
      if (card->parentSlot != slot) broken.push_back("card " + std::to_string(card->uc) + " names another pile");
    }
  }
  if (checkScore) {
    int points = 0;
    for (const auto& move : DataMoveHistory::Instance()->Get()) points += move->score;
    if (game->scoreNum != 20 * points)
      broken.push_back("score " + std::to_string(game->scoreNum) + " is not 20 x " + std::to_string(points));
  }
  return broken;
}

}  // namespace table_test
