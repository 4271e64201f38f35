#pragma once

// Script pieces of the program runs played in the Chronicle's newsroom and
// its close-ups (a room 845 pixels wide, centred on the screen).

#include <string>

namespace newsroom_script {

// Where the newsroom's picture starts on the screen.
constexpr int kSceneX = 179;
inline std::string at(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
// The message box's text, closed by a click.
inline const std::string kCloseMessage = "move 600 690\nclick\nwait 30\n";
// A close-up entered, its first message closed.
inline std::string enter(int x, int y) { return at(x, y) + "click\nmove 600 400\nwait 40\n" + kCloseMessage; }
// The panel's Back, and the newsroom's message of a return closed.
inline const std::string kBack = "move 48 558\nclick\nwait 40\n" + kCloseMessage;
// The first thing of the inventory strip taken onto the cursor.
inline const std::string kFromTheStrip = "move 46 692\nclick\nwait 10\n";
// A thing of the scene picked, its line closed.
inline std::string picked(int x, int y) { return at(x, y) + "click\nwait 90\nmove 601 447\nclick\nwait 20\n"; }

}  // namespace newsroom_script
