#pragma once

#include "device/D3DXVECTOR2.h"
#include "vorn/gui/Widget.h"

namespace GUI {

class Scrollbar;

// The base of widgets whose content scrolls in two directions: a document
// larger than the widget, of which the widget shows the page at the
// document position. Scroll bars named as the container followed by
// "_auto_hscroll" and "_auto_vscroll" (both optional, anywhere below it)
// move the page, and SetDocumentPos moves the page and the scroll bars.
// Each concrete container draws its own content, shifted by the document
// position and clipped to its rectangle; the child widgets are not moved.
class ScrollContainer : public Widget {
public:
    explicit ScrollContainer(const std::string& name);
    ~ScrollContainer() override = default;

    std::string GetClassName() const override { return "ScrollContainer"; }
    bool IsClassA(const std::string& name) const override {
        return name == "ScrollContainer" || Widget::IsClassA(name);
    }
    // Finds the scroll bars and follows their positions.
    void Initialize() override;
    void RenderSelf() override = 0;
    // The scroll bars' pages become the container's size.
    void OnSized(WidgetEventArgs& args) override;

    virtual bool HandleHorzScrollChange(const EventArgs& args);
    virtual bool HandleVertScrollChange(const EventArgs& args);
    virtual void OnPositionChanged(WidgetEventArgs& args);

    // Moves the page, held within the document (a document smaller than the
    // container has the one position 0, 0), and the scroll bars with it;
    // raises PositionChanged when it moved.
    void SetDocumentPos(D3DXVECTOR2 position);
    D3DXVECTOR2 GetDocumentPos() const { return documentPos; }
    D3DXVECTOR2 GetDocumentSize() const { return documentSize; }
    Scrollbar* GetHorzScrollbar() const;
    Scrollbar* GetVertScrollbar() const;

    static constexpr const char* EventPositionChanged = "PositionChanged";

protected:
    // For the concrete containers, which know how large their content is:
    // stores the size and gives it to the scroll bars as their documents.
    void SetDocumentSize(D3DXVECTOR2 size);
    // After the document changed: the page keeps its position, held within
    // the document, and the scroll bars are set to it with their thumbs
    // placed again (a new document size puts a thumb at the start of its
    // bar). Raises PositionChanged when the position had to move.
    void KeepDocumentPos();

private:
    Scrollbar* horzScrollbar = nullptr;
    Scrollbar* vertScrollbar = nullptr;
    std::weak_ptr<void> horzLife;
    std::weak_ptr<void> vertLife;
    D3DXVECTOR2 documentSize{0, 0};
    D3DXVECTOR2 documentPos{0, 0};
    bool updating = false;
};

}  // namespace GUI
