/*
 * Implements the dialog base: it finds windows and widgets by name, logging each miss once per
 * dialog, and drives one integer state through Show and Close. It keeps a map from widget name to
 * a CWidgetConnection entry that holds the event connections made for that name and, at most, one
 * state switch. DefaultEventHandler finds the sender's entry by that same name and sets the state
 * from its switch. Two widgets with the same name therefore share one entry and one switch. The
 * destructor ends every connection still open.
 */
#include "game/dialogs/CDialogBase.h"

#include <algorithm>

#include "game/resources/CResManager.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetEventArgs.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

std::string CDialogBase::scriptName = "gui:index.agui";

void CDialogBase::CWidgetConnection::Subscribe(const std::string& event, const GUI::Subscriber& subscriber) {
    if (widget == nullptr) return;
    // The widget's life token is stored with each connection, so UnsubscribeAll can tell later
    // whether the widget still exists.
    connections.push_back(Connection{widget->SubscribeEvent(event, subscriber), widget->GetLifeToken()});
}

void CDialogBase::CWidgetConnection::UnsubscribeAll() {
    for (Connection& c : connections)
        if (!c.widgetLife.expired()) c.connection->release();
    connections.clear();
    // Resetting the switch lets SubscribeToStateSwitcher bind this name again.
    switchState = -1;
}

CDialogBase::CDialogBase() = default;

CDialogBase::~CDialogBase() { UnsubscribeAll(); }

GUI::Widget* CDialogBase::SenderOf(const GUI::EventArgs& args) {
    const auto* widgetArgs = dynamic_cast<const GUI::WidgetEventArgs*>(&args);
    return widgetArgs != nullptr ? widgetArgs->widget : nullptr;
}

GUI::Widget* CDialogBase::RootWidget() {
    GUI::Server* server = GUI::Server::getSingletonPtr();
    return server != nullptr ? server->GetRoot() : nullptr;
}

void CDialogBase::ReportMissing(const std::string& what) {
    // The check is a linear search of this dialog's list, so a name missed again in any later
    // lookup adds no second log line.
    if (std::find(reported.begin(), reported.end(), what) != reported.end()) return;
    reported.push_back(what);
    a_log("Dialog: %s is missing from the GUI script '%s'", what.c_str(), scriptName.c_str());
}

GUI::Widget* CDialogBase::FindWindow(const std::string& name) {
    GUI::Widget* root = RootWidget();
    GUI::Widget* found = root != nullptr ? root->GetChild(name, true) : nullptr;
    if (found == nullptr) ReportMissing("window \"" + name + "\"");
    return found;
}

GUI::Widget* CDialogBase::FindWidget(GUI::Widget* parent, const std::string& name, bool recursive) {
    if (parent == nullptr) return nullptr;  // the missing window has been reported
    GUI::Widget* found = parent->GetChild(name, recursive);
    if (found == nullptr) ReportMissing("widget \"" + name + "\" of window \"" + parent->GetName() + "\"");
    return found;
}

void CDialogBase::OneTimeInit() {
    // Only the first call acts. The state must leave STATE_NEW before Close, because Close returns
    // at once in STATE_NEW.
    if (state != STATE_NEW) return;
    state = STATE_CLOSED;
    Close();
}

void CDialogBase::Show() {
    // Before OneTimeInit, or without a window, the state stays unchanged.
    if (state == STATE_NEW || window == nullptr) return;
    window->SetVisible(true);
    window->MoveToFront();
    state = STATE_SHOWN;
}

// This reads the widget's own visibility, not `state`, so the two can disagree if other code hides
// the window.
bool CDialogBase::IsShow() { return window != nullptr && window->IsShown(true); }

void CDialogBase::Close() {
    if (state == STATE_NEW) return;
    if (window != nullptr) window->SetVisible(false);
    state = STATE_CLOSED;
}

aRect CDialogBase::GetWindowRect() { return window != nullptr ? window->GetAreaRect() : aRect(0, 0, 0, 0); }

void CDialogBase::SubscribeToEvent(GUI::Widget* widget, const std::string& event, const GUI::Subscriber& subscriber) {
    if (widget == nullptr) return;
    // operator[] creates the name's entry on first use, and a later widget with the same name
    // replaces the recorded pointer.
    CWidgetConnection& entry = connections[widget->GetName()];
    entry.widget = widget;
    entry.Subscribe(event, subscriber);
}

bool CDialogBase::SubscribeToStateSwitcher(GUI::Widget* widget, const std::string& event, int switchTo) {
    if (widget == nullptr) return false;
    CWidgetConnection& entry = connections[widget->GetName()];
    // Only one switch per name: a second one is refused before any event is bound.
    if (entry.switchState != -1) return false;
    entry.widget = widget;
    entry.Subscribe(event, GUI::Subscriber(&CDialogBase::DefaultEventHandler, this));
    entry.switchState = switchTo;
    return true;
}

bool CDialogBase::DefaultEventHandler(const GUI::EventArgs& args) {
    const GUI::Widget* sender = SenderOf(args);
    if (sender == nullptr) return false;
    auto found = connections.find(sender->GetName());
    // For example, a button "Ok" bound with switchTo 3 sets the state to 3 when clicked, and the
    // owner sees that in its next poll.
    if (found == connections.end() || found->second.switchState == -1) return false;
    state = found->second.switchState;
    return true;
}

void CDialogBase::UnsubscribeAll() {
    // The entries stay in the map, each emptied and with switch -1.
    for (auto& entry : connections) entry.second.UnsubscribeAll();
}

std::wstring CDialogBase::LocalizedText(const std::string& key, const std::string& group) {
    if (CResManager* resources = CResManager::getSingletonPtr())
        if (const std::wstring* found = resources->GetLocaleServer()->isStringExist(key, group))
            if (!found->empty()) return *found;
    // For key "title" this gives L"String 'title' not found!". Each byte of the key becomes one
    // wide character.
    return L"String '" + std::wstring(key.begin(), key.end()) + L"' not found!";
}
