#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vorn/gui/EventSet.h"
#include "vorn/gui/KeybEventArgs.h"
#include "vorn/gui/MouseEventArgs.h"
#include "vorn/gui/PropertySet.h"
#include "vorn/gui/WidgetEventArgs.h"
#include "vorn/kernel/aRect.h"

class aFont;
class aSound;

namespace GUI {

class Region;

enum VerticalAlign { VA_TOP = 0, VA_CENTER = 1, VA_BOTTOM = 2 };
enum HorizontalAlign { HA_LEFT = 0, HA_CENTER = 1, HA_RIGHT = 2 };

// The base of every element of the toolkit, and an invisible container of
// its own (script class "widget"). A widget has a rectangle relative to an
// anchor point of its parent, visible and enabled flags, a place in the
// widget tree and in its parent's drawing order, text, font, alpha, an
// optional hit mask, a hotkey, hover fading, auto-repeat and multi-click
// settings, the common script properties and the common events.
//
// The virtual hooks On... update the widget's state and launch the event of
// their name with the arguments they were given; classes that override a
// hook call the base hook. A subscriber may delete the widget from inside
// any of its events: the base hooks, drawing and updating then stop without
// touching it again (see GetLifeToken for code that must do the same).
class Widget : public PropertySet, public EventSet {
public:
    explicit Widget(const std::string& name);
    // Deletes the children that are deleted by their parent (the others are
    // only detached), gives the sounds back to the GUI server and tells it
    // that the widget is gone. A widget that still has a parent leaves it.
    ~Widget() override;

    static Widget* Create(const std::string& name) { return new Widget(name); }

    void EndFillProperties() override;

    virtual std::string GetClassName() const { return "Widget"; }
    // True when the name is exactly this class's name or that of a class it
    // derives from.
    virtual bool IsClassA(const std::string& name) const { return name == "Widget"; }
    // Click count 0, no input focus, and the end of the subscriptions made
    // with SubscribePart; derived classes find their part widgets here (the
    // GUI server calls it after every script, so more than once).
    virtual void Initialize();
    // UpdateSelf, then every child in children order (hidden and disabled
    // ones too).
    virtual void Update(float dt);
    // Draws the widget and then its children in drawing order, each child
    // cut to this widget's rectangle while it clips by its parent.
    virtual void Render();
    virtual void RenderSelf() {}
    // The screen rectangle that RenderSelf paints with opaque pixels only,
    // every one of them, as things stand now; false when there is none.
    virtual bool GetOpaqueRect(aRect& area) const {
        (void)area;
        return false;
    }
    // Of this widget and the widgets Render draws after it below it, the
    // one whose opaque rectangle (cut to the clip region it is drawn in,
    // `clip` for this widget) is the largest, if larger than `area`: that
    // widget and rectangle are put in `widget` and `area`.
    void FindLargestOpaque(const aRect& clip, const Widget*& widget, aRect& area) const;
    // Hover fade and the time since the last counted press.
    virtual void UpdateSelf(float dt);
    virtual bool CanReceiveInputFocus() const { return false; }

    virtual void OnMouseEnter(WidgetEventArgs& args);
    virtual void OnMouseLeave(WidgetEventArgs& args);
    virtual void OnMouseMove(MouseEventArgs& args);
    virtual void OnMouseDown(MouseEventArgs& args);
    virtual void OnMouseUp(MouseEventArgs& args);
    virtual void OnMouseWheel(MouseEventArgs& args);
    virtual void OnMouseClick(MouseEventArgs& args);
    virtual void OnMouseDoubleClick(MouseEventArgs& args);
    virtual void OnMouseTripleClick(MouseEventArgs& args);
    virtual void OnFocusGain(WidgetEventArgs& args);
    virtual void OnFocusLost(WidgetEventArgs& args);
    virtual void OnKeyDown(KeybEventArgs& args);
    virtual void OnKeyUp(KeybEventArgs& args);
    virtual void OnKeyPress(KeybEventArgs& args);
    virtual void OnEnabled(WidgetEventArgs& args);
    virtual void OnDisabled(WidgetEventArgs& args);
    virtual void OnShow(WidgetEventArgs& args);
    virtual void OnHide(WidgetEventArgs& args);
    virtual void OnTextChanged(WidgetEventArgs& args);
    virtual void OnFontChanged(WidgetEventArgs& args);
    virtual void OnMoved(WidgetEventArgs& args);
    virtual void OnSized(WidgetEventArgs& args);
    virtual void OnBeginRender(WidgetEventArgs& args);
    virtual void OnEndRender(WidgetEventArgs& args);

