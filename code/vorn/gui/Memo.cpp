/*
 * Implements the multi-line edit box on top of the edit box's text, cursor and selection. Changes
 * to text, font, size, spacing or wrapping only mark the layout stale; EnsureLayout, reached from
 * each update, cursor move and line-wise key, rebuilds it once through RebuildLayout.
 * RebuildLayout fills the lines, the widest line and the text height, then resizes the two scroll
 * bars found by Initialize, whose position handlers feed the offsets that RenderSelf draws with.
 * Calls that may run script handlers are followed by a check of a weak life token, since the memo
 * may be gone afterwards. All memos share one drawing object, created on first use and deleted
 * with the last memo.
 */
#include "vorn/gui/Memo.h"

#include <algorithm>

#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/HistoryInsertTextEvent.h"
#include "vorn/gui/Scrollbar.h"
#include "vorn/input/aClipboard.h"
#include "vorn/kernel/aKeyCodes.h"

namespace GUI {

namespace {

// The only character kept whatever the font holds, and the one that ends a line wherever word wrap
// stands.
constexpr wchar_t kLineFeed = L'\n';

}  // namespace

// The count keeps the shared drawing object alive until the last memo is destroyed; the properties
// are read back in EndFillProperties.
Memo::Memo(const std::string& name) : Editbox(name) {
    ++s_memoCount;
    AddProperty("LineSpacing", &propLineSpacing);
    AddProperty("WordWrap", &propWordWrap);
    AddProperty("HistorySize", &propHistorySize);
    AddEvent(EventRebuildLayout);
}

Memo::~Memo() {
    if (--s_memoCount == 0) {
        delete s_gdi;
        s_gdi = nullptr;
    }
}

// The base call may run handlers that destroy this widget, so the token taken before it decides
// whether members may still be touched; only properties the script set are applied.
void Memo::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Editbox::EndFillProperties();
    if (alive.expired()) return;
    if (propLineSpacing.IsModified()) SetLineSpacing(propLineSpacing.GetFloat());
    if (propWordWrap.IsModified()) SetWordWrap(propWordWrap.GetBool());
    if (propHistorySize.IsModified()) SetHistorySize(propHistorySize.GetInt());
}

// An equal value keeps the current layout; a new one is laid out at the next EnsureLayout, not
// here.
void Memo::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing) return;
    lineSpacing = spacing;
    layoutStale = true;
}

void Memo::SetWordWrap(bool on) {
    if (on == wordWrap) return;
    wordWrap = on;
    layoutStale = true;
}

// An existing history is kept and only resized, so its recorded edits survive a change of size.
void Memo::SetHistorySize(int size) {
    if (size <= 0) {
        history.reset();
        return;
    }
    if (!history) history = std::make_unique<History>();
    history->SetHistorySize(static_cast<unsigned short>(size));
}

// The raw pointer is given out only while the bar's life token lives, so a deleted bar reads as
// null.
Scrollbar* Memo::HorzBar() const { return horzLife.expired() ? nullptr : horzScrollbar; }

Scrollbar* Memo::VertBar() const { return vertLife.expired() ? nullptr : vertScrollbar; }

Scrollbar* Memo::ShownBar(Scrollbar* bar) const { return bar != nullptr && bar->IsShown(false) ? bar : nullptr; }

// Each bar is looked up by the memo's name plus a suffix; a widget of that name that is not a
// scroll bar counts as none. The page size is the memo's width or height, and both offsets start
// at zero.
void Memo::Initialize() {
    Editbox::Initialize();
    const auto find = [&](const char* suffix, Scrollbar*& bar, std::weak_ptr<void>& life,
                          bool (Memo::*handler)(const EventArgs&), float page) {
        Widget* found = GetChild(GetName() + suffix, true);
        bar = found != nullptr && found->IsClassA("Scrollbar") ? static_cast<Scrollbar*>(found) : nullptr;
        life = bar != nullptr ? bar->GetLifeToken() : std::weak_ptr<void>();
        if (bar == nullptr) return;
        if (bar->GetParent() != this) bar->SetParent(this);
        SubscribePart(*bar, Scrollbar::EventPositionChanged, Subscriber(handler, this));
        bar->SetPageSize(page);
    };
    find("_auto_hscroll", horzScrollbar, horzLife, &Memo::HandleHorzScrollChange, GetWidth());
    find("_auto_vscroll", vertScrollbar, vertLife, &Memo::HandleVertScrollChange, GetHeight());
    horzOffset = 0;
    vertOffset = 0;
}

