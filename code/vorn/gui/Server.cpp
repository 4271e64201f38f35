/*
 * Keeps the root of a widget tree, the named fonts, regions, styles, mouse cursors and templates,
 * and turns each frame's input into widget events. A GUI script is read through ScriptLoadStart,
 * then ScriptSectionBegin, ScriptEntry and ScriptSectionEnd for each section, then
 * ScriptLoadFinish; widget sections hang new widgets under currentWidget, with parentStack
 * restoring the parent when each section closes. Initialize then walks the finished tree. Each
 * frame, Update dispatches input before updating the widgets, and Render draws them. Input state
 * is shared between DispatchInput, SetActiveWidget and SetInputWidget: the widget under the mouse,
 * the focus widget, the held button, the key flags and the repeat timers.
 */
#include "vorn/gui/Server.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/KeyTables.h"
#include "vorn/gui/MouseCursor.h"
#include "vorn/gui/Region.h"
#include "vorn/gui/Style.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetFactory.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

// The root comes from the factory as a plain "Widget" and is screen-sized only when a graph server
// exists. Script widgets attach under currentWidget, so a load started here puts them under the
// root.
Server::Server(aImageManager* images, aSoundManager* sounds) : imageManager(images), soundManager(sounds) {
    root = WidgetFactory::Instance().NewWidget("Widget", "__root__");
    const aGraphServer* graph = Context::graphServer();
    if (root != nullptr && graph != nullptr)
        root->SetAreaRect(aRect(0, 0, graph->getScreenWidth(), graph->getScreenHeight()));
    currentWidget = root;
}

// The tree is deleted before the tables, so every widget is gone while the fonts, styles, regions
// and cursors it was built with still exist.
Server::~Server() {
    delete root;
    root = nullptr;
    CleanupFonts();
    CleanupTemplates();
    CleanupStyles();
    CleanupRegions();
    CleanupCursors();
}

void Server::CleanupFonts() {
    for (auto& [name, font] : fonts) delete font;
    fonts.clear();
}

// Templates are held by value, so only the map is cleared. currentTemplate is reset because it
// points into that map.
void Server::CleanupTemplates() {
    currentTemplate = nullptr;
    templates.clear();
}

// currentStyle is reset first because it points at one of the styles deleted next.
void Server::CleanupStyles() {
    currentStyle = nullptr;
    for (auto& [name, style] : styles) delete style;
    styles.clear();
}

void Server::CleanupRegions() {
    for (auto& [name, region] : regions) delete region;
    regions.clear();
}

// Both cursor pointers point at cursors deleted below, so both are reset.
void Server::CleanupCursors() {
    currentCursor = nullptr;
    activeCursor = nullptr;
    for (auto& [name, cursor] : cursors) delete cursor;
    cursors.clear();
}

// --- the tree ---------------------------------------------------------------

void Server::Initialize() {
    // Depth first with a stack: a widget before its children, the last
    // child of each widget first. A widget may take a part from elsewhere in
    // the tree as its child while it initializes (a text its scroll bars),
    // so that the part is met a second time: each is initialized once.
    std::vector<std::pair<Widget*, std::weak_ptr<void>>> stack;
    std::set<const Widget*> done;
    if (root != nullptr) stack.emplace_back(root, root->GetLifeToken());
    while (!stack.empty()) {
        auto [widget, life] = stack.back();
        stack.pop_back();
        if (life.expired() || !done.insert(widget).second) continue;
        widget->Initialize();
        // A widget that deleted itself while initializing has no children left to walk.
        if (life.expired()) continue;
        for (unsigned i = 0; i < widget->GetChildCount(); ++i) {
            Widget* child = widget->GetChildByIndex(i);
            stack.emplace_back(child, child->GetLifeToken());
        }
    }
    // The input state starts empty after every initialization. lastMouse goes back to 0, so the
    // first frame's dx and dy equal the mouse position.
    activeCursor = nullptr;
    lastMouseX = lastMouseY = 0;
    activeWidget = nullptr;
    inputWidget = nullptr;
    heldButton = kNoButton;
    repeatKey = -1;
}

