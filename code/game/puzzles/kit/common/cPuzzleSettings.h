#pragma once

#include <list>
#include <string>

class aOptionsFile;

// The one way puzzle rooms read their settings from their room.ini: a
// section at a time, integers and texts as the options file gives them, and
// floats checked, since a bad value must not stop the game.
//
//   cPuzzleSettings settings(m_settings, GetName());
//   if (settings.GoSection("Options")) {
//       const int rows = settings.GetInt("rows");
//       const float time = settings.GetFloat("fade_time");
//   }
class cPuzzleSettings {
public:
    // Reads from the room's options file, which must outlive the reader;
    // the room's name goes into the log lines.
    cPuzzleSettings(aOptionsFile& options, const std::string& roomName);

    // Makes the section current; false when the room.ini has none, logged
    // as "Cann't find Section \"<section>\" in room <room>".
    bool GoSection(const std::string& section);
    // The same without a log line, for optional sections.
    bool TryGoSection(const std::string& section);

    // Whether the current section holds the key.
    bool HasKey(const std::string& key) const;
    // The key's text; "" when missing (the options file logs it).
    std::string GetString(const std::string& key) const;
    // The leading decimal number of the text; 0 when the key is missing (the
    // options file logs it) or the text starts with no number.
    int GetInt(const std::string& key) const;
    // The whole text as a finite number; a missing key or any other text
    // reads as 0 with one log line naming the room, the section and the key.
    float GetFloat(const std::string& key) const;
    // A time in seconds, as GetFloat; a negative time, which no timer's
    // record takes, reads as 0 with one log line naming the room, the
    // section and the key.
    float GetTime(const std::string& key) const;
    // A number that must lie in lo..hi: a missing key or a text that is not
    // one finite number reads as `fallback`, and a value outside the range
    // is held to its nearer end, each with one log line naming the room, the
    // section and the key.
    float GetFloatIn(const std::string& key, float lo, float hi, float fallback) const;
    // The same for a key the section may leave out: a missing key reads as
    // `fallback` without a line.
    float GetOptionalFloatIn(const std::string& key, float lo, float hi, float fallback) const;
    // An integer that must lie in lo..hi, the text's leading number as
    // GetInt reads it: a missing key or a text that starts with no number
    // reads as `fallback`, and a value outside the range is held to its
    // nearer end, each with one log line naming the room, the section and
    // the key.
    int GetIntIn(const std::string& key, int lo, int hi, int fallback) const;
    // A value the room read itself, held to lo..hi in the same words as the
    // readers above: a value outside is held to its nearer end with one log
    // line naming the room, the current section and the key.
    float HoldIn(const std::string& key, float value, float lo, float hi) const;
    int HoldIn(const std::string& key, int value, int lo, int hi) const;
    // A number of a section that may be missing (`present`: what GoSection
    // or TryGoSection answered for it), held to lo..hi: a missing section or
    // key, or a text that is not one finite number, reads as `fallback`, and
    // a value outside is held to its nearer end, each with one log line
    // naming `owner`, the room, the section and the key.
    double GetNumberIn(const char* owner, bool present, const char* section, const char* key, double lo, double hi,
                       double fallback) const;
    // Appends the pieces of the text between commas and spaces.
    void GetList(std::list<std::string>& out, const std::string& key) const;
    void GetIntList(std::list<int>& out, const std::string& key) const;

    const std::string& GetRoomName() const { return m_roomName; }

    // The text without surrounding blanks as one finite number, or false
    // (value untouched): the check behind GetFloat, for readers of their own.
    static bool ParseFloat(const std::string& text, float& value);

private:
    aOptionsFile& m_options;
    std::string m_roomName;
};
