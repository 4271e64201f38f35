/*
 * Turns keyboard input into edits of a one-line text held by a scene item, and draws a blinking
 * caret for it. Update runs once a frame. It steps the blink and repeat timers, then asks CheckKey
 * about the editing keys in a fixed order and then about every other key code. It applies the
 * first key that counts, and pushes a changed text to the item with the input sound. Render
 * measures the text before the caret with the item's font and prints the caret with that same font
 * at the box's size and colour, then restores the font. The handlers, the sound and the built font
 * values are never saved.
 */
#include "game/puzzles/kit/controls/cEditBox.h"

#include <cmath>

#include "game/scene/CSpyItem.h"
#include "vorn/audio/aSound.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/EventArgs.h"
#include "vorn/gui/Server.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The keys that edit or submit rather than type; they are tested before the
// scan for a character, and the scan leaves them alone so that none of them
// is seen twice in one frame.
constexpr int kSpecialKeys[] = {KeyCode::RightArrow, KeyCode::LeftArrow,     KeyCode::Home,   KeyCode::End,
                                KeyCode::Delete,     KeyCode::ForwardDelete, KeyCode::Return, KeyCode::KeypadEnter};

bool isSpecialKey(int code) {
    for (int special : kSpecialKeys)
        if (special == code) return true;
    return false;
}

// The keypad's digits type what the main row's do.
int keypadToMainRow(int code) {
    switch (code) {
        case KeyCode::Keypad0: return KeyCode::Num0;
        case KeyCode::Keypad1: return KeyCode::Num1;
        case KeyCode::Keypad2: return KeyCode::Num2;
        case KeyCode::Keypad3: return KeyCode::Num3;
        case KeyCode::Keypad4: return KeyCode::Num4;
        case KeyCode::Keypad5: return KeyCode::Num5;
        case KeyCode::Keypad6: return KeyCode::Num6;
        case KeyCode::Keypad7: return KeyCode::Num7;
        case KeyCode::Keypad8: return KeyCode::Num8;
        case KeyCode::Keypad9: return KeyCode::Num9;
        default: return code;
    }
}

// Keypad digits are mapped first, so Keypad5 gives the same character as Num5 under the current
// Shift and Caps Lock state.
char keyToChar(int code, unsigned systemKeys) { return GUI::Server::ScanCodeToChar(keypadToMainRow(code), systemKeys); }

unsigned systemKeysNow() {
    // Without the GUI server there is nobody to ask about Shift and Caps
    // Lock: plain keys still type.
    const GUI::Server* server = GUI::Server::getSingletonPtr();
    return server != nullptr ? server->GetSystemKeysState() : 0;
}

bool isTypable(char c) {
    // Only ASCII letters, digits, space and full stop get in. Any other character a key gives is
    // skipped by the scan in Update.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '.';
}

// A std::unique_ptr cannot be copied, so each copy of a box gets its own handler objects built
// from the other box's. An empty handler stays empty.
std::unique_ptr<GUI::Subscriber> copyOf(const std::unique_ptr<GUI::Subscriber>& handler) {
    return handler ? std::make_unique<GUI::Subscriber>(*handler) : nullptr;
}

}  // namespace

cEditBox::cEditBox(const cEditBox& other)
    : m_caret(other.m_caret),
      m_fontSize(other.m_fontSize),
      m_colour(other.m_colour),
      m_item(other.m_item),
      m_text(other.m_text),
      m_caretPos(other.m_caretPos),
      m_lastKey(other.m_lastKey),
      m_blink(other.m_blink),
      m_repeat(other.m_repeat),
      m_firstRepeat(other.m_firstRepeat),
      m_visible(other.m_visible),
      m_enabled(other.m_enabled),
      m_maxLength(other.m_maxLength),
      m_builtFontSize(other.m_builtFontSize),
      m_builtColour(other.m_builtColour),
      m_sound(other.m_sound),
      m_onReturn(copyOf(other.m_onReturn)),
      m_onDisabledUse(copyOf(other.m_onDisabledUse)) {}

