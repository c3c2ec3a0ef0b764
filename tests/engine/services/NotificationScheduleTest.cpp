/*
 * Tests the list of pending local notifications as plain data. The current time is passed in as a
 * number, so nothing waits or reads a clock. Entries are keyed by identifier, leave or move on
 * when they fall due, and can be stored as JSON and read back.
 */
#include "engine/services/NotificationSchedule.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

LocalNotification Once(int id, int64_t fireAt) {
  return {id, "Solitaire", "text " + std::to_string(id), fireAt, 0, 1, {}};
}

std::vector<int> Ids(const std::vector<LocalNotification>& list) {
  std::vector<int> ids;
  for (const LocalNotification& n : list) ids.push_back(n.id);
  return ids;
}

TEST(NotificationSchedule, TheSameIdentifierReplacesAndEntriesStayInIdentifierOrder) {
  NotificationSchedule schedule;
  // The larger identifier goes in first, so the order checked below cannot come from insertion.
  schedule.Put(Once(259200, 300));
  schedule.Put(Once(86400, 100));
  schedule.Put(Once(86400, 200));
  EXPECT_EQ(Ids(schedule.Entries()), (std::vector<int>{86400, 259200}));
  EXPECT_EQ(schedule.Entries()[0].fireAt, 200);
  EXPECT_TRUE(schedule.Remove(86400));
  EXPECT_FALSE(schedule.Remove(86400));
  EXPECT_EQ(Ids(schedule.Entries()), (std::vector<int>{259200}));
}

TEST(NotificationSchedule, DueOnesLeaveAndRepeatingOnesMoveToTheirNextTimeWithoutCatchingUp) {
  NotificationSchedule schedule;
  schedule.Put(Once(10, 1000));
  schedule.Put(Once(20, 2000));
  LocalNotification daily = Once(1, 500);
  daily.repeatSeconds = 100;
  schedule.Put(daily);

  EXPECT_TRUE(schedule.TakeDue(499).empty()) << "nothing is due a second early";
  // A time equal to now is due, so 10 goes at 1000. The daily one comes back once, although its
  // times 500, 600 and so on up to 1000 have all been reached; its next is 1100.
  EXPECT_EQ(Ids(schedule.TakeDue(1000)), (std::vector<int>{1, 10}));
  EXPECT_EQ(Ids(schedule.Entries()), (std::vector<int>{1, 20}));
  EXPECT_EQ(schedule.Entries()[0].fireAt, 1100) << "five missed repeats are skipped, not shown";
  EXPECT_EQ(schedule.NextDue(), 1100);
}

TEST(NotificationSchedule, TheStoredFormKeepsEverythingAndBadEntriesAreSkipped) {
  NotificationSchedule schedule;
  LocalNotification full = Once(86400, 12345);
  full.repeatSeconds = 86400;
  full.userData = {{"image_url", "https://example.com/a.png"}};
  schedule.Put(full);
  schedule.Put(Once(10, 99));
  std::string reason;
  // Starts at -1 so that the 0 expected below must have been written by FromJson.
  int skipped = -1;
  std::optional<NotificationSchedule> back = NotificationSchedule::FromJson(schedule.ToJson(), reason, skipped);
  ASSERT_TRUE(back) << reason;
  EXPECT_EQ(back->Entries(), schedule.Entries());
  EXPECT_EQ(skipped, 0);

  back =
      NotificationSchedule::FromJson(R"([{"id":5,"title":"t","text":"x","fireAt":7},{"id":"six"},3])", reason, skipped);
  ASSERT_TRUE(back);
  EXPECT_EQ(Ids(back->Entries()), (std::vector<int>{5}));
  // One entry has text for its id and the other is not an object.
  EXPECT_EQ(skipped, 2);

  // Here the text as a whole is not a JSON array, so no schedule comes back, unlike an array with
  // some bad entries.
  for (const char* bad : {"", "{}", "[1,", "null"}) {
    EXPECT_FALSE(NotificationSchedule::FromJson(bad, reason, skipped)) << bad;
  }
}

}  // namespace
}  // namespace engine
