/*
 * Reads typed values from the current section of a room's options file, which is held by
 * reference. A section must therefore be made current with GoSection or TryGoSection before any
 * getter is called. Every checked float reader goes through ParseFloat, which accepts only a whole
 * finite number. The range readers end in HoldIn, which clamps and logs. Each refusal returns a
 * fixed value (0 or the caller's fallback) with one log line naming the room and section, so a bad
 * room.ini gives defaults instead of stopping the game.
 */
#include "game/puzzles/kit/common/cPuzzleSettings.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

cPuzzleSettings::cPuzzleSettings(aOptionsFile& options, const std::string& roomName)
    : m_options(options), m_roomName(roomName) {}

bool cPuzzleSettings::GoSection(const std::string& section) {
    return SafeGoSectionByName(m_options, section, m_roomName);
}

bool cPuzzleSettings::TryGoSection(const std::string& section) { return m_options.goSectionByName(section); }

bool cPuzzleSettings::HasKey(const std::string& key) const { return m_options.isKeyExistInCurrentSection(key); }

std::string cPuzzleSettings::GetString(const std::string& key) const { return m_options.getFromCurrentSection(key); }

int cPuzzleSettings::GetInt(const std::string& key) const { return m_options.getIntFromCurrentSection(key); }

bool cPuzzleSettings::ParseFloat(const std::string& text, float& value) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin == end) return false;
    const std::string number = text.substr(begin, end - begin);
    char* stop = nullptr;
    const float read = std::strtof(number.c_str(), &stop);
    // Texts such as "inf", "nan" or "1e50", which strtof reads as infinite or not a number, fail
    // the finite test. Hexadecimal such as "0x10" is read by strtof and gives 16.
    if (stop != number.c_str() + number.size() || !std::isfinite(read)) return false;
    value = read;
    return true;
}

float cPuzzleSettings::GetFloat(const std::string& key) const {
    // The section name is taken up front for both log lines below.
    const std::string section = m_options.getCurrentSectionName();
    if (!m_options.isKeyExistInCurrentSection(key)) {
        a_log("cPuzzleSettings. Room <%s>, section [%s]: no key \"%s\", read as 0", m_roomName.c_str(), section.c_str(),
              key.c_str());
        return 0.0f;
    }
    const std::string text = m_options.getFromCurrentSection(key);
    float value = 0.0f;
    if (!ParseFloat(text, value)) {
        a_log("cPuzzleSettings. Room <%s>, section [%s]: key \"%s\" is not a number (\"%s\"), read as 0",
              m_roomName.c_str(), section.c_str(), key.c_str(), text.c_str());
        return 0.0f;
    }
    return value;
}

float cPuzzleSettings::GetTime(const std::string& key) const {
    const float value = GetFloat(key);
    // GetFloat never returns NaN, so only negatives fail here; -0 passes as a time.
    if (value >= 0) return value;
    a_log("cPuzzleSettings. Room <%s>, section [%s]: key \"%s\" is a negative time (%g), read as 0", m_roomName.c_str(),
          m_options.getCurrentSectionName().c_str(), key.c_str(), static_cast<double>(value));
    return 0.0f;
}

float cPuzzleSettings::GetFloatIn(const std::string& key, float lo, float hi, float fallback) const {
    // The missing key is logged here, and GetOptionalFloatIn then repeats the check without a
    // line, so both readers share the parse and the clamp. Example with lo 0, hi 10 and fallback
    // 5: "12" gives 10 with a held line, and "abc" gives 5.
    if (!m_options.isKeyExistInCurrentSection(key)) {
        a_log("cPuzzleSettings. Room <%s>, section [%s]: no key \"%s\", read as %g", m_roomName.c_str(),
              m_options.getCurrentSectionName().c_str(), key.c_str(), static_cast<double>(fallback));
        return fallback;
    }
    return GetOptionalFloatIn(key, lo, hi, fallback);
}

