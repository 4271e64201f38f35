#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vorn/file/aScriptLoader.h"
#include "vorn/kernel/aSingleton.h"
#include "vorn/kernel/a_types.h"

class aFont;
class aImage;
class aImageManager;
class aInputServer;
class aSound;
class aSoundManager;

namespace GUI {

class MouseCursor;
class PropertySet;
class Region;
class Style;
class Widget;

// The toolkit's central object. It reads GUI scripts (.agui) into the widget
// tree and keeps the named resources they declare (fonts, regions, styles,
// mouse cursors and templates), which widgets look up by name without regard
// to case. It owns the root of the tree, turns the input server's keys and
// buttons into widget events once a frame, and draws the tree. One instance,
// reached through getSingletonPtr; widgets work without one.
//
// A script holds sections, each a header line followed by a block in braces:
//
//   fontlist { Name fonts:file.fnt ... }
//   regionlist { Name gui:mask.bmp ... }
//   style Name { Image frame  AutoSlice all ... }
//   cursor Name { Image arrow  HotSpot 2 2 ... }
//   template Name { Property value ... }
//   Class [Name] [<template> ...] { Property value ...  nested widgets }
//
// Problems are logged (naming the script while one is read) and the rest of
// the script loads.
class Server : public aSingleton<Server>, public aScriptLoader {
public:
    // Kinds of script section.
    enum {
        SECTION_IGNORED = 0,
        SECTION_FONTS,
        SECTION_REGIONS,
        SECTION_STYLE,
        SECTION_TEMPLATE,
        SECTION_WIDGET,
        SECTION_CURSOR
    };
    // The held-button value when no mouse button is held.
    static constexpr int kNoButton = 3;

    // One property of a template, applied in the template's order.
    struct TemplateEntry {
        std::string name;
        std::string value;
    };

    // Makes the root widget "__root__" the size of the graph server's screen.
    // Reads no script; Initialize sets up the input state.
    Server(aImageManager* images, aSoundManager* sounds);
    // Deletes the root (and the widgets its children's flags delete with
    // it), then the fonts, templates, styles, regions and cursors.
    ~Server() override;
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Initializes every widget of the tree, parents before their children,
    // and resets the input state (no widget under the mouse, no focus, no
    // held button or key, no active cursor) without sending events. Called
    // after every script load.
    void Initialize();
    // Turns this frame's input into widget events, then updates the tree.
    void Update(float dt);
    // Draws the widget tree. While the graph server holds no cover, the
    // largest rectangle that a widget paints opaquely (GetOpaqueRect) is
    // its cover until that widget is reached: what is drawn before it
    // beneath it is left out, the picture the same.
    void Render();
    // Called by each widget drawn, before its own drawing: the cover is
    // taken away when it is the widget that paints it.
    void CoverReached(const Widget* widget);

    Widget* GetRoot() const { return root; }

    // Named resources; a miss is logged and gives null.
    aImage* GetImage(const std::string& name);
    aFont* GetFont(const std::string& name);
    Region* GetRegion(const std::string& name);
    Style* GetStyle(const std::string& name);
    MouseCursor* GetMouseCursor(const std::string& name);
    // A new copy of the sound manager's sound, which the caller gives back
    // with DeleteSound; null (logged) when there is no such sound.
    aSound* NewSound(const std::string& name);
    void DeleteSound(aSound* sound);
    // Stores the template's entries into the property set, in order.
    void ApplyTemplate(const std::string& name, PropertySet* properties);

    // Widgets ask for their mouse cursor on every mouse move. An empty name
    // changes nothing; another cursor is activated after the active one is
    // deactivated. A name that names no cursor is logged once.
    void SetActiveCursor(const std::string& name);
    MouseCursor* GetActiveCursor() const { return activeCursor; }