// The offset is what RenderSelf subtracts from the left edge; a negative bar position is pushed
// back to 0 on the bar and the offset alike.
bool Memo::HandleHorzScrollChange(const EventArgs&) {
    Scrollbar* bar = HorzBar();
    if (bar == nullptr) return true;
    horzOffset = bar->GetPosition();
    if (horzOffset < 0) {
        bar->SetPosition(0);
        horzOffset = 0;
    }
    return true;
}

bool Memo::HandleVertScrollChange(const EventArgs&) {
    Scrollbar* bar = VertBar();
    if (bar == nullptr) return true;
    vertOffset = bar->GetPosition();
    if (vertOffset < 0) {
        bar->SetPosition(0);
        vertOffset = 0;
    }
    return true;
}

void Memo::OnTextChanged(WidgetEventArgs& args) {
    layoutStale = true;
    Editbox::OnTextChanged(args);
}

void Memo::OnFontChanged(WidgetEventArgs& args) {
    layoutStale = true;
    Editbox::OnFontChanged(args);
}

// Setting a page size may run handlers that destroy the memo, hence a check after each bar.
void Memo::OnSized(WidgetEventArgs& args) {
    layoutStale = true;
    const std::weak_ptr<void> alive = GetLifeToken();
    if (Scrollbar* bar = HorzBar()) bar->SetPageSize(GetWidth());
    if (alive.expired()) return;
    if (Scrollbar* bar = VertBar()) bar->SetPageSize(GetHeight());
    if (alive.expired()) return;
    Editbox::OnSized(args);
}

// Laying out first means the base update and the render that follows see lines that match the
// current text.
void Memo::UpdateSelf(float dt) {
    EnsureLayout();
    Editbox::UpdateSelf(dt);
}

// The flag is cleared before the rebuild, so a change marked during it, for instance by its own
// event, stays marked for the next call.
void Memo::EnsureLayout() {
    if (!layoutStale) return;
    layoutStale = false;
    RebuildLayout();
}

// For example a font size of 2, a font height of 16 and a spacing of 4 give 36; without a font
// only the spacing is left.
float Memo::GetLineHeight() const {
    const aFont* font = GetFont(true);
    return (font != nullptr ? GetFontSize(true) * font->getFontHeight() : 0.0f) + lineSpacing;
}

// A linear search over half-open ranges: with lines [0,6) and [6,10), position 6 gives 1, 10 gives
// 1 as the end of the last line, and 11 gives -1.
int Memo::GetLineNumber(unsigned long pos) const {
    if (lines.empty()) return -1;
    if (pos == lines.back().end) return static_cast<int>(lines.size()) - 1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].start <= pos && pos < lines[i].end) return static_cast<int>(i);
    return -1;
}

