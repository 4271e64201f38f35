#pragma once

class aGraphServer;
class aInputServer;
class aLocaleServer;

namespace GUI {

// The one place where the toolkit reaches the engine's servers and the
// platform settings it depends on; everything else in the toolkit asks here.
// Every server may be missing (null): widgets are made and driven in tests,
// and by the game before or after the servers live.
class Context {
public:
    static aGraphServer* graphServer();
    static aInputServer* inputServer();
    static aLocaleServer* localeServer();

    // The longest pause, in seconds, between the presses of a double or
    // triple click. The platform layer does not report one, so it is a
    // setting of its own; new widgets take the value in force when they are
    // made.
    static float doubleClickTime() { return s_doubleClickTime; }
    static void setDoubleClickTime(float seconds) { s_doubleClickTime = seconds; }

    static constexpr float kDefaultDoubleClickTime = 0.5f;

private:
    static inline float s_doubleClickTime = kDefaultDoubleClickTime;
};

}  // namespace GUI
