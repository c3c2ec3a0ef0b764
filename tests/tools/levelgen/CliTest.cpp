/*
 * Runs the levelgen command line in process, on small tables written to a folder of the test's
 * own, and checks exit codes and messages. Across these tests 0 means success, 1 a well-formed
 * input that fails its check (a lost deal, a line that does not win), and 2 arguments or a file
 * that cannot be used. Each test writes its tables, calls Run with the arguments a user would
 * type, then looks in the captured output. The par tests add a one-line table and a solved line
 * for it.
 */
#include "tools/levelgen/Cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tools/levelgen/DealFixtures.h"
#include "tools/levelgen/LineShortener.h"
#include "tools/levelgen/ParTable.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {
namespace {

// Gives each test an empty pair of output streams per run and a folder that goes away with the
// test. Write and Run both rely on SetUp having set the folder.
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests running side by side do not delete
    // each other's files.
    dir = std::filesystem::temp_directory_path() /
          ("levelgen_cli_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (dir / name).string();
    // Binary mode keeps the line ends just as the test gives them. The unnamed stream closes at
    // the end of the statement, so the file is complete before its path is handed out.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  int Run(std::vector<std::string> args) {
    // Emptied first, so that a check after a run cannot match text left by an earlier one.
    out.str("");
    err.str("");
    return Cli::Run(args, out, err);
  }

  std::filesystem::path dir;
  std::ostringstream out, err;
};

// Each bad line follows a good one, so the number in the message has to be counted. Identity's
// line starts with 0 and ends with 51: cutting at its last semicolon leaves 51 cards, and putting
// 1 for the leading 0 makes card 1 appear twice.
TEST_F(CliTest, BadTablesExitWithTwoAndNameTheLine) {
  std::string good = fixtures::EasyRandom().ToLine();
  std::string identity = fixtures::Identity().ToLine();
  struct Case {
    std::string text;
    std::string where;
    std::string why;
  } cases[] = {
      {good + "\n" + identity + "\n" + identity.substr(0, identity.rfind(';')) + "\n", ":3:", "only 51"},
      {good + "\n1;" + identity.substr(identity.find(';') + 1) + "\n", ":2:", "repeated"},
      {good + "\nx" + identity.substr(1) + "\n", ":2:", "not a card code"},
      {good + "\n\n" + identity + "\n", ":2:", "empty line"},
      {good + "\n" + good + "\n", ":2:", "repeats line 1"},
  };
  for (const Case& c : cases) {
    std::string path = Write("table", c.text);
    // The three commands must give the same refusal, with the file's path and line in front.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"verify", path}, std::vector<std::string>{"solve", "--draw", "1", path},
          std::vector<std::string>{"grade", path}}) {
      EXPECT_EQ(Run(args), 2) << args[0] << " " << c.why;
      EXPECT_NE(err.str().find(path + c.where), std::string::npos) << err.str();
      EXPECT_NE(err.str().find(c.why), std::string::npos) << err.str();
    }
  }
}

// The table itself is good, so the exit code 2 comes from the arguments, or from the path in the
// case of the missing file.
TEST_F(CliTest, UsageErrorsExitWithTwo) {
  std::string path = Write("table", fixtures::EasyRandom().ToLine());
  const std::vector<std::string> cases[] = {
      {},
      {"shuffle", path},
      {"solve", path},
      {"solve", "--draw", "2", path},
      {"solve", "--draw", "1", "--seconds", "soon", path},
      {"solve", "--draw", "1", "--threads", "0", path},
      {"solve", "--draw", "1", "--memory", "lots", path},
      {"verify", path, "--sample"},
      {"verify", (dir / "missing").string()},
      {"generate"},
  };
  for (const auto& args : cases) EXPECT_EQ(Run(args), 2) << (args.empty() ? "" : args[0]);
}