void Memo::RebuildLayout() {
    aFont* font = GetFont(true);
    if (font == nullptr) return;
    font->setSize(GetFontSize(true));

    // Characters the font cannot draw leave the text.
    std::wstring text = GetText();
    // The text is stored back only when something was removed, and cursor and selection are then
    // clamped to the shorter length.
    const size_t before = text.size();
    std::erase_if(text, [&](wchar_t c) { return c != kLineFeed && !font->isCharValid(c); });
    if (text.size() != before) StoreText(text);
    cursorPos = std::min<unsigned long>(cursorPos, text.size());
    selectionStart = std::min<unsigned long>(selectionStart, text.size());
    selectionEnd = std::min<unsigned long>(selectionEnd, text.size());

    widestLine = 0;
    lines.clear();
    bool dropped = false;
    const auto width = static_cast<unsigned>(GetWidth());
    size_t i = 0;           // in the text
    // Pos differs from i once zero-width characters are skipped, since those reach no line.
    unsigned long pos = 0;  // in the text as laid out
    bool complete = false;
    while (i < text.size() && !complete) {
        LineInfo line;
        line.start = pos;
        std::vector<size_t> source;  // the text index of each character of the line
        unsigned lineWidth = 0;
        long lastSpace = -1;
        bool wrapped = false;
        while (i < text.size()) {
            const wchar_t c = text[i];
            if (c == kLineFeed) {
                lastSpace = static_cast<long>(pos);
                line.text += c;
                source.push_back(i);
                ++pos;
                ++i;
                // A final line break is followed by an empty last line.
                complete = i == text.size();
                break;
            }
            if (c == L' ') lastSpace = static_cast<long>(pos);
            // The glyph's width is truncated to whole pixels before it is summed.
            const auto glyph = static_cast<unsigned>(font->getCharRect(c).w);
            // A line holds at least one character, so that a glyph wider
            // than the memo (or a memo without width) cannot wrap forever.
            if (wordWrap && lineWidth + glyph >= width && !line.text.empty()) {
                wrapped = true;
                break;
            }
            // Tested after the wrap check; such a character joins no line and marks the text for
            // rewriting after the loop.
            if (glyph == 0) {
                dropped = true;
                ++i;
                continue;
            }
            line.text += c;
            source.push_back(i);
            ++pos;
            ++i;
            lineWidth += glyph;
        }
        // For example a line starting at 0 holding "ab cd" wraps with the space at 2 and pos 5:
        // keep is 3, two characters move, i goes back to the text index of 'c', the line becomes
        // "ab " and pos drops to 3. A space that is already the last character leaves the line as
        // it is.
        if (wrapped && lastSpace >= 0 && static_cast<unsigned long>(lastSpace) < pos) {
            // The words after the last space start the next line; the space
            // stays at the end of this one.
            const size_t keep = static_cast<size_t>(lastSpace) - line.start + 1;
            if (keep < line.text.size()) {
                const size_t moved = line.text.size() - keep;
                i = source[keep];
                line.text.resize(keep);
                pos -= moved;
            }
        }
        widestLine = std::max(widestLine, font->getTextRect(line.text).x);
        line.end = pos;
        lines.push_back(std::move(line));
        // After "ab\n" the lines are [0,3) and an empty [3,4); its end lies past the text, so the
        // cursor at 3 still finds that line.
        if (complete) lines.push_back(LineInfo{pos, pos + 1, L""});
    }
    // Rebuilt from the lines so that stored positions match the laid-out ones; cursor and
    // selection are clamped again.
    if (dropped) {
        std::wstring laid;
        for (const LineInfo& line : lines) laid += line.text;
        StoreText(laid);
        cursorPos = std::min<unsigned long>(cursorPos, laid.size());
        selectionStart = std::min<unsigned long>(selectionStart, laid.size());
        selectionEnd = std::min<unsigned long>(selectionEnd, laid.size());
    }
    // The document is one line taller than its lines.
    textHeight = lines.empty() ? 0.0f : static_cast<float>(lines.size() + 1) * GetLineHeight();
    const std::weak_ptr<void> alive = GetLifeToken();
    // One font height beyond the widest line, the same margin ScrollScreenToPos keeps at the right
    // edge.
    SetScrollbarDocSize(HorzBar(), widestLine + font->getFontHeight());
    if (alive.expired()) return;
    SetScrollbarDocSize(VertBar(), textHeight);
    if (alive.expired()) return;
    WidgetEventArgs args(this);
    LaunchEvent(EventRebuildLayout, args);
}