cEditBox& cEditBox::operator=(const cEditBox& other) {
    if (this == &other) return *this;
    m_caret = other.m_caret;
    m_fontSize = other.m_fontSize;
    m_colour = other.m_colour;
    m_item = other.m_item;
    m_text = other.m_text;
    m_caretPos = other.m_caretPos;
    m_lastKey = other.m_lastKey;
    m_blink = other.m_blink;
    m_repeat = other.m_repeat;
    m_firstRepeat = other.m_firstRepeat;
    m_visible = other.m_visible;
    m_enabled = other.m_enabled;
    m_maxLength = other.m_maxLength;
    m_builtFontSize = other.m_builtFontSize;
    m_builtColour = other.m_builtColour;
    m_sound = other.m_sound;
    m_onReturn = copyOf(other.m_onReturn);
    m_onDisabledUse = copyOf(other.m_onDisabledUse);
    return *this;
}

bool cEditBox::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    // Fields are read in SaveSelf's order into a local record, so the caller's record changes only
    // when every read and check passes.
    if (!GetValue(in, read.caret) || !GetValue(in, read.fontSize) || !GetValue(in, read.colour) ||
        !GetValue(in, read.item) || !GetValue(in, read.text) || !GetValue(in, read.caretPos) ||
        !GetValue(in, read.lastKey) || !GetValue(in, read.blink) || !GetValue(in, read.repeat) ||
        !GetValue(in, read.firstRepeat) || !GetValue(in, read.visible) || !GetValue(in, read.enabled) ||
        !GetValue(in, read.maxLength))
        return false;
    // The sign of fontSize is not checked, because a negative size is a height in pixels; only its
    // magnitude is bounded. For example, -1000 passes and 1000.5 fails.
    if (!std::isfinite(read.fontSize) || std::fabs(read.fontSize) > kMaxFontSize || !std::isfinite(read.blink) ||
        !std::isfinite(read.repeat) || !std::isfinite(read.firstRepeat)) {
        in.fail("an edit box's caret size or times are no usable numbers");
        return false;
    }
    // A box of no length takes no key, and a text beyond its length could
    // not have been typed.
    if (read.maxLength == 0 || read.text.size() > read.maxLength) {
        in.fail("an edit box's text of " + std::to_string(read.text.size()) + " characters does not fit its length " +
                std::to_string(read.maxLength));
        return false;
    }
    record = std::move(read);
    return true;
}

void cEditBox::Initialize(CSpyItem* textItem, aSound* inputSound) {
    m_item = textItem;
    m_sound = inputSound;
    if (m_item == nullptr) return;
    m_item->SetVisible(m_visible);
    if (const aFont* font = m_item->GetFont()) {
        m_fontSize = font->getSize();
        m_colour = font->getColor();
        m_builtFontSize = m_fontSize;
        m_builtColour = m_colour;
    }
}

void cEditBox::Reset() {
    // A default Record supplies the as-built values, so the defaults live in one place. SetText
    // also clears the held key and the repeat timers.
    const Record built;
    m_caret = built.caret;
    m_fontSize = m_builtFontSize;
    m_colour = m_builtColour;
    m_blink = built.blink;
    m_visible = built.visible;
    m_enabled = built.enabled;
    m_maxLength = built.maxLength;
    SetText(built.text);
    if (m_item != nullptr) m_item->SetVisible(m_visible);
}

void cEditBox::SetText(const std::string& text) {
    m_repeat = 0;
    m_firstRepeat = 0;
    m_lastKey = -1;
    m_text = text;
    m_caretPos = 0;
    if (m_item != nullptr) m_item->SetText(StringToWString(m_text));
}

void cEditBox::SetVisible(bool visible) {
    if (m_item != nullptr) m_item->SetVisible(visible);
    m_visible = visible;
}

void cEditBox::SetReturnEnvent(const GUI::Subscriber& handler) {
    m_onReturn = std::make_unique<GUI::Subscriber>(handler);
}