// The cover is searched again each frame, since widgets can be shown, hidden or moved between
// frames.
void Server::Render() {
    if (root == nullptr) return;
    aGraphServer* graph = Context::graphServer();
    coverWidget = nullptr;
    aRect area(0, 0, 0, 0);
    // Only pictures drawn as they are hide what is beneath them.
    if (graph != nullptr && graph->canTakeCover()) root->FindLargestOpaque(graph->getClipRegion(), coverWidget, area);
    // Hands the largest opaque widget's area to the graph server before any drawing. CoverReached
    // removes it again once that widget is reached.
    if (coverWidget != nullptr) graph->setCover(area);
    root->Render();
    // Not reached (a handler hid it while drawing): the cover goes anyway.
    CoverReached(coverWidget);
}

// Acts only for the widget chosen in Render, and only once: after the first match coverWidget is
// null, so later calls return at once.
void Server::CoverReached(const Widget* widget) {
    if (widget == nullptr || widget != coverWidget) return;
    coverWidget = nullptr;
    if (aGraphServer* graph = Context::graphServer()) graph->setCover(aRect(0, 0, 0, 0));
}

// --- resources --------------------------------------------------------------

std::string Server::ScriptNote() const {
    // Empty outside a script load, so the lookup messages name the script only while one is being
    // read.
    return loadingScript.empty() ? std::string() : " (GUI script '" + loadingScript + "')";
}

aImage* Server::GetImage(const std::string& name) {
    // A missing image manager is treated like a missing image: the lookup is logged and null is
    // returned.
    aImage* image = imageManager != nullptr ? imageManager->GetImage(name, "") : nullptr;
    if (image == nullptr)
        a_log("GUI::Server::GetImage - image \"%s\" not found!%s", name.c_str(), ScriptNote().c_str());
    return image;
}

aFont* Server::GetFont(const std::string& name) {
    const auto found = fonts.find(name);
    if (found != fonts.end()) return found->second;
    a_log("Server::GetFont - font '%s' not found!%s", name.c_str(), ScriptNote().c_str());
    return nullptr;
}

Region* Server::GetRegion(const std::string& name) {
    const auto found = regions.find(name);
    if (found != regions.end()) return found->second;
    a_log("Server::GetRegion - region '%s' not found!%s", name.c_str(), ScriptNote().c_str());
    return nullptr;
}

Style* Server::GetStyle(const std::string& name) {
    const auto found = styles.find(name);
    if (found != styles.end()) return found->second;
    a_log("Server::GetStyle - style '%s' not found!%s", name.c_str(), ScriptNote().c_str());
    return nullptr;
}

MouseCursor* Server::GetMouseCursor(const std::string& name) {
    const auto found = cursors.find(name);
    if (found != cursors.end()) return found->second;
    a_log("Server::GetMouseCursor - mouse cursor '%s' not found!%s", name.c_str(), ScriptNote().c_str());
    return nullptr;
}

// Each call returns a new clone of the named sound. The clone is handed back through DeleteSound,
// which releases it through the same manager.
aSound* Server::NewSound(const std::string& name) {
    aSound* sound = soundManager != nullptr ? soundManager->GetSound(name, "") : nullptr;
    if (sound == nullptr) {
        a_log("Server::NewSound - sound '%s' not found!%s", name.c_str(), ScriptNote().c_str());
        return nullptr;
    }
    return soundManager->CloneSound(sound, true);
}

void Server::DeleteSound(aSound* sound) {
    if (sound != nullptr && soundManager != nullptr) soundManager->DeleteClone(sound);
}

// The template's entries are set on the properties in the order the script gave them. Cursor names
// are recorded for the end-of-script check. A missing template is logged even when properties is
// null.
void Server::ApplyTemplate(const std::string& name, PropertySet* properties) {
    const auto found = templates.find(name);
    if (found == templates.end()) {
        a_log("Server::ApplyTemplate - template '%s' not found%s", name.c_str(), ScriptNote().c_str());
        return;
    }
    if (properties == nullptr) return;
    for (const TemplateEntry& entry : found->second) {
        properties->SetProperty(entry.name, entry.value);
        NoteCursorName(entry.name, entry.value);
    }
}

