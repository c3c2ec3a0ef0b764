#include "game/aquarium/FishTank.h"

namespace {

// Two skins per species: the aquarium's own colours, and a cooler, dimmer one that sits back
// behind the cards at the table.
constexpr engine::Color kSeavaleSkin = engine::Color::White();
constexpr engine::Color kTableSkin = engine::Color::FromRgba(0xB4CBE6E6);

}  // namespace

DataGameFish::Production FishTank::CheckFishReward(const FishState& state) {
  DataGameFish* data = DataGameFish::Instance();
  return data && state ? data->CheckFishReward(state.get()) : DataGameFish::Production{};
}

DataGameFish::Payout FishTank::CollectReward(const FishState& state) {
  DataGameFish* data = DataGameFish::Instance();
  return data && state ? data->CollectReward(state.get()) : DataGameFish::Payout{};
}

engine::Color FishTank::FishMaterial(int index) const { return index % 2 == 0 ? kSeavaleSkin : kTableSkin; }
