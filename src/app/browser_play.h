#pragma once
/// `boxer play` in a web page: the engine on the heap, its frames run by the
/// browser's animation frames, the page's script told of each frame.
#include "app/command_line.h"

namespace boxer {

/// True when running in a browser page (not under node).
bool InBrowser();
/// Starts the interactive game and returns at once; 1 when it cannot start.
int StartBrowserPlay(const CommandLine& cl);

}  // namespace boxer