// An empty name changes nothing. A known cursor is activated only when it differs from the current
// one, and the previous cursor is switched off first.
void Server::SetActiveCursor(const std::string& name) {
    if (name.empty()) return;
    const auto found = cursors.find(name);
    if (found == cursors.end()) {
        // Widgets ask on every mouse move: a missing cursor is told once.
        if (missingCursors.insert(name).second) GetMouseCursor(name);
        return;
    }
    MouseCursor* cursor = found->second;
    if (cursor == activeCursor) return;
    if (activeCursor != nullptr) activeCursor->SetActive(false);
    cursor->SetActive(true);
    activeCursor = cursor;
}

// Joins every token after the first with single spaces. {"Text", "Hello", "world"} gives "Hello
// world", and a lone token gives "".
std::string Server::ArgsToString(const std::vector<std::string>& tokens) {
    std::string text;
    for (size_t i = 1; i < tokens.size(); ++i) {
        if (i > 1) text += ' ';
        text += tokens[i];
    }
    return text;
}

// --- scripts ----------------------------------------------------------------

void Server::ScriptLoadStart(const std::string& file) {
    a_log("GUI script '%s' parsing started", file.c_str());
    loadingScript = file;
    currentWidget = root;
    parentStack.clear();
    openSections.clear();
    cursorNames.clear();
}

void Server::ScriptLoadFinish(const std::string& file) {
    // A script cut short leaves sections open: what was read of them is
    // finished as if they had been closed, innermost first.
    if (!openSections.empty()) {
        a_log("Server - GUI script '%s' ends inside %zu open section(s)", file.c_str(), openSections.size());
        while (!openSections.empty()) ScriptSectionEnd(openSections.back());
    }
    // Cursor names are checked only here, so a cursor section that comes later in the script still
    // counts for a widget above it.
    for (const std::string& name : cursorNames)
        if (cursors.find(name) == cursors.end())
            a_log("Server - mouse cursor '%s' not found (GUI script '%s')", name.c_str(), file.c_str());
    cursorNames.clear();
    loadingScript.clear();
    a_log("GUI script '%s' parsing finished", file.c_str());
}

// Only sections that opened something are recorded, so ScriptLoadFinish closes just those.
int Server::ScriptSectionBegin(int parent, const std::vector<std::string>& tokens) {
    if (tokens.empty()) return SECTION_IGNORED;
    const int kind = BeginSection(parent, tokens);
    if (kind != SECTION_IGNORED) openSections.push_back(kind);
    return kind;
}

// Top-level keywords are matched without case. Any other top-level keyword falls through and is
// taken as a widget class name.
int Server::BeginSection(int parent, const std::vector<std::string>& tokens) {
    if (parent == SECTION_IGNORED) {
        const char* keyword = tokens[0].c_str();
        if (strcasecmp(keyword, "fontlist") == 0) return SECTION_FONTS;
        if (strcasecmp(keyword, "regionlist") == 0) return SECTION_REGIONS;
        if (strcasecmp(keyword, "style") == 0) {
            if (tokens.size() < 2) {
                a_log("Server - style name not specified in section header");
                return SECTION_IGNORED;
            }
            // A second section with an existing name is ignored, so the first definition is kept
            // and the entries of the second are dropped.
            if (styles.find(tokens[1]) != styles.end()) {
                a_log("Server - style '%s' already exists", tokens[1].c_str());
                return SECTION_IGNORED;
            }
            // The style goes into the table at once, so later script sections can already name it;
            // currentStyle then receives the section's entries.
            currentStyle = new Style();
            currentStyle->BeginFillProperties();
            styles.emplace(tokens[1], currentStyle);
            return SECTION_STYLE;
        }
        if (strcasecmp(keyword, "cursor") == 0) {
            if (tokens.size() < 2) {
                a_log("Server - mouse cursor name not specified in section header");
                return SECTION_IGNORED;
            }
            if (cursors.find(tokens[1]) != cursors.end()) {
                a_log("Server - mouse cursor '%s' already exists", tokens[1].c_str());
                return SECTION_IGNORED;
            }
            currentCursor = new MouseCursor();
            currentCursor->BeginFillProperties();
            cursors.emplace(tokens[1], currentCursor);
            return SECTION_CURSOR;
        }
        if (strcasecmp(keyword, "template") == 0) {
            if (tokens.size() < 2) {
                a_log("Server. Template name not specified section header");
                return SECTION_IGNORED;
            }
            if (templates.find(tokens[1]) != templates.end()) {
                a_log("Server - template '%s' already exists", tokens[1].c_str());
                return SECTION_IGNORED;
            }
            // Creates the template's empty entry list; ScriptEntry appends to it through
            // currentTemplate.
            currentTemplate = &templates[tokens[1]];
            return SECTION_TEMPLATE;
        }
    } else if (parent != SECTION_WIDGET) {
        // Nothing nests inside font lists, region lists, styles, templates
        // and cursors.
        return SECTION_IGNORED;
    }
    // Inside a widget the keywords mean nothing: every section is a widget.
    return BeginWidget(tokens);
}

