#pragma once

// Shape of a patience table: how many piles and suits the rule object builds.
class DataRule {
 public:
  virtual ~DataRule() = default;

  int playNum = 0;  // tableau piles
  int cardNum = 0;
  int suitNum = 0;
  int winNum = 0;  // foundations
};