// A lost deal is a result and not an error: solve still exits with 0. Only the won deal leaves a
// certificate, hence the count of 1 in the replay.
TEST_F(CliTest, SolveReportsEveryLineAndItsCertificatesReplay) {
  std::string deals = Write("table", fixtures::EasyRandom().ToLine() + "\n" + fixtures::Stuck().ToLine());
  std::string certs = (dir / "certs").string();
  EXPECT_EQ(Run({"solve", "--draw", "3", "--jobs", "2", "--threads", "2", "--memory", "64", "--cert", certs, deals}), 0)
      << err.str();
  // Finding the text at position 0 means the output starts with it; the newline in the next check
  // likewise ties that text to the start of a line.
  EXPECT_EQ(out.str().rfind("1 won ", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("\n2 lost 0 "), std::string::npos) << out.str();

  EXPECT_EQ(Run({"replay", deals, certs}), 0) << err.str();
  EXPECT_NE(out.str().find("1 certificates checked, 0 rejected"), std::string::npos) << out.str();

  // Point the certificate at the lost deal: the replay must refuse it.
  std::ifstream in(certs);
  std::string cert;
  std::getline(in, cert);
  // Only the deal number before the first space changes, so draw mode and moves stay those of the
  // won deal.
  std::string moved = "2" + cert.substr(cert.find(' '));
  EXPECT_EQ(Run({"replay", deals, Write("bad", moved)}), 1);
  EXPECT_NE(err.str().find("deal line 2 draw 3 rejected"), std::string::npos) << err.str();
  // A move that cannot be read gives 2, where a readable line that fails its replay gave 1.
  EXPECT_EQ(Run({"replay", deals, Write("garbled", "1 3 0:1\n")}), 2);
}

TEST_F(CliTest, VerifyFailsOnALostLineAndPassesWinnableOnes) {
  std::string good = Write("good", fixtures::EasyRandom().ToLine() + "\n");
  EXPECT_EQ(Run({"verify", good, "--seconds", "5"}), 0) << err.str();
  EXPECT_NE(out.str().find("all won in draw 1 and draw 3"), std::string::npos) << out.str();

  std::string mixed = Write("mixed", fixtures::EasyRandom().ToLine() + "\n" + fixtures::Stuck().ToLine());
  // One lost deal is reported once for each draw mode, under its line in the table.
  EXPECT_EQ(Run({"verify", mixed, "--seconds", "5"}), 1);
  EXPECT_NE(err.str().find(mixed + ":2: draw 1 lost"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(mixed + ":2: draw 3 lost"), std::string::npos) << err.str();
  // A sample of one line still checks the format of every line.
  std::string broken = Write("broken", fixtures::EasyRandom().ToLine() + "\n1;2;3");
  EXPECT_EQ(Run({"verify", broken, "--sample", "1", "--seed", "3"}), 2);
}

// A one-line table and the solver's line for it.
class ParCliTest : public CliTest {
 protected:
  void SetUp() override {
    // The base must run first: Write needs its folder.
    CliTest::SetUp();
    table = Write("table", fixtures::EasyRandom().ToLine() + "\n");
    SolverOptions o;
    o.seconds = 5;
    // The tests below file this line under draw 1, so the solver's default options have to solve
    // for that mode.
    line = Solver(o).Solve(fixtures::EasyRandom()).moves;
  }
  int VerifyPar(const std::vector<ParEntry>& entries) {
    return Run({"verify", "--par", Write("table.par", ParTable::ToText(entries)), table});
  }

  std::string table;
  std::vector<CertMove> line;
};

TEST_F(ParCliTest, ParCommandWritesATableThatVerifies) {
  ASSERT_EQ(Run({"par", table, "--draw", "1", "--jobs", "1"}), 0) << err.str();
  EXPECT_NE(out.str().find("median card moves"), std::string::npos) << out.str();
  // Without an output option the par table lands beside the deals, under the same name with .par
  // added.
  EXPECT_EQ(Run({"verify", "--par", table + ".par", table}), 0) << err.str();
}

TEST_F(ParCliTest, ShortestComparesTheLinesAndRejectsBadOptions) {
  ASSERT_EQ(Run({"shortest", table, "--draw", "1", "--jobs", "1", "--depth", "1", "--budget", "20000", "--par-budget",
                 "20000"}),
            0)
      << err.str();
  EXPECT_EQ(out.str().rfind("line draw found detoured par", 0), 0u) << out.str();
  EXPECT_NE(out.str().find("\n1 1 "), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(": draw 1: median card moves"), std::string::npos) << out.str();
  for (const char* lines : {"2-1", "0-3", "1", "a-b"}) {
    EXPECT_EQ(Run({"shortest", table, "--lines", lines}), 2) << lines;
    EXPECT_NE(err.str().find("--lines must be A-B"), std::string::npos) << lines << ": " << err.str();
  }
}

TEST_F(ParCliTest, VerifyCatchesLinesThatDoNotWinOrAreMissing) {
  // Taking one off the end of an empty line would be undefined, so the test stops here if the
  // solver found nothing.
  ASSERT_FALSE(line.empty());
  std::vector<CertMove> unfinished(line.begin(), line.end() - 1);
  EXPECT_EQ(VerifyPar({{1, 1, CardMoves(line), line}}), 0) << err.str();
  // The length is counted from the cut line itself, so the table parses and the failure comes from
  // the replay: 1, not 2.
  EXPECT_EQ(VerifyPar({{1, 1, CardMoves(unfinished), unfinished}}), 1);
  EXPECT_NE(err.str().find("line 1 draw 1: not every card reached the foundations"), std::string::npos) << err.str();
  EXPECT_EQ(VerifyPar({{1, 1, CardMoves(line), line}, {2, 1, CardMoves(line), line}}), 1);
  EXPECT_NE(err.str().find("line 2 is not in"), std::string::npos) << err.str();
}

TEST_F(ParCliTest, VerifyCatchesAWrongLength) {
  // The right line under a length one short, as a hand edit would leave it.
  std::string right = ParTable::ToText({{1, 1, CardMoves(line), line}});
  std::string wrong = std::to_string(CardMoves(line) - 1);
  std::string prefix = std::string(ParTable::kHeader) + "\n1 1 ";
  // Looks for the space after the length, starting behind the prefix, so a length of any width is
  // replaced whole: "1 1 60 0:1:1" would become "1 1 59 0:1:1".
  std::string text = prefix + wrong + right.substr(right.find(' ', prefix.size()));
  // Length and moves disagree within the file itself, so this counts as a bad table (2) and not as
  // a line that fails to win (1).
  EXPECT_EQ(Run({"verify", "--par", Write("table.par", text), table}), 2);
  EXPECT_NE(err.str().find("table.par:2: par " + wrong + " but the line has"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace levelgen