// The second token is taken as the name only when it has at least two characters and does not
// start with '<'. With "Button ok <big>" the name is "ok" and templates start at index 2. With
// "Button x" the widget is named automatically and "x" is reported as invalid template parameter
// 1.
int Server::BeginWidget(const std::vector<std::string>& tokens) {
    const std::string& className = tokens[0];
    std::string name;
    size_t firstTemplate = 1;
    if (tokens.size() >= 2 && tokens[1].size() >= 2 && tokens[1][0] != '<') {
        name = tokens[1];
        firstTemplate = 2;
    } else {
        // Counted also for a widget that cannot be made.
        char buffer[32];
        // Counter 7 gives "auto0007". The counter rises even when the factory then fails.
        std::snprintf(buffer, sizeof buffer, "auto%04d", autoNameCounter++);
        name = buffer;
    }
    Widget* widget = WidgetFactory::Instance().NewWidget(className, name, ScriptNote());
    // When the factory fails, the section is ignored and the parent stays current, so the
    // section's entries are not applied to any widget.
    if (widget == nullptr) return SECTION_IGNORED;

    widget->SetDeletedByParent(true);
    // The parent is saved so that ScriptSectionEnd can make it current again.
    parentStack.push_back(currentWidget);
    currentWidget->AddChildWidget(widget);
    currentWidget = widget;
    // Filling begins before the templates, so template values and the section's own entries go
    // through the same fill. The entries come after the templates.
    widget->BeginFillProperties();
    for (size_t i = firstTemplate; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // A template token is "<name>" with at least one character between the brackets.
        if (token.size() > 2 && token.front() == '<' && token.back() == '>')
            ApplyTemplate(token.substr(1, token.size() - 2), widget);
        else
            a_log("Server - invalid template parameter %d", static_cast<int>(i - firstTemplate + 1));
    }
    return SECTION_WIDGET;
}

void Server::NoteCursorName(const std::string& propertyName, const std::string& value) {
    // Records only while a script is loading and only for non-empty values of a property named
    // Cursor, matched without case.
    if (!loadingScript.empty() && !value.empty() && strcasecmp(propertyName.c_str(), "Cursor") == 0)
        cursorNames.push_back(value);
}

void Server::ScriptSectionEnd(int kind) {
    if (!openSections.empty()) openSections.pop_back();
    switch (kind) {
        case SECTION_WIDGET:
            // The widget's properties are applied after its children's.
            if (currentWidget != nullptr) currentWidget->EndFillProperties();
            if (!parentStack.empty()) {
                currentWidget = parentStack.back();
                parentStack.pop_back();
            } else {
                // Without a saved parent the next widgets go under the root.
                currentWidget = root;
            }
            break;
        case SECTION_CURSOR:
            if (currentCursor != nullptr) currentCursor->EndFillProperties();
            break;
        case SECTION_STYLE:
            if (currentStyle != nullptr) currentStyle->EndFillProperties();
            break;
        default: break;
    }
}

