#pragma once

// Declares the stored fields of a record class once, in declaration order:
//
//   struct DataGameUserSave {
//     int coins = 0;
//     std::vector<int> fishLevels;
//     QB_FIELDS(coins, fishLevels)
//   };
//
// Both record writers (GameSaveData and QBPlayerPrefs) read and write exactly these members,
// under their own names. A record that stores properties under other names writes its
// VisitFields by hand: template <class V> void VisitFields(V&& visit) { visit("Name", name); }
// plus the same as a const member.

#define QB_FIELDS_PARENS ()
#define QB_FIELDS_EXPAND(...) QB_FIELDS_EXPAND3(QB_FIELDS_EXPAND3(QB_FIELDS_EXPAND3(QB_FIELDS_EXPAND3(__VA_ARGS__))))
#define QB_FIELDS_EXPAND3(...) QB_FIELDS_EXPAND2(QB_FIELDS_EXPAND2(QB_FIELDS_EXPAND2(QB_FIELDS_EXPAND2(__VA_ARGS__))))
#define QB_FIELDS_EXPAND2(...) QB_FIELDS_EXPAND1(QB_FIELDS_EXPAND1(QB_FIELDS_EXPAND1(QB_FIELDS_EXPAND1(__VA_ARGS__))))
#define QB_FIELDS_EXPAND1(...) __VA_ARGS__
#define QB_FIELDS_FOR_EACH(macro, ...) __VA_OPT__(QB_FIELDS_EXPAND(QB_FIELDS_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define QB_FIELDS_FOR_EACH_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(QB_FIELDS_FOR_EACH_AGAIN QB_FIELDS_PARENS(macro, __VA_ARGS__))
#define QB_FIELDS_FOR_EACH_AGAIN() QB_FIELDS_FOR_EACH_STEP
#define QB_FIELDS_VISIT_ONE(member) qbVisit(#member, member);

#define QB_FIELDS(...)                                   \
  template <class QbVisitor>                             \
  void VisitFields(QbVisitor&& qbVisit) {                \
    QB_FIELDS_FOR_EACH(QB_FIELDS_VISIT_ONE, __VA_ARGS__) \
  }                                                      \
  template <class QbVisitor>                             \
  void VisitFields(QbVisitor&& qbVisit) const {          \
    QB_FIELDS_FOR_EACH(QB_FIELDS_VISIT_ONE, __VA_ARGS__) \
  }