    // Offers a key press to the shown, enabled subtree, front to back,
    // stopping behind a modal child; a widget whose hotkey matches clicks
    // itself and answers true.
    bool ProcessHotkey(int key, int systemKeys);

    // --- tree ---
    // Takes the child from its old parent and puts it at the front of the
    // normal (not always-on-top) children.
    void AddChildWidget(Widget* child);
    void RemoveChildWidget(Widget* child);
    void SetParent(Widget* parent);
    Widget* GetParent() const { return parent; }
    unsigned GetChildCount() const { return static_cast<unsigned>(children.size()); }
    Widget* GetChildByIndex(unsigned index) const { return children[index]; }
    // The first child of that name (any case) in children order; with
    // recursive set each child's subtree is searched right after the child.
    Widget* GetChild(const std::string& name, bool recursive) const;
    void AddToDrawList(Widget& child, bool atBack);
    void RemoveFromDrawList(Widget& child);
    // The topmost normal widget of its parent, or the topmost of all when it
    // is always on top.
    void MoveToFront();
    // Brings to the front every widget from this one up to the root that
    // rises on click.
    void DoRiseOnClick();
    // Removes every child and deletes those deleted by their parent.
    void DeleteChildren();

    // --- geometry ---
    const aRect& GetAreaRect() const { return areaRect; }
    int16_t GetX() const { return areaRect.x; }
    int16_t GetY() const { return areaRect.y; }
    uint16_t GetWidth() const { return areaRect.w; }
    uint16_t GetHeight() const { return areaRect.h; }
    // Stores the rectangle within the size limits, then raises Moved when
    // the position changed and Sized when the size did.
    void SetAreaRect(const aRect& rect);
    void SetPosition(int x, int y);
    void SetSize(unsigned width, unsigned height);
    void SetX(int x);
    void SetY(int y);
    void SetWidth(unsigned width);
    void SetHeight(unsigned height);
    // The position in the parent: x measured from the parent's edge or
    // centre that the alignment names (the widget's own size does not
    // count, so a right-aligned widget sits inside with a negative x).
    int ClientToParentX() const;
    int ClientToParentY() const;
    int ClientToScreenX() const;
    int ClientToScreenY() const;
    aRect GetScreenRect() const;
    // Whether the point, relative to the widget's top-left corner, lies in
    // the widget (and in its region's mask, stretched over the widget).
    bool Contains(int x, int y) const;
    // The shown widget under a point given in this widget's coordinates,
    // front to back; nothing below a modal child can be hit. This widget
    // itself is never the answer.
    Widget* GetChildAtPos(int x, int y, bool recursive, bool skipStatic) const;

    // --- state ---
    void SetVisible(bool visible);
    // With selfOnly false, true only when every ancestor is visible too.
    bool IsShown(bool selfOnly) const;
    void SetEnabled(bool enabled);
    bool IsEnabled(bool selfOnly) const;
    void SetText(const std::wstring& text);
    // Formats like vswprintf, cut to 1999 characters.
    void SetText(const wchar_t* format, ...);
    const std::wstring& GetText() const { return text; }
    void SetFont(aFont* font);
    // The own font or, when there is none and selfOnly is false, the
    // parent's.
    aFont* GetFont(bool selfOnly) const;
    void SetFontSize(float size);
    // The own size or, when it is 0 and selfOnly is false, the parent's.
    float GetFontSize(bool selfOnly) const;
    void SetAlpha(float alpha) { this->alpha = alpha; }
    // The own alpha, times the parent's when it inherits alpha.
    float GetAlpha(bool selfOnly) const;
    void SetInheritsAlpha(bool on) { inheritsAlpha = on; }
    bool GetInheritsAlpha() const { return inheritsAlpha; }
    // Takes effect the next time the widget enters its parent's draw list.
    void SetAlwaysOnTop(bool on) { alwaysOnTop = on; }
    bool IsAlwaysOnTop() const { return alwaysOnTop; }
    void SetStatic(bool on) { isStatic = on; }
    bool IsStatic() const { return isStatic; }
    void SetModalState(bool on) { modal = on; }
    bool GetModalState() const { return modal; }
    void SetClipByParentEnabled(bool on) { clipByParent = on; }
    bool IsClipByParentEnabled() const { return clipByParent; }
    void SetRiseOnClickEnabled(bool on) { riseOnClick = on; }
    bool IsRiseOnClickEnabled() const { return riseOnClick; }
    void SetRenderNotifyEnabled(bool on) { renderNotify = on; }
    void SetMultiClickEventsEnabled(bool on) { multiClick = on; }
    bool IsMultiClickEventsEnabled() const { return multiClick; }
    void SetMultiClickTime(float seconds) { multiClickTime = seconds; }
    void SetMouseAutoRepeatEnabled(bool on) { mouseAutoRepeat = on; }
    bool IsMouseAutoRepeatEnabled() const { return mouseAutoRepeat; }
    void SetAutoRepeatDelay(float seconds) { autoRepeatDelay = seconds; }
    float GetAutoRepeatDelay() const { return autoRepeatDelay; }
    void SetAutoRepeatRate(float seconds) { autoRepeatRate = seconds; }
    float GetAutoRepeatRate() const { return autoRepeatRate; }
    void SetFadeInTime(float seconds) { fadeInTime = seconds; }
    float GetFadeInTime() const { return fadeInTime; }
    void SetFadeOutTime(float seconds) { fadeOutTime = seconds; }
    float GetFadeOutTime() const { return fadeOutTime; }
    float GetFadeState() const { return fadeState; }
    void SetHorizontalAlign(HorizontalAlign align) { horizontalAlign = align; }
    void SetVerticalAlign(VerticalAlign align) { verticalAlign = align; }
    void SetRegion(Region* region) { this->region = region; }
    Region* GetRegion() const { return region; }
    void SetCursorName(const std::string& name) { cursorName = name; }
    void SetTag(int tag) { this->tag = tag; }
    int GetTag() const { return tag; }
    void SetHotkey(int key, int modifiers) {
        hotkeyKey = key;
        hotkeyModifiers = modifiers;
    }
    bool HasInputFocus() const { return hasInputFocus; }
    const std::string& GetName() const { return name; }
    // Whether the parent deletes this widget when it deletes its children.
    // Widgets the game makes itself are not (it deletes them); the GUI
    // server sets it on the widgets it makes from scripts.
    bool IsDeletedByParent() const { return deletedByParent; }
    void SetDeletedByParent(bool on) { deletedByParent = on; }

