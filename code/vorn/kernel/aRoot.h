#pragma once

// Empty common base of most engine classes.
class aRoot {
public:
    // Writes `text` as one log line, unchanged (never used as a format).
    static void writeLog(const char* text);
};