float cPuzzleSettings::GetOptionalFloatIn(const std::string& key, float lo, float hi, float fallback) const {
    if (!m_options.isKeyExistInCurrentSection(key)) return fallback;
    const std::string text = m_options.getFromCurrentSection(key);
    float value = 0.0f;
    if (!ParseFloat(text, value)) {
        a_log("cPuzzleSettings. Room <%s>, section [%s]: key \"%s\" is not a number (\"%s\"), read as %g",
              m_roomName.c_str(), m_options.getCurrentSectionName().c_str(), key.c_str(), text.c_str(),
              static_cast<double>(fallback));
        // The fallback is returned as given, without being held to lo..hi.
        return fallback;
    }
    return HoldIn(key, value, lo, hi);
}

int cPuzzleSettings::GetIntIn(const std::string& key, int lo, int hi, int fallback) const {
    if (!m_options.isKeyExistInCurrentSection(key)) {
        a_log("cPuzzleSettings. Room <%s>, section [%s]: no key \"%s\", read as %d", m_roomName.c_str(),
              m_options.getCurrentSectionName().c_str(), key.c_str(), fallback);
        return fallback;
    }
    const std::string text = m_options.getFromCurrentSection(key);
    int value = 0;
    // Only kNoNumber refuses; any other answer of readInt keeps the value it wrote.
    if (aOptionsFile::readInt(text, value) == aOptionsFile::IntText::kNoNumber) {
        a_log("cPuzzleSettings. Room <%s>, section [%s]: key \"%s\" is not a number (\"%s\"), read as %d",
              m_roomName.c_str(), m_options.getCurrentSectionName().c_str(), key.c_str(), text.c_str(), fallback);
        return fallback;
    }
    // A number too large for an int reads as the int nearest it, which the
    // range then holds.
    return HoldIn(key, value, lo, hi);
}

float cPuzzleSettings::HoldIn(const std::string& key, float value, float lo, float hi) const {
    // A NaN passed in fails both tests and is held at hi. Example: lo 0, hi 10 and value -3 give 0
    // with one line.
    if (value >= lo && value <= hi) return value;
    const float held = value < lo ? lo : hi;
    a_log("cPuzzleSettings. Room <%s>, section [%s]: key \"%s\" is %g, outside %g to %g; held at %g",
          m_roomName.c_str(), m_options.getCurrentSectionName().c_str(), key.c_str(), static_cast<double>(value),
          static_cast<double>(lo), static_cast<double>(hi), static_cast<double>(held));
    return held;
}

int cPuzzleSettings::HoldIn(const std::string& key, int value, int lo, int hi) const {
    if (value >= lo && value <= hi) return value;
    const int held = value < lo ? lo : hi;
    a_log("cPuzzleSettings. Room <%s>, section [%s]: key \"%s\" is %d, outside %d to %d; held at %d",
          m_roomName.c_str(), m_options.getCurrentSectionName().c_str(), key.c_str(), value, lo, hi, held);
    return held;
}

double cPuzzleSettings::GetNumberIn(const char* owner, bool present, const char* section, const char* key, double lo,
                                    double hi, double fallback) const {
    // The section test comes first, so when the section is missing no key is looked up in whatever
    // other section is current. Both cases log the same no-key line.
    if (!present || !HasKey(key)) {
        a_log("%s. Room <%s>, section [%s]: no key \"%s\", read as %g", owner, m_roomName.c_str(), section, key,
              fallback);
        return fallback;
    }
    const std::string text = GetString(key);
    // The text is parsed as a float, so the number carries float precision before it widens to
    // double; lo, hi and fallback stay double.
    float value = 0;
    if (!ParseFloat(text, value)) {
        a_log("%s. Room <%s>, section [%s]: key \"%s\" is not a number (\"%s\"), read as %g", owner, m_roomName.c_str(),
              section, key, text.c_str(), fallback);
        return fallback;
    }
    if (value >= lo && value <= hi) return value;
    const double to = value < lo ? lo : hi;
    a_log("%s. Room <%s>, section [%s]: key \"%s\" = %g is outside %g to %g, held to %g", owner, m_roomName.c_str(),
          section, key, static_cast<double>(value), lo, hi, to);
    return to;
}

void cPuzzleSettings::GetList(std::list<std::string>& out, const std::string& key) const {
    m_options.getListFromCurrentSection(&out, key);
}

void cPuzzleSettings::GetIntList(std::list<int>& out, const std::string& key) const {
    m_options.getIntListFromCurrentSection(&out, key);
}
