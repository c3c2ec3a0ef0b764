/*
 * Turns Cli::Run's result into the process exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/levelgen/Cli.h"

int main(int argc, char** argv) {
  // Skips argv[0]: "tool a b" yields {a, b}.
  std::vector<std::string> args(argv + 1, argv + argc);
  return levelgen::Cli::Run(args, std::cout, std::cerr);
}
