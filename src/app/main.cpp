#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "platform/core/file_read.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto cl = boxer::ParseCommandLine(args, error);
  if (!cl) {
    // Arguments are echoed in messages: a control character in one must not reach the terminal.
    std::cerr << "boxer: " << boxer::EscapeControl(error) << "\n" << boxer::Usage();
    return 2;
  }
  try {
    return boxer::RunCommand(*cl, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "boxer: " << e.what() << "\n";
    return 1;
  }
}
