/*
 * Makes a one-line text field. Typed characters are filtered by a charset of the codes below 256
 * and by a case rule, and the text is limited either by a character count or by the width the font
 * draws. The box keeps a cursor and a selection with start never after end, scrolls the text
 * sideways by textOffset, and blinks the cursor. Each edit calls TextChanged, which runs
 * OnTextChanged; that clamps the cursor and the selection to the text before the base class raises
 * the event. All boxes draw their selections with one aGDI, made on first use and deleted along
 * with the last box.
 */
#include "vorn/gui/Editbox.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/HelperFunctions.h"
#include "vorn/input/aClipboard.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/locale/aLocaleServer.h"

namespace GUI {

Editbox::Editbox(const std::string& name) : Widget(name) {
    ++s_boxCount;
    // The default set allows codes 32 to 127 and 192 to 253.
    for (int c = 32; c <= 127; ++c) charset.set(c);
    for (int c = 192; c <= 253; ++c) charset.set(c);
    AddProperty("Centered", &propCentered);
    AddProperty("MaxLength", &propMaxLength);
    AddProperty("Charset", &propCharset);
    AddProperty("CharCase", &propCharCase);
    AddProperty("NormalTextColor", &propNormalTextColor);
    AddProperty("DisabledTextColor", &propDisabledTextColor);
    AddProperty("CursorOnTime", &propCursorOnTime);
    AddProperty("CursorOffTime", &propCursorOffTime);
    AddProperty("CursorChar", &propCursorChar);
    AddProperty("CursorColor", &propCursorColor);
    AddProperty("SelectionColor", &propSelectionColor);
    AddProperty("AllowCopyPaste", &propAllowCopyPaste);
    AddProperty("ForceIntXY", &propForceIntXY);
    AddProperty("AllowCyrillic", &propAllowCyrillic);
    AddEvent(EventPositionChanged);
    AddEvent(EventEditboxFull);
}

Editbox::~Editbox() {
    // The counter is shared by all boxes; the last box to be destroyed deletes the shared
    // selection drawer.
    if (--s_boxCount == 0) {
        delete s_gdi;
        s_gdi = nullptr;
    }
}

aGDI* Editbox::SelectionDrawer() {
    if (s_gdi == nullptr) s_gdi = new aGDI();
    return s_gdi;
}

void Editbox::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;
    // A negative MaxLength becomes 0, which turns off the count limit so that the width limit
    // applies instead.
    if (propMaxLength.IsModified()) SetMaxTextLength(static_cast<unsigned long>(std::max(0, propMaxLength.GetInt())));
    if (propCursorOnTime.IsModified()) SetCursorOnTime(propCursorOnTime.GetFloat());
    if (propCursorOffTime.IsModified()) SetCursorOffTime(propCursorOffTime.GetFloat());
    // The first byte of the text becomes the cursor character; an empty text means no cursor is
    // drawn.
    if (propCursorChar.IsModified()) SetCursorChar(propCursorChar.Get().empty() ? '\0' : propCursorChar.Get()[0]);
    if (propCursorColor.IsModified()) SetCursorColor(propCursorColor.GetColor());
    // Scripts are UTF-8: the set holds the characters the text spells.
    if (propCharset.IsModified()) SetCharset(Utf8ToUnicode(propCharset.Get()));
    if (propCharCase.IsModified()) SetCharCase(StringToCharCase(propCharCase.Get().c_str()));
    if (propNormalTextColor.IsModified()) SetNormalTextColor(propNormalTextColor.GetColor());
    if (propDisabledTextColor.IsModified()) SetDisabledTextColor(propDisabledTextColor.GetColor());
    if (propCentered.IsModified()) SetCenteredAlign(propCentered.GetBool());
    if (propSelectionColor.IsModified()) SetSelectionColor(propSelectionColor.GetColor());
    if (propAllowCopyPaste.IsModified()) SetCopyPasteAllowed(propAllowCopyPaste.GetBool());
    if (propForceIntXY.IsModified()) SetForceIntXY(propForceIntXY.GetBool());
    if (propAllowCyrillic.IsModified()) SetCyrillicAllowed(propAllowCyrillic.GetBool());
}

