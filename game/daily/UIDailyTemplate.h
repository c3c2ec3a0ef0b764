#pragma once

// The daily challenge screen's view template "Prefabs/UIDaily" and its parts
// "Prefabs/UIDailyItem", "Prefabs/UIMapItem" and "Prefabs/UIGetDailyRewardItem".
// The app and the test harness call it once before building the scene.
void RegisterDailyTemplates();
