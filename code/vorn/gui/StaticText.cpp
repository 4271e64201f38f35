/*
 * Lays the widget's text out into pooled words and lines and prints them, optionally scrolled by
 * scroll bars the widget adopts. Setters and change handlers only mark the layout stale.
 * UpdateSelf or GetTextHeight then calls RebuildLayout, which measures lines with Advance, picks
 * wrap points, fixes each word's x and passes the document sizes to the scroll bars. RenderSelf
 * only reads the layout: it clips, picks the first visible line from the vertical offset and
 * prints word by word. Calls into scroll bars may run code that destroys this widget, so its life
 * token is checked after each one, and each bar's own token is checked before the bar is used.
 */
#include "vorn/gui/StaticText.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/Scrollbar.h"
#include "vorn/gui/Server.h"

namespace GUI {

namespace {

// Only CR and LF break lines; tabs and other control characters are measured and printed like
// glyphs.
bool isBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

}  // namespace

StaticText::StaticText(const std::string& name) : Widget(name) {
    AddProperty("TextNormalColor", &propTextNormalColor);
    AddProperty("TextDisabledColor", &propTextDisabledColor);
    AddProperty("HorzFormatting", &propHorzFormatting);
    AddProperty("VertFormatting", &propVertFormatting);
    AddProperty("LineSpacing", &propLineSpacing);
    AddProperty("WordWrap", &propWordWrap);
    AddProperty("ForceIntXY", &propForceIntXY);
}

int StaticText::StringToHorzFormatting(const char* text) {
    if (strcasecmp(text, "center") == 0) return FMT_CENTER;
    if (strcasecmp(text, "right") == 0) return FMT_RIGHT;
    if (strcasecmp(text, "width") == 0) return FMT_WIDTH;
    return FMT_LEFT;
}

int StaticText::StringToVertFormatting(const char* text) {
    if (strcasecmp(text, "center") == 0) return FMT_CENTER;
    if (strcasecmp(text, "bottom") == 0) return FMT_BOTTOM;
    return FMT_TOP;
}

// Only properties the script set are applied, and each setter ignores an unchanged value.
void StaticText::EndFillProperties() {
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;
    if (propTextNormalColor.IsModified()) SetTextNormalColor(propTextNormalColor.GetColor());
    if (propTextDisabledColor.IsModified()) SetTextDisabledColor(propTextDisabledColor.GetColor());
    if (propHorzFormatting.IsModified())
        SetTextHorzFormatting(StringToHorzFormatting(propHorzFormatting.Get().c_str()));
    if (propVertFormatting.IsModified())
        SetTextVertFormatting(StringToVertFormatting(propVertFormatting.Get().c_str()));
    if (propLineSpacing.IsModified()) SetLineSpacing(propLineSpacing.GetFloat());
    if (propWordWrap.IsModified()) SetWordWrap(propWordWrap.GetBool());
    if (propForceIntXY.IsModified()) SetForceIntXY(propForceIntXY.GetBool());
}

void StaticText::SetTextHorzFormatting(int formatting) {
    // An unchanged value returns early so that no needless layout rebuild is caused.
    if (formatting == horzFormatting) return;
    horzFormatting = formatting;
    layoutStale = true;
}

void StaticText::SetTextVertFormatting(int formatting) {
    if (formatting == vertFormatting) return;
    vertFormatting = formatting;
    layoutStale = true;
}

void StaticText::SetLineSpacing(float spacing) {
    if (spacing == lineSpacing) return;
    lineSpacing = spacing;
    layoutStale = true;
}

void StaticText::SetWordWrap(bool on) {
    if (on == wordWrap) return;
    wordWrap = on;
    layoutStale = true;
}

// The raw pointer is handed out only while the bar's life token is alive, so a destroyed scroll
// bar reads as none.
Scrollbar* StaticText::GetHorzScrollbar() const { return horzLife.expired() ? nullptr : horzScrollbar; }

Scrollbar* StaticText::GetVertScrollbar() const { return vertLife.expired() ? nullptr : vertScrollbar; }

void StaticText::Initialize() {
    Widget::Initialize();
    const std::weak_ptr<void> alive = GetLifeToken();
    Server* server = Server::getSingletonPtr();
    Widget* root = server != nullptr ? server->GetRoot() : nullptr;
    // The search runs from the server's root through the whole tree.
    const auto find = [&](const char* suffix, Scrollbar*& bar, std::weak_ptr<void>& life,
                          bool (StaticText::*handler)(const EventArgs&), float page) {
        // A widget named "Info" looks for "Info_auto_hscroll" and "Info_auto_vscroll".
        Widget* found = root != nullptr ? root->GetChild(GetName() + suffix, true) : nullptr;
        // Only a scroll bar can scroll the text; and the text cannot hold
        // one of its own ancestors.
        bool usable = found != nullptr && found->IsClassA("Scrollbar");
        for (const Widget* w = GetParent(); usable && w != nullptr; w = w->GetParent())
            if (w == found) usable = false;
        bar = usable ? static_cast<Scrollbar*>(found) : nullptr;
        life = bar != nullptr ? bar->GetLifeToken() : std::weak_ptr<void>();
        if (bar == nullptr) return;
        // Reparenting and subscribing may run other widgets' code, so the caller checks this
        // widget's token after each search.
        bar->SetParent(this);
        SubscribePart(*bar, Scrollbar::EventPositionChanged, Subscriber(handler, this));
        // One page is the widget's visible width or height, in the same units as the document
        // sizes set in RebuildLayout.
        bar->SetPageSize(page);
    };
    find("_auto_hscroll", horzScrollbar, horzLife, &StaticText::HandleHorzScrollChange, GetWidth());
    if (alive.expired()) return;
    find("_auto_vscroll", vertScrollbar, vertLife, &StaticText::HandleVertScrollChange, GetHeight());
    if (alive.expired()) return;
    // The offsets are reset only when the widget survived both searches.
    horzOffset = 0;
    vertOffset = 0;
}

bool StaticText::HandleHorzScrollChange(const EventArgs&) {
    // Only the offset changes; the layout does not depend on it, so nothing is marked stale and
    // the next draw shifts the text.
    if (Scrollbar* bar = GetHorzScrollbar()) horzOffset = bar->GetPosition();
    return true;
}

bool StaticText::HandleVertScrollChange(const EventArgs&) {
    if (Scrollbar* bar = GetVertScrollbar()) vertOffset = bar->GetPosition();
    return true;
}

void StaticText::OnTextChanged(WidgetEventArgs& args) {
    layoutStale = true;
    Widget::OnTextChanged(args);
}

void StaticText::OnFontChanged(WidgetEventArgs& args) {
    layoutStale = true;
    Widget::OnFontChanged(args);
}

void StaticText::OnSized(WidgetEventArgs& args) {
    // A new width changes where lines wrap and where centred, right and justified lines sit.
    layoutStale = true;
    const std::weak_ptr<void> alive = GetLifeToken();
    if (Scrollbar* bar = GetHorzScrollbar()) bar->SetPageSize(GetWidth());
    if (alive.expired()) return;
    if (Scrollbar* bar = GetVertScrollbar()) bar->SetPageSize(GetHeight());
    if (alive.expired()) return;
    Widget::OnSized(args);
}

void StaticText::UpdateSelf(float dt) {
    // The flag is cleared even when RebuildLayout returned early for lack of a font, leaving the
    // previous layout in place.
    if (layoutStale) {
        RebuildLayout();
        layoutStale = false;
    }
    Widget::UpdateSelf(dt);
}

float StaticText::GetTextHeight() {
    if (layoutStale) {
        RebuildLayout();
        layoutStale = false;
    }
    if (GetVertScrollbar() != nullptr && textHeight > GetHeight()) return GetHeight();
    return textHeight;
}

// The glyph's width plus its DC and the font's spacing, plus DA except for a line's first
// character. With width 8, DC 1, spacing 1, DA -2 and scale 0.5, the first character advances 5
// and later ones 4.
float StaticText::Advance(const aFont& font, wchar_t c, size_t index, float scale) const {
    float advance = static_cast<float>(font.getCharRect(c).w) + font.getCharDC(c) + font.getCharSpacing();
    if (index > 0) advance += font.getCharDA(c);
    return advance * scale;
}

void StaticText::RebuildLayout() {
    // No font leaves the layout, counts and scroll bars as they were.
    aFont* font = GetFont(true);
    if (font == nullptr) return;
    font->setSize(GetFontSize(true));
    // The font's own scale: the size itself, or for a negative size the
    // scale that gives the font that pixel height.
    const float scale = font->getCharScale();

    const std::wstring& text = GetText();
    const size_t n = text.size();
    const float width = GetWidth();
    // Justified text always wraps, whatever wordWrap says.
    const bool wrapping = horzFormatting == FMT_WIDTH || wordWrap;
    lineCount = 0;
    widestLine = 0;
    // The next free slot in the word pool, shared by all lines of this layout.
    size_t wordCursor = 0;

    size_t start = 0;
    while (start < n) {
        // Measure as much as fits.
        size_t i = 0, lastBreak = 0, spaces = 0, breakSpaces = 0;
        float lineWidth = 0, breakWidth = 0;
        // Spaces at a line's start are measured but never become a wrap point.
        bool leading = true;
        while (start + i < n) {
            const wchar_t c = text[start + i];
            if (isBreak(c)) break;
            const float a = Advance(*font, c, i, scale);
            // Wrapping waits until the line has a wrap point, so a line's first word is never cut,
            // however wide.
            if (wrapping && lastBreak > 0 && lineWidth + a > width) break;
            if (c == L' ' && !leading) {
                // Only the first space of a run is a wrap point; it records the width and the
                // space count before the run.
                if (text[start + i - 1] != L' ') {
                    lastBreak = i;
                    breakWidth = lineWidth;
                    breakSpaces = spaces;
                }
                ++spaces;
            }
            if (c != L' ') leading = false;
            lineWidth += a;
            ++i;
        }
        // The limit fell inside a word: the line ends before the space run
        // after its last whole word.
        if (start + i < n && text[start + i] != L' ' && !isBreak(text[start + i])) {
            // If the loop stopped at a space, a break or the text's end, the measured line is kept
            // as it is.
            i = lastBreak;
            lineWidth = breakWidth;
            spaces = breakSpaces;
        }

        // The last line of the text and a line ended by a break keep their
        // natural width.
        float extra = 0;
        if (horzFormatting == FMT_WIDTH && spaces > 0 && width - lineWidth > 0 && start + i < n &&
            !isBreak(text[start + i]))
            extra = (width - lineWidth) / static_cast<float>(spaces);
        float x = 0;
        if (horzFormatting == FMT_CENTER)
            x = (width - lineWidth) / 2;
        else if (horzFormatting == FMT_RIGHT)
            x = width - lineWidth;

        // The pool grows only when every existing line is in use; a reused line's word count is
        // reset.
        if (lineCount == lines.size()) lines.emplace_back();
        TextLine& line = lines[lineCount++];
        line.wordCount = 0;

        bool inWord = false;
        leading = true;
        TextWord* word = nullptr;
        // This second pass repeats the measuring with the same per-line indices, so the positions
        // match the widths measured above.
        for (size_t k = 0; k < i; ++k) {
            const wchar_t c = text[start + k];
            if (c == L' ') {
                if (!leading) x += extra;
                inWord = false;
            } else {
                if (!inWord) {
                    if (wordCursor == words.size()) words.emplace_back();
                    // firstWord is set only when a word exists; an empty line keeps a stale index
                    // with a count of 0.
                    if (line.wordCount == 0) line.firstWord = static_cast<uint32_t>(wordCursor);
                    ++line.wordCount;
                    word = &words[wordCursor++];
                    word->x = x;
                    word->text.clear();
                    inWord = true;
                }
                word->text += c;
                leading = false;
            }
            x += Advance(*font, c, k, scale);
        }
        // The widest line is measured without the justification spaces.
        widestLine = std::max(widestLine, lineWidth);

        start += i;
        // "a\n\nb" gives three lines, the middle one empty; a final LF adds no empty line, because
        // the loop ends at the text's end.
        if (start < n && isBreak(text[start])) {
            // CR LF is one break; LF CR two.
            const bool cr = text[start] == L'\r';
            ++start;
            if (cr && start < n && text[start] == L'\n') ++start;
        } else {
            while (start < n && text[start] == L' ') ++start;
        }
    }

    // Three lines of font height 10 at scale 2 with spacing 4 give 3·20 + 2·4 = 68.
    textHeight = static_cast<float>(lineCount) * font->getFontHeight() * scale;
    if (lineCount != 0) textHeight += static_cast<float>(lineCount - 1) * lineSpacing;

    const std::weak_ptr<void> alive = GetLifeToken();
    // SetDocumentSize may run code that destroys this widget, hence the check between the two
    // bars.
    if (Scrollbar* bar = GetHorzScrollbar()) bar->SetDocumentSize(widestLine);
    if (alive.expired()) return;
    if (Scrollbar* bar = GetVertScrollbar()) bar->SetDocumentSize(textHeight);
}

void StaticText::RenderSelf() {
    aFont* font = GetFont(true);
    // The layout is only read here, so text changed since the last update draws in its old layout.
    if (font == nullptr || lineCount == 0) return;

    aGraphServer* graph = Context::graphServer();
    const aRect saved = graph != nullptr ? graph->getClipRegion() : aRect(0, 0, 0, 0);
    // The columns glyphs are drawn in: a word far wider than the screen
    // draws only what the clip shows.
    float left = -std::numeric_limits<float>::infinity();
    float right = std::numeric_limits<float>::infinity();
    if (graph != nullptr) {
        // Clipped to the widget only along the directions that scroll.
        aRect clip = GetScreenRect();
        // Without a horizontal bar the text may run past the widget across the whole screen width;
        // the intersection below never widens the caller's clip.
        if (GetHorzScrollbar() == nullptr) {
            clip.x = 0;
            clip.w = graph->getScreenWidth();
        }
        if (GetVertScrollbar() == nullptr) {
            clip.y = 0;
            clip.h = graph->getScreenHeight();
        }
        const aRect shown = clip.Intersection(saved);
        graph->setClipRegion(shown);
        left = static_cast<float>(shown.x);
        right = static_cast<float>(shown.x) + static_cast<float>(shown.w);
    }

    // The size is set again so that the glyph scale matches the one the layout was built with.
    font->setSize(GetFontSize(true));
    const float scale = font->getCharScale();
    D3DXCOLOR colour = IsEnabled(false) ? normalColour : disabledColour;
    colour.a *= GetAlpha(false);
    font->setColor(colour);

    // The horizontal offset moves every word left by the scrolled amount.
    const float x0 = static_cast<float>(ClientToScreenX()) - horzOffset;
    const float lineHeight = font->getFontHeight() * scale + lineSpacing;
    uint32_t first = 0;
    if (lineHeight > 0) {
        const float whole = std::floor(std::max(0.0f, vertOffset / lineHeight));
        first = whole < static_cast<float>(lineCount) ? static_cast<uint32_t>(whole) : lineCount;
    }
    const float top = static_cast<float>(ClientToScreenY());
    const float height = GetHeight();
    float y0 = top;
    // Bottom and centre placement use the whole text's height, even while scrolled.
    if (vertFormatting == FMT_BOTTOM)
        y0 = top + height - textHeight;
    else if (vertFormatting == FMT_CENTER)
        y0 = (height - textHeight) / 2 + top;

    float dy = 0;
    // Lines are drawn while their top lies above the widget's height, measured from y0.
    for (uint32_t l = first; l < lineCount && dy < height; ++l) {
        const TextLine& line = lines[l];
        for (uint32_t w = 0; w < line.wordCount; ++w) {
            const TextWord& word = words[line.firstWord + w];
            font->printBetween(word.x + x0, y0 + dy, word.text, printFlags, left, right);
        }
        dy += lineHeight;
    }

    // The caller's clip region is put back even when lines were skipped.
    if (graph != nullptr) graph->setClipRegion(saved);
}

}  // namespace GUI
