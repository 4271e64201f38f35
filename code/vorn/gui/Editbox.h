#pragma once

#include <bitset>
#include <cstdint>
#include <string>

#include "vorn/gui/Widget.h"

class aGDI;

namespace GUI {

// A one-line text entry (script class "editbox"). While it has the keyboard
// focus it takes key-downs: typed characters go through the character case
// and the character set and are inserted at the cursor, the arrows, Home and
// End move the cursor (with shift they grow or shrink the selection, with
// control they jump by words), delete and backspace erase, and with copy and
// paste allowed control with a, c, x and v select all, copy, cut and paste
// through the clipboard. The text is limited by a maximum length or, without
// one, by the box's width; it scrolls sideways to keep the cursor in view.
//
// The editing operations are virtual so that the memo, which derives from
// the box, takes part in all editing through its own versions.
class Editbox : public Widget {
public:
    enum CharCase { CC_UPPER = 0, CC_LOWER = 1, CC_NONE = 2 };

    explicit Editbox(const std::string& name);
    ~Editbox() override;

    static Widget* Create(const std::string& name) { return new Editbox(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Editbox"; }
    bool IsClassA(const std::string& name) const override { return name == "Editbox" || Widget::IsClassA(name); }
    void RenderSelf() override;
    void UpdateSelf(float dt) override;
    bool CanReceiveInputFocus() const override { return true; }
    void OnFocusGain(WidgetEventArgs& args) override;
    void OnKeyDown(KeybEventArgs& args) override;
    // Brings the cursor and the selection back within a text replaced from
    // outside, so that the next edit works on real positions.
    void OnTextChanged(WidgetEventArgs& args) override;

    // The cursor goes to the position, at most the text's length; a real
    // move raises PositionChanged.
    virtual void SetCursorPos(unsigned long pos);
    // Inserts a typed character at the cursor, over the selection. A
    // character the filters refuse changes nothing and answers true; false
    // when the box is full (it then raises EditboxFull).
    virtual bool InsertChar(wchar_t c);
    // Removes up to count characters at pos, and nothing else.
    virtual void EraseFromText(unsigned long pos, unsigned long count);
    // Inserts the clipboard's text character by character until the box is
    // full.
    virtual void DoInsertFromClipboard();
    virtual void DoHome(int systemKeys);
    virtual void DoEnd(int systemKeys);
    virtual void OnPositionChanged(WidgetEventArgs& args);
    virtual void OnEditboxFull(WidgetEventArgs& args);

    // 0: the box's width limits the text instead.
    void SetMaxTextLength(unsigned long length) { maxLength = length; }
    unsigned long GetMaxTextLength() const { return maxLength; }
    void SetCursorOnTime(float seconds) { cursorOnTime = seconds; }
    void SetCursorOffTime(float seconds) { cursorOffTime = seconds; }
    void SetCursorChar(char c) { cursorChar = c; }
    void SetCursorColor(uint32_t colour) { cursorColour = colour; }
    void SetNormalTextColor(uint32_t colour) { normalTextColour = colour; }
    void SetDisabledTextColor(uint32_t colour) { disabledTextColour = colour; }
    void SetSelectionColor(uint32_t colour) { selectionColour = colour; }
    void SetCenteredAlign(bool on) { centered = on; }
    void SetCopyPasteAllowed(bool on) { copyPaste = on; }
    bool IsCopyPasteAllowed() const { return copyPaste; }
    void SetCyrillicAllowed(bool on) { cyrillic = on; }
    void SetCharCase(CharCase c) { charCase = c; }
    // Glyphs at whole pixels, or not.
    void SetForceIntXY(bool on) { printFlags = on ? 16 : 0; }
    // Only the characters below 256 that are in the text are accepted from
    // then on (characters from 256 up always are).
    void SetCharset(const char* bytes);
    void SetCharset(const std::wstring& characters);

    // "upper" and "lower" in any case; anything else is no conversion.
    static CharCase StringToCharCase(const char* text);

    unsigned long GetCursorPos() const { return cursorPos; }
    unsigned long GetSelectionStart() const { return selectionStart; }
    unsigned long GetSelectionEnd() const { return selectionEnd; }
    unsigned long GetSelectionLength() const { return selectionEnd - selectionStart; }
    void SetSelection(unsigned long a, unsigned long b);
    bool IsCursorShown() const { return cursorShown; }
    float GetTextOffset() const { return textOffset; }

    // The character to insert for a typed one after the case conversion, or
    // 0 when the character set refuses it.
    wchar_t ValidateInputChar(wchar_t c) const;
    // Erases the selection and puts the cursor at its start.
    void ClearSelectedText();
    // Only the space separates words. Forward: the start of the next word
    // after pos (the text's length when there is none); backward: the start
    // of the word before pos (0 when there is none).
    unsigned long GetWordBeginPos(unsigned long pos, bool forward) const;

    static constexpr const char* EventPositionChanged = "PositionChanged";
    static constexpr const char* EventEditboxFull = "EditboxFull";

protected:
    void DoMoveLeft(int systemKeys);
    void DoMoveRight(int systemKeys);
    void DoDelete(int systemKeys);
    void DoBackspace(int systemKeys);
    // The text-changed hook, for the editing operations.
    void TextChanged();
    // The colour with its alpha multiplied by the widget's effective alpha.
    uint32_t Faded(uint32_t colour) const;
    // The selection drawer shared by all boxes, made on first use.
    static aGDI* SelectionDrawer();

    char cursorChar = '|';
    uint32_t normalTextColour = 0xFFFFFFFF;
    uint32_t disabledTextColour = 0xFF808080;
    uint32_t cursorColour = 0xFFFFFFFF;
    uint32_t selectionColour = 0x800000FF;
    bool centered = false;
    unsigned long maxLength = 0;
    unsigned long cursorPos = 0;
    float cursorOnTime = 0.7f;
    float cursorOffTime = 0.7f;
    float blinkTimer = 0;
    bool cursorShown = false;
    std::bitset<256> charset;
    CharCase charCase = CC_NONE;
    unsigned long selectionStart = 0;
    unsigned long selectionEnd = 0;
    bool copyPaste = false;
    // Added to the text's x to scroll it; never above 0.
    float textOffset = 0;
    int printFlags = 16;
    bool cyrillic = false;

private:
    static inline aGDI* s_gdi = nullptr;
    static inline int s_boxCount = 0;

    Property propCentered;
    Property propMaxLength;
    Property propCharset;
    Property propCharCase;
    Property propNormalTextColor;
    Property propDisabledTextColor;
    Property propCursorOnTime;
    Property propCursorOffTime;
    Property propCursorChar;
    Property propCursorColor;
    Property propSelectionColor;
    Property propAllowCopyPaste;
    Property propForceIntXY;
    Property propAllowCyrillic;
};

}  // namespace GUI