void Server::ScriptEntry(int kind, const std::vector<std::string>& tokens) {
    if (tokens.empty()) return;
    switch (kind) {
        case SECTION_FONTS:
            // A font entry is a name and a font argument; any further tokens are ignored. With a
            // duplicate name, the first font is kept.
            if (tokens.size() < 2) return;
            if (fonts.find(tokens[0]) != fonts.end())
                a_log("Server - font with name '%s' already exists", tokens[0].c_str());
            else
                fonts.emplace(tokens[0], new aFont(tokens[1]));
            break;
        case SECTION_REGIONS:
            if (tokens.size() < 2) return;
            if (regions.find(tokens[0]) != regions.end()) {
                a_log("Server - region with name '%s' already exists", tokens[0].c_str());
            } else {
                // Kept also when the bitmap cannot be read: it contains no point.
                auto* region = new Region();
                region->LoadFromBitmap(tokens[1]);
                regions.emplace(tokens[0], region);
            }
            break;
        case SECTION_STYLE:
            // Everything after the property name reaches the property as one space-joined string.
            if (currentStyle != nullptr) currentStyle->SetProperty(tokens[0], ArgsToString(tokens));
            break;
        case SECTION_WIDGET:
            if (currentWidget != nullptr) currentWidget->SetProperty(tokens[0], ArgsToString(tokens));
            NoteCursorName(tokens[0], ArgsToString(tokens));
            break;
        case SECTION_CURSOR:
            if (currentCursor != nullptr) currentCursor->SetProperty(tokens[0], ArgsToString(tokens));
            break;
        case SECTION_TEMPLATE:
            if (currentTemplate != nullptr) currentTemplate->push_back(TemplateEntry{tokens[0], ArgsToString(tokens)});
            break;
        default: break;
    }
}

// --- input ------------------------------------------------------------------

unsigned Server::GetSystemKeysState() const {
    const aInputServer* input = Context::inputServer();
    if (input == nullptr) return 0;
    unsigned keys = 0;
    if (input->isKeyPressed(KeyCode::Shift, KeyCode::RightShift)) keys |= 1;
    if (input->isKeyPressed(KeyCode::Command)) keys |= 4;
    if (input->isKeyPressed(KeyCode::Control, KeyCode::RightControl)) keys |= 2;
    // The platform reports the lock state, not the key, under Caps Lock.
    if (input->isKeyPressed(KeyCode::CapsLock)) keys |= 8;
    return keys;
}

// Entry i of the table, with a matching scan code and shift row, gives the character 0x20 + i:
// entry 65 gives 'a', or 'A' under Caps Lock. A key that is not in the table gives 0.
char Server::ScanCodeToChar(int key, unsigned keys) {
    const int shift = (keys & 1) != 0 ? 1 : 0;
    for (int i = 0; i < kScanToCharCount; ++i) {
        if (ScanToCharTable[i].code != key || ScanToCharTable[i].shift != shift) continue;
        char c = static_cast<char>(0x20 + i);
        if ((keys & 8) != 0) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return c;
    }
    return 0;
}

// Returns null for a disabled widget, so events are not sent to it even though the pointer is
// kept.
Widget* Server::EnabledActive() const {
    return activeWidget != nullptr && activeWidget->IsEnabled(false) ? activeWidget : nullptr;
}

Widget* Server::EnabledInput() const {
    return inputWidget != nullptr && inputWidget->IsEnabled(false) ? inputWidget : nullptr;
}

// Input is dispatched before the widgets update, so the updates see this frame's events.
void Server::Update(float dt) {
    if (aInputServer* input = Context::inputServer()) DispatchInput(*input, dt);
    if (root != nullptr) root->Update(dt);
}

