#pragma once

#include <map>
#include <string>

#include "vorn/kernel/aSingleton.h"
#include "vorn/kernel/a_types.h"

class aFont;
class aImageManager;
class aSound;
class aSoundManager;

namespace GUI {

class Region;
class Widget;

// The toolkit's central object: owns the root of the widget tree and the
// named fonts and regions that widgets look up, lends widgets copies of
// sounds, and keeps the widget under the mouse (which also holds the mouse
// while a button is down) and the widget with the keyboard focus. One
// instance, reached through getSingletonPtr; widgets work without one.
class Server : public aSingleton<Server> {
public:
    // Makes the root widget "__root__" the size of the graph server's screen.
    Server(aImageManager* images, aSoundManager* sounds);
    // Deletes the root (and the widgets its children's flags delete with
    // it), then the fonts and regions.
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    Widget* GetRoot() const { return root; }
    // Draws the widget tree.
    void Render();

    // Named resources; a miss is logged and gives null.
    aFont* GetFont(const std::string& name);
    Region* GetRegion(const std::string& name);
    // A new copy of the sound manager's sound, which the caller gives back
    // with DeleteSound; null (logged) when there is no such sound.
    aSound* NewSound(const std::string& name);
    void DeleteSound(aSound* sound);

    // Widgets ask for their mouse cursor on every mouse move; an empty name
    // changes nothing. Only the name is kept until cursors exist.
    void SetActiveCursor(const std::string& name);
    const std::string& GetActiveCursorName() const { return activeCursor; }

    // Moves the mouse to another widget (or none): MouseLeave for the widgets
    // of the old branch below the common ancestor, outermost first, then
    // MouseEnter for those of the new branch.
    void SetActiveWidget(Widget* widget);
    Widget* GetActiveWidget() const { return activeWidget; }
    // Gives the keyboard focus to a widget that can take it (or to none):
    // FocusLost to the old one, FocusGain to the new one. A widget that
    // cannot take the focus leaves it where it is.
    void SetInputWidget(Widget* widget);
    Widget* GetInputWidget() const { return inputWidget; }

    // Called by every widget's destructor: forgets the widget under the
    // mouse and the focus, without events, so that nothing points to a
    // deleted widget (the next frame finds them again).
    void OnWidgetDeleted(Widget* widget);

private:
    std::map<std::string, Region*, map_nocase_compare> regions;
    std::map<std::string, aFont*, map_nocase_compare> fonts;
    aImageManager* imageManager;
    aSoundManager* soundManager;
    Widget* root = nullptr;
    std::string activeCursor;
    Widget* activeWidget = nullptr;
    Widget* inputWidget = nullptr;
};

}  // namespace GUI