// An unchanged size leaves the bar alone. Otherwise the position read beforehand is set again
// after the resize, or, if the bar already had a size and the cursor is on the last line, the new
// size itself.
void Memo::SetScrollbarDocSize(Scrollbar* bar, float size) {
    if (bar == nullptr || bar->GetDocumentSize() == size) return;
    float p = bar->GetPosition();
    // Typing on the last line keeps the bar at its end.
    if (bar->GetDocumentSize() != 0 && GetLineNumber(cursorPos) == static_cast<int>(lines.size()) - 1) p = size;
    bar->SetDocumentSize(size);
    bar->SetPosition(p);
}

// During a paste the scroll waits for the single ScrollToCursor after the last character.
void Memo::SetCursorPos(unsigned long pos) {
    const std::weak_ptr<void> alive = GetLifeToken();
    Editbox::SetCursorPos(pos);
    if (alive.expired() || pasting) return;
    ScrollToCursor();
}

// Vertical first, then horizontal; with no lines (line -1) nothing scrolls.
void Memo::ScrollToCursor() {
    EnsureLayout();
    const int line = GetLineNumber(cursorPos);
    if (line >= 0) {
        ScrollScreenToLine(line);
        ScrollScreenToPos(cursorPos);
    }
}

void Memo::ScrollScreenToLine(int line) {
    Scrollbar* bar = ShownBar(VertBar());
    if (bar == nullptr || line < 0 || line >= static_cast<int>(lines.size())) return;
    const float h = GetLineHeight();
    const float top = static_cast<float>(line) * h;
    const float rel = top - bar->GetPosition();
    const float height = GetHeight();
    if (rel < 0)
        bar->SetPosition(top);
    else if (rel >= height - h)
        bar->SetPosition(bar->GetPosition() + rel - height + 2 * h);
}

// The column's x is the width of the line's text up to pos, clamped to the line. Past the right
// margin, the position is set so that x ends one font height inside the page.
void Memo::ScrollScreenToPos(unsigned long pos) {
    Scrollbar* bar = ShownBar(HorzBar());
    aFont* font = GetFont(true);
    const int line = GetLineNumber(cursorPos);
    if (bar == nullptr || font == nullptr || line < 0 || line >= static_cast<int>(lines.size())) return;
    const LineInfo& l = lines[static_cast<size_t>(line)];
    font->setSize(GetFontSize(true));
    const unsigned long count = std::min<unsigned long>(l.text.size(), pos >= l.start ? pos - l.start : 0);
    const float x = font->getTextRect(l.text.substr(0, count)).x;
    const float rel = x - bar->GetPosition();
    if (rel < 0)
        bar->SetPosition(x);
    else if (rel >= static_cast<float>(GetWidth()) - font->getFontHeight())
        bar->SetPosition(x - bar->GetPageSize() + font->getFontHeight());
}

// Refused characters return true, so a paste goes on; only a full box (maxLength 0 meaning no
// limit) returns false, which ends the paste loop. A recorded insert happens neither during undo
// or redo nor during a paste, which records its characters as one edit.
bool Memo::InsertChar(wchar_t typed) {
    wchar_t c = typed;
    if (c != kLineFeed) {
        c = ValidateInputChar(typed);
        if (c == 0) return true;
        // Refused here rather than dropped by the next layout, so that the
        // history never records a character the text will not keep.
        const aFont* font = GetFont(true);
        if (font != nullptr && !font->isCharValid(c)) return true;
    }
    if (maxLength != 0 && GetText().size() >= maxLength) {
        WidgetEventArgs args(this);
        OnEditboxFull(args);
        return false;
    }
    const std::weak_ptr<void> alive = GetLifeToken();
    if (selectionEnd > selectionStart) ClearSelectedText();
    if (alive.expired()) return true;
    const unsigned long at = std::min<unsigned long>(cursorPos, GetText().size());
    InsertIntoText(at, c);
    if (history && !historyOperation)
        history->PushHistoryEvent(new HistoryInsertTextEvent(at, std::wstring(1, c), this, false));
    TextChanged();
    if (alive.expired()) return true;
    SetCursorPos(at + 1);
    SetSelection(cursorPos, cursorPos);
    layoutStale = true;
    return true;
}

