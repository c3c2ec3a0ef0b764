/*
 * Runs the levelgen commands: solving deals, making and checking level tables, finding short wins,
 * grading, and replaying certificates. Cli::Run splits the words after the command name into
 * options and file names and passes them to one function per command, which checks its options
 * before it reads a file. Deals come in through ReadTable, which refuses a table with any bad
 * line. Where work is spread over ParallelFor, every item writes to its own result slot, so the
 * report is printed in table order once the workers are done. Results go to `out`, complaints to
 * `err`, and the return value is the exit code.
 */
#include "tools/levelgen/Cli.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <algorithm>
#include <sstream>

#include "tools/levelgen/Certificate.h"
#include "tools/levelgen/Deal.h"
#include "tools/levelgen/DealRandom.h"
#include "tools/levelgen/Generator.h"
#include "tools/levelgen/LineShortener.h"
#include "tools/levelgen/ParLine.h"
#include "tools/levelgen/ParTable.h"
#include "tools/levelgen/ParallelFor.h"
#include "tools/levelgen/Replayer.h"
#include "tools/levelgen/ShortestLine.h"
#include "tools/levelgen/Solver.h"

namespace levelgen {

namespace {

// Exit codes. kFailed means the command ran but the work did not succeed, such as a deal not won
// or a rejected certificate; kBadInput means the arguments or the files they name could not be
// used.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

const char* kUsage =
    "usage: levelgen solve --draw 1|3 [--seconds S] [--jobs J] [--threads T] [--memory MiB] [--cert OUT] FILE\n"
    "       levelgen generate --seed N [--out DIR] [--jobs J] [--pool P]\n"
    "       levelgen verify FILE [--sample K] [--seconds S] [--jobs J] [--seed N]\n"
    "       levelgen verify --par PARFILE FILE\n"
    "       levelgen par FILE [--draw 1|3] [--depth D] [--budget N] [--jobs J] [--out PARFILE]\n"
    "       levelgen shortest FILE [--draw 1|3] [--lines A-B] [--depth D] [--budget N] [--par-budget N]\n"
    "                [--jobs J]\n"
    "       levelgen grade FILE [--jobs J]\n"
    "       levelgen replay DEALS CERTS\n";

// Options as "--name value" pairs plus positional words.
struct Args {
  // Keys are stored without the leading dashes, so "--draw 3" becomes named["draw"] = "3". A
  // repeated option keeps its last value.
  std::map<std::string, std::string> named;
  std::vector<std::string> words;
  // Empty when parsing succeeded; callers must look here before using the other fields.
  std::string error;

