#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/D3DXCOLOR.h"
#include "vorn/gui/Widget.h"

class aFont;

namespace GUI {

class Scrollbar;

// The widget's text laid out in lines with the widget's own font: split
// into words at spaces, wrapped at the widget's width (a word wider than
// the widget stands alone on its line, unbroken), each line placed left,
// centred, right or justified to the width, the block placed at the top,
// in the middle or at the bottom, with extra space between lines. CR, LF
// and CR LF break lines. Scroll bars named as the text followed by
// "_auto_hscroll" and "_auto_vscroll", found anywhere in the GUI server's
// tree, become the text's children and scroll it; the text is clipped to
// the widget only in the directions that scroll, and scrolls vertically by
// whole lines.
//
// The layout is lazy: changes mark it stale, and the next update (or
// GetTextHeight) rebuilds it, reusing the words and lines of earlier
// layouts. Drawing never rebuilds it.
class StaticText : public Widget {
public:
    // Formatting codes of both directions.
    enum { FMT_CENTER = 0, FMT_LEFT = 1, FMT_RIGHT = 2, FMT_TOP = 3, FMT_BOTTOM = 4, FMT_WIDTH = 5 };

    struct TextWord {
        std::wstring text;
        // The left edge relative to the widget's, before scrolling.
        float x = 0;
    };
    struct TextLine {
        // An index into the words; not used while count is 0.
        uint32_t firstWord = 0;
        uint32_t wordCount = 0;
    };

    explicit StaticText(const std::string& name);
    ~StaticText() override = default;

    static Widget* Create(const std::string& name) { return new StaticText(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "StaticText"; }
    bool IsClassA(const std::string& name) const override { return name == "StaticText" || Widget::IsClassA(name); }
    // Finds the scroll bars in the GUI server's tree and takes them as
    // children; the scroll offsets become 0.
    void Initialize() override;
    void RenderSelf() override;
    // Rebuilds a stale layout, then the base update.
    void UpdateSelf(float dt) override;
    void OnTextChanged(WidgetEventArgs& args) override;
    void OnFontChanged(WidgetEventArgs& args) override;
    // The scroll bars' pages become the new size.
    void OnSized(WidgetEventArgs& args) override;

    virtual bool HandleHorzScrollChange(const EventArgs& args);
    virtual bool HandleVertScrollChange(const EventArgs& args);

    void SetTextNormalColor(unsigned long colour) { normalColour = static_cast<uint32_t>(colour); }
    void SetTextDisabledColor(unsigned long colour) { disabledColour = static_cast<uint32_t>(colour); }
    uint32_t GetTextNormalColor() const { return normalColour; }
    uint32_t GetTextDisabledColor() const { return disabledColour; }
    void SetTextHorzFormatting(int formatting);
    void SetTextVertFormatting(int formatting);
    int GetTextHorzFormatting() const { return horzFormatting; }
    int GetTextVertFormatting() const { return vertFormatting; }
    void SetLineSpacing(float spacing);
    float GetLineSpacing() const { return lineSpacing; }
    void SetWordWrap(bool on);
    bool GetWordWrap() const { return wordWrap; }
    // Glyphs at whole pixels.
    void SetForceIntXY(bool on) { printFlags = on ? 16 : 0; }
    bool GetForceIntXY() const { return printFlags == 16; }

    // The height of the laid-out text (rebuilt first when stale), or the
    // widget's height when a vertical scroll bar scrolls a taller text.
    float GetTextHeight();
    void RebuildLayout();
    bool IsLayoutStale() const { return layoutStale; }

    // The layout, for inspection.
    uint32_t GetLineCount() const { return lineCount; }
    const TextLine& GetLine(uint32_t index) const { return lines[index]; }
    const TextWord& GetWord(uint32_t index) const { return words[index]; }
    float GetWidestLine() const { return widestLine; }
    Scrollbar* GetHorzScrollbar() const;
    Scrollbar* GetVertScrollbar() const;

    // "left" 1, "center" 0, "right" 2, "width" 5 (any case); anything else 1.
    static int StringToHorzFormatting(const char* text);
    // "top" 3, "center" 0, "bottom" 4 (any case); anything else 3.
    static int StringToVertFormatting(const char* text);

private:
    // The advance of a character at an index of its line, at the scale.
    float Advance(const aFont& font, wchar_t c, size_t index, float scale) const;

    // Pools that only grow: a layout reuses them from the front.
    std::vector<TextWord> words;
    std::vector<TextLine> lines;
    uint32_t lineCount = 0;
    float textHeight = 0;
    float widestLine = 0;
    bool layoutStale = false;
    float horzOffset = 0;
    float vertOffset = 0;
    Scrollbar* horzScrollbar = nullptr;
    Scrollbar* vertScrollbar = nullptr;
    std::weak_ptr<void> horzLife;
    std::weak_ptr<void> vertLife;
    int horzFormatting = FMT_LEFT;
    int vertFormatting = FMT_TOP;
    int printFlags = 16;
    bool wordWrap = true;
    float lineSpacing = 0;
    D3DXCOLOR normalColour{1, 1, 1, 1};
    D3DXCOLOR disabledColour{1, 1, 1, 1};

    Property propTextNormalColor;
    Property propTextDisabledColor;
    Property propHorzFormatting;
    Property propVertFormatting;
    Property propLineSpacing;
    Property propWordWrap;
    Property propForceIntXY;
};

}  // namespace GUI
