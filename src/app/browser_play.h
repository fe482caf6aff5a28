#pragma once
/// The game in a web page: there the browser's animation frames run the
/// window's frames, and the page's script hears of each one.
#include <string>

namespace boxer {

class Engine;
struct WindowRunOptions;

/// True when running in a browser page (not under node, nor natively).
bool InBrowser();
/// Opens the window and hands its frames to the page, returning at once: the
/// engine and what it reads must outlive the call. The page may ask for
/// several game frames per drawn one and a stop at given game times (a
/// test's screenshots). False, with error filled, when no window opens or
/// outside a page.
bool StartPageLoop(Engine& engine, WindowRunOptions options, std::string& error);

}  // namespace boxer