  static Args Parse(const std::vector<std::string>& args, size_t from) {
    Args a;
    for (size_t i = from; i < args.size(); ++i) {
      // Matches only at position 0, so a file name with dashes further in stays a positional word.
      if (args[i].rfind("--", 0) == 0) {
        if (i + 1 >= args.size()) {
          a.error = "option " + args[i] + " needs a value";
          return a;
        }
        // The next word is taken as the value whatever it looks like, so "--seed -5" is stored
        // here and refused later by the range check.
        a.named[args[i].substr(2)] = args[i + 1];
        ++i;
      } else {
        a.words.push_back(args[i]);
      }
    }
    return a;
  }
  bool Has(const std::string& k) const { return named.count(k) > 0; }
};

// Succeeds only when the number uses up the whole text: "10x" fails on the length test, and ""
// makes stod throw. Exponents are accepted, so "1e3" is 1000. `value` may already have changed
// when this returns false.
bool ReadNumber(const std::string& text, double& value) {
  try {
    size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

// Reads an integer option within [lo, hi]; false (with a message) when it is malformed.
bool IntOption(const Args& a, const std::string& name, long long lo, long long hi, long long& value,
               std::ostream& err) {
  // An absent option leaves `value` alone, so whatever the caller put there beforehand is the
  // default, and it is not range-checked.
  if (!a.Has(name)) return true;
  double v = 0;
  // The number is read as a double, so the cast back to an integer is what finds fractions: "3.0"
  // passes as 3 while "2.5" is refused.
  if (!ReadNumber(a.named.at(name), v) || v != static_cast<long long>(v) || v < lo || v > hi) {
    err << "--" << name << " must be a whole number from " << lo << " to " << hi << ", got \"" << a.named.at(name)
        << "\"\n";
    return false;
  }
  value = static_cast<long long>(v);
  return true;
}

bool SecondsOption(const Args& a, double& value, std::ostream& err) {
  if (!a.Has("seconds")) return true;
  // Written as !(value > 0) rather than value <= 0 so that NaN, for which every ordered comparison
  // is false, is refused too.
  if (!ReadNumber(a.named.at("seconds"), value) || !(value > 0)) {
    err << "--seconds must be a positive number, got \"" << a.named.at("seconds") << "\"\n";
    return false;
  }
  return true;
}

bool ReadFile(const std::string& path, std::string& text, std::ostream& err) {
  // Binary mode keeps the bytes as they are on every platform, carriage returns included.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << path << ": cannot open\n";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// A deal with the file line it came from. Messages, certificates and par entries refer to this
// line, not to the index in the vector.
struct NumberedDeal {
  int line;
  Deal deal;
};

// Reads a table strictly: every line 52 distinct codes, no empty lines, no repeated lines.
bool ReadTable(const std::string& path, std::vector<NumberedDeal>& deals, std::ostream& err) {
  std::string text;
  if (!ReadFile(path, text, err)) return false;
  // Problems are collected rather than ending the read, so one run reports every bad line. `deals`
  // may hold the good lines even when the result is false, and callers must not use it then.
  std::vector<int> empty;
  std::vector<TableLine> lines = SplitTable(text, &empty);
  bool ok = true;
  for (int n : empty) {
    err << path << ":" << n << ": empty line\n";
    ok = false;
  }
  std::map<Deal::Cards, int> firstLine;
  for (const TableLine& l : lines) {
    std::string why;
    std::optional<Deal> d = Deal::Parse(l.text, why);
    if (!d) {
      err << path << ":" << l.number << ": " << why << "\n";
      ok = false;
      continue;
    }
    // emplace does not overwrite, so on a repeat `it->second` is still the line where these cards
    // first appeared, and a third copy is reported against that same line.
    auto [it, added] = firstLine.emplace(d->cards, l.number);
    if (!added) {
      err << path << ":" << l.number << ": repeats line " << it->second << "\n";
      ok = false;
      continue;
    }
    deals.push_back({l.number, *d});
  }
  // Reported only if nothing else was wrong, since a table whose lines were all refused has had
  // its messages. A successful read therefore gives at least one deal.
  if (ok && deals.empty()) {
    err << path << ": no deals\n";
    ok = false;
  }
  return ok;
}

int Solve(const Args& a, std::ostream& out, std::ostream& err) {
  long long draw = 0, jobs = DefaultJobs(), threads = 1;
  double seconds = 10;
  if (!a.Has("draw")) {
    err << "solve needs --draw 1 or --draw 3\n" << kUsage;
    return kBadInput;
  }
  // The chain stops at the first bad option, so one message is printed. The range 1 to 3 lets 2
  // through, which is why 2 is tested apart and has its own message below.
  if (!IntOption(a, "draw", 1, 3, draw, err) || draw == 2 || !IntOption(a, "jobs", 1, 64, jobs, err) ||
      !IntOption(a, "threads", 1, 64, threads, err) || !SecondsOption(a, seconds, err)) {
    if (draw == 2) err << "--draw must be 1 or 3\n";
    return kBadInput;
  }
  // Must come after --threads has been read, because the default depends on the thread count. The
  // shift by 20 turns bytes into MiB, the unit of --memory; the same shift the other way turns the
  // result back into bytes.
  long long memory = static_cast<long long>(DefaultTableBytes(static_cast<int>(threads)) >> 20);
  if (!IntOption(a, "memory", 16, 1 << 20, memory, err)) return kBadInput;
  if (a.words.size() != 1) {
    err << kUsage;
    return kBadInput;
  }
  std::vector<NumberedDeal> deals;
  if (!ReadTable(a.words[0], deals, err)) return kBadInput;
  SolverOptions o;
  o.draw = static_cast<int>(draw);
  o.seconds = seconds;
  o.threads = static_cast<int>(threads);
  o.memoryBytes = static_cast<size_t>(memory) << 20;
  // One solver per job, indexed by worker number below, so that no two jobs use the same solver.
  // The memory, thread and time settings apply to each solver, so the total load grows with
  // --jobs.
  std::vector<std::unique_ptr<Solver>> solvers;
  for (int w = 0; w < jobs; ++w) solvers.push_back(std::make_unique<Solver>(o));
  std::vector<SolveResult> results(deals.size());
  ParallelFor(deals.size(), static_cast<int>(jobs),
              [&](size_t i, int w) { results[i] = solvers[w]->Solve(deals[i].deal); });
  std::ofstream cert;
  if (a.Has("cert")) {
    cert.open(a.named.at("cert"), std::ios::binary);
    if (!cert) {
      err << a.named.at("cert") << ": cannot write\n";
      return kBadInput;
    }
  }
  // Printed only after all jobs are done, so the order follows the table and not the order of
  // finishing. A deal that was not won is an ordinary result here: it shows in the verdict and
  // does not change the exit code.
  for (size_t i = 0; i < deals.size(); ++i) {
    const SolveResult& r = results[i];
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d %s %zu %.3f\n", deals[i].line, VerdictName(r.verdict), r.moves.size(),
                  r.seconds);
    out << buf;
    // The certificate file gets wins only, so it can have fewer lines than the table; each
    // certificate carries its deal's line number to match them up again.
    if (cert.is_open() && r.verdict == Verdict::won)
      cert << Certificate{deals[i].line, o.draw, r.moves}.ToText() << '\n';
  }
  return kOk;
}

double Median(std::vector<int> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Checks a par table against its level table: one entry per line and draw mode, each replaying to
// a win from that line's deal with exactly the stated card moves.
int VerifyPar(const Args& a, std::ostream& out, std::ostream& err) {
  const std::string& parPath = a.named.at("par");
  if (a.words.size() != 1) {
    err << kUsage;
    return kBadInput;
  }
  std::vector<NumberedDeal> deals;
  if (!ReadTable(a.words[0], deals, err)) return kBadInput;
  std::string text, why;
  if (!ReadFile(parPath, text, err)) return kBadInput;
  std::optional<std::vector<ParEntry>> entries = ParTable::Parse(text, why);
  if (!entries) {
    err << parPath << ":" << why << "\n";
    return kBadInput;
  }
  // Points into `deals`, so that vector must not grow or be destroyed while the map is in use.
  std::map<int, const Deal*> byLine;
  for (const NumberedDeal& d : deals) byLine[d.line] = &d.deal;
  // Filled only with modes that occur in the par file. A table made for draw 1 alone is thus not
  // blamed for lacking draw 3.
  std::map<int, std::set<int>> draws;  // draw mode -> lines with an entry
  int failed = 0;
  for (const ParEntry& e : *entries) {
    auto it = byLine.find(e.line);
    if (it == byLine.end()) {
      err << parPath << ": line " << e.line << " is not in " << a.words[0] << "\n";
      ++failed;
      continue;
    }
    // Recorded before the replay, so an entry that fails to win is counted once as failed and not
    // a second time as absent.
    draws[e.draw].insert(e.line);
    Replayer::Result r = Replayer::Replay(*it->second, e.draw, e.moves);
    if (!r.won) {
      err << parPath << ": line " << e.line << " draw " << e.draw << ": " << r.error << "\n";
      ++failed;
    }
  }
  // Looks for gaps: once a mode has an entry for some line of the table, every deal must have one
  // in that mode.
  for (const auto& [draw, lines] : draws) {
    for (const NumberedDeal& d : deals) {
      if (!lines.count(d.line)) {
        err << parPath << ": line " << d.line << " has no par in draw " << draw << "\n";
        ++failed;
      }
    }
  }
  out << parPath << ": " << entries->size() << " par lines checked, "
      << (failed ? std::to_string(failed) + " failed" : "all win with their stated length") << "\n";
  return failed ? kFailed : kOk;
}

// The solver's winning line for a table's deal: the way the tables were made first (it wins
// every shipped line), then the full solver. Nothing when neither wins or the win does not replay.
std::optional<std::vector<CertMove>> FoundLine(const Deal& deal, int draw) {
  // Tries the table settings first, and the full solver with 256 MiB only if that does not win.
  // Both solvers are local to the call, so ParallelFor jobs can call this at the same time.
  SolveResult r = Solver(TableSolverOptions(draw, GeneratorOptions{}.maxStates)).Solve(deal);
  if (r.verdict != Verdict::won) {
    SolverOptions o;
    o.draw = draw;
    o.memoryBytes = size_t{256} << 20;
    r = Solver(o).Solve(deal);
  }
  // Every line returned has been replayed, so callers can shorten it without checking again that
  // it wins.
  if (r.verdict != Verdict::won || !Replayer::Replay(deal, draw, r.moves).won) return std::nullopt;
  return r.moves;
}

// "A-B": 1-based file lines A to B of a table.
bool LinesOption(const Args& a, int& first, int& last, std::ostream& err) {
  if (!a.Has("lines")) return true;
  const std::string& text = a.named.at("lines");
  // Splits at the first dash. "3-7" gives 3 and 7; "-3-7" leaves nothing before the dash and
  // "3--7" gives -7 as the end, so both are refused. The end may lie beyond the table, since
  // callers only filter by it.
  size_t dash = text.find('-');
  double lo = 0, hi = 0;
  if (dash == std::string::npos || !ReadNumber(text.substr(0, dash), lo) || !ReadNumber(text.substr(dash + 1), hi) ||
      lo != static_cast<int>(lo) || hi != static_cast<int>(hi) || lo < 1 || hi < lo) {
    err << "--lines must be A-B with whole numbers 1 <= A <= B, got \"" << text << "\"\n";
    return false;
  }
  first = static_cast<int>(lo);
  last = static_cast<int>(hi);
  return true;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// For each chosen line and mode: the solver's line, the line after the detours alone, the par
// line and the shortest line a search from the deal finds within its budget (the par line being
// the one to beat), with the medians of each.
int Shortest(const Args& a, std::ostream& out, std::ostream& err) {
  // onlyDraw stays 0 when --draw is absent, which selects both modes below. The budgets and the
  // depth take their defaults from the option structs, so a change there reaches this command too.
  long long jobs = DefaultJobs(), onlyDraw = 0, budget = static_cast<long long>(ShortestOptions{}.maxNodes);
  long long parBudget = static_cast<long long>(ParLineOptions{}.nodesPerStart), depth = ShortenOptions{}.depth;
  int first = 1, last = 1 << 30;
  if (!IntOption(a, "jobs", 1, 64, jobs, err) || !IntOption(a, "draw", 1, 3, onlyDraw, err) ||
      !IntOption(a, "depth", 1, 8, depth, err) || !IntOption(a, "budget", 1, 1ll << 40, budget, err) ||
      !IntOption(a, "par-budget", 1, 1ll << 40, parBudget, err) || !LinesOption(a, first, last, err))
    return kBadInput;
  if (a.words.size() != 1 || onlyDraw == 2) {
    err << kUsage;
    return kBadInput;
  }
  std::vector<NumberedDeal> all, deals;
  if (!ReadTable(a.words[0], all, err)) return kBadInput;
  for (const NumberedDeal& d : all)
    if (d.line >= first && d.line <= last) deals.push_back(d);
  // Results are laid out deal by deal with the modes side by side: index / modes.size() is the
  // deal and index % modes.size() the mode. With modes {1, 3}, row 5 is the third deal in draw 3.
  std::vector<int> modes = onlyDraw ? std::vector<int>{static_cast<int>(onlyDraw)} : std::vector<int>{1, 3};
  struct Row {
    // found = -1 marks a row for which no win was found; the other numbers in such a row mean
    // nothing and are left out of the medians.
    int found = -1, detoured = 0, par = 0, shortest = 0, lowerBound = 0;
    bool parMinimal = false, minimal = false;
    double parSeconds = 0, seconds = 0;
  };
  std::vector<Row> rows(deals.size() * modes.size());
  ParallelFor(rows.size(), static_cast<int>(jobs), [&](size_t i, int) {
    const Deal& deal = deals[i / modes.size()].deal;
    int draw = modes[i % modes.size()];
    std::optional<std::vector<CertMove>> line = FoundLine(deal, draw);
    // Leaves found at -1, which the report prints as "not won".
    if (!line) return;
    Row& row = rows[i];
    row.found = CardMoves(*line);
    ParLineOptions po;
    po.draw = draw;
    po.nodesPerStart = static_cast<uint64_t>(parBudget);
    po.detours.depth = static_cast<int>(depth);
    auto start = std::chrono::steady_clock::now();
    ParLineResult par = ParLine(deal, *line, po);
    // Taken before the next search resets `start`, so the two times do not overlap and neither
    // includes FoundLine.
    row.parSeconds = Seconds(start);
    row.detoured = par.detoured;
    row.par = CardMoves(par.moves);
    row.parMinimal = par.minimal;
    ShortestOptions o;
    o.draw = draw;
    o.maxNodes = static_cast<uint64_t>(budget);
    start = std::chrono::steady_clock::now();
    // Starts from the par line, not the solver's first win, so the search has a shorter line to
    // beat.
    ShortestResult r = ShortestLine(deal, par.moves, o);
    row.seconds = Seconds(start);
    row.shortest = CardMoves(r.moves);
    row.minimal = r.minimal;
    row.lowerBound = r.lowerBound;
  });
  out << "line draw found detoured par par_minimal par_seconds shortest minimal lower_bound seconds\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    char buf[200];
    if (r.found < 0)
      std::snprintf(buf, sizeof buf, "%d %d not won\n", deals[i / modes.size()].line, modes[i % modes.size()]);
    else
      std::snprintf(buf, sizeof buf, "%d %d %d %d %d %s %.2f %d %s %d %.2f\n", deals[i / modes.size()].line,
                    modes[i % modes.size()], r.found, r.detoured, r.par, r.parMinimal ? "yes" : "no", r.parSeconds,
                    r.shortest, r.minimal ? "yes" : "no", r.lowerBound, r.seconds);
    out << buf;
  }
  for (size_t m = 0; m < modes.size(); ++m) {
    std::vector<int> found, detoured, par, shortest, bounds;
    int minimal = 0, parMinimal = 0;
    // Steps through one mode only: with two modes, m = 1 visits rows 1, 3, 5 and so on.
    for (size_t i = m; i < rows.size(); i += modes.size()) {
      const Row& r = rows[i];
      if (r.found < 0) continue;
      found.push_back(r.found);
      detoured.push_back(r.detoured);
      par.push_back(r.par);
      shortest.push_back(r.shortest);
      bounds.push_back(r.lowerBound);
      // Adding the bool counts the rows whose line was proven minimal.
      minimal += r.minimal;
      parMinimal += r.parMinimal;
    }
    out << a.words[0] << ": draw " << modes[m] << ": median card moves " << Median(found) << " found, "
        << Median(detoured) << " detours, " << Median(par) << " par (" << parMinimal << " proven minimal), "
        << Median(shortest) << " shortest search (" << minimal << " of " << found.size()
        << " proven minimal), lower bound " << Median(bounds) << "\n";
  }
  return kOk;
}

// Solves every line of a table, shortens each win and writes the par table.
int Par(const Args& a, std::ostream& out, std::ostream& err) {
  long long jobs = DefaultJobs(), depth = ShortenOptions{}.depth, onlyDraw = 0;
  long long budget = static_cast<long long>(ParLineOptions{}.nodesPerStart);
  if (!IntOption(a, "jobs", 1, 64, jobs, err) || !IntOption(a, "depth", 1, 8, depth, err) ||
      !IntOption(a, "draw", 1, 3, onlyDraw, err) || !IntOption(a, "budget", 1, 1ll << 40, budget, err))
    return kBadInput;
  if (a.words.size() != 1 || onlyDraw == 2) {
    err << kUsage;
    return kBadInput;
  }
  const std::string& path = a.words[0];
  std::vector<NumberedDeal> deals;
  if (!ReadTable(path, deals, err)) return kBadInput;
  std::vector<int> modes = onlyDraw ? std::vector<int>{static_cast<int>(onlyDraw)} : std::vector<int>{1, 3};
  std::vector<ParEntry> entries(deals.size() * modes.size());
  // -1 marks an entry without a win, as in Shortest; a won entry always overwrites it.
  std::vector<int> found(entries.size(), -1), detoured(entries.size());
  // char and not bool: vector<bool> packs its elements into shared words, so jobs writing
  // neighbouring entries would race.
  std::vector<char> minimal(entries.size());
  ParallelFor(entries.size(), static_cast<int>(jobs), [&](size_t i, int) {
    const NumberedDeal& d = deals[i / modes.size()];
    int draw = modes[i % modes.size()];
    std::optional<std::vector<CertMove>> line = FoundLine(d.deal, draw);
    if (!line) return;
    found[i] = CardMoves(*line);
    ParLineOptions po;
    po.draw = draw;
    po.detours.depth = static_cast<int>(depth);
    po.nodesPerStart = static_cast<uint64_t>(budget);
    ParLineResult r = ParLine(d.deal, *line, po);
    detoured[i] = r.detoured;
    minimal[i] = r.minimal;
    // The order matters, as the moves are counted before they are moved away. Braces guarantee
    // evaluation from left to right, which a plain function call would not.
    entries[i] = {d.line, draw, CardMoves(r.moves), std::move(r.moves)};
  });
  int failed = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (found[i] < 0) {
      err << path << ":" << deals[i / modes.size()].line << ": draw " << modes[i % modes.size()] << " not won\n";
      ++failed;
    }
  }
  // Stops before any output file is opened, so a single deal without a win leaves an existing par
  // file untouched. It also keeps the unfilled entries out of the medians below.
  if (failed) return kFailed;
  for (size_t m = 0; m < modes.size(); ++m) {
    std::vector<int> before, detours, after;
    int proven = 0;
    for (size_t i = m; i < entries.size(); i += modes.size()) {
      before.push_back(found[i]);
      detours.push_back(detoured[i]);
      after.push_back(entries[i].par);
      proven += minimal[i];
    }
    out << path << ": draw " << modes[m] << ": median card moves " << Median(before) << " found, " << Median(detours)
        << " after detours, " << Median(after) << " par (" << proven << " of " << after.size() << " proven minimal)\n";
  }
  // Without --out the par file goes beside the table: "level1" becomes "level1.par".
  std::string outPath = a.Has("out") ? a.named.at("out") : path + ".par";
  std::ofstream file(outPath, std::ios::binary);
  file << ParTable::ToText(entries);
  // A failed open leaves the stream in a failed state and turns the write into a no-op, so this
  // one test after writing catches it.
  if (!file) {
    err << outPath << ": cannot write\n";
    return kFailed;
  }
  out << "wrote " << outPath << "\n";
  return kOk;
}

int Verify(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.Has("par")) return VerifyPar(a, out, err);
  // -1 means not given, which the range checks keep users from typing: no sample means all lines,
  // no seed means a random one.
  long long jobs = DefaultJobs(), sample = -1, seed = -1;
  double seconds = 10;
  if (!IntOption(a, "jobs", 1, 64, jobs, err) || !IntOption(a, "sample", 0, 1000000000, sample, err) ||
      !IntOption(a, "seed", 0, (1ll << 53), seed, err) || !SecondsOption(a, seconds, err))
    return kBadInput;
  if (a.words.size() != 1) {
    err << kUsage;
    return kBadInput;
  }
  const std::string& path = a.words[0];
  std::vector<NumberedDeal> deals;
  if (!ReadTable(path, deals, err)) return kBadInput;

  std::vector<size_t> chosen;
  // A sample as large as the table takes every line in order and needs no seed. --sample 0 goes to
  // the other branch and picks nothing, so only the form of the table is checked.
  if (sample < 0 || static_cast<size_t>(sample) >= deals.size()) {
    for (size_t i = 0; i < deals.size(); ++i) chosen.push_back(i);
  } else {
    // The seed is printed with the sample size so that a failing random sample can be repeated
    // with --seed.
    if (seed < 0) seed = static_cast<long long>(std::random_device{}() & 0xFFFFFFFF);
    out << path << ": sampling " << sample << " lines with --seed " << seed << "\n";
    // Partial Fisher-Yates: a uniform sample without repeats.
    std::vector<size_t> all(deals.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    DealRandom r(static_cast<uint64_t>(seed));
    for (long long k = 0; k < sample; ++k) {
      // Draws from the part not yet chosen, positions k to the end. With 5 lines and a sample of
      // 2, j comes from 0..4 and then from 1..4; the swap puts the pick out of reach of later
      // draws.
      size_t j = static_cast<size_t>(k) + r.Below(static_cast<uint32_t>(all.size() - static_cast<size_t>(k)));
      std::swap(all[static_cast<size_t>(k)], all[j]);
      chosen.push_back(all[static_cast<size_t>(k)]);
    }
  }
  struct Check {
    Verdict d1 = Verdict::unknown, d3 = Verdict::unknown;
  };
  std::vector<Check> checks(chosen.size());
  // Each line is first tried the way the tables were made (a small position budget that wins
  // every shipped line), then with the full solver and the time budget.
  std::vector<std::unique_ptr<Solver>> ones, threes, tableOnes, tableThrees;
  // Four solvers per job, because the draw mode and the limits are fixed when a solver is built.
  // The two full ones get 256 MiB each, so memory use rises with --jobs.
  for (int w = 0; w < jobs; ++w) {
    SolverOptions o;
    o.seconds = seconds;
    o.memoryBytes = size_t{256} << 20;
    o.draw = 1;
    ones.push_back(std::make_unique<Solver>(o));
    o.draw = 3;
    threes.push_back(std::make_unique<Solver>(o));
    tableOnes.push_back(std::make_unique<Solver>(TableSolverOptions(1, GeneratorOptions{}.maxStates)));
    tableThrees.push_back(std::make_unique<Solver>(TableSolverOptions(3, GeneratorOptions{}.maxStates)));
  }
  ParallelFor(chosen.size(), static_cast<int>(jobs), [&](size_t i, int w) {
    const Deal& d = deals[chosen[i]].deal;
    SolveResult r1 = tableOnes[w]->Solve(d);
    // The full solver runs only when the quick one did not win, so its time budget is spent on the
    // hard lines alone.
    if (r1.verdict != Verdict::won) r1 = ones[w]->Solve(d);
    SolveResult r3 = tableThrees[w]->Solve(d);
    if (r3.verdict != Verdict::won) r3 = threes[w]->Solve(d);
    // A win counts only when its moves replay on the independent rules.
    checks[i].d1 = r1.verdict == Verdict::won && !Replayer::Replay(d, 1, r1.moves).won ? Verdict::unknown : r1.verdict;
    // A claimed win that does not replay becomes unknown, not lost, since a bad move list does not
    // show that the deal cannot be won. Either way it counts as failed below.
    checks[i].d3 = r3.verdict == Verdict::won && !Replayer::Replay(d, 3, r3.moves).won ? Verdict::unknown : r3.verdict;
  });
  // Counts pairs of line and mode, so a deal that fails in both draw 1 and draw 3 adds two.
  int failed = 0;
  for (size_t i = 0; i < chosen.size(); ++i) {
    for (int draw : {1, 3}) {
      Verdict v = draw == 1 ? checks[i].d1 : checks[i].d3;
      if (v != Verdict::won) {
        err << path << ":" << deals[chosen[i]].line << ": draw " << draw << " " << VerdictName(v) << "\n";
        ++failed;
      }
    }
  }
  out << path << ": " << deals.size() << " lines well formed; " << chosen.size() << " checked, "
      << (failed ? std::to_string(failed) + " failed" : "all won in draw 1 and draw 3") << "\n";
  return failed ? kFailed : kOk;
}

int Generate(const Args& a, std::ostream& out, std::ostream& err) {
  long long seed = -1, jobs = DefaultJobs(), pool = 20000;
  if (!a.Has("seed")) {
    err << "generate needs --seed N\n" << kUsage;
    return kBadInput;
  }
  // Seeds stop at 2^53 because IntOption reads through a double, which holds every whole number up
  // to there exactly; a larger seed could be silently rounded to another one.
  if (!IntOption(a, "seed", 0, (1ll << 53), seed, err) || !IntOption(a, "jobs", 1, 64, jobs, err) ||
      !IntOption(a, "pool", 1, 10000000, pool, err))
    return kBadInput;
  GeneratorOptions o;
  o.seed = static_cast<uint64_t>(seed);
  o.jobs = static_cast<int>(jobs);
  o.pool = static_cast<size_t>(pool);
  std::string dir = a.Has("out") ? a.named.at("out") : "assets/Level";
  Generator g(o);
  GeneratedTables t;
  // Nothing is written unless the whole run succeeds, and the summaries appear only after the
  // tables are on disk.
  if (!g.Run(t, err)) return kFailed;
  if (!Generator::Write(t, dir, err)) return kFailed;
  out << Generator::Summary("level1", t.level1) << "\n"
      << Generator::Summary("level2", t.level2) << "\n"
      << Generator::Summary("DailyLevel", t.daily) << "\n"
      << Generator::Summary("levelEasy", t.easy) << "\n";
  return kOk;
}

int GradeCommand(const Args& a, std::ostream& out, std::ostream& err) {
  long long jobs = DefaultJobs();
  if (!IntOption(a, "jobs", 1, 64, jobs, err)) return kBadInput;
  if (a.words.size() != 1) {
    err << kUsage;
    return kBadInput;
  }
  std::vector<NumberedDeal> deals;
  if (!ReadTable(a.words[0], deals, err)) return kBadInput;
  // All jobs share this generator, so GradeDeal must remain callable from several threads at once.
  Generator g{GeneratorOptions{}};
  std::vector<GradedDeal> graded(deals.size());
  // char rather than bool for the same reason as in Par; GradeDeal needs a real bool to write to,
  // hence the local `w`.
  std::vector<char> won(deals.size());
  ParallelFor(deals.size(), static_cast<int>(jobs), [&](size_t i, int) {
    bool w = false;
    graded[i] = {static_cast<uint64_t>(deals[i].line), deals[i].deal, g.GradeDeal(deals[i].deal, deals[i].line, &w)};
    won[i] = w;
  });
  out << "line length1 length3 greedy1 greedy3 difficulty\n";
  std::vector<GradedDeal> decided;
  for (size_t i = 0; i < deals.size(); ++i) {
    char buf[160];
    const Grade& gr = graded[i].grade;
    if (won[i]) {
      std::snprintf(buf, sizeof buf, "%d %d %d %.3f %.3f %.1f\n", deals[i].line, gr.length1, gr.length3, gr.greedy1,
                    gr.greedy3, gr.Difficulty());
      // Only deals won in both modes enter the summary; the others would distort it with grades
      // that were never completed.
      decided.push_back(graded[i]);
    } else {
      std::snprintf(buf, sizeof buf, "%d not won in both modes within the grading budget\n", deals[i].line);
    }
    out << buf;
  }
  out << Generator::Summary(a.words[0], decided) << "\n";
  return kOk;
}

int Replay(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.words.size() != 2) {
    err << kUsage;
    return kBadInput;
  }
  std::vector<NumberedDeal> deals;
  if (!ReadTable(a.words[0], deals, err)) return kBadInput;
  std::map<int, const Deal*> byLine;
  for (const NumberedDeal& d : deals) byLine[d.line] = &d.deal;
  std::string text;
  if (!ReadFile(a.words[1], text, err)) return kBadInput;
  int failed = 0, checked = 0;
  for (const TableLine& l : SplitTable(text)) {
    std::string why;
    std::optional<Certificate> c = Certificate::Parse(l.text, why);
    if (!c) {
      err << a.words[1] << ":" << l.number << ": " << why << "\n";
      // A certificate that cannot be read, or names an unknown deal, ends the command at once. One
      // that is well formed but does not win is counted, and the loop goes on.
      return kBadInput;
    }
    if (c->draw != 1 && c->draw != 3) {
      err << a.words[1] << ":" << l.number << ": draw must be 1 or 3\n";
      return kBadInput;
    }
    auto it = byLine.find(c->line);
    if (it == byLine.end()) {
      err << a.words[1] << ":" << l.number << ": no deal on line " << c->line << "\n";
      return kBadInput;
    }
    ++checked;
    Replayer::Result r = Replayer::Replay(*it->second, c->draw, c->moves);
    if (!r.won) {
      err << a.words[1] << ":" << l.number << ": deal line " << c->line << " draw " << c->draw << " rejected, "
          << r.error << "\n";
      ++failed;
    }
  }
  out << checked << " certificates checked, " << failed << " rejected\n";
  return failed ? kFailed : kOk;
}

}  // namespace

// args[0] must be the command, not the program name, and options are parsed from index 1. A
// malformed option is reported before the command name is looked at.
int Cli::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return kBadInput;
  }
  Args a = Args::Parse(args, 1);
  if (!a.error.empty()) {
    err << a.error << "\n" << kUsage;
    return kBadInput;
  }
  const std::string& cmd = args[0];
  if (cmd == "solve") return Solve(a, out, err);
  if (cmd == "verify") return Verify(a, out, err);
  if (cmd == "generate") return Generate(a, out, err);
  if (cmd == "par") return Par(a, out, err);
  if (cmd == "shortest") return Shortest(a, out, err);
  if (cmd == "grade") return GradeCommand(a, out, err);
  if (cmd == "replay") return Replay(a, out, err);
  err << "unknown command \"" << cmd << "\"\n" << kUsage;
  return kBadInput;
}

}  // namespace levelgen