    // The widget as a pointer to a derived class, unchecked.
    template <class T>
    T* GetPtrCast() {
        return static_cast<T*>(this);
    }

    // Expires when the widget is deleted. Code that calls a hook and then
    // goes on using the widget (or others) checks it first, because a
    // subscriber may have deleted the widget.
    std::weak_ptr<void> GetLifeToken() const { return life; }

    // --- script text parsers ---
    // "left" 0, "center" 1, "right" 2 (any case); anything else 0.
    static HorizontalAlign StringToHorzAlign(const char* text);
    // "top" 0, "center" 1, "bottom" 2 (any case); anything else 0.
    static VerticalAlign StringToVertAlign(const char* text);
    // Modifier names followed by '|' or a blank ("shift", "alt", "ctrl" or
    // their beginnings, any case: 1, 4, 2), then the key name: "ctrl|s",
    // "shift alt f1". A key name that is not known gives key 0 (no hotkey).
    static void StringToHotkey(const char* text, int& key, int& modifiers);

    // Event names.
    static constexpr const char* EventFocusGain = "FocusGain";
    static constexpr const char* EventFocusLost = "FocusLost";
    static constexpr const char* EventHide = "Hide";
    static constexpr const char* EventShow = "Show";
    static constexpr const char* EventEnabled = "Enabled";
    static constexpr const char* EventDisabled = "Disabled";
    static constexpr const char* EventMouseEnter = "MouseEnter";
    static constexpr const char* EventMouseLeave = "MouseLeave";
    static constexpr const char* EventMouseDown = "MouseDown";
    static constexpr const char* EventMouseUp = "MouseUp";
    static constexpr const char* EventMouseMove = "MouseMove";
    static constexpr const char* EventMouseWheel = "MouseWheel";
    static constexpr const char* EventClick = "Click";
    static constexpr const char* EventDoubleClick = "DoubleClick";
    static constexpr const char* EventTripleClick = "TripleClick";
    static constexpr const char* EventKeyDown = "KeyDown";
    static constexpr const char* EventKeyUp = "KeyUp";
    static constexpr const char* EventKeyPress = "KeyPress";
    static constexpr const char* EventTextChanged = "TextChanged";
    static constexpr const char* EventFontChanged = "FontChanged";
    static constexpr const char* EventMoved = "Moved";
    static constexpr const char* EventSized = "Sized";
    static constexpr const char* EventBeginRender = "BeginRender";
    static constexpr const char* EventEndRender = "EndRender";

protected:
    // Size limits of SetAreaRect; a maximum of 0 is no limit.
    uint16_t minWidth = 0;
    uint16_t maxWidth = 0;
    uint16_t minHeight = 0;
    uint16_t maxHeight = 0;

