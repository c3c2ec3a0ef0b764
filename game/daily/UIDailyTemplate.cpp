/*
 * Builds the node trees of the daily screen, its day cell, its picture piece and its reward label,
 * and registers each under its template path. A builder lays out the nodes first, then adds the
 * component, then runs a Then step that looks nodes up by path and stores them in the component's
 * fields. Node names are therefore part of the wiring: renaming or moving a node means changing
 * its path in the same builder. Taps on a cell or piece go through a Ref to the component, while
 * the screen's buttons reach UIDaily through a shared slot filled in once it exists.
 */
#include "game/daily/UIDailyTemplate.h"

#include <memory>
#include <string>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/daily/UIDaily.h"
#include "game/daily/UIDailyItem.h"
#include "game/daily/UIGetDailyRewardItem.h"
#include "game/daily/UIMapItem.h"
#include "game/framework/TermText.h"
#include "game/framework/UIButton.h"
#include "game/solitaire/Define.h"

namespace ui = engine::ui;
using engine::Color;

namespace {

// Layout in design units (720 x 1280, inside the safe area), from the top edge down.
constexpr float kTopBarHeight = 120;
// Positions below the top edge are negative. The arrows stand at -230 and 230 and are 80 wide,
// which leaves 380 between them for the month bar of 360.
constexpr float kMonthRowY = -165, kArrowSize = 80, kArrowX = 230;
constexpr float kPieceSize = 90;
// 6 x 5 gives the 30 pieces of a month's picture, 540 x 450 units in all.
constexpr int kPieceColumns = 6, kPieceRows = 5;
// The framed picture is 450 + 2 * 12 = 474 high, so it ends at -212 - 474 = -686, just 4 above the
// weekday row. A larger piece or another row means moving everything from kWeekdayTop down.
constexpr float kPictureTop = -212, kFramePadding = 12;
constexpr float kWeekdayTop = -690, kWeekdayHeight = 36;
// Room kept between two weekday names, so long ones (Arabic) shrink rather than touch.
constexpr float kWeekdayGap = 8;
// Fits the month bar with the deep descenders of Arabic month names.
constexpr float kMonthFontSize = 36;
// Leaves 4 units under the weekday names: -690 - 36 - 4 = -730.
constexpr float kGridTop = kWeekdayTop - kWeekdayHeight - 4;
constexpr float kPlayY = -1130, kNoteY = -1205;
constexpr int kWeekDays = 7;
// The screen is fitted to the safe area; its backdrop reaches past it under the notch and the
// home bar.
constexpr float kBleed = 400;
constexpr Color kSea = Color::FromRgba(0x0d2b45ff);
constexpr Color kLockedText = Color::FromRgba(0x5b6b7aff);
constexpr Color kDayText = Color::FromRgba(0x1d2a36ff);

// The index is the column, so the week starts on Sunday and the day cells have to follow the same
// order. The first string is the term key; the second is both the fallback text and the node's
// name.
constexpr const char* kWeekdayKeys[kWeekDays][2] = {{"WEEK_SUN", "Sun"}, {"WEEK_MON", "Mon"}, {"WEEK_TUE", "Tue"},
                                                    {"WEEK_WED", "Wed"}, {"WEEK_THU", "Thu"}, {"WEEK_FRI", "Fri"},
                                                    {"WEEK_SAT", "Sat"}};
// In the order of the nodes Medal1 to Medal3, which DailyItem numbers from this index.
constexpr const char* kMedalSprites[] = {"UI/Daily/Medal1", "UI/Daily/Medal2", "UI/Daily/Medal3"};

// A label kept for the run: it follows a change of language.
ui::NodeSpec TermLabel(const std::string& name, const char* key, const char* fallback, float fontSize) {
  // TermText works on a built node, so it is attached in Then. The step keeps key and fallback as
  // bare pointers until it runs, so pass string literals or other text that lives as long as the
  // program.
  return ui::Text(name)
      .Then([key, fallback](engine::Node& label) { TermText::Attach(label, key, fallback); })
      .FontSize(fontSize)
      .Tint(Color::White())
      .RaycastTarget(false);
}

// The number fills its parent, so it sits at the same spot in the open, locked and selected looks
// and only the colour differs. The "1" stands in until the cell gets its day.
ui::NodeSpec DayNumber(const std::string& name, Color colour) {
  return ui::Text(name).Stretch().Label("1").FontSize(26).Tint(colour).RaycastTarget(false);
}

// Everything visible hangs under "Day", so hiding that one node empties the cell while its root
// stays and keeps its place in the grid. Siblings are listed from back to front: the selection
// covers the open or locked look with its own copy of the number, and today's mark and the medals
// lie above that.
ui::NodeSpec DailyItem() {
  // The medals fill one holder in the lower right corner and lie on top of one another, so there
  // is room for one at a time. The holder is what a medal's animation can hide or scale as a
  // whole.
  ui::NodeSpec medals = ui::Panel("Medals").Anchor(1, 0).Pivot(1, 0).Pos(-1, 1).Size(22, 26);
  for (int i = 0; i < 3; ++i)
    medals.Child(ui::Image("Medal" + std::to_string(i + 1)).Sprite(kMedalSprites[i]).Stretch().RaycastTarget(false));
  // Shared by every look of the cell, so their corners stay the same size and line up when one
  // replaces another.
  constexpr engine::SliceBorder kCellSlice{14, 14, 14, 14};
  // The images and texts below turn RaycastTarget off, so a tap reaches the root and its button
  // whichever look is on top. A new child image needs the same, or it takes the tap itself.
  return ui::Image("UIDailyItem")
      .Alpha(0)  // the cell's whole rect takes the tap
      .Add<UIButton>()
      .Child(
          ui::Panel("Day")
              .Stretch({2, 2, 2, 2})
              .Child(ui::Image("Open")
                         .Sprite("UI/Daily/DayOpen")
                         .Sliced(kCellSlice)
                         .Stretch()
                         .RaycastTarget(false)
                         .Child(ui::Image("Finish")
                                    .Sprite("UI/Daily/DayFinish")
                                    .Sliced(kCellSlice)
                                    .Stretch()
                                    .RaycastTarget(false)
                                    .Active(false))
                         .Child(DayNumber("Text", kDayText)))
              .Child(ui::Image("Lock")
                         .Sprite("UI/Daily/DayLock")
                         .Sliced(kCellSlice)
                         .Stretch()
                         .RaycastTarget(false)
                         .Child(DayNumber("LockText", kLockedText))
                         .Child(ui::Image("LockMark")
                                    .Sprite("UI/Daily/DayLockMark")
                                    .Anchor(1, 0)
                                    .Pivot(1, 0)
                                    .Pos(-3, 3)
                                    .Size(16, 16)
                                    .RaycastTarget(false)))
              .Child(ui::Image("Selected")
                         .Sprite("UI/Daily/DaySelected")
                         .Sliced(kCellSlice)
                         .Stretch({-2, -2, -2, -2})
                         .RaycastTarget(false)
                         .Child(DayNumber("SelectText", kDayText)))
              .Child(ui::Image("Today").Sprite("UI/Daily/DayToday").Sliced(kCellSlice).Stretch().RaycastTarget(false))
              .Child(std::move(medals)))
      .Add<UIDailyItem>()
      .Then([](engine::Node& root) {
        // Add<UIDailyItem> comes before this step, so the component is already on the root. The
        // lookups below count on the names given above.
        auto* item = root.GetComponent<UIDailyItem>();
        auto text = [&root](const char* path) { return root.FindPath(path)->GetComponent<engine::Text>(); };
        item->mDay = root.Find("Day");
        item->mOpen = root.FindPath("Day/Open");
        item->mFinish = root.FindPath("Day/Open/Finish");
        item->mLock = root.FindPath("Day/Lock");
        item->mToday = root.FindPath("Day/Today");
        item->mSelected = root.FindPath("Day/Selected");
        item->mText = text("Day/Open/Text");
        item->mLockText = text("Day/Lock/LockText");
        item->mSelectext = text("Day/Selected/SelectText");
        // Nodes count from 1 and the vector from 0: medals[0] is "Medal1".
        for (int i = 1; i <= 3; ++i) item->medals.emplace_back(root.FindPath("Day/Medals/Medal" + std::to_string(i)));
        // The handler keeps a Ref and asks it at each tap, so without a cell the tap does nothing.
        engine::Ref<UIDailyItem> self(item);
        root.GetComponent<UIButton>()->onClick.Add([self] {
          if (UIDailyItem* cell = self.Get()) cell->OnItemClick();
        });
      });
}

// The cover "Bg" stays outside "Map", so the reveal can move and scale the piece without it.
// "Light" is inside "Map", behind the picture and 12 units larger on each side, so it travels with
// the piece and shows as a rim around it. The selection mark is again outside and keeps to the
// piece's place in the grid.
ui::NodeSpec MapItem() {
  // The screen plays the click itself, only for a piece whose day can be picked.
  return ui::Image("UIMapItem")
      .Alpha(0)
      .Add<engine::Button>()
      .Child(ui::Image("Bg").Sprite("UI/Daily/MapCover").Stretch().RaycastTarget(false))
      .Child(
          ui::Panel("Map")
              .Stretch()
              .Child(
                  ui::Image("Light").Tint(Color{1, 1, 0.8f, 0.6f}).Stretch({-12, -12, -12, -12}).RaycastTarget(false))
              .Child(ui::Image("ImgMap").Stretch().RaycastTarget(false)))
      .Child(ui::Image("Selected")
                 .Sprite("UI/Game/HintBox")
                 .Sliced({12, 12, 12, 12})
                 .Stretch({-3, -3, -3, -3})
                 .RaycastTarget(false))
      .Add<UIMapItem>()
      .Then([](engine::Node& root) {
        auto* item = root.GetComponent<UIMapItem>();
        item->mBg = root.Find("Bg");
        item->mMap = root.Find("Map");
        item->mLight = root.FindPath("Map/Light");
        // Has no sprite in the template; UpdateState sets the one for the month and day.
        item->imgMap = root.FindPath("Map/ImgMap")->GetComponent<engine::Image>();
        item->mSelected = root.Find("Selected");
        engine::Ref<UIMapItem> self(item);
        // OnItemClick hands the piece to the callback given to Create, so each piece is wired here
        // just once.
        root.GetComponent<engine::Button>()->onClick.Add([self] {
          if (UIMapItem* piece = self.Get()) piece->OnItemClick();
        });
      });
}

// The number is shifted 24 to the right to clear the coin, and "+30" is replaced in Create.
// Neither the plate nor the text takes touches, so the label doesn't block the buttons it floats
// over.
ui::NodeSpec RewardItem() {
  // The plate carries the coin at its left.
  return ui::Image("UIGetDailyRewardItem")
      .Sprite("UI/Daily/RewardLabel")
      .Sliced({32, 0, 32, 0})
      .Size(180, 64)
      .RaycastTarget(false)
      .Child(ui::Text("TextNum")
                 .Size(110, 60)
                 .Pos(24, 0)
                 .Label("+30")
                 .FontSize(40)
                 .Tint(Color::FromRgba(0xffd84aff))
                 .Outline(Color::FromRgba(0x00000099), 2)
                 .RaycastTarget(false))
      .Add<UIGetDailyRewardItem>()
      .Then([](engine::Node& root) {
        root.GetComponent<UIGetDailyRewardItem>()->textNum = root.Find("TextNum")->GetComponent<engine::Text>();
      });
}

// x counts from the middle of the parent, negative for the left arrow. The UIButton is already
// added, so the caller can chain its OnClick.
ui::NodeSpec Arrow(const std::string& name, const char* sprite, float x) {
  return ui::Image(name).Sprite(sprite).Size(kArrowSize, kArrowSize).Anchor(0.5f, 1).Pos(x, kMonthRowY).Add<UIButton>();
}

// Both play buttons use the same place and size, so no more than one should be active. The
// template starts with BtnPlay on and BtnAdPlay off. The label has no text here; see the wiring in
// Screen.
ui::NodeSpec PlayButton(const std::string& name, const char* sprite, bool active) {
  return ui::Image(name)
      .Sprite(sprite)
      .Sliced({30, 30, 30, 30})
      .Size(320, 96)
      .Anchor(0.5f, 1)
      .Pos(0, kPlayY)
      .Active(active)
      .Add<UIButton>()
      .Child(ui::Text("Label").Stretch().FontSize(40).Tint(Color::White()).RaycastTarget(false));
}

// The frame is 564 x 474: the 540 x 450 picture with 12 of padding on each side. ParentOfMap is
// centred across and pushed down by the padding, which leaves the same rim all round.
ui::NodeSpec Picture() {
  const float width = kPieceColumns * kPieceSize, height = kPieceRows * kPieceSize;
  return ui::Image("Picture")
      .Sprite("UI/Daily/PictureFrame")
      .Sliced({20, 20, 20, 20})
      .Anchor(0.5f, 1)
      .Pivot(0.5f, 1)
      .Size(width + 2 * kFramePadding, height + 2 * kFramePadding)
      .Pos(0, kPictureTop)
      .Child(ui::Panel("ParentOfMap")
                 .Anchor(0.5f, 1)
                 .Pivot(0.5f, 1)
                 .Size(width, height)
                 .Pos(0, -kFramePadding)
                 .Add<engine::GridLayoutGroup>(nullptr, [](engine::GridLayoutGroup& grid) {
                   grid.SetCellSize({kPieceSize, kPieceSize});
                   // Pieces take their place by child order, so they have to be created from day 1
                   // up: with 6 columns, day 7 begins the second row.
                   grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kPieceColumns);
                   grid.SetChildAlignment(engine::TextAlign::UpperCenter);
                 }));
}

