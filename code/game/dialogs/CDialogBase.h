#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "vorn/gui/Event.h"
#include "vorn/gui/SubscriberTemplate.h"
#include "vorn/kernel/aRect.h"

namespace GUI {
class Widget;
}

// The base of the game's dialogs: a window of the GUI scripts with a few
// buttons and one integer state that the owner polls each frame. 0 not
// initialised, 1 closed, 2 shown; every value above 2 is set by a state
// switcher, a widget event bound straight to a number, and means what the
// derived dialog says. Dialogs report their results only this way.
//
// A derived dialog's OneTimeInit finds its window under the GUI root and its
// widgets under the window, binds its handlers and switchers, and ends with
// the base OneTimeInit. A window or widget that the scripts lack is logged
// once, naming the script and the widget; a dialog without its window stays
// closed, and bindings to a missing widget are skipped.
class CDialogBase {
public:
    enum { STATE_NEW = 0, STATE_CLOSED = 1, STATE_SHOWN = 2 };

    // The bindings of the widgets of one name: its state switch (-1 none),
    // the widget last recorded and the event connections made for it.
    class CWidgetConnection {
    public:
        void Subscribe(const std::string& event, const GUI::Subscriber& subscriber);
        // Ends every connection and forgets the state switch. Connections of
        // a widget that has been deleted since are gone with it.
        void UnsubscribeAll();

        int switchState = -1;
        GUI::Widget* widget = nullptr;

    private:
        struct Connection {
            GUI::Event::Connection* connection;
            std::weak_ptr<void> widgetLife;
        };
        std::list<Connection> connections;
    };

    CDialogBase();
    virtual ~CDialogBase();
    CDialogBase(const CDialogBase&) = delete;
    CDialogBase& operator=(const CDialogBase&) = delete;

    // The first call marks the dialog initialised and closes it.
    virtual void OneTimeInit();
    // Once initialised: shows the window in front (state 2).
    virtual void Show();
    // The window's own visible flag.
    virtual bool IsShow();
    // Once initialised: hides the window (state 1).
    virtual void Close();
    virtual int GetState() { return state; }
    virtual aRect GetWindowRect();

    GUI::Widget* GetWindow() const { return window; }

    // Binds a handler to a widget's event; a null widget is skipped.
    void SubscribeToEvent(GUI::Widget* widget, const std::string& event, const GUI::Subscriber& subscriber);
    // Binds a widget's event to a state: false, changing nothing, when a
    // widget of that name switches already (or the widget is null).
    bool SubscribeToStateSwitcher(GUI::Widget* widget, const std::string& event, int switchTo);
    // The state of the entry of the event's widget's name; false when there
    // is none.
    bool DefaultEventHandler(const GUI::EventArgs& args);
    void UnsubscribeAll();

    // The widget whose event the arguments carry; null for other events.
    static GUI::Widget* SenderOf(const GUI::EventArgs& args);

    // The GUI root of the running GUI server (null without one).
    static GUI::Widget* RootWidget();
    // The localized string of the key in the group, or a line saying that it
    // is missing, which the dialogs show in its place.
    static std::wstring LocalizedText(const std::string& key, const std::string& group);
    // The script that must hold the dialogs' windows, for the log.
    static std::string scriptName;

    // A window under the GUI root (at any depth) and a widget under a window,
    // by name in any case; a miss is logged, once per dialog and name, and
    // gives null.
    GUI::Widget* FindWindow(const std::string& name);
    GUI::Widget* FindWidget(GUI::Widget* parent, const std::string& name, bool recursive = true);

protected:
    void SetState(int newState) { state = newState; }

    GUI::Widget* window = nullptr;

private:
    void ReportMissing(const std::string& what);

    int state = STATE_NEW;
    std::map<std::string, CWidgetConnection> connections;
    std::list<std::string> reported;
};