    // A child together with a token that tells whether it still exists.
    struct WatchedChild {
        Widget* widget;
        std::weak_ptr<void> life;
    };
    // A copy of a child list to walk while handlers may change the tree.
    // The copies of all walks under way lie on one stack per thread that
    // keeps its memory, so that walking an unchanged tree allocates
    // nothing. An element is read as a copy: a nested walk may move the
    // stack.
    class Watched {
    public:
        explicit Watched(const std::vector<Widget*>& list);
        ~Watched();
        Watched(const Watched&) = delete;
        Watched& operator=(const Watched&) = delete;
        size_t size() const { return count; }
        WatchedChild operator[](size_t i) const;

    private:
        static std::vector<WatchedChild>& Stack();
        size_t base;
        size_t count;
    };
    // Whether a watched child is still alive and still a child of this one.
    bool StillChild(const WatchedChild& child) const;

    // Subscribes a handler of this widget to an event of one of its part
    // widgets. Composite widgets find their parts and subscribe to them in
    // Initialize, which the GUI server runs again after every script: the
    // base Initialize therefore ends the part subscriptions made before, so
    // that a handler is never subscribed twice. They end too when this
    // widget goes; a part that goes first takes its subscriptions along.
    void SubscribePart(Widget& part, const std::string& event, const Subscriber& handler);
    // Stores the rectangle as it is: no size limits, no Moved or Sized.
    void StoreAreaRect(const aRect& rect) { areaRect = rect; }
    // Stores the text as it is, without TextChanged: for editing widgets
    // that raise the event themselves when an edit is complete.
    void StoreText(const std::wstring& newText) { text = newText; }
    // Inserts one character into the stored text in place, without
    // TextChanged: typing and pasting into long texts must not copy them.
    void InsertIntoText(size_t at, wchar_t c) { text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); }

private:
    struct PartConnection {
        Event::Connection* connection;
        // An inert record (the part has no such event) is the caller's to
        // release; a live one goes with the part's event.
        bool inert;
        std::weak_ptr<void> partLife;
    };
    void ReleasePartConnections();

    // Replaces a held sound copy with a new one from the GUI server.
    static void TakeSound(aSound*& held, const std::string& name);
    static void GiveBackSound(aSound*& held);

    bool enabled = true;
    bool visible = true;
    Widget* parent = nullptr;
    bool isStatic = false;
    bool mouseAutoRepeat = false;
    float autoRepeatRate = 0.05f;
    float autoRepeatDelay = 0.3f;
    bool alwaysOnTop = false;
    float fadeInTime = 0;
    float fadeOutTime = 0;
    float fadeState = 0;
    float alpha = 1.0f;
    bool inheritsAlpha = true;
    bool deletedByParent = false;
    bool renderNotify = false;
    bool hasInputFocus = false;
    bool riseOnClick = false;
    int32_t clickCount = 0;
    float timeSinceClick = 0;
    float multiClickTime;
    bool multiClick = false;
    bool modal = false;
    bool clipByParent = true;
    std::string cursorName = "default";
    aFont* font = nullptr;
    float fontSize = 1.0f;
    aSound* moveSound = nullptr;
    aSound* clickSound = nullptr;
    std::string name;
    aRect areaRect{0, 0, 1, 1};
    int32_t tag = 0;
    bool mouseOver = false;
    Region* region = nullptr;
    std::vector<Widget*> children;
    std::vector<Widget*> drawList;
    VerticalAlign verticalAlign = VA_TOP;
    HorizontalAlign horizontalAlign = HA_LEFT;
    std::wstring text;
    int32_t hotkeyKey = 0;
    int32_t hotkeyModifiers = 0;
    std::vector<PartConnection> partConnections;
    std::shared_ptr<char> life = std::make_shared<char>(0);

    Property propAreaRect;
    Property propRegion;
    Property propVisible;
    Property propEnabled;
    Property propStatic;
    Property propMouseAutoRepeat;
    Property propAutoRepeatRate;
    Property propAutoRepeatDelay;
    Property propFadeInTime;
    Property propFadeOutTime;
    Property propSoundMove;
    Property propSoundClick;
    Property propParent;
    Property propFont;
    Property propFontSize;
    Property propText;
    Property propAlpha;
    Property propInheritsAlpha;
    Property propAlwaysOnTop;
    Property propRiseOnClick;
    Property propNotifyRender;
    Property propMultiClick;
    Property propMultiClickTime;
    Property propHorizontalAlign;
    Property propVerticalAlign;
    Property propModal;
    Property propCursor;
    Property propClipByParent;
    Property propTag;
    Property propHotkey;
};

}  // namespace GUI
