// mkinput: turns a text script into an input recording that the program
// plays back with --play FILE.
//
//   mkinput SCRIPT OUTPUT    SCRIPT "-" reads standard input
//   mkinput --help           the script syntax
//
// The frames the script describes are fed to a real input server as the
// platform layer would report them, with recording on, so the file holds
// exactly what a recording of the same input would hold.
//
// Exit status: 0 when the file was written, 1 for a script error or when
// the file cannot be written, 2 for a usage error.
#include <bitset>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/KeyTable.h"
#include "platform/MacInput.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace {

// Turns a script into per-frame snapshots and replays them through the platform input hooks into a
// recording input server. Script keeps one running snapshot, m_now. Each command changes it and
// calls emit, which appends a full copy, so every frame holds the whole state after its step, not
// just a change. The parsing helpers throw ScriptError. main catches it, adds the script name and
// line number, and stops before anything is written. Only after every line has parsed does main
// pass the frame list to writeRecording, which feeds each snapshot to the MacSet hooks and calls
// readEvents once per frame before saving.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Input-server slot shared by the keys it cannot tell apart.
constexpr int kNoSlot = 254;

// The text repeats the bounds kept in code (kScreenWidth, kScreenHeight, kMaxCount, the 0-127 key
// range, Shift as 56) by hand, so a change to any of them must be made here as well.
void printHelp() {
    std::printf(
        "Usage: mkinput SCRIPT OUTPUT\n"
        "       mkinput --help\n"
        "\n"
        "Turns SCRIPT (\"-\": standard input) into the input recording OUTPUT for\n"
        "`kbv --play OUTPUT`. One command a line; blank lines and lines whose first\n"
        "non-blank character is # are skipped. Each command adds frames:\n"
        "\n"
        "  wait N          N frames (1 to 1000000) in which nothing changes\n"
        "  move X Y        one frame with the mouse at X Y, logical coordinates of the\n"
        "                  1024x768 screen (0-1023, 0-767)\n"
        "  click [N]       button 0 down for N frames (default 1), then one frame up;\n"
        "                  not while button 0 is held by press\n"
        "  rclick [N]      the same with button 1\n"
        "  press           one frame with button 0 down; it stays down (drags)\n"
        "  release         one frame with button 0 up again\n"
        "  key CODE        one frame with the key down, one with it up\n"
        "  keydown CODE    one frame with the key down; it stays down\n"
        "  keyup CODE      one frame with the key up again\n"
        "  type TEXT       each character of TEXT (the rest of the line, trailing\n"
        "                  blanks dropped) as the keys of the US layout: the key\n"
        "                  down, then up; capitals and shifted signs with Shift\n"
        "                  (56) down a frame before the key and up with it\n"
        "\n"
        "CODE is an engine key code, 0-127 (vorn/kernel/aKeyCodes.h: Return 36,\n"
        "Escape 53, Space 49, Shift 56, Command 55, ...); codes that share the\n"
        "input server's catch-all slot (Option 58, right Command 54, ...) are\n"
        "refused. TEXT may hold only characters a key gives (printable ASCII).\n"
        "The mouse starts at 0 0 and every frame carries its place: playback puts\n"
        "the cursor there each frame. Control held while button 0 goes down counts\n"
        "as button 1 as well, as it does in a live run.\n"
        "Errors name the line: \"SCRIPT:LINE: message\"; no file is written then.\n"
        "\n"
        "The file, every integer 32-bit little-endian, one frame after another:\n"
        "  for each key slot (0-255) that changed: the slot, then its byte\n"
        "    (0x80 down, 0 up); then the end mark 256\n"
        "  for each button (0-2) that changed: the button, then its byte; then the\n"
        "    end mark 3\n"
        "  the mouse movement x and y in window pixels, the wheel (120 a notch)\n"
        "  the cursor x and y in logical coordinates\n"
        "The run ends when the playback has used up the file.\n");
}

// What the platform reports in one frame.
struct Frame {
    // Indexed by engine key code. keyCode and keyForCharacter only hand out codes 0-127, so every
    // index used is in range.
    std::bitset<128> keys;
    // Script only ever uses bit values 1 and 2: click and press/release pass 1, rclick passes 2.
    unsigned buttons = 0;  // bit 0 button 0, bit 1 button 1
    // Logical screen coordinates, kept in range by the move command. A new Frame starts at 0,0,
    // which is where the mouse starts in the script.
    int x = 0;
    int y = 0;
};