// The row is as wide as the day grid and uses the same cell width, so each name stands over its
// column.
ui::NodeSpec Weekdays() {
  ui::NodeSpec row = ui::Panel("Weekdays")
                         .Anchor(0.5f, 1)
                         .Pivot(0.5f, 1)
                         .Size(kWeekDays * UIDaily::CellWidth, kWeekdayHeight)
                         .Pos(0, kWeekdayTop);
  // Labels are placed from the row's left edge at the middle of their column: 0.5 cells for
  // Sunday, 6.5 cells for Saturday.
  for (int i = 0; i < kWeekDays; ++i)
    row.Child(TermLabel(kWeekdayKeys[i][1], kWeekdayKeys[i][0], kWeekdayKeys[i][1], 24)
                  .Anchor(0, 0.5f)
                  .Size(UIDaily::CellWidth - kWeekdayGap, kWeekdayHeight)
                  .Pos((i + 0.5f) * UIDaily::CellWidth, 0));
  return row;
}

// Room for six weeks, the most a month can touch: 31 days starting on a Saturday need 6 + 31 = 37
// cells, more than the 35 of five rows.
ui::NodeSpec DayGrid() {
  return ui::Panel("ParentOfDay")
      .Anchor(0.5f, 1)
      .Pivot(0.5f, 1)
      .Size(kWeekDays * UIDaily::CellWidth, 6 * UIDaily::CellHeight)
      .Pos(0, kGridTop)
      .Add<engine::GridLayoutGroup>(nullptr, [](engine::GridLayoutGroup& grid) {
        grid.SetCellSize({UIDaily::CellWidth, UIDaily::CellHeight});
        // Cells also follow child order, so a month that starts on a Wednesday needs three cells
        // without a day before day 1.
        grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, kWeekDays);
        grid.SetChildAlignment(engine::TextAlign::UpperCenter);
      });
}