// The count is clamped to the text: length 5, pos 3, count 10 erases 2. With a history, the erase
// is done by undoing an insert event of the removed text, so undoing that event puts the text
// back.
void Memo::EraseFromText(unsigned long pos, unsigned long count) {
    const unsigned long length = GetText().size();
    if (pos >= length || count == 0) return;
    count = std::min(count, length - pos);
    if (history && !historyOperation) {
        auto* event = new HistoryInsertTextEvent(pos, GetText().substr(pos, count), this, count >= 2);
        event->Undo();
        history->PushHistoryEvent(event);
        return;
    }
    Editbox::EraseFromText(pos, count);
}

// With a history, each InsertChar is kept out of it by historyOperation; the characters the text
// actually took are gathered and pushed as one insert at the start position.
void Memo::DoInsertFromClipboard() {
    const std::weak_ptr<void> alive = GetLifeToken();
    if (!history || historyOperation) {
        // Each character still goes in with its events, but the text is
        // laid out (and scrolled to the cursor) once, after the last one.
        pasting = true;
        Editbox::DoInsertFromClipboard();
        if (alive.expired()) return;
        pasting = false;
        ScrollToCursor();
        return;
    }
    ClearSelectedText();
    if (alive.expired()) return;
    historyOperation = true;
    pasting = true;
    const unsigned long start = cursorPos;
    std::wstring record;
    for (wchar_t c : aClipboard::getWideText()) {
        const unsigned long length = GetText().size();
        if (!InsertChar(c)) break;
        if (alive.expired()) return;
        // What went in, after the case conversion: the text grew by it.
        if (GetText().size() > length) record += GetText()[cursorPos - 1];
    }
    historyOperation = false;
    pasting = false;
    if (!record.empty()) history->PushHistoryEvent(new HistoryInsertTextEvent(start, record, this, true));
    ScrollToCursor();
}

// When bit 1 of systemKeys is set the selection is extended, keeping as its other end whichever
// end was not at the old cursor.
void Memo::DoHome(int systemKeys) {
    EnsureLayout();
    const unsigned long old = cursorPos;
    const int line = GetLineNumber(cursorPos);
    SetCursorPos(line >= 0 ? lines[static_cast<size_t>(line)].start : 0);
    if ((systemKeys & 1) != 0)
        SetSelection(cursorPos, selectionStart != old ? selectionStart : selectionEnd);
    else
        SetSelection(cursorPos, cursorPos);
}

// On an inner line end - 1 is the line's last position, before its LF or before the first
// character of the next wrapped line.
void Memo::DoEnd(int systemKeys) {
    EnsureLayout();
    const unsigned long old = cursorPos;
    const int line = GetLineNumber(cursorPos);
    if (line < 0 || line == static_cast<int>(lines.size()) - 1)
        SetCursorPos(GetText().size());
    else
        SetCursorPos(lines[static_cast<size_t>(line)].end - 1);
    if ((systemKeys & 1) != 0)
        SetSelection(selectionEnd != old ? selectionEnd : selectionStart, cursorPos);
    else
        SetSelection(cursorPos, cursorPos);
}

// The column is kept and clamped into the target line: cursor 8 on [5,12) has column 3, and on
// [12,15) it lands at min(15, 14) = 14. A move that stays on the same line changes nothing.
void Memo::DoMoveVertically(int systemKeys, int count) {
    EnsureLayout();
    if (GetText().empty() || lines.empty()) return;
    const unsigned long old = cursorPos;
    const int line = std::max(0, GetLineNumber(cursorPos));
    const int target = std::min(static_cast<int>(lines.size()) - 1, std::max(0, line + count));
    if (target == line) return;
    const LineInfo& from = lines[static_cast<size_t>(line)];
    const LineInfo& to = lines[static_cast<size_t>(target)];
    const unsigned long column = cursorPos >= from.start ? cursorPos - from.start : 0;
    SetCursorPos(std::min(column + to.start, to.end - 1));
    if ((systemKeys & 1) != 0)
        SetSelection(cursorPos, selectionStart == old ? selectionEnd : selectionStart);
    else
        SetSelection(cursorPos, cursorPos);
}

