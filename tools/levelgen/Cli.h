#pragma once
// The levelgen command line: solve, generate, verify, grade and replay. Exit status 0 on
// success, 1 when verify or replay finds a deal or certificate that fails (or generate cannot
// fill the tables), 2 for bad input or usage.
#include <ostream>
#include <string>
#include <vector>

namespace levelgen {

class Cli {
 public:
  // Runs one command; `args` excludes the program name.
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace levelgen