void cEditBox::SetTryToUseWhenDisabledEnvent(const GUI::Subscriber& handler) {
    m_onDisabledUse = std::make_unique<GUI::Subscriber>(handler);
}

bool cEditBox::CheckKey(int code) {
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return false;
    bool counts = false;
    // A fresh press always counts and arms the 0.7 s first delay. A held key counts only if it was
    // the last counted key and both timers have run out. For example, a press at time 0 types and
    // sets firstRepeat to 0.7. Once Update has brought that to 0 or below, the held key types
    // again and sets repeat to 0.05, so from then on it types every 0.05 s.
    if (input->isKeyDownNow(code)) {
        m_firstRepeat = kFirstRepeatDelay;
        counts = true;
    } else if (input->isKeyPressed(code) && code == m_lastKey && m_repeat <= 0 && m_firstRepeat <= 0) {
        m_repeat = kRepeatDelay;
        counts = true;
    }
    if (!counts) return false;
    m_lastKey = code;
    // Zeroing the blink hides the caret this frame. The next Update makes it positive, so after
    // each counted key the caret shows for a full half period.
    m_blink = 0;
    // A disabled box still records m_lastKey and resets the blink, so the repeats of a held key
    // keep calling the disabled-use handler.
    if (!m_enabled) {
        if (m_onDisabledUse) {
            // A copy: the handler may set another handler on this box.
            const GUI::Subscriber handler = *m_onDisabledUse;
            handler(GUI::EventArgs());
        }
        return false;
    }
    return true;
}

void cEditBox::Update(float dt) {
    if (!m_visible) return;
    // Without its text item the box has nothing to edit or to show.
    if (m_item == nullptr) return;
    const aInputServer* input = aInputServer::GetInstance();
    if (input == nullptr) return;

    // Releasing the last counted key clears it, so a later hold must start with a fresh press and
    // wait out the first delay.
    if (m_lastKey != -1 && input->isKeyUpNow(m_lastKey)) {
        m_lastKey = -1;
        m_firstRepeat = 0;
    }
    m_blink += dt;
    // The blink runs from -0.7 up to 0.7 and then wraps, so the caret is drawn for about 0.7 s
    // while the value is positive and hidden for about 0.7 s.
    if (m_blink > kBlinkHalfPeriod) m_blink = -kBlinkHalfPeriod;
    if (m_repeat > 0) m_repeat -= dt;
    if (m_firstRepeat > 0) m_firstRepeat -= dt;

    // The text is kept from before any key so that a real edit can be told apart from caret moves,
    // which neither refresh the item nor play the sound.
    const std::string before = m_text;
    const int length = static_cast<int>(m_text.size());
    // CheckKey is asked about each key in turn only until one counts, so at most one editing key
    // acts per frame, in this order, and it wins over typing.
    if (CheckKey(KeyCode::RightArrow)) {
        if (m_caretPos < length) ++m_caretPos;
    } else if (CheckKey(KeyCode::LeftArrow)) {
        if (m_caretPos > 0) --m_caretPos;
    } else if (CheckKey(KeyCode::Home)) {
        m_caretPos = 0;
    } else if (CheckKey(KeyCode::End)) {
        m_caretPos = length;
    } else if (CheckKey(KeyCode::Delete)) {
        // Delete removes the character before the caret, like a backspace. At position 0 nothing
        // is removed.
        if (m_caretPos > 0 && m_caretPos <= length) {
            m_text.erase(static_cast<size_t>(m_caretPos - 1), 1);
            --m_caretPos;
        }
    } else if (CheckKey(KeyCode::ForwardDelete)) {
        if (m_caretPos >= 0 && m_caretPos < length) m_text.erase(static_cast<size_t>(m_caretPos), 1);
    } else if (CheckKey(KeyCode::Return) || CheckKey(KeyCode::KeypadEnter)) {
        if (m_onReturn) {
            // A copy: the handler may replace this box's handlers.
            const GUI::Subscriber handler = *m_onReturn;
            handler(GUI::EventArgs());
        }
    } else {
        const unsigned systemKeys = systemKeysNow();
        // Codes 0 to 254 are scanned in rising order. The first counting key that gives a typable
        // character ends the scan, even when the text is full and nothing is inserted.
        for (int code = 0; code <= 254; ++code) {
            if (isSpecialKey(code) || !CheckKey(code)) continue;
            const char c = keyToChar(code, systemKeys);
            if (!isTypable(c)) continue;
            if (m_text.size() < m_maxLength) {
                const int at = m_caretPos < 0 ? 0 : (m_caretPos > length ? length : m_caretPos);
                m_text.insert(m_text.begin() + at, c);
                m_caretPos = at + 1;
            }
            break;
        }
    }

    // The Return handler may have given the box another item.
    if (m_item != nullptr && m_text != before) {
        m_item->SetText(StringToWString(m_text));
        if (m_sound != nullptr) m_sound->play(false);
    }
}