void Editbox::SetCharset(const char* bytes) {
    charset.reset();
    for (const char* p = bytes; *p != '\0'; ++p) charset.set(static_cast<unsigned char>(*p));
}

void Editbox::SetCharset(const std::wstring& characters) {
    charset.reset();
    // Codes of 256 and above cannot go into the set, and ValidateInputChar accepts them without
    // any test.
    for (wchar_t c : characters)
        if (static_cast<unsigned long>(c) < 256) charset.set(static_cast<size_t>(c));
}

Editbox::CharCase Editbox::StringToCharCase(const char* text) {
    if (strcasecmp(text, "upper") == 0) return CC_UPPER;
    if (strcasecmp(text, "lower") == 0) return CC_LOWER;
    return CC_NONE;
}

void Editbox::SetSelection(unsigned long a, unsigned long b) {
    // The ends may come in either order: (5, 2) gives a selection from 2 to 5.
    selectionStart = std::min(a, b);
    selectionEnd = std::max(a, b);
}

void Editbox::SetCursorPos(unsigned long pos) {
    const unsigned long old = cursorPos;
    // The position is clamped to the text length, and the event is raised only when the position
    // changes.
    cursorPos = std::min<unsigned long>(pos, GetText().size());
    if (cursorPos == old) return;
    WidgetEventArgs args(this);
    OnPositionChanged(args);
}

void Editbox::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

void Editbox::OnEditboxFull(WidgetEventArgs& args) { LaunchEvent(EventEditboxFull, args); }

void Editbox::OnTextChanged(WidgetEventArgs& args) {
    const unsigned long length = GetText().size();
    // Clamping comes first, so that the listeners of TextChanged see positions inside the new
    // text.
    cursorPos = std::min(cursorPos, length);
    selectionStart = std::min(selectionStart, length);
    selectionEnd = std::min(selectionEnd, length);
    Widget::OnTextChanged(args);
}

void Editbox::TextChanged() {
    WidgetEventArgs args(this);
    OnTextChanged(args);
}

void Editbox::EraseFromText(unsigned long pos, unsigned long count) {
    std::wstring text = GetText();
    // A position past the end changes nothing; erase itself cuts a count that runs past the end.
    if (pos >= text.size()) return;
    text.erase(pos, count);
    StoreText(text);
}

wchar_t Editbox::ValidateInputChar(wchar_t c) const {
    // OR-ing with 0x20 lowers an ASCII capital, so only 'A' to 'Z' and 'a' to 'z' pass this test,
    // and the case rule then sets or clears that bit.
    const unsigned long folded = static_cast<unsigned long>(c) | 0x20u;
    if (folded >= 'a' && folded <= 'z') {
        if (charCase == CC_UPPER)
            c = static_cast<wchar_t>(c & ~0x20);
        else if (charCase == CC_LOWER)
            c = static_cast<wchar_t>(c | 0x20);
    }
    const auto code = static_cast<unsigned long>(c);
    if (code < 256 && !charset.test(code)) {
        // A letter with a diacritic that the set lacks is typed as its
        // plain letter when the set has that, rather than lost unseen.
        const wchar_t plain = PlainLatinLetter(c);
        // The plain letter goes through the whole check again, case rule included; a result of 0
        // means the character is rejected.
        return plain != 0 ? ValidateInputChar(plain) : 0;
    }
    return c;
}

bool Editbox::InsertChar(wchar_t typed) {
    const wchar_t c = ValidateInputChar(typed);
    // A rejected character counts as handled, so a paste skips it and goes on with the rest.
    if (c == 0) return true;
    const std::wstring& text = GetText();
    bool full = false;
    if (maxLength != 0) {
        full = text.size() >= maxLength;
    } else if (aFont* font = GetFont(true)) {
        font->setSize(GetFontSize(true));
        std::wstring probe = text;
        if (cursorChar != '\0') probe += static_cast<wchar_t>(static_cast<unsigned char>(cursorChar));
        probe += c;
        full = font->getTextRect(probe).x > GetWidth();
    }
    if (full) {
        WidgetEventArgs args(this);
        OnEditboxFull(args);
        // False stops DoInsertFromClipboard at the first character that does not fit.
        return false;
    }
    if (selectionEnd > selectionStart) ClearSelectedText();
    // The text is read again because ClearSelectedText may have shortened it.
    const unsigned long at = std::min<unsigned long>(cursorPos, GetText().size());
    InsertIntoText(at, c);
    TextChanged();
    // The cursor goes after the new character and the selection closes on it.
    SetCursorPos(at + 1);
    SetSelection(cursorPos, cursorPos);
    return true;
}

