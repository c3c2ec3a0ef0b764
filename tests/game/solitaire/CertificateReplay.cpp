/*
 * Plays a deal's list of moves on the real table through touches and holds the game to a second,
 * independent table after each one. For a move, Play first asks the CertificateTable model what
 * should happen, applies the move there, lets Input tap or drag on screen, waits until Ready, and
 * then compares piles, recorded move, score and move counter. Problems travel as text: an empty
 * string means all is well, and the first non-empty one ends the replay.
 */
#include "tests/game/solitaire/CertificateReplay.h"

#include <cmath>

#include "game/solitaire/CardCode.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/solitaire/UIDeckSlot.h"

namespace table_test {

namespace {

using engine::Vec2;
using engine::Vec3;
using levelgen::CertMove;

// Frames a move may take to come to rest: the longest arrival is well under half a second.
constexpr int kMaxFramesPerMove = 120;

// Gives from:to:count, so moving 2 cards from pile code 7 to 9 reads 7:9:2.
std::string Text(const CertMove& move) {
  return std::to_string(move.from) + ":" + std::to_string(move.to) + ":" + std::to_string(move.count);
}

// The order of the tests matters: stock and waste are ruled out first, then codes up to the last
// foundation are foundations, and the rest count as tableau piles. Numbers start at 1, so
// WIN_SLOT1_UC + 2 is foundation 3.
std::string PileName(int code) {
  if (code == CardAnchor::DECK_SLOT_UC) return "the stock";
  if (code == CardAnchor::DRAW_SLOT_UC) return "the waste";
  if (code <= CardAnchor::WIN_SLOT4_UC) return "foundation " + std::to_string(code - CardAnchor::WIN_SLOT1_UC + 1);
  return "tableau pile " + std::to_string(code - CardAnchor::PLAY_SLOT1_UC + 1);
}

// Walks up to the root and puts each parent in front, so the result reads from the root down. Null
// is a valid argument and means that the touch hit nothing.
std::string PathOf(const engine::Node* node) {
  if (!node) return "nothing that takes a touch";
  std::string path = node->name();
  for (const engine::Node* up = node->parent(); up; up = up->parent()) path = up->name() + "/" + path;
  return path;
}

// Drawing from the stock and recycling the waste both involve the stock and are done by tapping
// it; everything else moves cards the player can also drag.
bool IsCardMove(const CertMove& move) {
  return move.from != CardAnchor::DECK_SLOT_UC && move.to != CardAnchor::DECK_SLOT_UC;
}

}  // namespace

// Keeps a reference, so the scene must outlive the replay.
CertificateReplay::CertificateReplay(TableScene& scene, std::string label) : scene_(scene), label_(std::move(label)) {}

// The scene must already show this deal when the call starts, since the first comparison comes
// before any move.
std::string CertificateReplay::Play(const levelgen::Deal& deal, const std::vector<CertMove>& moves) {
  CertificateTable model(deal);
  if (std::string diff = Difference(model, label_ + ", after the deal"); !diff.empty()) return diff;
  DataMoveHistory* history = DataMoveHistory::Instance();
  const std::string total = std::to_string(moves.size());
  for (size_t i = 0; i < moves.size(); ++i) {
    const CertMove& move = moves[i];
    const std::string where = label_ + ", move " + std::to_string(i + 1) + " of " + total + " (" + Text(move) + ")";
    // Where a tap would go is a question about the table before the move.
    const int tapTarget = IsCardMove(move) ? model.TapTarget(move.from, move.count) : -1;
    // Points and the turned card are asked for before Apply, because they depend on the piles as
    // they are before the move.
    const int points = model.Points(move);
    const bool exposes = model.Exposes(move);
    if (!model.Apply(move)) return where + ": the certificate's own table cannot play it";
    // Taken before the input, so a refused move shows up as 0 new records and a doubled one as 2.
    const int recorded = history->Count();
    // Every other card move that a tap would make goes by drag and drop instead, so both of the
    // player's ways are held to the certificate on every deal.
    const bool tapped = !IsCardMove(move) || (tapTarget == move.to && (taps_ + drags_) % 2 == 0);
    // Only card moves raise the two counters, so with their sum even a move goes by tap if the tap
    // would reach the right pile, and the next one by drag. A move whose tap would end elsewhere
    // is dragged whatever the sum.
    if (std::string why = Input(move, tapped); !why.empty()) return where + ": " + why;
    if (!scene_.harness.RunUntil([this] { return Ready(); }, kMaxFramesPerMove))
      return where + ": the table did not come to rest";
    if (history->Count() != recorded + 1)
      return where + ": the game refused the " + (tapped ? "tap" : "drag") + " (" +
             std::to_string(history->Count() - recorded) + " moves recorded)";
    if (std::string diff = Difference(model, where); !diff.empty()) return diff;
    const Move& made = *history->Peek();
    const CertMove got{made.from, made.to, made.count};
    if (!(got == move)) return where + ": the game recorded " + Text(got);
    // Compares with the values the model gave before the move, so a right move with the wrong
    // score or a wrong turned card is still reported.
    if (made.score != points || made.flip != exposes)
      return where + ": the game recorded " + std::to_string(made.score) + " points" +
             (made.flip ? " and a turned card" : "") + ", not " + std::to_string(points) +
             (exposes ? " and a turned card" : "");
    // The index starts at 0 while the counter includes the move just made, so the first pass
    // expects 1.
    if (scene_.game->moveNum != static_cast<int>(i) + 1)
      return where + ": the move counter shows " + std::to_string(scene_.game->moveNum);
    const std::vector<std::string> broken = scene_.CheckInvariants(!scene_.game->isWin);
    if (!broken.empty()) return where + ": " + broken.front();
  }
  if (!scene_.Settle()) return label_ + ": the table did not come to rest after the last move";
  if (!scene_.rule->CheckIsWin()) return label_ + ": every move was played, but the foundations are not full";
  if (!scene_.game->isWin) return label_ + ": the foundations are full, but the game did not take the win";
  const std::vector<std::string> broken = scene_.CheckInvariants(false);
  if (!broken.empty()) return label_ + ", at rest after the win: " + broken.front();
  return "";
}

// An empty result means that the touch was sent, not that the game accepted it; Play finds that
// out from the history.
std::string CertificateReplay::Input(const CertMove& move, bool tap) {
  DataSolitaireRule& rule = *scene_.rule;
  if (move.from == CardAnchor::DECK_SLOT_UC) {
    UICard* top = rule.deckSlot->Peek();
    if (!top) return "the stock is empty";
    if (std::string covered = Covered(scene_.PixelOfCard(top->uc), top->node(), "the stock's top card");
        !covered.empty())
      return covered;
    scene_.TapCard(top->uc);
    return "";
  }
  if (move.to == CardAnchor::DECK_SLOT_UC) {
    // The empty stock's outline is the recycle button; with cards left the tap would draw.
    if (!rule.deckSlot->cardList.empty()) return "the stock still holds cards";
    // An empty stock has no card to aim at, so the touch goes to the slot's own position, pressed
    // and released on the same pixel.
    const Vec2 at = scene_.PixelOf(rule.deckSlot->GetPosition());
    if (std::string covered = Covered(at, rule.deckSlot->parentTrans, "the empty stock"); !covered.empty())
      return covered;
    scene_.driver.Down(at);
    scene_.driver.Up(at);
    return "";
  }
  UISlot* source = rule.GetSlotByUC(move.from);
  UISlot* target = rule.GetSlotByUC(move.to);
  // Without this check the index below would be negative when the pile is too short.
  if (source->Count() < move.count) return PileName(move.from) + " holds fewer cards than the move takes";
  // The lowest card of the run, which takes those above it along: with 5 cards and a count of 2 it
  // is index 3. The count must be at least 1, as 0 would point past the end.
  UICard* card = source->cardList[source->Count() - move.count];
  const std::string name = "the card to move (" + CertificateTable::Describe({{card->uc, card->flip}}) + ")";
  if (std::string covered = Covered(scene_.PixelOfCard(card->uc), card->node(), name); !covered.empty()) return covered;
  if (tap) {
    ++taps_;
    scene_.TapCard(card->uc);
  } else {
    ++drags_;
    scene_.DragOnto(card, target);
  }
  return "";
}

std::string CertificateReplay::Covered(Vec2 pixel, const engine::Node* meant, const std::string& what) const {
  // A player touches what is drawn in front: something covering the place takes the touch.
  const engine::Node* hit = scene_.driver.ui().HitTest(pixel);
  // A hit on a child, such as an image inside the card, counts as a hit on the card itself.
  if (hit && meant && (hit == meant || hit->IsChildOf(meant))) return "";
  return what + " lies under " + PathOf(hit) + " at pixel (" + std::to_string(static_cast<int>(pixel.x)) + ", " +
         std::to_string(static_cast<int>(pixel.y)) + ")";
}

bool CertificateReplay::Ready() const {
  // Turning cards too: while a half of a card is folded flat, touches near the middle of the
  // screen land on it instead of the card under the finger.
  return scene_.game->canClick && scene_.AtRest();
}

// Compares the order of the cards and which side is up, pile by pile, and reports only the first
// pile that differs.
std::string CertificateReplay::Difference(const CertificateTable& model, const std::string& where) const {
  for (int code = 0; code < CertificateTable::kPiles; ++code) {
    std::vector<ModelCard> game;
    for (const UICard* card : scene_.rule->GetSlotByUC(code)->cardList) game.push_back({card->uc, card->flip});
    if (game != model.Pile(code))
      return where + ": " + PileName(code) + " holds " + CertificateTable::Describe(game) + ", the certificate says " +
             CertificateTable::Describe(model.Pile(code));
  }
  return "";
}

}  // namespace table_test