// Thrown by value and caught by const reference in main. The message carries no line number; main
// prefixes "SCRIPT:LINE: ".
class ScriptError {
public:
    explicit ScriptError(std::string text) : message(std::move(text)) {}
    std::string message;
};

class Script {
public:
    // Handles one raw line. It may append frames and then throw partway, for example on the second
    // character of a type line; main drops everything on any throw, so these partial frames are
    // never written.
    void line(const std::string& text);
    // The reference stays valid only while the Script lives and no further line is added.
    const std::vector<Frame>& frames() const { return m_frames; }

private:
    // Copies the entire current state, so keys held by keydown or press repeat in every later
    // frame until they are released.
    void emit() { m_frames.push_back(m_now); }
    void setKey(int code, bool down) { m_now.keys[code] = down; }
    // Sets or clears one bit and leaves the others alone. Example: buttons 3, bit 1, down false
    // gives 3 & ~1 = 2.
    void setButton(unsigned bit, bool down) { m_now.buttons = down ? m_now.buttons | bit : m_now.buttons & ~bit; }
    void click(unsigned bit, const std::vector<std::string>& args);
    void typeCharacter(unsigned char c);

    // Persists across lines: the state left by one command is the starting state of the next.
    Frame m_now;
    std::vector<Frame> m_frames;
};

// from_chars takes no leading blanks or '+', and it must consume the whole word. So "12a" and " 5"
// fail, "-5" parses (the callers' range checks then reject it), and an out-of-range value gives an
// error code, so the result is false.
bool parseInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Counts of frames; the bound keeps a mistyped number from filling the memory.
constexpr int kMaxCount = 1000000;

// `what` names the value in the error message. Zero is refused as well, so wait and click always
// add at least one frame.
int count(const std::string& word, const char* what) {
    int n = 0;
    if (!parseInt(word, n) || n < 1 || n > kMaxCount)
        throw ScriptError(std::string(what) + " must be a whole number from 1 to 1000000, not \"" + word + "\"");
    return n;
}

// The range is checked before TranslatedDIKCodes is indexed, so the table is never read out of
// bounds.
int keyCode(const std::string& word) {
    int code = 0;
    if (!parseInt(word, code) || code < 0 || code > 127)
        throw ScriptError("key code must be a whole number from 0 to 127, not \"" + word + "\"");
    if (TranslatedDIKCodes[code] == kNoSlot)
        throw ScriptError("key code " + word +
                          " has no key state of its own (the input server does not tell it apart)");
    return code;
}

// Builds a message such as "click takes 0 or 1 value, not 2": least 0 and most 1 give "0 or 1",
// and most == 1 picks the singular "value".
void expectArgs(const std::string& command, const std::vector<std::string>& args, size_t least, size_t most) {
    if (args.size() < least || args.size() > most) {
        std::string usage =
            least == most ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(most);
        throw ScriptError(command + " takes " + usage + (most == 1 ? " value" : " values") + ", not " +
                          std::to_string(args.size()));
    }
}

// Used by keyForCharacter so that keypad keys are tried only after every main key; a digit is then
// typed on the main row.
bool isKeypad(int code) {
    using namespace KeyCode;
    switch (code) {
        case KeypadDecimal:
        case KeypadMultiply:
        case KeypadPlus:
        case KeypadClear:
        case KeypadDivide:
        case KeypadEnter:
        case KeypadMinus:
        case KeypadEquals:
        case Keypad0:
        case Keypad1:
        case Keypad2:
        case Keypad3:
        case Keypad4:
        case Keypad5:
        case Keypad6:
        case Keypad7:
        case Keypad8:
        case Keypad9: return true;
        default: return false;
    }
}

