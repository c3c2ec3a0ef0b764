#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// One of the 30 pieces of the month's picture, made from "Prefabs/UIMapItem": the piece for its
// day (1 to 30), under a cover until the day is finished, with a glow for its reveal and a
// selection mark.
class UIMapItem : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIMapItem";
  // Where the reveal shows the piece (on the daily screen) and how large.
  static constexpr float RevealY = 200, RevealScale = 1.5f;
  // The drawing order the piece takes while it is revealed: above the main layer's screens,
  // below the pop-ups.
  static constexpr int RevealSortingOrder = 1;

  engine::Ref<engine::Image> imgMap;  // the piece's picture
  engine::Ref<engine::Node> mBg;      // cover while hidden
  engine::Ref<engine::Node> mMap;     // the piece
  engine::Ref<engine::Node> mLight;   // glow during the reveal
  engine::Ref<engine::Node> mSelected;
  std::function<void(UIMapItem*)> callback;
  int day = 0;

  // A piece for day under parent.
  static UIMapItem* Create(engine::Node* parent, int day, std::function<void(UIMapItem*)> cbclick);
  // The sprite name of a day's piece in a month: the month, "_", the day as two digits (3_07).
  static std::string MapName(int month, int day);

  // The piece of this day in month monthindex (1 to 12), uncovered when show; with showani it
  // stays hidden under neither cover nor picture, for ShowMapAni.
  void UpdateState(int monthindex, bool show, bool showani);
  // The reveal: the piece grows in front of the screen with its glow and sound, then settles
  // in its place; onRewardLabel runs when it has grown (the screen shows the "+30" there).
  void ShowMapAni(engine::Node* screen, std::function<void()> onRewardLabel);
  void ShowSelected(bool show);
  void OnItemClick();
  // Whether the piece is uncovered.
  bool IsShown() const;

 protected:
  void OnDisable() override;

 private:
  // Back in its place in the picture, in the picture's drawing order.
  void Settle();
};