void Server::DispatchInput(aInputServer& input, float dt) {
    int mouseX = 0, mouseY = 0;
    input.getMouseCursorPos(mouseX, mouseY);
    const int dx = mouseX - lastMouseX;
    const int dy = mouseY - lastMouseY;
    lastMouseX = mouseX;
    lastMouseY = mouseY;
    systemKeys = GetSystemKeysState();
    const float wheel = input.getMouseWheelDelta();

    const auto mouseArgs = [&](Widget* widget, int button) {
        MouseEventArgs args(widget);
        args.systemKeys = systemKeys;
        args.button = button;
        args.wheel = wheel;
        // The event's x and y are in the widget's client coordinates; dx and dy are the change in
        // screen position since the last frame.
        args.x = mouseX - widget->ClientToScreenX();
        args.y = mouseY - widget->ClientToScreenY();
        args.dx = dx;
        args.dy = dy;
        return args;
    };
    const bool textTyped = input.isTextTyped();
    const auto keyArgs = [&](Widget* widget, int key) {
        KeybEventArgs args(widget);
        args.systemKeys = systemKeys;
        args.keyCode = key;
        // Once characters arrive as text, keys type nothing themselves.
        if (!textTyped) args.character = static_cast<unsigned char>(ScanCodeToChar(key, systemKeys));
        return args;
    };

    // One button at a time holds the mouse, from its press to its release.
    if (heldButton == kNoButton) {
        for (int button = 0; button < 3; ++button) {
            if (!input.isMouseButtonPressed(button)) continue;
            // A new button press stops any key repeat.
            repeatKey = -1;
            heldButton = button;
            repeatTimer = 0;
            repeating = false;
            if (Widget* widget = EnabledActive()) {
                widget->DoRiseOnClick();
                MouseEventArgs args = mouseArgs(widget, button);
                widget->OnMouseDown(args);
            }
            break;
        }
    } else if (!input.isMouseButtonPressed(heldButton)) {
        if (Widget* widget = EnabledActive()) {
            MouseEventArgs args = mouseArgs(widget, heldButton);
            widget->OnMouseUp(args);
        }
        heldButton = kNoButton;
    }

    // Keys pressed while a button is held wait for its release. A change of
    // focus during this loop clears the key flags: the keys still down are
    // pressed anew from the next frame on.
    const unsigned focusAtStart = focusChanges;
    for (int key = 0; key < 256; ++key) {
        if (!input.isKeyPressed(key)) {
            if (!keyDown[key]) continue;
            keyDown[key] = false;
            // A key-up stops the repeat only for the key that was repeating. Key-ups are still
            // sent while a button is held.
            if (repeatKey == key) repeatKey = -1;
            if (Widget* widget = EnabledInput()) {
                KeybEventArgs args = keyArgs(widget, key);
                widget->OnKeyUp(args);
            }
            continue;
        }
        // A key pressed while a button is held is not marked down, so it is seen again on each
        // later frame until the release and only then delivered.
        if (keyDown[key] || heldButton != kNoButton || focusChanges != focusAtStart) continue;
        keyDown[key] = true;
        repeatKey = key;
        repeatTimer = 0;
        repeating = false;
        // Hotkeys come first, anywhere in the shown, enabled tree.
        if (root != nullptr && root->ProcessHotkey(key, static_cast<int>(systemKeys))) continue;
        if (Widget* widget = EnabledInput()) {
            KeybEventArgs args = keyArgs(widget, key);
            widget->OnKeyDown(args);
        }
    }

    // The frame's typed text, after the keys that came with it: each
    // character goes to the focus as a key-down without a key, the window
    // system's own key repeat included.
    for (const wchar_t c : input.getTypedText()) {
        Widget* widget = EnabledInput();
        if (widget == nullptr) break;
        KeybEventArgs args = keyArgs(widget, KeyCode::None);
        args.character = c;
        widget->OnKeyDown(args);
    }

    // Auto-repeat of the held button on the widget holding the mouse, or of
    // the last key pressed on the focus, with that widget's timing.
    if (heldButton != kNoButton || repeatKey != -1) {
        repeatTimer += dt;
        Widget* target = heldButton != kNoButton ? EnabledActive() : EnabledInput();
        bool due = false;
        if (target != nullptr) {
            if (!repeating) {
                if (repeatTimer >= target->GetAutoRepeatDelay()) {
                    repeatTimer = 0;
                    repeating = true;
                    due = true;
                }
            } else if (repeatTimer >= target->GetAutoRepeatRate()) {
                repeatTimer -= target->GetAutoRepeatRate();
                due = true;
            }
        }
        if (due && heldButton != kNoButton) {
            MouseEventArgs args = mouseArgs(target, heldButton);
            // A repeated press reaches the widget only while it allows mouse repeat and the mouse
            // is still inside it.
            if (target->IsMouseAutoRepeatEnabled() && target->Contains(args.x, args.y)) target->OnMouseDown(args);
        } else if (due) {
            KeybEventArgs args = keyArgs(target, repeatKey);
            target->OnKeyDown(args);
        }
    }

    // The widget under the mouse; while a button is held the widget that
    // got its press keeps the mouse.
    if (heldButton == kNoButton && root != nullptr) {
        Widget* hit =
            root->GetChildAtPos(mouseX - root->ClientToScreenX(), mouseY - root->ClientToScreenY(), true, true);
        // A disabled widget under the mouse leaves no active widget at all, not the enabled parent
        // behind it.
        if (hit != nullptr && !hit->IsEnabled(false)) hit = nullptr;
        SetActiveWidget(hit);
    }

    // Move and wheel go to the widget just chosen by the hit test, with kNoButton as their button
    // when none is held.
    if (dx != 0 || dy != 0)
        if (Widget* widget = EnabledActive()) {
            MouseEventArgs args = mouseArgs(widget, heldButton);
            widget->OnMouseMove(args);
        }
    if (wheel != 0)
        if (Widget* widget = EnabledActive()) {
            MouseEventArgs args = mouseArgs(widget, heldButton);
            widget->OnMouseWheel(args);
        }
}

