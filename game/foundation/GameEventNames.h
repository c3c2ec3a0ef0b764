#pragma once

// The names of the game's own analytics events (each sent with one value). `Define` carries
// them for the table and above; the layers below it (themes) read them here.
struct GameEventNames {
  static constexpr const char* UMENG_BUY_FISH = "BuyFishName";
  static constexpr const char* UMENG_UPGRADE_FISH = "UpgradeToolBox";
  static constexpr const char* UMENG_BUY_MAGIC_WAND = "BuyMagicWand";
  static constexpr const char* UMENG_USE_CARD_FRONT = "UseCardFront";
  static constexpr const char* UMENG_USE_CARD_BACK = "UseCardBack";
  static constexpr const char* UMENG_USE_BG = "UseBg";
  static constexpr const char* UMENG_CLICK_MENU_BUTTON = "UIGameButton";
  static constexpr const char* UMENG_LAST_DAY_EARN_COIN = "LastDayEarnCoin";
  static constexpr const char* UMENG_DAILY_RECORD = "DailyRecordInMonth";
  static constexpr const char* UMENG_FIRST_GAME_RECORD = "FirstGame";
  static constexpr const char* UMENG_SECOND_GAME_RECORD = "SecondGame";
  static constexpr const char* UMENG_THIRD_GAME_RECORD = "ThirdGame";

  // The event of the player's first, second or third game by the games counted before it
  // (0, 1 or 2); null from the fourth game on.
  static constexpr const char* FirstGamesRecord(int gamesBefore) {
    switch (gamesBefore) {
      case 0:
        return UMENG_FIRST_GAME_RECORD;
      case 1:
        return UMENG_SECOND_GAME_RECORD;
      case 2:
        return UMENG_THIRD_GAME_RECORD;
      default:
        return nullptr;
    }
  }
};
