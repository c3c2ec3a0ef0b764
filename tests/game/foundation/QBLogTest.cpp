/*
 * Checks the logging front end: how a line is built from the time, a tag and a text, which channel
 * each level writes to, and how a bit mask filters levels. The fixture installs a fake clock
 * through the engine services, so the time stamp is the same in each case. LogCapture collects the
 * lines that get through. The mask and the platform log switch are static state that cases change,
 * so TearDown puts both back.
 */
#include "game/foundation/QBLog.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/FakeClock.h"
#include "engine/services/Services.h"

namespace {

using engine::LogChannel;

class QBLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::DateTime now;
    // Single-digit parts show the zero padding, and the 870 milliseconds show that the fraction is
    // cut off: 9.870 seconds is written as 09, not rounded up to 10.
    now.year = 2024, now.month = 1, now.day = 31, now.hour = 13, now.minute = 5, now.second = 9, now.millisecond = 870;
    clock_.Set(now);
    // Works on a copy of the current services and replaces only the clock, so the others stay as
    // they were.
    engine::Services services = engine::Services::Current();
    services.clock = &clock_;
    previous_ = engine::Services::Install(services);
  }
  void TearDown() override {
    // 15 is all four level bits, 1 + 2 + 4 + 8. Assigning the field directly avoids the report
    // that SetLogType writes.
    QBLog::flag = 15;
    engine::Log::SetEnabled(true);
    // The installed services point at clock_, a member of this fixture, so they have to be
    // replaced before the fixture is destroyed.
    engine::Services::Install(previous_);
  }
  engine::FakeClock clock_;
  engine::Services previous_;
};

TEST_F(QBLogTest, FormatsLocalTimeTagAndText) {
  EXPECT_EQ(QBLog::Format("[QB]", "abc"), "2024-01-31 13:05:09 [QB] abc");
  engine::LogCapture log;
  QBLog::Debug("abc");
  QBLog::Warning("[QB.AdSdk]", "no fill");
  QBLog::IntegrationLog("ready");
  EXPECT_EQ(log.Texts(LogChannel::Info),
            (std::vector<std::string>{"2024-01-31 13:05:09 [QB] abc", "2024-01-31 13:05:09 [QB.Integration] ready"}));
  EXPECT_EQ(log.Texts(LogChannel::Warning), std::vector<std::string>{"2024-01-31 13:05:09 [QB.AdSdk] no fill"});
}

TEST_F(QBLogTest, EachLevelGoesToItsChannel) {
  engine::LogCapture log;
  QBLog::Debug("d");
  QBLog::Info("i");
  QBLog::Warning("w");
  QBLog::Error("e");
  QBLog::Error("[QB.ANALYTICS]", "e2");
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 5u);
  // Debug and info share the Info channel, so the channel alone cannot tell them apart.
  EXPECT_EQ(lines[0].channel, LogChannel::Info);
  EXPECT_EQ(lines[1].channel, LogChannel::Info);
  EXPECT_EQ(lines[2].channel, LogChannel::Warning);
  EXPECT_EQ(lines[3].channel, LogChannel::Error);
  EXPECT_EQ(lines[4].text, "2024-01-31 13:05:09 [QB.ANALYTICS] e2");
}

TEST_F(QBLogTest, MaskFiltersLevels) {
  struct Case {
    int mask;
    bool debug, info, warning, error, integration;
  };
  // The bits are 1 for debug, 2 for info, 4 for warning and 8 for error. Mask 12 is 4 + 8, so only
  // warnings and errors pass.
  const Case cases[] = {
      {15, true, true, true, true, true},    {3, true, true, false, false, true},
      {1, true, false, false, false, false},  // integration lines need the info bit
      {12, false, false, true, true, false}, {8, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mask " + std::to_string(c.mask));
    QBLog::flag = c.mask;
    engine::LogCapture log;
    QBLog::Debug("debug line");
    QBLog::Info("[X]", "info line");
    QBLog::Warning("warning line");
    QBLog::Error("[X]", "error line");
    QBLog::IntegrationLog("integration line");
    // None of the five texts is contained in another, so a partial match cannot be credited to the
    // wrong level.
    EXPECT_EQ(log.Contains("debug line"), c.debug);
    EXPECT_EQ(log.Contains("info line"), c.info);
    EXPECT_EQ(log.Contains("warning line"), c.warning);
    EXPECT_EQ(log.Contains("error line"), c.error);
    EXPECT_EQ(log.Contains("integration line"), c.integration);
  }
}

TEST_F(QBLogTest, IsAllowNeedsEveryBit) {
  QBLog::SetLogType(3);
  EXPECT_TRUE(QBLog::IsAllow(3));
  EXPECT_TRUE(QBLog::IsAllow(QBLog::Enable_Info));
  // 5 is 1 + 4. The mask 3 has bit 1 but not bit 4, so the answer is no, where a test for any
  // shared bit would say yes.
  EXPECT_FALSE(QBLog::IsAllow(5));
  EXPECT_FALSE(QBLog::IsAllow(QBLog::Enable_Error));
  // Asking for no bits is allowed, as there is none that could be missing.
  EXPECT_TRUE(QBLog::IsAllow(QBLog::Enable_None));
}

TEST_F(QBLogTest, SetLogTypeReportsTheFourLevelsUnfiltered) {
  engine::LogCapture log;
  QBLog::SetLogType(QBLog::Enable_Debug | QBLog::Enable_Error);
  EXPECT_EQ(log.Texts(LogChannel::Info),
            (std::vector<std::string>{"IsAllow Enable_DebugTrue", "IsAllow Enable_InfoFalse",
                                      "IsAllow Enable_WarningFalse", "IsAllow Enable_ErrorTrue"}));
  EXPECT_EQ(log.Count(LogChannel::Warning) + log.Count(LogChannel::Error), 0u);
  // The report is not subject to the mask: with no info bit it still shows.
  log.Clear();
  QBLog::SetLogType(QBLog::Enable_Error);
  EXPECT_EQ(log.Count(LogChannel::Info), 4u);
  EXPECT_TRUE(engine::Log::Enabled());
}

TEST_F(QBLogTest, SetLogTypeNoneSwitchesThePlatformLogOff) {
  engine::LogCapture log;
  // The platform log has to be off before the report is written, otherwise its four lines would be
  // captured.
  QBLog::SetLogType(QBLog::Enable_None);
  EXPECT_FALSE(engine::Log::Enabled());
  EXPECT_EQ(log.Lines().size(), 0u);  // even the unfiltered report is gone
  engine::Log::Info("plain line");
  EXPECT_EQ(log.Lines().size(), 0u);
  // In the other direction the log is switched on before the report, which is why all four lines
  // arrive.
  QBLog::SetLogType(15);
  EXPECT_TRUE(engine::Log::Enabled());
  EXPECT_EQ(log.Count(LogChannel::Info), 4u);
}

}  // namespace
