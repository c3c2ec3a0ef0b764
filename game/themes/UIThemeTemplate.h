#pragma once

// The theme screen's view template "Prefabs/UITheme" and its three choice items
// "Prefabs/UIThemeCardFrontItem", "Prefabs/UIThemeCardBackItem" and "Prefabs/UIThemeBgItem".
// The app and the test harness call it once before building the scene.
void RegisterThemeScreenTemplates();
