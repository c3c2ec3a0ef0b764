#pragma once

#include <nlohmann/json.hpp>

// A dictionary that enumerates in insertion order, as the game's stored dictionaries do.
template <class TKey, class TValue>
using Dictionary = nlohmann::ordered_map<TKey, TValue>;
