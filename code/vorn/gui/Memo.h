#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vorn/gui/Editbox.h"
#include "vorn/gui/History.h"

class aGDI;

namespace GUI {

class Scrollbar;

// A multi-line text entry (script class "memo"): the edit box's text,
// cursor, selection, filters and clipboard keys, laid out into lines at
// line breaks and, with word wrap, at the memo's width; Return breaks a
// line, the arrows and page keys move by lines, and two optional scroll
// bars below it (named as the memo followed by "_auto_hscroll" and
// "_auto_vscroll") and the mouse wheel scroll it. With a positive
// HistorySize its edits can be undone (control with z) and redone
// (control with y).
class Memo : public Editbox {
public:
    struct LineInfo {
        // The line's first character and the one after its last; a line
        // ended by a line break includes the LF.
        unsigned long start = 0;
        unsigned long end = 0;
        std::wstring text;
    };

    explicit Memo(const std::string& name);
    ~Memo() override;

    static Widget* Create(const std::string& name) { return new Memo(name); }

    void EndFillProperties() override;
    std::string GetClassName() const override { return "Memo"; }
    bool IsClassA(const std::string& name) const override { return name == "Memo" || Editbox::IsClassA(name); }
    // Finds the scroll bars in the memo's own subtree and makes them its
    // children.
    void Initialize() override;
    void RenderSelf() override;
    // Lays out a stale text, then blinks the cursor.
    void UpdateSelf(float dt) override;
    void OnMouseWheel(MouseEventArgs& args) override;
    void OnKeyDown(KeybEventArgs& args) override;
    void OnTextChanged(WidgetEventArgs& args) override;
    void OnFontChanged(WidgetEventArgs& args) override;
    void OnSized(WidgetEventArgs& args) override;

    // Also lays out a stale text and scrolls the cursor into view.
    void SetCursorPos(unsigned long pos) override;
    // Takes LF too; a character the font lacks is refused like one the
    // character set refuses, before anything is recorded.
    bool InsertChar(wchar_t c) override;
    // Recorded in the history, when there is one.
    void EraseFromText(unsigned long pos, unsigned long count) override;
    // A paste is recorded as one edit.
    void DoInsertFromClipboard() override;
    // The start and end of the cursor's line.
    void DoHome(int systemKeys) override;
    void DoEnd(int systemKeys) override;

    virtual bool HandleHorzScrollChange(const EventArgs& args);
    virtual bool HandleVertScrollChange(const EventArgs& args);

    void SetLineSpacing(float spacing);
    void SetWordWrap(bool on);
    // A positive size makes a history of that many edits; 0 or less deletes
    // the history.
    void SetHistorySize(int size);
    History* GetHistory() const { return history.get(); }

    // The own font size times the font's height, plus the line spacing.
    float GetLineHeight() const;
    // The line of a text position: the last line at its end, -1 for none.
    int GetLineNumber(unsigned long pos) const;
    const std::vector<LineInfo>& GetLines() const { return lines; }
    float GetTextHeight() const { return textHeight; }
    float GetWidestLine() const { return widestLine; }
    float GetHorzOffset() const { return horzOffset; }
    float GetVertOffset() const { return vertOffset; }

    void RebuildLayout();
    void ScrollScreenToLine(int line);
    void ScrollScreenToPos(unsigned long pos);
    void SetScrollbarDocSize(Scrollbar* bar, float size);
    void DoMoveVertically(int systemKeys, int lines);

    static constexpr const char* EventRebuildLayout = "RebuildLayout";

private:
    friend class HistoryInsertTextEvent;

    void DrawSelection(unsigned long lineStart, unsigned long from, unsigned long to, float x0, float y,
                       uint32_t textColour);
    void DrawCursor(unsigned long lineStart, float x0, float y, uint32_t textColour);
    // Lays out a stale text now.
    void EnsureLayout();
    // Lays out a stale text and scrolls the cursor's line and column into
    // view.
    void ScrollToCursor();
    Scrollbar* HorzBar() const;
    Scrollbar* VertBar() const;
    // A scroll bar that is shown with its ancestors, or null.
    Scrollbar* ShownBar(Scrollbar* bar) const;
    void MoveScrollbar(Scrollbar* bar, float by);

    std::vector<LineInfo> lines;
    float textHeight = 0;
    float widestLine = 0;
    bool layoutStale = false;
    float horzOffset = 0;
    float vertOffset = 0;
    Scrollbar* horzScrollbar = nullptr;
    Scrollbar* vertScrollbar = nullptr;
    std::weak_ptr<void> horzLife;
    std::weak_ptr<void> vertLife;
    bool wordWrap = true;
    float lineSpacing = 0;
    std::unique_ptr<History> history;
    bool historyOperation = false;
    // While a paste inserts its characters: cursor moves neither lay out
    // nor scroll.
    bool pasting = false;

    static inline aGDI* s_gdi = nullptr;
    static inline int s_memoCount = 0;

    Property propLineSpacing;
    Property propWordWrap;
    Property propHistorySize;
};

}  // namespace GUI
