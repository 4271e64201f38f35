#pragma once

// Helpers of the toolkit's tests: a recorder of widget events, a region
// drawn in text and a graph server that only keeps its clip region.

#include <memory>
#include <string>
#include <vector>

#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Event.h"
#include "vorn/gui/MouseEventArgs.h"
#include "vorn/gui/Region.h"
#include "vorn/gui/Widget.h"

namespace gui_test {

// Records "widget:Event" for every launch of the watched events, in order.
class EventRecorder {
public:
    EventRecorder() = default;
    // Ends the subscriptions of the widgets that still exist.
    ~EventRecorder() {
        for (const Subscription& s : subscriptions)
            if (!s.widgetLife.expired()) s.connection->release();
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Watches the named events of the widget.
    void watch(GUI::Widget& widget, const std::vector<std::string>& events) {
        for (const std::string& event : events) {
            watchers.push_back(std::make_unique<Watcher>(*this, widget.GetName() + ":" + event));
            subscriptions.push_back(
                Subscription{widget.SubscribeEvent(event, GUI::Subscriber(&Watcher::On, watchers.back().get())),
                             widget.GetLifeToken()});
        }
    }
    // Watches every common event of the widget.
    void watchAll(GUI::Widget& widget) {
        watch(widget, {"FocusGain",   "FocusLost",   "Hide",        "Show",    "Enabled",     "Disabled",
                       "MouseEnter",  "MouseLeave",  "MouseDown",   "MouseUp", "MouseMove",   "MouseWheel",
                       "Click",       "DoubleClick", "TripleClick", "KeyDown", "KeyUp",       "KeyPress",
                       "TextChanged", "FontChanged", "Moved",       "Sized",   "BeginRender", "EndRender"});
    }
    // The events recorded since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

private:
    struct Watcher {
        Watcher(EventRecorder& r, std::string l) : recorder(r), label(std::move(l)) {}
        bool On(const GUI::EventArgs&) {
            recorder.events.push_back(label);
            return false;
        }
        EventRecorder& recorder;
        std::string label;
    };

    struct Subscription {
        GUI::Event::Connection* connection;
        std::weak_ptr<void> widgetLife;
    };

    std::vector<std::unique_ptr<Watcher>> watchers;
    std::vector<Subscription> subscriptions;
    std::vector<std::string> events;
};

// A region whose mask is drawn with '#' (inside) and '.' (outside), one
// string per row from the top.
class TextRegion : public GUI::Region {
public:
    explicit TextRegion(const std::vector<std::string>& rows) {
        height = static_cast<uint32_t>(rows.size());
        width = rows.empty() ? 0 : static_cast<uint32_t>(rows[0].size());
        for (const std::string& row : rows)
            for (char c : row) mask.push_back(c == '#' ? 1 : 0);
    }
};

// A graph server without window or device, for the clip region and the
// screen size (an application must exist).
class ClipOnlyGraphServer : public aGraphServer {
public:
    ClipOnlyGraphServer() : aGraphServer(NoWindow{}, 1024, 768) {}
};

inline std::string text(const aRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h);
}

// Mouse arguments for a widget at a point of it.
inline GUI::MouseEventArgs mouseAt(GUI::Widget& widget, int x, int y, int button = 0) {
    GUI::MouseEventArgs args(&widget);
    args.x = x;
    args.y = y;
    args.button = button;
    return args;
}

}  // namespace gui_test
