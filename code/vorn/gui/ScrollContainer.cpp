/*
 * Keeps a document position and size in step with two optional scroll bars that are found by name.
 * Initialize finds and subscribes to the bars. A bar's PositionChanged reaches the scroll-change
 * handlers, which copy its position and raise the container's own PositionChanged. SetDocumentPos
 * and KeepDocumentPos work the other way: they set the bars while the updating flag makes the
 * handlers ignore the events this echoes back. OnSized and SetDocumentSize pass the page and
 * document sizes on to the bars.
 */
#include "vorn/gui/ScrollContainer.h"

#include "vorn/gui/Scrollbar.h"
#include "vorn/kernel/a_types.h"

namespace GUI {

ScrollContainer::ScrollContainer(const std::string& name) : Widget(name) { AddEvent(EventPositionChanged); }

// The stored pointer is returned only while the bar's life token lives, so a destroyed bar reads
// as absent.
Scrollbar* ScrollContainer::GetHorzScrollbar() const { return horzLife.expired() ? nullptr : horzScrollbar; }

Scrollbar* ScrollContainer::GetVertScrollbar() const { return vertLife.expired() ? nullptr : vertScrollbar; }

void ScrollContainer::Initialize() {
    Widget::Initialize();
    const auto find = [&](const char* suffix, Scrollbar*& bar, std::weak_ptr<void>& life,
                          bool (ScrollContainer::*handler)(const EventArgs&)) {
        Widget* found = GetChild(GetName() + suffix, true);
        // A child with the expected name that is not a Scrollbar counts as no bar.
        bar = found != nullptr && found->IsClassA("Scrollbar") ? static_cast<Scrollbar*>(found) : nullptr;
        life = bar != nullptr ? bar->GetLifeToken() : std::weak_ptr<void>();
        if (bar == nullptr) return;
        SubscribePart(*bar, Scrollbar::EventPositionChanged, Subscriber(handler, this));
        bar->SetClipByParentEnabled(false);
    };
    find("_auto_hscroll", horzScrollbar, horzLife, &ScrollContainer::HandleHorzScrollChange);
    find("_auto_vscroll", vertScrollbar, vertLife, &ScrollContainer::HandleVertScrollChange);
}

void ScrollContainer::OnSized(WidgetEventArgs& args) {
    // A bar's handlers may destroy the container, so its own token is checked after each bar call.
    const std::weak_ptr<void> alive = GetLifeToken();
    // The page is the visible extent: a container 300 wide gives the horizontal bar a page of 300.
    if (Scrollbar* bar = GetHorzScrollbar()) bar->SetPageSize(GetWidth());
    if (alive.expired()) return;
    if (Scrollbar* bar = GetVertScrollbar()) bar->SetPageSize(GetHeight());
    if (alive.expired()) return;
    Widget::OnSized(args);
}

bool ScrollContainer::HandleHorzScrollChange(const EventArgs& args) {
    // While the container is setting the bars itself, their echoed changes are ignored so that
    // documentPos is not overwritten mid-update.
    if (updating) return false;
    const auto& bar = static_cast<const WidgetEventArgs&>(args);
    // The event's widget is the bar that raised it.
    documentPos.x = static_cast<Scrollbar*>(bar.widget)->GetPosition();
    WidgetEventArgs changed(this);
    OnPositionChanged(changed);
    return true;
}

bool ScrollContainer::HandleVertScrollChange(const EventArgs& args) {
    if (updating) return false;
    const auto& bar = static_cast<const WidgetEventArgs&>(args);
    documentPos.y = static_cast<Scrollbar*>(bar.widget)->GetPosition();
    WidgetEventArgs changed(this);
    OnPositionChanged(changed);
    return true;
}

void ScrollContainer::OnPositionChanged(WidgetEventArgs& args) { LaunchEvent(EventPositionChanged, args); }

void ScrollContainer::SetDocumentSize(D3DXVECTOR2 size) {
    documentSize = size;
    const std::weak_ptr<void> alive = GetLifeToken();
    if (Scrollbar* bar = GetHorzScrollbar()) bar->SetDocumentSize(size.x);
    if (alive.expired()) return;
    if (Scrollbar* bar = GetVertScrollbar()) bar->SetDocumentSize(size.y);
}

void ScrollContainer::KeepDocumentPos() {
    // The highest position is the document minus the container: a document 1000 wide in a
    // container 300 wide allows x from 0 to 700. A narrower document gives a negative maximum and
    // so x = 0.
    const float maxX = documentSize.x - static_cast<float>(GetWidth());
    const float maxY = documentSize.y - static_cast<float>(GetHeight());
    const float x = maxX < 0 ? 0.0f : a_clamp(documentPos.x, 0.0f, maxX);
    const float y = maxY < 0 ? 0.0f : a_clamp(documentPos.y, 0.0f, maxY);
    const bool moved = x != documentPos.x || y != documentPos.y;
    const std::weak_ptr<void> alive = GetLifeToken();
    // The flag stays set across all bar calls; if the container dies midway, the early returns
    // leave it set along with the dead object.
    updating = true;
    if (Scrollbar* bar = GetHorzScrollbar()) bar->SetPosition(x);
    if (alive.expired()) return;
    // The thumb is placed even when SetPosition did nothing for an unchanged value, because a size
    // change put the thumb back at the start of its bar.
    if (Scrollbar* bar = GetHorzScrollbar()) bar->PlaceThumbAtPosition();
    if (alive.expired()) return;
    if (Scrollbar* bar = GetVertScrollbar()) bar->SetPosition(y);
    if (alive.expired()) return;
    if (Scrollbar* bar = GetVertScrollbar()) bar->PlaceThumbAtPosition();
    if (alive.expired()) return;
    updating = false;
    documentPos = D3DXVECTOR2(x, y);
    // The event is raised only when clamping moved the page.
    if (!moved) return;
    WidgetEventArgs changed(this);
    OnPositionChanged(changed);
}

void ScrollContainer::SetDocumentPos(D3DXVECTOR2 pos) {
    const float maxX = documentSize.x - static_cast<float>(GetWidth());
    const float maxY = documentSize.y - static_cast<float>(GetHeight());
    const float x = maxX < 0 ? 0.0f : a_clamp(pos.x, 0.0f, maxX);
    const float y = maxY < 0 ? 0.0f : a_clamp(pos.y, 0.0f, maxY);
    // When the clamped position is unchanged, no bar is touched and no event is raised.
    if (x == documentPos.x && y == documentPos.y) return;
    const std::weak_ptr<void> alive = GetLifeToken();
    updating = true;
    if (Scrollbar* bar = GetHorzScrollbar()) bar->SetPosition(x);
    if (alive.expired()) return;
    if (Scrollbar* bar = GetVertScrollbar()) bar->SetPosition(y);
    if (alive.expired()) return;
    documentPos = D3DXVECTOR2(x, y);
    updating = false;
    WidgetEventArgs changed(this);
    OnPositionChanged(changed);
}

}  // namespace GUI