// The key (and whether Shift goes with it) that types `c` on the US layout:
// the main keys first, unshifted before shifted, the keypad last.
bool keyForCharacter(unsigned char c, int& code, bool& shift) {
    // Pass 0 tries unshifted main keys, pass 1 shifted main keys, pass 2 keypad keys (unshifted,
    // since pass == 1 is false). Within a pass the lowest code wins.
    for (int pass = 0; pass < 3; ++pass) {
        for (int k = 0; k < 128; ++k) {
            // Skips keys in the catch-all slot, so type never emits a key that keyCode would
            // refuse.
            if (isKeypad(k) != (pass == 2) || TranslatedDIKCodes[k] == kNoSlot) continue;
            if (KeyCharacter(k, pass == 1) == c) {
                code = k;
                shift = pass == 1;
                return true;
            }
        }
    }
    // Reached when no key in any pass yields c. typeCharacter turns this into a script error that
    // shows the byte in hex.
    return false;
}

void Script::click(unsigned bit, const std::vector<std::string>& args) {
    // A click needs its button up at the start. press sets bit 1 and leaves it set across lines
    // until release.
    if ((m_now.buttons & bit) != 0) throw ScriptError("button 0 is down (press without release)");
    // With no argument the button is held for one frame. "click" therefore adds 2 frames and
    // "click 3" adds 4.
    const int hold = args.empty() ? 1 : count(args[0], "the number of frames held");
    setButton(bit, true);
    for (int i = 0; i < hold; ++i) emit();
    setButton(bit, false);
    emit();
}

// Adds 2 frames, or 3 when Shift has to be pressed: Shift down; then Shift and the key down; then
// both up in one frame.
void Script::typeCharacter(unsigned char c) {
    int code = 0;
    bool shift = false;
    if (!keyForCharacter(c, code, shift)) {
        char text[64];
        std::snprintf(text, sizeof text, "no key types the character 0x%02X", c);
        throw ScriptError(text);
    }
    // Frames are snapshots, so a key that is already held would show no down edge. Such a key is
    // refused.
    if (m_now.keys[code]) throw ScriptError("key " + std::to_string(code) + " is held (keydown without keyup)");
    // Either Shift key counts as held.
    const bool shiftHeld = m_now.keys[KeyCode::Shift] || m_now.keys[KeyCode::RightShift];
    // An unshifted character typed while the script holds Shift would arrive shifted, so it is
    // refused instead.
    if (!shift && shiftHeld)
        throw ScriptError(std::string("'") + static_cast<char>(c) + "' needs Shift up, but Shift is held");
    // When the script already holds Shift (for example through keydown 56), shifted characters
    // reuse it, and it stays held afterwards.
    const bool pressShift = shift && !shiftHeld;
    if (pressShift) {
        setKey(KeyCode::Shift, true);
        emit();
    }
    setKey(code, true);
    emit();
    setKey(code, false);
    // Shift is released in the same frame as the key, so the key's up edge still sees Shift down.
    if (pressShift) setKey(KeyCode::Shift, false);
    emit();
}

