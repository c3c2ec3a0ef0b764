/*
 * Sets up the world the dialog tests run in and keeps the journal their views write to. The
 * constructor redirects assets and sound, creates the canvas and the services, registers the
 * pop-up templates and runs one frame; the destructor undoes the global redirections. Animations
 * are made in two steps: AnimNodes describes the nodes, and ApplyAnims links them to the view once
 * the tree is built. Both must get the same lengths, because the index in that list names the
 * node.
 */
#include "tests/game/screens_framework/DialogScene.h"

#include "engine/resources/Resources.h"
#include "game/audio/SoundManager.h"
#include "game/player/DataSetting.h"
#include "game/screens/UIControl.h"
#include "game/framework/UIButton.h"

namespace dialog_test {

namespace ui = engine::ui;

// One list for the whole process, so views can write without knowing their scene; each new
// DialogScene empties it.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

std::vector<std::string> StepsOf(const std::string& view, bool withFrames) {
  std::vector<std::string> steps;
  // The dot keeps a view whose name merely begins the same from matching. For "UIGame", the entry
  // "UIGame.AfterClose@31" gives "AfterClose", or "AfterClose@31" with frames.
  const std::string prefix = view + ".";
  for (const std::string& entry : Journal()) {
    if (entry.rfind(prefix, 0) != 0) continue;
    std::string step = entry.substr(prefix.size());
    if (!withFrames) step = step.substr(0, step.find('@'));
    steps.push_back(step);
  }
  return steps;
}

ui::NodeSpec DialogScene::AnimNodes(const std::vector<float>& lengths) {
  ui::NodeSpec holder = ui::Panel("Anims");
  for (size_t i = 0; i < lengths.size(); ++i) {
    // Skips the node but not the number: {0.3, -1, 0.5} builds Anim0 and Anim2.
    if (lengths[i] < 0) continue;
    const float length = lengths[i];
    holder.Child(
        ui::Panel("Anim" + std::to_string(i)).Add<engine::TweenAnimation>(nullptr, [length](engine::TweenAnimation& a) {
          a.kind = engine::TweenAnimation::Kind::LocalMove;
          a.from = {0, 0, 0};
          a.to = {0, 40, 0};
          a.duration = length;
          a.ease = engine::Ease::Linear;
          a.autoPlay = false;
        }));
  }
  return holder;
}

void ApplyAnims(UIDialog& view, engine::Node& holder, const std::vector<float>& lengths) {
  view.anims.clear();
  for (size_t i = 0; i < lengths.size(); ++i) {
    // An empty element keeps its place in anims, so positions still match the lengths.
    engine::Node* anim = lengths[i] < 0 ? nullptr : holder.FindPath("Anims/Anim" + std::to_string(i));
    view.anims.emplace_back(anim ? anim->GetComponent<engine::TweenAnimation>() : nullptr);
  }
}

DialogScene::DialogScene(std::vector<float> popupAnims) : driver(harness) {
  Journal().clear();
  // Saved before the override so that the destructor can put it back.
  previousRoot_ = engine::Resources::AssetsRoot();
  engine::Resources::SetAssetsRoot(SOLITAIRE_ASSETS_DIR);
  SoundManager::SetPlayer(&sound);
  canvas = driver.ui().CreateCanvas("Canvas", 0);
  harness.engine().CreateNode("UIControl")->AddComponent<UIControl>();
  DataSetting::Instance()->SetGameSound(true);
  SoundManager::Instance();

  ui::RegisterTemplate("Prefabs/TestPopup", [popupAnims] {
    return ui::Panel("TestPopup")
        .Stretch()
        .Add<TestPopup>()
        .Child(
            ui::Image("Frame").Size(600, 500).Child(ui::Image("BtnClose").Size(80, 80).Pos(260, 210).Add<UIButton>()))
        .Child(AnimNodes(popupAnims))
        .Then([popupAnims](engine::Node& node) {
          auto* view = node.GetComponent<TestPopup>();
          ApplyAnims(*view, node, popupAnims);
          view->mCloseBtn.emplace_back(node.FindPath("Frame/BtnClose")->GetComponent<UIButton>());
        });
  });
  ui::RegisterTemplate("Prefabs/DeafPopup", [] { return ui::Panel("DeafPopup").Stretch().Add<DeafPopup>(); });
  ui::RegisterTemplate("Prefabs/TestFrameworkPopup",
                       [] { return ui::Panel("TestFrameworkPopup").Stretch().Add<TestFrameworkPopup>(); });
  ui::RegisterTemplate("Prefabs/NoView", [] { return ui::Panel("NoView").Stretch(); });
  harness.RunFrame();  // the sound manager preloads on its first frame
  sound.ClearPlayed();
}

DialogScene::~DialogScene() {
  // The player is a member of this scene, so the global pointer is cleared before the member dies.
  SoundManager::SetPlayer(nullptr);
  engine::Resources::SetAssetsRoot(previousRoot_);
}

TestScreen* DialogScene::AddScreen(const std::string& name, const std::vector<float>& anims) {
  engine::Node* node = ui::Panel(name).Stretch().Active(false).Add<TestScreen>().Child(AnimNodes(anims)).Build(canvas);
  auto* view = node->GetComponent<TestScreen>();
  ApplyAnims(*view, *node, anims);
  return view;
}

TestPopup* DialogScene::OpenPopup(const std::string& name, bool playAnim) {
  TestPopup* popup = UIDialog::Create<TestPopup>(canvas);
  if (!popup) return nullptr;
  // Renamed before Show because journal entries take the node's name when they are written.
  if (!name.empty()) popup->node()->SetName(name);
  popup->Show(playAnim);
  return popup;
}

}  // namespace dialog_test
