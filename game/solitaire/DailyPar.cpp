/*
 * Turns the par table's text into a lookup by deal and draw mode. A missing or damaged table gives
 * an empty lookup, so a query then finds no par.
 */
#include "game/solitaire/DailyPar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tools/levelgen/ParTable.h"

DailyPar DailyPar::Load() {
  const std::optional<std::string> text =
      engine::Resources::TextFile(TablePath).empty() ? std::nullopt : engine::Resources::LoadText(TablePath);
  if (!text) {
    engine::Log::Warning(std::string("DailyPar: no par table ") + TablePath + "; daily deals show no par");
    return {};
  }
  return FromText(*text, TablePath);
}

DailyPar DailyPar::FromText(std::string_view text, std::string_view source) {
  std::string error;
  const std::optional<std::vector<levelgen::ParEntry>> entries = levelgen::ParTable::Parse(text, error);
  DailyPar table;
  if (!entries) {
    // One bad line makes the whole table suspect: a shifted line would give every later deal
    // another deal's par.
    engine::Log::Error("DailyPar: " + std::string(source) + ":" + error + "; daily deals show no par");
    return table;
  }
  for (const levelgen::ParEntry& e : *entries) table.par_[{e.line - 1, e.draw == 3}] = e.par;
  return table;
}

std::optional<int> DailyPar::For(int level, bool drawThree) const {
  const auto found = par_.find({level, drawThree});
  if (found == par_.end()) return std::nullopt;
  return found->second;
}