void Editbox::ClearSelectedText() {
    if (selectionEnd <= selectionStart) return;
    const unsigned long start = selectionStart;
    EraseFromText(start, selectionEnd - start);
    selectionEnd = start;
    SetCursorPos(start);
    TextChanged();
}

// Only spaces separate words. Forward, in "ab cd" from 0, the first space is at 2 and the next
// word begins at 3. Backward from 5, the last non-space is at 4, the space before it is at 2, and
// the result is 3; from 3, no space comes before 'b', and the result is 0.
unsigned long Editbox::GetWordBeginPos(unsigned long pos, bool forward) const {
    const std::wstring& text = GetText();
    const unsigned long length = text.size();
    pos = std::min(pos, length);
    if (forward) {
        const size_t space = text.find(L' ', pos);
        if (space == std::wstring::npos) return length;
        const size_t word = text.find_first_not_of(L' ', space + 1);
        return word == std::wstring::npos ? length : word;
    }
    if (pos == 0) return 0;
    const size_t letter = text.find_last_not_of(L' ', pos - 1);
    // A letter at 0 returns here, which also keeps letter - 1 from wrapping round below zero.
    if (letter == std::wstring::npos || letter == 0) return 0;
    const size_t space = text.rfind(L' ', letter - 1);
    return space == std::wstring::npos ? 0 : space + 1;
}

void Editbox::DoInsertFromClipboard() {
    const std::wstring paste = aClipboard::getWideText();
    // Each insertion can raise events, so the loop stops when the box is full or has been
    // destroyed.
    const std::weak_ptr<void> alive = GetLifeToken();
    for (wchar_t c : paste)
        if (!InsertChar(c) || alive.expired()) return;
}

void Editbox::DoHome(int systemKeys) {
    const unsigned long old = cursorPos;
    SetCursorPos(0);
    // With bit 1, the end of the selection away from the cursor stays fixed: for a selection from
    // 3 to 7 with the cursor at 7, the result is 0 to 3.
    if ((systemKeys & 1) != 0)
        SetSelection(0, selectionStart == old ? selectionEnd : selectionStart);
    else
        SetSelection(0, 0);
}

void Editbox::DoEnd(int systemKeys) {
    const unsigned long old = cursorPos;
    SetCursorPos(GetText().size());
    // With bit 1, the end away from the cursor stays fixed: for a selection from 3 to 7 with the
    // cursor at 3, the selection runs from 7 to the text's end.
    if ((systemKeys & 1) != 0)
        SetSelection(selectionEnd != old ? selectionEnd : selectionStart, cursorPos);
    else
        SetSelection(cursorPos, cursorPos);
}

void Editbox::DoMoveLeft(int systemKeys) {
    // With bit 2 the cursor jumps to the start of the previous word, otherwise it moves one
    // character.
    if (cursorPos != 0) SetCursorPos((systemKeys & 2) != 0 ? GetWordBeginPos(cursorPos, false) : cursorPos - 1);
    if ((systemKeys & 1) != 0) {
        // If the cursor is still at or after the selection's start, the end follows the cursor;
        // otherwise the start moves left. From 2 to 5 with the cursor moving to 4, the selection
        // becomes 2 to 4; from 2 to 2 with the cursor moving to 1, it becomes 1 to 2.
        if (cursorPos != 0 && cursorPos >= selectionStart)
            SetSelection(selectionStart, cursorPos);
        else
            SetSelection(cursorPos, selectionEnd);
    } else {
        SetSelection(cursorPos, cursorPos);
    }
}

