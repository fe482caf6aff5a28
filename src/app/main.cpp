#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "platform/core/file_read.h"
#ifdef __EMSCRIPTEN__
#include "app/browser_play.h"
#endif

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
#ifdef __EMSCRIPTEN__
    // In a page the browser's frames drive the game and main returns at once.
    if (boxer::InBrowser() && cl->command == "play") return boxer::StartBrowserPlay(*cl);
#endif
    return boxer::RunCommand(*cl, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "boxer: " << e.what() << "\n";
    return 1;
  }
}