void Memo::MoveScrollbar(Scrollbar* bar, float by) {
    if (bar != nullptr) bar->SetPosition(bar->GetPosition() + by);
}

// Page is the number of whole lines that fit: height 100 and line height 30 give 3. Only control
// with z or y and a history skips the edit box's handling; every other key still reaches it after
// Memo's part.
void Memo::OnKeyDown(KeybEventArgs& args) {
    const int keys = static_cast<int>(args.systemKeys);
    const bool control = (keys & 2) != 0;
    const std::weak_ptr<void> alive = GetLifeToken();
    const float lineHeight = GetLineHeight();
    const int page = lineHeight > 0 ? static_cast<int>(static_cast<float>(GetHeight()) / lineHeight) : 0;
    switch (args.keyCode) {
        case KeyCode::Z:
        case KeyCode::Y:
            if (control && history) {
                if (args.keyCode == KeyCode::Z)
                    history->Undo();
                else
                    history->Redo();
                if (alive.expired()) return;
                Widget::OnKeyDown(args);
                return;
            }
            break;
        case KeyCode::Return: InsertChar(kLineFeed); break;
        case KeyCode::C:
        case KeyCode::V:
        case KeyCode::Delete:
        case KeyCode::ForwardDelete: layoutStale = true; break;
        case KeyCode::Home:
            // With control the edit box's own versions are called directly, not Memo's line-wise
            // ones.
            if (control) Editbox::DoHome(keys);
            break;
        case KeyCode::End:
            if (control) Editbox::DoEnd(keys);
            break;
        case KeyCode::PageUp:
            if (lineHeight > 0) DoMoveVertically(keys, -page);
            break;
        case KeyCode::PageDown:
            if (lineHeight > 0) DoMoveVertically(keys, page);
            break;
        // Control with the arrows scrolls the view the arrow's way.
        case KeyCode::UpArrow:
            if (control)
                MoveScrollbar(VertBar(), -lineHeight);
            else
                DoMoveVertically(keys, -1);
            break;
        case KeyCode::DownArrow:
            if (control)
                MoveScrollbar(VertBar(), lineHeight);
            else
                DoMoveVertically(keys, 1);
            break;
        default: break;
    }
    if (alive.expired()) return;
    Editbox::OnKeyDown(args);
}

// A negative wheel value scrolls down by one line height, a positive one up; zero moves nothing.
void Memo::OnMouseWheel(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = GetLifeToken();
    if (args.wheel < 0)
        MoveScrollbar(VertBar(), GetLineHeight());
    else if (args.wheel > 0)
        MoveScrollbar(VertBar(), -GetLineHeight());
    if (alive.expired()) return;
    Editbox::OnMouseWheel(args);
}

// The highlight starts at the width of the line's text before 'from' and is as wide as the
// selected part; the font is left in the text colour for the lines after.
void Memo::DrawSelection(unsigned long lineStart, unsigned long from, unsigned long to, float x0, float y,
                         uint32_t textColour) {
    aFont* font = GetFont(true);
    const std::wstring& text = GetText();
    if (s_gdi == nullptr) s_gdi = new aGDI();
    s_gdi->SetColor(Faded(selectionColour));
    const float left = font->getTextRect(text.substr(lineStart, from - lineStart)).x;
    const float wide = font->getTextRect(text.substr(from, to - from)).x;
    s_gdi->Rect(x0 + left, y, wide, font->getCharScale() * font->getFontHeight(), true);
    font->setColor(textColour);
}

// The cursor is drawn as the glyph cursorChar at the width of the text from the line's start up to
// it; the unsigned char cast maps high character values to 128-255 rather than negative ones.
void Memo::DrawCursor(unsigned long lineStart, float x0, float y, uint32_t textColour) {
    if (!HasInputFocus() || !IsEnabled(false) || !cursorShown || cursorChar == '\0') return;
    aFont* font = GetFont(true);
    font->setColor(Faded(cursorColour));
    const std::wstring& text = GetText();
    const unsigned long to = std::min<unsigned long>(cursorPos, text.size());
    const float x = x0 + font->getTextRect(text.substr(lineStart, to >= lineStart ? to - lineStart : 0)).x;
    font->print(x, y, std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(cursorChar))), aFont::PF_PIXEL);
    font->setColor(textColour);
}