void Editbox::DoMoveRight(int systemKeys) {
    // SetCursorPos clamps the position, so at the text's end the cursor stays put.
    SetCursorPos((systemKeys & 2) != 0 ? GetWordBeginPos(cursorPos, true) : cursorPos + 1);
    if ((systemKeys & 1) != 0) {
        if (cursorPos == GetText().size() || cursorPos > selectionEnd)
            SetSelection(selectionStart, cursorPos);
        else
            SetSelection(cursorPos, selectionEnd);
    } else {
        SetSelection(cursorPos, cursorPos);
    }
}

void Editbox::DoDelete(int systemKeys) {
    if (selectionEnd > selectionStart) {
        ClearSelectedText();
        return;
    }
    if (cursorPos >= GetText().size()) return;
    // With bit 2, everything up to the start of the next word is erased.
    const unsigned long n = (systemKeys & 2) != 0 ? GetWordBeginPos(cursorPos, true) - cursorPos : 1;
    EraseFromText(cursorPos, n);
    TextChanged();
}

void Editbox::DoBackspace(int systemKeys) {
    if (selectionEnd > selectionStart) {
        ClearSelectedText();
        return;
    }
    if (cursorPos == 0) return;
    // With bit 2, everything back to the start of the word is erased.
    const unsigned long n = (systemKeys & 2) != 0 ? cursorPos - GetWordBeginPos(cursorPos, false) : 1;
    const unsigned long p = cursorPos - n;
    // The cursor moves before the text is erased.
    SetCursorPos(p);
    SetSelection(p, p);
    EraseFromText(p, n);
    TextChanged();
}

void Editbox::OnKeyDown(KeybEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    const int keys = static_cast<int>(args.systemKeys);
    // The clipboard shortcuts need bit 2 and copy-paste allowed; otherwise A, C, X and V are typed
    // like other keys.
    const bool clipboardKey = (keys & 2) != 0 && copyPaste;
    switch (args.keyCode) {
        case KeyCode::Home: DoHome(keys); break;
        case KeyCode::End: DoEnd(keys); break;
        case KeyCode::ForwardDelete: DoDelete(keys); break;
        // The Delete key code erases backwards, and ForwardDelete erases forwards.
        case KeyCode::Delete: DoBackspace(keys); break;
        case KeyCode::LeftArrow: DoMoveLeft(keys); break;
        case KeyCode::RightArrow: DoMoveRight(keys); break;
        default:
            if (clipboardKey && args.keyCode == KeyCode::A) {
                SetSelection(0, GetText().size());
                SetCursorPos(GetText().size());
            } else if (clipboardKey && (args.keyCode == KeyCode::C || args.keyCode == KeyCode::X)) {
                // With no selection the range is empty, so an empty text is copied.
                aClipboard::setText(GetText().substr(selectionStart, selectionEnd - selectionStart));
                if (args.keyCode == KeyCode::X) DoDelete(keys);
            } else if (clipboardKey && args.keyCode == KeyCode::V) {
                DoInsertFromClipboard();
            } else {
                // The layout translation of the character (the identity on
                // this platform) goes on to the KeyDown event too.
                if (cyrillic && args.character >= 0 && args.character < 0x80)
                    args.character = static_cast<wchar_t>(LocalizedScanCodeToChar(static_cast<char>(args.character)));
                InsertChar(args.character);
            }
            break;
    }
    // A handler may have destroyed the box; nothing further may touch its members.
    if (alive.expired()) return;

    // Any key restarts the blink with the cursor visible.
    blinkTimer = 0;
    cursorShown = true;
    if (aFont* font = GetFont(true)) {
        font->setSize(GetFontSize(true));
        const float cw =
            cursorChar != '\0'
                ? font->getTextRect(std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(cursorChar)))).x
                : 0.0f;
        const float pw = font->getTextRect(GetText().substr(0, cursorPos)).x;
        const float width = GetWidth();
        // The offset keeps the cursor inside the box: with a width of 100, 120 pixels of text
        // before the cursor, a cursor 8 wide and an offset of 0, the offset becomes -28; if the
        // cursor falls left of the box, the offset puts it back at 0.
        if (textOffset + pw + cw > width)
            textOffset = width - pw - cw;
        else if (textOffset + pw < 0)
            textOffset = -pw;
    }
    Widget::OnKeyDown(args);
}

