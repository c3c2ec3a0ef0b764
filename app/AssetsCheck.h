#pragma once

#include <string>

// What the game cannot start without in the assets folder (Resources::AssetsRoot): the folder
// itself, its pictures, the term table and the level tables. Returns a one-line account of
// what is missing, or an empty string when everything is there.
std::string MissingAssets();
