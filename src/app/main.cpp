#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = boxer::ParseCommandLine(args, error);
  if (!cl) {
    std::cerr << "boxer: " << error << "\n" << boxer::Usage();
    return 2;
  }
  try {
    return boxer::RunCommand(*cl, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "boxer: " << e.what() << "\n";
    return 1;
  }
}