// The clip region is narrowed for drawing and the saved one restored at the end.
void Memo::RenderSelf() {
    aFont* font = GetFont(true);
    if (font == nullptr) return;
    aGraphServer* graph = Context::graphServer();
    const aRect saved = graph != nullptr ? graph->getClipRegion() : aRect(0, 0, 0, 0);
    if (graph != nullptr) {
        // Clipped to the memo only along the directions that scroll.
        aRect clip = GetScreenRect();
        if (HorzBar() == nullptr) {
            clip.x = 0;
            clip.w = graph->getScreenWidth();
        }
        if (VertBar() == nullptr) {
            clip.y = 0;
            clip.h = graph->getScreenHeight();
        }
        graph->setClipRegion(clip.Intersection(saved));
    }
    font->setSize(GetFontSize(true));
    const bool enabled = IsEnabled(false);
    const uint32_t base = enabled ? normalTextColour : disabledTextColour;
    const float alpha = std::clamp(GetAlpha(false), 0.0f, 1.0f);
    // The colour's own alpha is replaced by the widget's: an alpha of 0.5 gives a top byte of 127.
    const uint32_t textColour = (base & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha * 255.0f) << 24);
    font->setColor(textColour);

    const float x0 = static_cast<float>(ClientToScreenX()) - horzOffset;
    const float h = GetLineHeight();
    const size_t first = h > 0 ? static_cast<size_t>(std::max(0.0f, vertOffset / h)) : 0;
    const float y = static_cast<float>(ClientToScreenY());
    const unsigned long length = GetText().size();
    const unsigned long s1 = std::min(selectionStart, length), s2 = std::min(selectionEnd, length);
    const bool showSelection = copyPaste && s2 > s1 && HasInputFocus() && enabled;
    // With no lines the cursor is drawn at the client's top left.
    if (lines.empty()) DrawCursor(0, x0, y, textColour);
    float dy = 0;
    // The lines are those of the last layout. A text set since then (the
    // next update lays it out) may be shorter: only what it still holds is
    // drawn, so that no position of the old lines reaches past its end.
    for (size_t i = first; i < lines.size() && dy < static_cast<float>(GetHeight()); ++i) {
        const LineInfo& line = lines[i];
        if (layoutStale && line.start > length) break;
        if (layoutStale)
            font->print(x0, y + dy,
                        GetText().substr(line.start, std::min<unsigned long>(line.end, length) - line.start),
                        aFont::PF_PIXEL);
        else
            font->print(x0, y + dy, line.text, aFont::PF_PIXEL);
        const unsigned long a = line.start;
        // The last line reaches one past its end so that a cursor at the end of the text is drawn
        // there: for "ab" on [0,2), b is 3 and cursor 2 falls in it.
        const unsigned long b = std::min<unsigned long>(i + 1 == lines.size() ? line.end + 1 : line.end, length + 1);
        if (a <= cursorPos && cursorPos < b) DrawCursor(a, x0, y + dy, textColour);
        if (showSelection) {
            const unsigned long end = std::min(b, length);
            // The four cases: the selection lies within the line, starts in it, spans it, or ends
            // in it.
            if (s1 >= a && s2 <= end)
                DrawSelection(a, s1, s2, x0, y + dy, textColour);
            else if (a <= s1 && s1 <= end)
                DrawSelection(a, s1, end, x0, y + dy, textColour);
            else if (s1 <= a && s2 >= end)
                DrawSelection(a, a, end, x0, y + dy, textColour);
            else if (a <= s2 && s2 <= end)
                DrawSelection(a, a, s2, x0, y + dy, textColour);
        }
        dy += h;
    }
    if (graph != nullptr) graph->setClipRegion(saved);
}

}  // namespace GUI