void Script::line(const std::string& raw) {
    std::string text = raw;
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
    const size_t start = text.find_first_not_of(" \t");
    // Blank lines and comment lines add no frames.
    if (start == std::string::npos || text[start] == '#') return;
    text = text.substr(start);
    const size_t gap = text.find_first_of(" \t");
    const std::string command = text.substr(0, gap);
    // When a blank was found, a non-blank must follow it, because trailing blanks were stripped.
    // find_first_not_of therefore never returns npos here.
    const std::string rest = gap == std::string::npos ? "" : text.substr(text.find_first_not_of(" \t", gap));

    // type is handled before the split into words, so blanks inside TEXT are typed as the space
    // key instead of being dropped.
    if (command == "type") {
        if (rest.empty()) throw ScriptError("type needs the text to type");
        for (unsigned char c : rest) typeCharacter(c);
        return;
    }

    std::vector<std::string> args;
    std::istringstream words(rest);
    // Every other command takes whitespace-separated words.
    for (std::string word; words >> word;) args.push_back(word);

    if (command == "wait") {
        expectArgs(command, args, 1, 1);
        const int n = count(args[0], "the number of frames");
        // N identical copies of the current state, for example a held drag button stays down.
        for (int i = 0; i < n; ++i) emit();
    } else if (command == "move") {
        expectArgs(command, args, 2, 2);
        int x = 0, y = 0;
        // The upper bounds are exclusive: X 1024 or Y 768 is refused.
        if (!parseInt(args[0], x) || !parseInt(args[1], y) || x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight)
            throw ScriptError("move needs X from 0 to 1023 and Y from 0 to 767, not \"" + rest + "\"");
        m_now.x = x;
        m_now.y = y;
        emit();
    } else if (command == "click" || command == "rclick") {
        expectArgs(command, args, 0, 1);
        // click maps to bit 1 (button 0) and rclick to bit 2 (button 1).
        click(command == "click" ? 1u : 2u, args);
    } else if (command == "press" || command == "release") {
        expectArgs(command, args, 0, 0);
        const bool down = command == "press";
        // Refuses press while button 0 is down and release while it is up, since either would add
        // a frame that changes nothing.
        if (((m_now.buttons & 1u) != 0) == down)
            throw ScriptError(down ? "button 0 is already down (press without release)"
                                   : "button 0 is not down (release without press)");
        setButton(1u, down);
        emit();
    } else if (command == "key" || command == "keydown" || command == "keyup") {
        expectArgs(command, args, 1, 1);
        const int code = keyCode(args[0]);
        // keyup requires the key to be held; key and keydown require it to be up.
        const bool held = m_now.keys[code];
        if (command == "keyup") {
            if (!held) throw ScriptError("key " + args[0] + " is not down (keyup without keydown)");
            setKey(code, false);
            emit();
            return;
        }
        if (held) throw ScriptError("key " + args[0] + " is already down (keydown without keyup)");
        setKey(code, true);
        emit();
        // key is keydown followed by keyup in the next frame, so it adds 2 frames.
        if (command == "key") {
            setKey(code, false);
            emit();
        }
    } else {
        throw ScriptError("unknown command \"" + command + "\"");
    }
}

// Plays the frames into an input server that records them, as the frame
// loop would read them from the platform.
bool writeRecording(const std::vector<Frame>& frames, const std::string& path) {
    // Called before the server is made, so the platform state starts from the reset values and not
    // from anything set earlier.
    MacResetInput();
    aInputServer input;
    // Recording starts before the first readEvents, so the very first frame is recorded too.
    input.startRecording();
    for (const Frame& frame : frames) {
        // All 128 keys are set every frame. The platform state then equals the snapshot, whatever
        // the frame before it held.
        for (int code = 0; code < 128; ++code) MacSetKeyDown(code, frame.keys[code]);
        MacSetMouseButtons(frame.buttons);
        MacSetWindowMouse(frame.x, frame.y);
        // One readEvents per snapshot gives one recorded frame per script frame.
        input.readEvents();
    }
    // main reports a false result as "cannot write".
    return input.saveRecording(path);
}

}  // namespace

// Exits 0 when written, 1 on a script or I/O error, 2 on wrong arguments.
int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        printHelp();
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "Usage: mkinput SCRIPT OUTPUT (mkinput --help for the syntax)\n");
        return 2;
    }
    const std::string scriptName = argv[1];
    // The name used in every message; standard input is shown as "(stdin)".
    const std::string shownName = scriptName == "-" ? "(stdin)" : scriptName;
    const std::string output = argv[2];

    std::ifstream file;
    if (scriptName != "-") {
        // Opened in binary, so getline keeps a trailing CR, which Script::line strips.
        file.open(scriptName, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "mkinput: cannot read %s\n", scriptName.c_str());
            return 1;
        }
    }
    // The same loop reads either stream.
    std::istream& in = scriptName == "-" ? std::cin : file;

    Script script;
    int number = 0;
    // Counts every line, blank and comment lines included, so the numbers in messages match the
    // script's own line numbers.
    for (std::string text; std::getline(in, text);) {
        ++number;
        try {
            script.line(text);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "%s:%d: %s\n", shownName.c_str(), number, e.message.c_str());
            return 1;
        }
    }
    // An empty file would not play at all, and the run would wait for a person.
    if (script.frames().empty()) {
        std::fprintf(stderr, "%s: the script makes no frames\n", shownName.c_str());
        return 1;
    }
    if (!writeRecording(script.frames(), output)) {
        std::fprintf(stderr, "mkinput: cannot write %s\n", output.c_str());
        return 1;
    }
    // On success, prints the frame count, which is the number of readEvents calls made.
    std::printf("%s: %zu frames\n", output.c_str(), script.frames().size());
    return 0;
}