ui::NodeSpec Screen() {
  // The click handlers are made before the UIDaily component exists, so they share this slot and
  // read it when clicked; it is null until the Then step below fills it. It holds a plain pointer,
  // so use it just for buttons inside this screen's tree, which goes together with the component.
  auto screen = std::make_shared<UIDaily*>(nullptr);
  // Turns a UIDaily method without arguments into a click handler.
  auto on = [screen](void (UIDaily::*action)()) {
    return [screen, action] {
      if (UIDaily* daily = *screen) (daily->*action)();
    };
  };
  // The backdrop, top bar, title and corner buttons are tied to the screen itself, while the
  // calendar sits in "Body" with its fixed design size, so the y constants above count from Body's
  // top edge. "Mask" has to stay the last child to cover the rest. It is invisible but still takes
  // touches, so it starts inactive; left active, it would block the whole screen.
  return ui::Panel("UIDaily")
      .Stretch()
      .Child(ui::Image("Bg").Stretch({0, 0, -kBleed, -kBleed}).Tint(kSea))
      .Child(ui::Image("TopBar").Sprite("UI/Game/TopBar").Anchors({0, 1}, {1, 1}).Pivot(0.5f, 1).Size(0, kTopBarHeight))
      .Child(TermLabel("Title", "DAILY", "Daily Challenge", 44).Anchor(0.5f, 1).Pivot(0.5f, 1).Size(480, kTopBarHeight))
      .Child(ui::Image("BtnBack")
                 .Sprite("UI/Theme/BtnPrev")
                 .Add<UIButton>()
                 .Size(96, 96)
                 .Anchor(0, 1)
                 .Pivot(0, 1)
                 .Pos(16, -12)
                 .OnClick(on(&UIDaily::DoClose)))
      .Child(ui::Image("BtnGuide")
                 .Sprite("UI/Daily/BtnGuide")
                 .Size(80, 80)
                 .Anchor(1, 1)
                 .Pivot(1, 1)
                 .Pos(-20, -20)
                 .Add<UIButton>()
                 .OnClick(on(&UIDaily::BtnShowDailyGuide)))
      // The calendar in its design height, centred in the screen below the top bar's reach: a
      // taller phone shares the room out above and below it.
      .Child(ui::Panel("Body")
                 .Size(Define::DesignWidth, Define::DesignHeight)
                 .Child(Arrow("BtnPreview", "UI/Theme/BtnPrev", -kArrowX).OnClick(on(&UIDaily::BtnPreview)))
                 .Child(ui::Image("MonthBar")
                            .Sprite("UI/Daily/MonthBar")
                            .Sliced({30, 0, 30, 0})
                            .Anchor(0.5f, 1)
                            .Size(360, 64)
                            .Pos(0, kMonthRowY)
                            .RaycastTarget(false))
                 .Child(ui::Text("TextMonth")
                            .Label("January")
                            .FontSize(kMonthFontSize)
                            .Tint(Color::White())
                            .Outline(Color::FromRgba(0x00000088), 2)
                            .Anchor(0.5f, 1)
                            .Size(360, kArrowSize)
                            .Pos(0, kMonthRowY)
                            .RaycastTarget(false))
                 .Child(Arrow("BtnNext", "UI/Theme/BtnNext", kArrowX).OnClick(on(&UIDaily::BtnNext)))
                 .Child(Picture())
                 .Child(ui::Image("Board")
                            .Sprite("UI/Daily/Board")
                            .Sliced({30, 30, 30, 30})
                            .Anchor(0.5f, 1)
                            .Pivot(0.5f, 1)
                            .Size(kWeekDays * UIDaily::CellWidth + 30,
                                  kWeekdayHeight + 6 * UIDaily::CellHeightSixRows + 34)
                            .Pos(0, kWeekdayTop + 10)
                            .RaycastTarget(false))
                 .Child(Weekdays())
                 .Child(DayGrid())
                 .Child(PlayButton("BtnPlay", "UI/Dialog/BtnGreen", true).OnClick(on(&UIDaily::BtnPlay)))
                 .Child(PlayButton("BtnAdPlay", "UI/Dialog/BtnOrange", false)
                            .OnClick(on(&UIDaily::BtnAdPlay))
                            .Child(ui::Image("Video").Sprite("UI/Icon/Video").Size(48, 48).Anchor(0, 0.5f).Pos(40, 0)))
                 // The day's note (its par, say) under the play button; hidden while there is none.
                 .Child(ui::Text("TextNote")
                            .FontSize(28)
                            .Tint(Color::FromRgba(0xd8e6f2ff))
                            .Anchor(0.5f, 1)
                            .Size(600, 40)
                            .Pos(0, kNoteY)
                            .RaycastTarget(false)))
      // Over everything: the touch blocker of the finish animation.
      .Child(ui::Image("Mask").Stretch({0, 0, -kBleed, -kBleed}).Alpha(0).Active(false))
      .Add<UIDaily>()
      .Then([screen](engine::Node& root) {
        // From here on the handlers made by on() reach the screen.
        auto* daily = root.GetComponent<UIDaily>();
        *screen = daily;
        auto button = [&root](const char* path) { return root.FindPath(path)->GetComponent<engine::Button>(); };
        daily->parentOfDay = root.FindPath("Body/ParentOfDay");
        // The same node as parentOfDay: one field to hang the cells under, the other to control
        // their layout.
        daily->dayGrid = root.FindPath("Body/ParentOfDay")->GetComponent<engine::GridLayoutGroup>();
        daily->parentOfMap = root.FindPath("Body/Picture/ParentOfMap");
        daily->textMonth = root.FindPath("Body/TextMonth")->GetComponent<engine::Text>();
        daily->mPlayButton = button("Body/BtnPlay");
        daily->textPlayButton = root.FindPath("Body/BtnPlay/Label")->GetComponent<engine::Text>();
        daily->mAdPlayButton = button("Body/BtnAdPlay");
        // The ad button's label has a fixed term and follows the language by itself. BtnPlay's
        // label gets none, so its text has to be set through textPlayButton.
        TermText::Attach(*root.FindPath("Body/BtnAdPlay/Label"), "PLAY", "Play");
        daily->mButtonPreview = root.FindPath("Body/BtnPreview");
        daily->mButtonNext = root.FindPath("Body/BtnNext");
        daily->mButtonGuide = root.Find("BtnGuide");
        daily->mMask = root.Find("Mask");
        daily->textNote = root.FindPath("Body/TextNote")->GetComponent<engine::Text>();
      });
}

}  // namespace

// Create on a cell, piece or reward label instantiates by these paths, so this has to run first.
// Builders are registered rather than finished specs, and each call of Screen makes its own slot
// for the click handlers.
void RegisterDailyTemplates() {
  ui::RegisterTemplate(UIDaily::TemplatePath, [] { return Screen(); });
  ui::RegisterTemplate(UIDailyItem::TemplatePath, [] { return DailyItem(); });
  ui::RegisterTemplate(UIMapItem::TemplatePath, [] { return MapItem(); });
  ui::RegisterTemplate(UIGetDailyRewardItem::TemplatePath, [] { return RewardItem(); });
}