    // Moves the mouse to another widget (or none): MouseLeave for the widgets
    // of the old branch below the common ancestor, outermost first, then
    // MouseEnter for those of the new branch.
    void SetActiveWidget(Widget* widget);
    Widget* GetActiveWidget() const { return activeWidget; }
    // Gives the keyboard focus to a widget that can take it (or to none):
    // FocusLost to the old one, FocusGain to the new one. Keys still held
    // count as new presses for the new focus from the next frame on. A
    // widget that cannot take the focus leaves it where it is.
    void SetInputWidget(Widget* widget);
    Widget* GetInputWidget() const { return inputWidget; }

    // Called by every widget's destructor: forgets the widget under the
    // mouse and the focus, without events, so that nothing points to a
    // deleted widget (the next frame finds them again).
    void OnWidgetDeleted(Widget* widget);

    // 1 shift, 2 control, 4 command, 8 caps lock, as the input server has
    // them now.
    unsigned GetSystemKeysState() const;
    // The character of a key on the US layout with shift (bit 1) and caps
    // lock (bit 8, which swaps the case of letters); 0 for none.
    static char ScanCodeToChar(int key, unsigned systemKeys);
    // The entry's tokens after its name, joined by single blanks.
    static std::string ArgsToString(const std::vector<std::string>& tokens);

protected:
    void ScriptLoadStart(const std::string& file) override;
    void ScriptLoadFinish(const std::string& file) override;
    int ScriptSectionBegin(int parent, const std::vector<std::string>& tokens) override;
    void ScriptSectionEnd(int kind) override;
    void ScriptEntry(int kind, const std::vector<std::string>& tokens) override;

private:
    int BeginSection(int parent, const std::vector<std::string>& tokens);
    int BeginWidget(const std::vector<std::string>& tokens);
    // " (GUI script 'file')" while a script is read, else "".
    std::string ScriptNote() const;
    // Remembers a cursor that the script being read names.
    void NoteCursorName(const std::string& propertyName, const std::string& value);

    void DispatchInput(aInputServer& input, float dt);
    // The widget under the mouse or the input widget, when it is enabled
    // with all its ancestors; else null.
    Widget* EnabledActive() const;
    Widget* EnabledInput() const;

    void CleanupFonts();
    void CleanupTemplates();
    void CleanupStyles();
    void CleanupRegions();
    void CleanupCursors();

    std::map<std::string, std::vector<TemplateEntry>, map_nocase_compare> templates;
    std::map<std::string, Style*, map_nocase_compare> styles;
    std::map<std::string, Region*, map_nocase_compare> regions;
    std::map<std::string, aFont*, map_nocase_compare> fonts;
    std::map<std::string, MouseCursor*, map_nocase_compare> cursors;
    std::vector<Widget*> parentStack;
    aImageManager* imageManager;
    aSoundManager* soundManager;
    int autoNameCounter = 0;
    Widget* root = nullptr;
    // The widget whose opaque rectangle is the graph server's cover while
    // the tree is drawn, until it is reached.
    const Widget* coverWidget = nullptr;
    Widget* currentWidget = nullptr;
    Style* currentStyle = nullptr;
    std::vector<TemplateEntry>* currentTemplate = nullptr;
    MouseCursor* currentCursor = nullptr;

    // While a script is read: its name, its sections that are open (to
    // close them when the script ends inside them) and the cursor names it
    // gives widgets (checked when it ends, as cursors may come later in it).
    std::string loadingScript;
    std::vector<int> openSections;
    std::vector<std::string> cursorNames;
    // Cursor names already reported missing.
    std::set<std::string, map_nocase_compare> missingCursors;

    // Input state.
    unsigned systemKeys = 0;
    int repeatKey = -1;
    float repeatTimer = 0;
    bool repeating = false;
    bool keyDown[256] = {};
    int heldButton = kNoButton;
    MouseCursor* activeCursor = nullptr;
    int lastMouseX = 0;
    int lastMouseY = 0;
    Widget* activeWidget = nullptr;
    Widget* inputWidget = nullptr;
    // Counts focus changes, so that the key loop of a frame notices one.
    unsigned focusChanges = 0;
};

}  // namespace GUI
