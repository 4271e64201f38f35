#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "vorn/gui/SubscriberTemplate.h"

class aSound;
class CSpyItem;

// A text scene item worked as a one-line input field. Every frame it reads
// the keyboard: the arrows, Home and End move the caret, Delete and forward
// Delete remove a character, Return (or keypad Enter) calls the Return
// handler, and a letter, digit, space or full stop is inserted at the caret
// up to the maximum length. A held key types once, again after 0.7 s, then
// every 0.05 s. The item draws the text; the box draws a blinking caret
// after the text before it. A disabled box keeps its text and calls its
// disabled-use handler for each key that would have counted.
//
// Characters come from the toolkit's US layout (GUI::Server::ScanCodeToChar
// with the system keys of GUI::Server::GetSystemKeysState); the keypad's
// digits count as the main row's. A box without its text item takes no
// keys and draws no caret.
class cEditBox {
public:
    static constexpr float kFirstRepeatDelay = 0.7f;
    static constexpr float kRepeatDelay = 0.05f;
    static constexpr float kBlinkHalfPeriod = 0.7f;
    static constexpr int kPrintFlags = 16;
    // The characters a box takes until its owner sets another length.
    static constexpr uint16_t kDefaultMaxLength = 12;

    // A box's record as stored; the text item as its full name. The save
    // inspector prints it.
    struct Record {
        char caret = '|';
        float fontSize = 0;
        uint32_t colour = 0;
        std::string item;
        std::string text;
        int32_t caretPos = 0;
        int32_t lastKey = -1;
        float blink = 0;
        float repeat = 0;
        float firstRepeat = 0;
        bool visible = false;
        bool enabled = true;
        uint16_t maxLength = kDefaultMaxLength;
    };
    // The largest caret font size a record may hold, either sign (a
    // negative size is a height in pixels).
    static constexpr float kMaxFontSize = 1000;
    // False, with the reader failed, when it is cut short, or the caret's
    // font size or a timer is no finite number or the size lies beyond
    // kMaxFontSize (the caret is drawn at that size every frame), or the
    // maximum length is 0 or the text longer than it.
    static bool ReadRecord(SaveReader& in, Record& record);

    cEditBox() = default;
    cEditBox(const cEditBox& other);
    cEditBox& operator=(const cEditBox& other);
    virtual ~cEditBox() = default;

    // Keeps the item and shows it as the box's visible flag says; the
    // caret's size and colour are the item font's as it is now, and are
    // kept as the box's own as built.
    void Initialize(CSpyItem* textItem, aSound* inputSound);
    // Everything the record holds back to a box as built (the caret '|',
    // no text, visible false, enabled, 12 characters at most, no key held,
    // the font size and colour its last Initialize took from the item's
    // font, none before one); the item, the sound and the handlers stay. A
    // room's reset starts here, so that nothing of a loaded record outlives
    // it. The font is not asked again: the text item leaves its font at its
    // own zoomed size whenever it lays its text out, so the font's size
    // after a played or loaded screen is not the one the box was built with.
    void Reset();
    // Replaces the text, the caret to 0, no key held; plays nothing.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }
    CSpyItem* GetItem() const { return m_item; }

    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool IsVisible() const { return m_visible; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }

    void SetSoundOnInput(aSound* sound) { m_sound = sound; }
    void SetReturnEnvent(const GUI::Subscriber& handler);
    void SetTryToUseWhenDisabledEnvent(const GUI::Subscriber& handler);

    // The caret's colour (0xAARRGGBB).
    void SetColor(uint32_t colour) { m_colour = colour; }
    uint32_t GetColor() const { return m_colour; }
    void SetMaxLength(uint16_t length) { m_maxLength = length; }
    uint16_t GetMaxLength() const { return m_maxLength; }
    int GetCaretPos() const { return m_caretPos; }
    int GetLastKey() const { return m_lastKey; }
    // Whether the caret shows now.
    bool IsCaretShown() const { return m_blink > 0; }

    // Whether the key counts as typed in this frame: a new press, or a held
    // last key whose repeat is due. A counting key in a disabled box calls
    // the disabled-use handler and does not count.
    bool CheckKey(int code);
    // The keyboard step, once a frame, while visible.
    void Update(float dt);
    // The caret, while visible and in its shown half of the blink.
    void Render();

    virtual void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // Reads the record and then sets the text read (the caret after it, no
    // key held).
    // False, and nothing changed, when the record ends first. ReadRecord,
    // then TakeRecord.
    virtual bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads and checks its whole
    // record first: the item looked up (a name that finds nothing is no
    // item: the box then takes no keys), the fields taken, then the text
    // set, the caret after it (the record's caret is not taken). Always
    // true.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    char m_caret = '|';
    float m_fontSize = 0;  // -1: the item font's own size
    uint32_t m_colour = 0;
    CSpyItem* m_item = nullptr;
    std::string m_text;
    int m_caretPos = 0;
    int m_lastKey = -1;
    float m_blink = 0;
    float m_repeat = 0;
    float m_firstRepeat = 0;
    bool m_visible = false;
    bool m_enabled = true;
    uint16_t m_maxLength = kDefaultMaxLength;
    // What Initialize took from the item's font, for Reset.
    float m_builtFontSize = 0;
    uint32_t m_builtColour = 0;
    aSound* m_sound = nullptr;
    std::unique_ptr<GUI::Subscriber> m_onReturn;
    std::unique_ptr<GUI::Subscriber> m_onDisabledUse;
};