namespace {

// The widget and its ancestors, the root first.
std::vector<Widget*> chainOf(Widget* widget) {
    // Inserting at the front puts the root at index 0 and the widget last.
    std::vector<Widget*> chain;
    for (; widget != nullptr; widget = widget->GetParent()) chain.insert(chain.begin(), widget);
    return chain;
}

}  // namespace

// Only widgets below the shared ancestors get events, the outermost first. Going from root>A>B to
// root>A>C, common is 2, so B gets leave and C gets enter, while A gets neither.
void Server::SetActiveWidget(Widget* widget) {
    if (widget == activeWidget) return;
    const std::vector<Widget*> oldChain = chainOf(activeWidget);
    const std::vector<Widget*> newChain = chainOf(widget);
    size_t common = 0;
    while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common]) ++common;

    // The handlers may delete widgets of either branch: each is checked
    // before it is called.
    std::vector<std::weak_ptr<void>> oldLives, newLives;
    for (Widget* w : oldChain) oldLives.push_back(w->GetLifeToken());
    for (Widget* w : newChain) newLives.push_back(w->GetLifeToken());
    for (size_t i = common; i < oldChain.size(); ++i) {
        if (oldLives[i].expired()) continue;
        WidgetEventArgs args(oldChain[i]);
        oldChain[i]->OnMouseLeave(args);
    }
    for (size_t i = common; i < newChain.size(); ++i) {
        if (newLives[i].expired()) continue;
        WidgetEventArgs args(newChain[i]);
        newChain[i]->OnMouseEnter(args);
    }
    // If an enter or leave handler deleted the new widget, no widget is active. newLives.back() is
    // read only for a non-null widget, so its chain is never empty there.
    activeWidget = widget != nullptr && !newLives.back().expired() ? widget : nullptr;
}

// A widget that cannot take the focus is refused without any event, and focusChanges stays
// unchanged.
void Server::SetInputWidget(Widget* widget) {
    if (widget != nullptr && !widget->CanReceiveInputFocus()) return;
    // Counting the change lets DispatchInput stop pressing keys for the rest of its key loop.
    ++focusChanges;
    const std::weak_ptr<void> alive = widget != nullptr ? widget->GetLifeToken() : std::weak_ptr<void>();
    if (Widget* old = inputWidget) {
        WidgetEventArgs args(old);
        old->OnFocusLost(args);
    }
    // A focus-lost handler may have deleted the widget that was to get the focus.
    if (widget != nullptr && alive.expired()) return;
    inputWidget = widget;
    // Clearing the flags means keys still held send no key-up to the new focus. They are pressed
    // anew from the next frame on.
    std::fill(std::begin(keyDown), std::end(keyDown), false);
    if (widget != nullptr) {
        WidgetEventArgs args(widget);
        widget->OnFocusGain(args);
    }
}

// Any deleted widget clears both the mouse widget and the focus widget, whichever one it was.
void Server::OnWidgetDeleted(Widget*) {
    activeWidget = nullptr;
    inputWidget = nullptr;
}

}  // namespace GUI