void cEditBox::Render() {
    if (!m_visible || m_caretPos < 0 || m_blink <= 0 || m_item == nullptr) return;
    aFont* font = m_item->GetFont();
    if (font == nullptr) return;
    const float size = font->getSize();
    const uint32_t colour = font->getColor();

    // The caret's x is the item's x plus the width of the text before the caret, with the position
    // clamped to the end of the text.
    const int shown = m_caretPos > static_cast<int>(m_text.size()) ? static_cast<int>(m_text.size()) : m_caretPos;
    const D3DXVECTOR2 position = m_item->GetCoord();
    const float x = position.x + font->getTextRect(m_text.substr(0, static_cast<size_t>(shown))).x;

    font->setColor(m_colour);
    const D3DXVECTOR2 zoom = m_item->GetZoom();
    // A size of -1 takes the item font's current size. For example, a size of 18 with zoom (1, 1)
    // gives 18 * 0.5555555 * 2, about 20.
    const float caretSize = (m_fontSize == -1 ? size : m_fontSize) * 0.5555555f * (zoom.x + zoom.y);
    font->setSize(caretSize);
    const std::string caret(1, m_caret);
    const float y = position.y - (font->getTextRect(caret).y * (caretSize - size)) / 2;
    font->print(x, y, caret, kPrintFlags);

    // The font belongs to the item, so its colour and size are put back after the caret is
    // printed.
    font->setColor(colour);
    font->setSize(size);
}

void cEditBox::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    saver.PutValue(out, m_caret);
    saver.PutValue(out, m_fontSize);
    saver.PutValue(out, m_colour);
    saver.PutValue(out, m_item);
    saver.PutValue(out, m_text);
    // Caret position and last key are written as 32-bit ints, to match Record's int32_t fields.
    // The handlers, the sound and the built font values are not written.
    saver.PutValue(out, static_cast<int32_t>(m_caretPos));
    saver.PutValue(out, static_cast<int32_t>(m_lastKey));
    saver.PutValue(out, m_blink);
    saver.PutValue(out, m_repeat);
    saver.PutValue(out, m_firstRepeat);
    saver.PutValue(out, m_visible);
    saver.PutValue(out, m_enabled);
    saver.PutValue(out, m_maxLength);
}

bool cEditBox::LoadSelf(SaveReader& in, const cItemsLoader& loader) {
    Record read;
    return ReadRecord(in, read) && TakeRecord(read, loader, in);
}

bool cEditBox::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader&) {
    m_caret = record.caret;
    m_fontSize = record.fontSize;
    m_colour = record.colour;
    m_item = loader.Find(record.item);
    // SetText below clears this lastKey and the repeat timers again.
    m_lastKey = record.lastKey;
    m_blink = record.blink;
    m_repeat = record.repeat;
    m_firstRepeat = record.firstRepeat;
    m_visible = record.visible;
    m_enabled = record.enabled;
    m_maxLength = record.maxLength;
    // The item shows the text, no key held, and the caret stands after the
    // text, where the next letter typed goes.
    SetText(record.text);
    m_caretPos = static_cast<int>(m_text.size());
    return true;
}