void Editbox::OnFocusGain(WidgetEventArgs& args) {
    const unsigned long length = GetText().size();
    // When copy-paste is allowed, gaining focus selects the whole text, and the cursor goes to the
    // end.
    if (copyPaste) SetSelection(0, length);
    cursorShown = true;
    blinkTimer = 0;
    const std::weak_ptr<void> alive = GetLifeToken();
    SetCursorPos(length);
    if (alive.expired()) return;
    Widget::OnFocusGain(args);
}

void Editbox::UpdateSelf(float dt) {
    if (HasInputFocus()) {
        const float period = cursorOnTime + cursorOffTime;
        if (period > 0) {
            // Example: with 0.5 seconds on and 0.3 off, a timer at 0.6 hides the cursor, and 0.25
            // seconds later it wraps round to 0.05 and shows it again. With no time on or off, the
            // cursor stays visible.
            blinkTimer = std::fmod(blinkTimer + dt, period);
            cursorShown = blinkTimer < cursorOnTime;
        } else {
            cursorShown = true;
        }
    }
    Widget::UpdateSelf(dt);
}

uint32_t Editbox::Faded(uint32_t colour) const {
    // The colour's own alpha is scaled by the widget's alpha, clamped to 0 to 255 and truncated;
    // the RGB bytes are kept.
    const float alpha = std::clamp(static_cast<float>(colour >> 24) * GetAlpha(false), 0.0f, 255.0f);
    return (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
}

void Editbox::RenderSelf() {
    aFont* font = GetFont(true);
    if (font == nullptr) return;
    aGraphServer* graph = Context::graphServer();
    // The clip becomes the part of the present region that lies inside the widget and is restored
    // at the end; with no graphics server, no clipping is done.
    const aRect saved = graph != nullptr ? graph->getClipRegion() : aRect(0, 0, 0, 0);
    if (graph != nullptr) graph->setClipRegion(saved.Intersection(GetScreenRect()));

    font->setSize(GetFontSize(true));
    const std::wstring& text = GetText();
    const D3DXVECTOR2 size = font->getTextRect(text);
    const float y = static_cast<float>(ClientToScreenY()) + (static_cast<float>(GetHeight()) - size.y) / 2;
    float x = static_cast<float>(ClientToScreenX());
    // Centring applies only while the offset is not negative; once the keys have scrolled the text
    // left, the offset alone places it.
    if (centered && textOffset >= 0)
        x += (static_cast<float>(GetWidth()) - size.x) / 2;
    else
        x += textOffset;
    const bool enabled = IsEnabled(false);
    const unsigned long length = text.size();
    // The selection is clamped again here, so a stale range never indexes past the text.
    const unsigned long from = std::min(selectionStart, length);
    const unsigned long to = std::min(selectionEnd, length);

    if (copyPaste && to > from && HasInputFocus() && enabled) {
        aGDI* gdi = SelectionDrawer();
        gdi->SetColor(Faded(selectionColour));
        const float left = font->getTextRect(text.substr(0, from)).x;
        const float wide = font->getTextRect(text.substr(from, to - from)).x;
        // The highlight is as high as a scaled line of the font and as wide as the selected text.
        gdi->Rect(x + left, y, wide, font->getCharScale() * font->getFontHeight(), true);
    }
    font->setColor(Faded(enabled ? normalTextColour : disabledTextColour));
    font->print(x, y, text, printFlags);
    if (HasInputFocus() && enabled && cursorShown && cursorChar != '\0') {
        // The cursor character is drawn just after the text that comes before the cursor.
        const float before = font->getTextRect(text.substr(0, std::min(cursorPos, length))).x;
        font->setColor(Faded(cursorColour));
        font->print(x + before, y, std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(cursorChar))),
                    printFlags);
    }
    if (graph != nullptr) graph->setClipRegion(saved);
}

}  // namespace GUI
