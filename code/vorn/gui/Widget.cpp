/*
 * Keeps a widget's state, its place in a tree of widgets and the events it launches, filled from
 * GUI script properties. Each widget holds its children in two vectors: children, the order Update
 * and name lookups follow, and drawList, back to front with always-on-top children in a block at
 * its end, which Render, hotkeys and hit tests walk. Input hooks change state and then launch
 * named events. Any subscriber may delete the widget or its children, so code that launches events
 * keeps a weak pointer to the widget's life and stops once it expires, and child walks go over a
 * Watched copy of the list. Positions are offsets from an anchor in the parent, summed up the
 * chain of parents to reach the screen.
 */
#include "vorn/gui/Widget.h"

#include <strings.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "vorn/audio/aSound.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/KeyTables.h"
#include "vorn/gui/Region.h"
#include "vorn/gui/Server.h"
#include "vorn/locale/aLocaleServer.h"

namespace GUI {

namespace {

// The formatting buffer of SetText(format, ...), shared by all widgets
// (main thread only).
wchar_t g_textBuffer[2000];

}  // namespace

// The multi-click window starts as the context's double-click time. Each script key is bound here
// to its Property member; EndFillProperties later reads back those marked modified.
Widget::Widget(const std::string& widgetName) : multiClickTime(Context::doubleClickTime()), name(widgetName) {
    AddProperty("AreaRect", &propAreaRect);
    AddProperty("Region", &propRegion);
    AddProperty("Visible", &propVisible);
    AddProperty("Enabled", &propEnabled);
    AddProperty("Static", &propStatic);
    AddProperty("MouseAutoRepeat", &propMouseAutoRepeat);
    AddProperty("AutoRepeatRate", &propAutoRepeatRate);
    AddProperty("AutoRepeatDelay", &propAutoRepeatDelay);
    AddProperty("FadeInTime", &propFadeInTime);
    AddProperty("FadeOutTime", &propFadeOutTime);
    AddProperty("SoundMove", &propSoundMove);
    AddProperty("SoundClick", &propSoundClick);
    AddProperty("Parent", &propParent);
    AddProperty("Font", &propFont);
    AddProperty("FontSize", &propFontSize);
    AddProperty("Text", &propText);
    AddProperty("Alpha", &propAlpha);
    AddProperty("InheritsAlpha", &propInheritsAlpha);
    AddProperty("AlwaysOnTop", &propAlwaysOnTop);
    AddProperty("RiseOnClick", &propRiseOnClick);
    AddProperty("NotifyRender", &propNotifyRender);
    AddProperty("MultiClick", &propMultiClick);
    AddProperty("MultiClickTime", &propMultiClickTime);
    AddProperty("HorizontalAlign", &propHorizontalAlign);
    AddProperty("VerticalAlign", &propVerticalAlign);
    AddProperty("Modal", &propModal);
    AddProperty("Cursor", &propCursor);
    AddProperty("ClipByParent", &propClipByParent);
    AddProperty("Tag", &propTag);
    AddProperty("Hotkey", &propHotkey);

    // Every event a subscriber may attach to by name is registered up front under the names
    // LaunchEvent is called with.
    for (const char* event :
         {EventFocusGain,   EventFocusLost,   EventHide,        EventShow,    EventEnabled,     EventDisabled,
          EventMouseEnter,  EventMouseLeave,  EventMouseDown,   EventMouseUp, EventMouseMove,   EventMouseWheel,
          EventClick,       EventDoubleClick, EventTripleClick, EventKeyDown, EventKeyUp,       EventKeyPress,
          EventTextChanged, EventFontChanged, EventMoved,       EventSized,   EventBeginRender, EventEndRender})
        AddEvent(event);
}

Widget::~Widget() {
    // A widget deleted while it still has a parent (by the game, or by a
    // subscriber of its own events) leaves no pointer to it in the parent.
    if (parent != nullptr) parent->RemoveChildWidget(this);
    // Part connections are released before the children are deleted, while parts among them may
    // still be alive; ReleasePartConnections checks each part's life for those already gone.
    ReleasePartConnections();
    // Only children flagged deletedByParent are deleted; the others are just detached.
    DeleteChildren();
    GiveBackSound(moveSound);
    GiveBackSound(clickSound);
    // The server is told last, after the whole subtree is gone.
    if (Server* server = Server::getSingletonPtr()) server->OnWidgetDeleted(this);
}

// --- properties -------------------------------------------------------------

void Widget::TakeSound(aSound*& held, const std::string& soundName) {
    // The sound held before is handed back first, so each change of the property keeps one sound;
    // with no server the new one is null.
    GiveBackSound(held);
    Server* server = Server::getSingletonPtr();
    held = server != nullptr ? server->NewSound(soundName) : nullptr;
}

// Does nothing on null; otherwise clears the caller's pointer whether or not a server took the
// sound back, so a second call does nothing.
void Widget::GiveBackSound(aSound*& held) {
    if (held == nullptr) return;
    if (Server* server = Server::getSingletonPtr()) server->DeleteSound(held);
    // Without a server the sound manager keeps the copy and deletes it.
    held = nullptr;
}

void Widget::EndFillProperties() {
    PropertySet::EndFillProperties();
    Server* server = Server::getSingletonPtr();
    // The setters below launch events whose subscribers may delete the widget.
    const std::weak_ptr<void> alive = life;

    // The rectangle is written directly, so a script size skips the min/max clamp of SetAreaRect
    // and no Moved or Sized event fires.
    if (propAreaRect.IsModified()) propAreaRect.GetRect(areaRect);
    // Regions are looked up by name; without a server the widget loses its region and Contains
    // tests its whole rectangle.
    if (propRegion.IsModified()) region = server != nullptr ? server->GetRegion(propRegion.Get()) : nullptr;
    if (propSoundMove.IsModified()) TakeSound(moveSound, propSoundMove.Get());
    if (propSoundClick.IsModified()) TakeSound(clickSound, propSoundClick.Get());
    if (propFont.IsModified()) {
        SetFont(server != nullptr ? server->GetFont(propFont.Get()) : nullptr);
        // After each setter that launches an event, the method stops if a subscriber deleted the
        // widget.
        if (alive.expired()) return;
    }
    if (propFontSize.IsModified()) {
        SetFontSize(propFontSize.GetFloat());
        if (alive.expired()) return;
    }
    if (propText.IsModified()) {
        const aLocaleServer* locale = Context::localeServer();
        // The text value is first tried as a key of the locale server's strings; when no string
        // exists, or there is no locale server, the value itself is decoded from UTF-8 and shown.
        const std::wstring* localized = locale != nullptr ? locale->isStringExist(propText.Get()) : nullptr;
        SetText(localized != nullptr ? *localized : Utf8ToUnicode(propText.Get()));
        if (alive.expired()) return;
    }
    if (propEnabled.IsModified()) {
        SetEnabled(propEnabled.GetBool());
        if (alive.expired()) return;
    }
    if (propVisible.IsModified()) {
        SetVisible(propVisible.GetBool());
        if (alive.expired()) return;
    }
    if (propStatic.IsModified()) SetStatic(propStatic.GetBool());
    if (propMouseAutoRepeat.IsModified()) SetMouseAutoRepeatEnabled(propMouseAutoRepeat.GetBool());
    if (propAutoRepeatDelay.IsModified()) SetAutoRepeatDelay(propAutoRepeatDelay.GetFloat());
    if (propAutoRepeatRate.IsModified()) SetAutoRepeatRate(propAutoRepeatRate.GetFloat());
    if (propFadeInTime.IsModified()) SetFadeInTime(propFadeInTime.GetFloat());
    if (propFadeOutTime.IsModified()) SetFadeOutTime(propFadeOutTime.GetFloat());
    // Unknown alignment words fall back to left and top.
    if (propHorizontalAlign.IsModified()) SetHorizontalAlign(StringToHorzAlign(propHorizontalAlign.Get().c_str()));
    if (propVerticalAlign.IsModified()) SetVerticalAlign(StringToVertAlign(propVerticalAlign.Get().c_str()));
    if (propAlwaysOnTop.IsModified()) SetAlwaysOnTop(propAlwaysOnTop.GetBool());
    if (propRiseOnClick.IsModified()) SetRiseOnClickEnabled(propRiseOnClick.GetBool());
    if (propNotifyRender.IsModified()) SetRenderNotifyEnabled(propNotifyRender.GetBool());
    if (propMultiClick.IsModified()) SetMultiClickEventsEnabled(propMultiClick.GetBool());
    if (propMultiClickTime.IsModified()) SetMultiClickTime(propMultiClickTime.GetFloat());
    if (propModal.IsModified()) SetModalState(propModal.GetBool());
    if (propCursor.IsModified()) SetCursorName(propCursor.Get());
    if (propClipByParent.IsModified()) SetClipByParentEnabled(propClipByParent.GetBool());
    if (propTag.IsModified()) SetTag(propTag.GetInt());
    if (propAlpha.IsModified()) SetAlpha(propAlpha.GetFloat());
    if (propInheritsAlpha.IsModified()) SetInheritsAlpha(propInheritsAlpha.GetBool());
    if (propHotkey.IsModified()) {
        int key = 0, modifiers = 0;
        // Parsed by StringToHotkey into a scan code and modifier bits, then set together.
        StringToHotkey(propHotkey.Get().c_str(), key, modifiers);
        SetHotkey(key, modifiers);
    }
}

// --- life cycle, update and drawing -------------------------------------------

std::vector<Widget::WatchedChild>& Widget::Watched::Stack() {
    // One stack per thread holds the copies of every child walk in progress, nested walks pushing
    // above the ones that enclose them.
    thread_local std::vector<WatchedChild> stack;
    return stack;
}

// base remembers where this walk's copies start. Example: a parent walking three children fills
// slots 0 to 2; the first child's own walk of two children takes base 3 and slots 3 and 4, and
// shrinks the stack back to 3 when it ends. Each copy holds a weak pointer to the child's life
// taken now.
Widget::Watched::Watched(const std::vector<Widget*>& list) : base(Stack().size()), count(list.size()) {
    std::vector<WatchedChild>& stack = Stack();
    for (Widget* child : list) stack.push_back(WatchedChild{child, child->life});
}

// Walks end in the reverse order they began, so this walk's copies are the
// top of the stack.
Widget::Watched::~Watched() { Stack().resize(base); }

// Indexes from base and returns a copy, because nested walks may grow the vector and move its
// elements, which would leave a reference dangling.
Widget::WatchedChild Widget::Watched::operator[](size_t i) const { return Stack()[base + i]; }

bool Widget::StillChild(const WatchedChild& child) const {
    // Expiry is tested before the pointer is read, so a deleted child is never touched; a child
    // removed or moved to another parent during the walk is skipped too.
    return !child.life.expired() && child.widget->parent == this;
}

void Widget::Initialize() {
    // Clears click and focus state and drops the part connections made so far.
    clickCount = 0;
    hasInputFocus = false;
    ReleasePartConnections();
}

void Widget::SubscribePart(Widget& part, const std::string& event, const Subscriber& handler) {
    Event::Connection* connection = part.SubscribeEvent(event, handler);
    // The record keeps the part's life, so release can tell whether the part still exists, and
    // whether the connection was made on no event (inert).
    partConnections.push_back(PartConnection{connection, connection->event == nullptr, part.life});
}

void Widget::ReleasePartConnections() {
    for (const PartConnection& part : partConnections)
        if (part.inert || !part.partLife.expired()) part.connection->release();
    partConnections.clear();
}

void Widget::UpdateSelf(float dt) {
    // fadeState moves toward 1 while the mouse is over and toward 0 otherwise, at 1/fadeInTime or
    // 1/fadeOutTime per second. Example: fadeInTime 0.25 with dt 0.1 adds 0.4 a frame: 0.4, 0.8,
    // then 1.2 clamped to 1. A zero time jumps straight to the end.
    if (mouseOver) {
        if (fadeInTime != 0) {
            fadeState += dt / fadeInTime;
            if (fadeState > 1) fadeState = 1;
        } else {
            fadeState = 1;
        }
    } else {
        if (fadeOutTime != 0) {
            fadeState -= dt / fadeOutTime;
            if (fadeState < 0) fadeState = 0;
        } else {
            fadeState = 0;
        }
    }
    // Time since the last left press, read by OnMouseDown to group clicks.
    timeSinceClick += dt;
}

void Widget::Update(float dt) {
    const std::weak_ptr<void> alive = life;
    // Self first, then children in children order, not draw order; the walk ends as soon as a
    // subscriber has deleted this widget, and children removed meanwhile are skipped.
    UpdateSelf(dt);
    if (alive.expired()) return;
    const Watched watched(children);
    for (size_t i = 0; i < watched.size(); ++i) {
        const WatchedChild child = watched[i];
        if (StillChild(child)) child.widget->Update(dt);
        if (alive.expired()) return;
    }
}

void Widget::Render() {
    // A widget hidden by itself or by any ancestor draws nothing, its children included.
    if (!IsShown(false)) return;
    aGraphServer* graph = Context::graphServer();
    // The clip region in force on entry is restored at the end; without a graph server a zero
    // rectangle is kept and no clip call is made.
    const aRect saved = graph != nullptr ? graph->getClipRegion() : aRect(0, 0, 0, 0);
    const aRect screen = GetScreenRect();
    const std::weak_ptr<void> alive = life;

    WidgetEventArgs args(this);
    OnBeginRender(args);
    if (alive.expired()) return;
    // What the GUI server left undrawn beneath this widget ends here.
    if (Server* server = Server::getSingletonPtr()) server->CoverReached(this);
    RenderSelf();
    if (alive.expired()) return;

    bool clipping = false;
    // Clipping narrows the region saved on entry to this widget's screen rectangle, so a clipped
    // child is also clipped by every clipping ancestor.
    auto setClipping = [&](bool on) {
        clipping = on;
        if (graph != nullptr) graph->setClipRegion(on ? saved.Intersection(screen) : saved);
    };
    const Watched watched(drawList);
    for (size_t i = 0; i < watched.size(); ++i) {
        const WatchedChild child = watched[i];
        if (!StillChild(child)) continue;
        // The clip changes only when a child's setting differs from the current one. Example:
        // children with clipByParent false, true, true, false cause two calls, and none at the
        // end.
        if (child.widget->clipByParent != clipping) setClipping(child.widget->clipByParent);
        child.widget->Render();
        if (alive.expired()) {
            // The saved clip is put back before leaving, so later drawing is not left clipped to
            // this widget.
            if (clipping) setClipping(false);
            return;
        }
    }
    if (clipping) setClipping(false);
    OnEndRender(args);
}

// Searches this shown subtree for the opaque rectangle that covers most of the clip; widget and
// area hold the best so far and are updated in place.
void Widget::FindLargestOpaque(const aRect& clip, const Widget*& widget, aRect& area) const {
    // Only the widget's own visibility is tested; children are reached only from a parent that
    // passed this test.
    if (!IsShown(true)) return;
    aRect own;
    if (GetOpaqueRect(own)) {
        const aRect seen = own.Intersection(clip);
        // The product is taken in long so large rectangles do not overflow. Only a larger area
        // replaces the best, so a tie keeps the widget met first: this one before its children,
        // and children back to front. Example: 300 by 200 (60000) beats 250 by 200 (50000).
        if (seen.w != 0 && seen.h != 0 && long{seen.w} * seen.h > long{area.w} * area.h) {
            widget = this;
            area = seen;
        }
    }
    // Children clipped by their parent are searched with the clip narrowed to this widget's screen
    // rectangle, as Render clips them.
    const aRect inside = clip.Intersection(GetScreenRect());
    for (const Widget* child : drawList)
        if (child != nullptr) child->FindLargestOpaque(child->clipByParent ? inside : clip, widget, area);
}

// --- hooks ------------------------------------------------------------------

void Widget::OnMouseEnter(WidgetEventArgs& args) {
    // mouseOver drives fadeState in UpdateSelf.
    mouseOver = true;
    LaunchEvent(EventMouseEnter, args);
}

void Widget::OnMouseLeave(WidgetEventArgs& args) {
    mouseOver = false;
    LaunchEvent(EventMouseLeave, args);
}

// The timeSinceClick set after the event lies one second past multiClickTime (1.3 for 0.3), so
// OnMouseDown's test fails and the next press counts as the first.
void Widget::OnMouseMove(MouseEventArgs& args) {
    // The server's active cursor becomes this widget's cursor on every move over it.
    if (Server* server = Server::getSingletonPtr()) server->SetActiveCursor(cursorName);
    const std::weak_ptr<void> alive = life;
    LaunchEvent(EventMouseMove, args);
    if (alive.expired()) return;
    // A move ends a multi-click sequence.
    timeSinceClick = multiClickTime + 1;
}

void Widget::OnMouseDown(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = life;
    LaunchEvent(EventMouseDown, args);
    if (alive.expired()) return;
    // Only the left button (0) counts clicks or changes timeSinceClick.
    if (args.button == 0) {
        // The count restarts when multi-clicks are off, after a triple, or when the press comes
        // later than multiClickTime after the last. Example with quick presses: 1, 2 (double), 3
        // (triple), then 1 again; with multi-clicks off every press counts 1.
        if (!multiClick || clickCount >= 3 || timeSinceClick > multiClickTime) clickCount = 0;
        ++clickCount;
        if (clickCount == 2)
            OnMouseDoubleClick(args);
        else if (clickCount == 3)
            OnMouseTripleClick(args);
        // timeSinceClick is reset only after the double or triple hooks, and not at all if they
        // deleted the widget.
        if (alive.expired()) return;
        timeSinceClick = 0;
    }
    // A press of any button makes this widget the server's input widget, after the event.
    if (Server* server = Server::getSingletonPtr()) server->SetInputWidget(this);
}

void Widget::OnMouseUp(MouseEventArgs& args) {
    const std::weak_ptr<void> alive = life;
    LaunchEvent(EventMouseUp, args);
    if (alive.expired()) return;
    // A click needs the left button, a press that began a sequence and a release inside the widget
    // in its own coordinates, so the second press of a double-click gives no second click.
    if (args.button == 0 && clickCount == 1 && Contains(args.x, args.y)) OnMouseClick(args);
}

void Widget::OnMouseWheel(MouseEventArgs& args) { LaunchEvent(EventMouseWheel, args); }

void Widget::OnMouseClick(MouseEventArgs& args) {
    // The click sound plays before subscribers run, so it sounds even when a subscriber deletes
    // the widget.
    if (clickSound != nullptr) clickSound->play(false);
    LaunchEvent(EventClick, args);
}

void Widget::OnMouseDoubleClick(MouseEventArgs& args) { LaunchEvent(EventDoubleClick, args); }

void Widget::OnMouseTripleClick(MouseEventArgs& args) { LaunchEvent(EventTripleClick, args); }

void Widget::OnFocusGain(WidgetEventArgs& args) {
    hasInputFocus = true;
    LaunchEvent(EventFocusGain, args);
}

void Widget::OnFocusLost(WidgetEventArgs& args) {
    hasInputFocus = false;
    LaunchEvent(EventFocusLost, args);
}

void Widget::OnKeyDown(KeybEventArgs& args) { LaunchEvent(EventKeyDown, args); }

void Widget::OnKeyUp(KeybEventArgs& args) { LaunchEvent(EventKeyUp, args); }

void Widget::OnKeyPress(KeybEventArgs& args) { LaunchEvent(EventKeyPress, args); }

void Widget::OnEnabled(WidgetEventArgs& args) { LaunchEvent(EventEnabled, args); }

void Widget::OnDisabled(WidgetEventArgs& args) { LaunchEvent(EventDisabled, args); }

void Widget::OnShow(WidgetEventArgs& args) { LaunchEvent(EventShow, args); }

void Widget::OnHide(WidgetEventArgs& args) { LaunchEvent(EventHide, args); }

void Widget::OnTextChanged(WidgetEventArgs& args) { LaunchEvent(EventTextChanged, args); }

void Widget::OnFontChanged(WidgetEventArgs& args) { LaunchEvent(EventFontChanged, args); }

void Widget::OnMoved(WidgetEventArgs& args) { LaunchEvent(EventMoved, args); }

void Widget::OnSized(WidgetEventArgs& args) { LaunchEvent(EventSized, args); }

void Widget::OnBeginRender(WidgetEventArgs& args) {
    // Render events are launched only when NotifyRender is enabled.
    if (renderNotify) LaunchEvent(EventBeginRender, args);
}

void Widget::OnEndRender(WidgetEventArgs& args) {
    if (renderNotify) LaunchEvent(EventEndRender, args);
}

bool Widget::ProcessHotkey(int key, int systemKeys) {
    // Front to back. A child launches an event only when it answers true,
    // and then nothing here is touched again.
    for (size_t i = drawList.size(); i-- > 0;) {
        Widget* child = drawList[i];
        // Hidden children and their subtrees are skipped; a disabled child is not searched, but
        // when modal it still ends the search of children behind it.
        if (!child->visible) continue;
        if (child->enabled && child->ProcessHotkey(key, systemKeys)) return true;
        if (child->modal) break;
    }
    // Only the low three modifier bits take part, and they must match exactly: shift 1, ctrl 2,
    // alt 4, as StringToHotkey sets them. A ctrl hotkey (2) fires for systemKeys 2 or 10 but not
    // 3. A key of 0 means no hotkey.
    if (hotkeyKey != 0 && hotkeyKey == key && hotkeyModifiers == (systemKeys & 7)) {
        // The hotkey acts as a mouse click, with the same sound and event, its args marked
        // handled.
        MouseEventArgs args(this);
        args.handled = true;
        OnMouseClick(args);
        return true;
    }
    return false;
}

// --- tree -------------------------------------------------------------------

void Widget::AddChildWidget(Widget* child) {
    if (child == nullptr) return;
    // A widget added again to its own parent is removed and appended, so it moves to the end of
    // children and to the front of its draw group.
    if (child->parent != nullptr) child->parent->RemoveChildWidget(child);
    child->parent = this;
    children.push_back(child);
    // A new child goes in front of the other normal children but stays below the always-on-top
    // block.
    AddToDrawList(*child, false);
}

void Widget::RemoveChildWidget(Widget* child) {
    if (child == nullptr) return;
    // The draw list is cleaned before membership is checked; a widget that is not a child keeps
    // its parent pointer.
    RemoveFromDrawList(*child);
    const auto found = std::find(children.begin(), children.end(), child);
    if (found == children.end()) return;
    children.erase(found);
    child->parent = nullptr;
}

void Widget::SetParent(Widget* newParent) {
    // Passing the current parent changes nothing; null detaches the widget from its parent.
    if (newParent == parent) return;
    if (newParent != nullptr)
        newParent->AddChildWidget(this);
    else
        parent->RemoveChildWidget(this);
}

Widget* Widget::GetChild(const std::string& childName, bool recursive) const {
    for (Widget* child : children) {
        // Names compare case-insensitively. The search is depth first, so a match inside an
        // earlier child's subtree wins over a later direct child of the same name.
        if (strcasecmp(child->name.c_str(), childName.c_str()) == 0) return child;
        if (recursive)
            if (Widget* found = child->GetChild(childName, true)) return found;
    }
    return nullptr;
}

void Widget::AddToDrawList(Widget& child, bool atBack) {
    // Example: with [A, B, T] where only T is always on top, a normal C added at the back gives
    // [C, A, B, T], and an always-on-top C gives [A, B, C, T]. With no such block, find_if returns
    // the end.
    if (atBack) {
        // A normal child goes to the bottom; an always-on-top one to the
        // bottom of the always-on-top block.
        auto place = drawList.begin();
        if (child.alwaysOnTop)
            place = std::find_if(drawList.begin(), drawList.end(), [](const Widget* w) { return w->alwaysOnTop; });
        drawList.insert(place, &child);
        return;
    }
    // At the front, an always-on-top child goes last; a normal one is placed by counting down over
    // the trailing block: [A, B, T1, T2] gives place 2 and [A, B, C, T1, T2].
    if (child.alwaysOnTop) {
        drawList.push_back(&child);
        return;
    }
    // Right below the always-on-top block at the end.
    size_t place = drawList.size();
    while (place > 0 && drawList[place - 1]->alwaysOnTop) --place;
    drawList.insert(drawList.begin() + static_cast<std::ptrdiff_t>(place), &child);
}

void Widget::RemoveFromDrawList(Widget& child) {
    const auto found = std::find(drawList.begin(), drawList.end(), &child);
    if (found != drawList.end()) drawList.erase(found);
}

void Widget::MoveToFront() {
    // A widget with no parent stays where it is; otherwise it moves to the front of its group
    // among its siblings.
    if (parent == nullptr) return;
    parent->RemoveFromDrawList(*this);
    parent->AddToDrawList(*this, false);
}

void Widget::DoRiseOnClick() {
    // Walks from this widget up through its ancestors and raises each one that has RiseOnClick, so
    // a click on a button can bring its window forward.
    for (Widget* widget = this; widget != nullptr; widget = widget->parent)
        if (widget->riseOnClick) widget->MoveToFront();
}

void Widget::DeleteChildren() {
    // Always takes the first child. RemoveChildWidget shrinks the list each time, so the loop
    // ends, and it clears the child's parent so the child's destructor does not reach back here.
    while (!children.empty()) {
        Widget* child = children.front();
        RemoveChildWidget(child);
        // Children not flagged stay alive, detached.
        if (child->deletedByParent) delete child;
    }
}

// --- geometry ---------------------------------------------------------------

void Widget::SetAreaRect(const aRect& rect) {
    const aRect old = areaRect;
    areaRect = rect;
    // The minimum wins: a width under minWidth is raised without checking the maximum, and a zero
    // maximum means none. Example: with min 50 and max 200, 30 becomes 50 and 250 becomes 200.
    if (areaRect.w < minWidth)
        areaRect.w = minWidth;
    else if (maxWidth != 0 && areaRect.w > maxWidth)
        areaRect.w = maxWidth;
    if (areaRect.h < minHeight)
        areaRect.h = minHeight;
    else if (maxHeight != 0 && areaRect.h > maxHeight)
        areaRect.h = maxHeight;

    const bool moved = areaRect.x != old.x || areaRect.y != old.y;
    const bool sized = areaRect.w != old.w || areaRect.h != old.h;
    const std::weak_ptr<void> alive = life;
    WidgetEventArgs args(this);
    // Moved comes before Sized; if a Moved subscriber deletes the widget, Sized is not launched.
    if (moved) OnMoved(args);
    if (alive.expired()) return;
    if (sized) OnSized(args);
}

void Widget::SetPosition(int x, int y) {
    SetAreaRect(aRect(static_cast<short>(x), static_cast<short>(y), areaRect.w, areaRect.h));
}

void Widget::SetSize(unsigned width, unsigned height) {
    SetAreaRect(aRect(areaRect.x, areaRect.y, static_cast<unsigned short>(width), static_cast<unsigned short>(height)));
}

void Widget::SetX(int x) { SetPosition(x, areaRect.y); }

void Widget::SetY(int y) { SetPosition(areaRect.x, y); }

void Widget::SetWidth(unsigned width) { SetSize(width, areaRect.h); }

void Widget::SetHeight(unsigned height) { SetSize(areaRect.w, height); }

int Widget::ClientToParentX() const {
    // areaRect.x is an offset from an anchor in the parent: its left edge, centre or right edge.
    // Example: in a parent 400 wide, x -100 gives 300 aligned right and 100 aligned centre; odd
    // widths round the centre down.
    if (parent == nullptr) return areaRect.x;
    switch (horizontalAlign) {
        case HA_CENTER: return areaRect.x + parent->areaRect.w / 2;
        case HA_RIGHT: return areaRect.x + parent->areaRect.w;
        default: return areaRect.x;
    }
}

int Widget::ClientToParentY() const {
    if (parent == nullptr) return areaRect.y;
    switch (verticalAlign) {
        case VA_CENTER: return areaRect.y + parent->areaRect.h / 2;
        case VA_BOTTOM: return areaRect.y + parent->areaRect.h;
        default: return areaRect.y;
    }
}

// Sums the offsets of the widget and every ancestor; a root's offset is already on screen.
int Widget::ClientToScreenX() const { return ClientToParentX() + (parent != nullptr ? parent->ClientToScreenX() : 0); }

int Widget::ClientToScreenY() const { return ClientToParentY() + (parent != nullptr ? parent->ClientToScreenY() : 0); }

aRect Widget::GetScreenRect() const {
    return aRect(static_cast<short>(ClientToScreenX()), static_cast<short>(ClientToScreenY()), areaRect.w, areaRect.h);
}

namespace {

// Whether the region's mask, stretched over a widget of width x height, is
// set at the point (which lies inside the widget).
bool maskAt(const Region& region, int x, int y, unsigned width, unsigned height) {
    // Scales the point into the mask in 64 bits. Example: a mask 100 wide over a widget 200 wide
    // maps x 150 to 75. As x is below width, the result stays below the mask's width.
    const int64_t maskX = static_cast<int64_t>(x) * region.GetWidth() / width;
    const int64_t maskY = static_cast<int64_t>(y) * region.GetHeight() / height;
    return region.GetMaskBitAt(static_cast<uint32_t>(maskX), static_cast<uint32_t>(maskY));
}

}  // namespace

// x and y are in the widget's own coordinates, 0 at its top-left.
bool Widget::Contains(int x, int y) const {
    // Also with a region: a point beside the widget is never in it, whatever
    // the mask's edge says.
    if (x < 0 || y < 0 || x >= areaRect.w || y >= areaRect.h) return false;
    return region == nullptr || maskAt(*region, x, y, areaRect.w, areaRect.h);
}

Widget* Widget::GetChildAtPos(int x, int y, bool recursive, bool skipStatic) const {
    // Front to back, in this widget's coordinates; the first hit wins.
    for (size_t i = drawList.size(); i-- > 0;) {
        Widget* child = drawList[i];
        // With skipStatic, static children are skipped together with their subtrees.
        if (!child->IsShown(false) || (skipStatic && child->isStatic)) continue;
        const int px = child->ClientToParentX();
        const int py = child->ClientToParentY();
        // Descendants are tried before the child itself, whether or not the point falls in the
        // child, so an unclipped grandchild outside the child can still be hit.
        if (recursive)
            if (Widget* hit = child->GetChildAtPos(x - px, y - py, true, skipStatic)) return hit;

        int left = px, top = py, right = px + child->areaRect.w, bottom = py + child->areaRect.h;
        // A clipped child is hit only where it overlaps this widget, as Render shows it.
        if (child->clipByParent) {
            left = std::max(left, 0);
            top = std::max(top, 0);
            right = std::min(right, static_cast<int>(areaRect.w));
            bottom = std::min(bottom, static_cast<int>(areaRect.h));
        }
        if (x >= left && x < right && y >= top && y < bottom &&
            (child->region == nullptr || maskAt(*child->region, x - px, y - py, child->areaRect.w, child->areaRect.h)))
            return child;
        // A visible modal child blocks every child behind it: the search ends with no hit even if
        // the point lies outside the modal child.
        if (child->modal) return nullptr;
    }
    return nullptr;
}

// --- state ------------------------------------------------------------------

void Widget::SetVisible(bool on) {
    // Events fire only when the widget's own flag changes; a parent's visibility launches none
    // here.
    if (on == visible) return;
    visible = on;
    WidgetEventArgs args(this);
    if (on)
        OnShow(args);
    else
        OnHide(args);
}

bool Widget::IsShown(bool selfOnly) const {
    if (!visible) return false;
    // With selfOnly false, every ancestor must be visible too.
    return selfOnly || parent == nullptr || parent->IsShown(false);
}

void Widget::SetEnabled(bool on) {
    if (on == enabled) return;
    enabled = on;
    WidgetEventArgs args(this);
    if (on)
        OnEnabled(args);
    else
        OnDisabled(args);
}

bool Widget::IsEnabled(bool selfOnly) const {
    if (!enabled) return false;
    // With selfOnly false, every ancestor must be enabled too.
    return selfOnly || parent == nullptr || parent->IsEnabled(false);
}

void Widget::SetText(const std::wstring& newText) {
    text = newText;
    WidgetEventArgs args(this);
    OnTextChanged(args);
}

void Widget::SetText(const wchar_t* format, ...) {
    constexpr size_t kLength = sizeof g_textBuffer / sizeof g_textBuffer[0];
    va_list list;
    va_start(list, format);
    // Output that does not fit is cut (vswprintf then reports a failure).
    std::vswprintf(g_textBuffer, kLength, format, list);
    va_end(list);
    // The last slot is set in any case, so the buffer is terminated even when vswprintf fails.
    g_textBuffer[kLength - 1] = L'\0';
    SetText(std::wstring(g_textBuffer));
}

void Widget::SetFont(aFont* newFont) {
    font = newFont;
    WidgetEventArgs args(this);
    OnFontChanged(args);
}

aFont* Widget::GetFont(bool selfOnly) const {
    // A null font is taken from the nearest ancestor that has one, unless selfOnly.
    if (font != nullptr || selfOnly || parent == nullptr) return font;
    return parent->GetFont(false);
}

void Widget::SetFontSize(float size) {
    // Unlike SetFont, an unchanged size launches no event.
    if (size == fontSize) return;
    fontSize = size;
    WidgetEventArgs args(this);
    OnFontChanged(args);
}

float Widget::GetFontSize(bool selfOnly) const {
    // A size of 0 is taken from the nearest ancestor with a nonzero one.
    if (fontSize != 0 || selfOnly || parent == nullptr) return fontSize;
    return parent->GetFontSize(false);
}

float Widget::GetAlpha(bool selfOnly) const {
    // Alpha multiplies down the chain while each widget inherits: 0.5 under a parent of 0.8 gives
    // 0.4; a parent that does not inherit ends the chain with its own alpha.
    if (selfOnly || !inheritsAlpha || parent == nullptr) return alpha;
    return alpha * parent->GetAlpha(false);
}

// --- text parsers -----------------------------------------------------------

HorizontalAlign Widget::StringToHorzAlign(const char* value) {
    // Anything but center or right, in any case, gives left.
    if (strcasecmp(value, "center") == 0) return HA_CENTER;
    if (strcasecmp(value, "right") == 0) return HA_RIGHT;
    return HA_LEFT;
}

VerticalAlign Widget::StringToVertAlign(const char* value) {
    if (strcasecmp(value, "center") == 0) return VA_CENTER;
    if (strcasecmp(value, "bottom") == 0) return VA_BOTTOM;
    return VA_TOP;
}

void Widget::StringToHotkey(const char* value, int& key, int& modifiers) {
    // Tokens are split at '|' or blanks. The token that reaches the end of the string is the key
    // name; each one before it names a modifier if it is a case-insensitive prefix of shift, ctrl
    // or alt. Example: "Ctrl|Sh F5" gives modifiers 2|1 = 3 and the scan code of "F5".
    key = 0;
    modifiers = 0;
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    const auto isSeparator = [&](char c) { return c == '|' || isBlank(c); };
    const char* p = value;
    for (;;) {
        while (isBlank(*p)) ++p;
        const char* start = p;
        while (*p != '\0' && !isSeparator(*p)) ++p;
        const int length = static_cast<int>(p - start);
        // A trailing separator leaves an empty key name for the lookup.
        if (*p == '\0') {
            key = KeyNameToScanCodeLookup(start, length);
            return;
        }
        // A token followed by a separator names a modifier, or its beginning.
        static const struct {
            const char* name;
            int bit;
        } kModifiers[] = {{"shift", 1}, {"alt", 4}, {"ctrl", 2}};
        // Empty tokens between adjacent separators are skipped, and an unknown word adds nothing;
        // a prefix matches the first entry it begins, so "a" is alt, "s" shift and "c" ctrl.
        if (length > 0)
            for (const auto& modifier : kModifiers)
                if (length <= static_cast<int>(std::strlen(modifier.name)) &&
                    strncasecmp(start, modifier.name, static_cast<size_t>(length)) == 0) {
                    modifiers |= modifier.bit;
                    break;
                }
        // Steps over the separator that ended the token; blanks after it are skipped at the top of
        // the loop.
        ++p;
    }
}

}  // namespace GUI
