/*
 * The investigation's side panel: OneTimeInit looks its widgets up once and turns button clicks
 * into dialog states. Each end of the window's drawing then flashes Evidences and Clues, draws the
 * case's and the room's task lists into the current personage's notepad, then the inventory and,
 * while the inventory is off, its cover. Each list keeps its entries as StaticText widgets in a
 * TaskLayout, and an entry's text is reset only when its name, kind or count changes. SetPersonage
 * must come before SetInvestigationTask and SetRoomTask, since both find their heading in that
 * personage's notepad and store its position under the personage.
 */
#include "game/hud/CDialogRorAzirPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/save/SaveValues.h"
#include "game/tasks/CFindItemsGroup.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The buttons that only switch the dialog state.
struct Switch {
    const char* name;
    int state;
};

// Both coordinates start far off the screen, so without an input server no Inside test on a screen
// rectangle holds.
void MousePos(int& x, int& y) {
    x = y = -1000000;
    if (const aInputServer* input = aInputServer::GetInstance()) input->getMouseCursorPos(x, y);
}

// Half-open: the left and top edges are inside, x + w and y + h are not; for r = (10, 10, 5, 5), x
// runs from 10 to 14.
bool Inside(const aRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

}  // namespace

CDialogRorAzirPanel::CDialogRorAzirPanel() : SaveLoadEntity(kEntityName) {}

CDialogRorAzirPanel::~CDialogRorAzirPanel() = default;

void CDialogRorAzirPanel::OneTimeInit() {
    // A state other than STATE_NEW means the lookups are done, and a second call changes nothing.
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    gamePanel = FindWidget(window, "GamePanel");
    blockWidget = FindWidget(window, "BlockWidget");
    backBtnPanel = FindWidget(window, "BackBtnPanel");
    back.button = FindWidget(backBtnPanel, "Back");
    evidences.button = FindWidget(window, "Evidences");
    clues.button = FindWidget(window, "Clues");
    map = FindWidget(window, "Map");
    menu = FindWidget(window, "Menu");
    solveBtnPanel = FindWidget(window, "SolveBtnPanel");
    solve = FindWidget(solveBtnPanel, "Solve");
    fotos = FindWidget(window, "PersonagesFotos");
    titles = FindWidget(window, "PersonagesTitles");
    notepads = FindWidget(window, "PersonagesNotepads");
    arrowLeft = FindWidget(window, "ArrowLeft");
    arrowRight = FindWidget(window, "ArrowRight");
    hints = FindWidget(window, "Hints");
    hintsCountText = FindWidget(hints, "HintsCount");
    blockInventory = FindWidget(window, "BlockInventory");
    levelNumber = FindWidget(window, "LevelNumber");
    inventoryArea = FindWidget(window, "InventoryArea");

    // Only the window and Back get end-of-drawing handlers: the window's draws the flashes, task
    // lists and inventory over itself, and Back's draws Back's own flash.
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        SubscribeToEvent(window, GUI::Widget::EventEndRender,
                         GUI::Subscriber(&CDialogRorAzirPanel::HandleEndRender, this));
    }
    if (back.button != nullptr) {
        back.button->SetRenderNotifyEnabled(true);
        SubscribeToEvent(back.button, GUI::Widget::EventEndRender,
                         GUI::Subscriber(&CDialogRorAzirPanel::HandleEndRenderBackBtn, this));
    }
    // switches[i].state is bound to widgets[i], so the two arrays must keep the same order and
    // length; the loop counts the entries of switches.
    const Switch switches[] = {
        {"Back", STATE_BACK},           {"Map", STATE_MAP},     {"Menu", STATE_MENU},
        {"ArrowLeft", STATE_ARROW_LEFT}, {"ArrowRight", STATE_ARROW_RIGHT}, {"Clues", STATE_CLUES},
        {"Evidences", STATE_EVIDENCES}, {"Solve", STATE_SOLVE},
    };
    GUI::Widget* const widgets[] = {back.button, map,        menu,       arrowLeft,
                                    arrowRight,  clues.button, evidences.button, solve};
    for (size_t i = 0; i < sizeof(switches) / sizeof(switches[0]); ++i)
        SubscribeToStateSwitcher(widgets[i], GUI::Widget::EventClick, switches[i].state);
    // Hints is not a plain switch: its handler also spends a hint before it sets the state.
    SubscribeToEvent(hints, GUI::Widget::EventClick,
                     GUI::Subscriber(&CDialogRorAzirPanel::HandleClickHintsButton, this));

    // The flash pictures are looked up once: a button without one is
    // logged here, not at every drawing.
    LookUpFlash(back);
    LookUpFlash(evidences);
    LookUpFlash(clues);

    // Every runtime field starts over here: no task lists or headings, hints allowed with a count
    // of one, no flashing, no inventory to draw and no entries.
    investigationTaskList = roomTaskList = nullptr;
    investigationTaskText = roomTaskText = nullptr;
    hintsAllowed = true;
    SetHintsCount(1);
    flashEvidences = flashClues = false;
    inventory = nullptr;
    flashPhase = 0;
    investigationTaskLayout = TaskLayout();
    roomTaskLayout = TaskLayout();
    lastItemText = nullptr;
    textsReady = true;
    const auto shown = [](const GUI::Widget* widget) { return widget != nullptr && widget->IsShown(true); };
    const auto enabled = [](const GUI::Widget* widget) { return widget != nullptr && widget->IsEnabled(true); };
    // The switches as the script built them; Reset puts each back to exactly this.
    builtSwitches = Switches{shown(backBtnPanel), shown(solveBtnPanel), enabled(map),        enabled(clues.button),
                             enabled(evidences.button), shown(arrowLeft), shown(arrowRight)};
    CDialogBase::OneTimeInit();
    // Showing the panel enabled means hiding blockWidget (see Enable).
    Enable(true);
}

// Unlike OneTimeInit, this keeps the personage, the hints count and the inventory pointer; it
// clears the task state and flags, puts the switches back as built and allows hints again.
void CDialogRorAzirPanel::Reset() {
    // The lists are the personages', whose reset may drop them: none is
    // drawn until the investigation sets the tasks again.
    ResetAllTasks();
    investigationTaskList = roomTaskList = nullptr;
    // Clearing the layouts drops the panel's hold on its entry widgets, so the next drawing of a
    // list makes and keys them anew.
    investigationTaskLayout.entries.clear();
    roomTaskLayout.entries.clear();
    // lastItemText points at one of those entries, so it goes with them.
    lastItemText = nullptr;
    EnableBackButton(builtSwitches.backShown);
    EnableSolveButton(builtSwitches.solveShown);
    EnableMapButton(builtSwitches.mapEnabled);
    EnableCluesButton(builtSwitches.cluesEnabled);
    EnableEvidencesButton(builtSwitches.evidencesEnabled);
    SetVisibleLeftArrow(builtSwitches.leftArrowShown);
    SetVisibleRightArrow(builtSwitches.rightArrowShown);
    Enable(true);
    flashPhase = 0;
    flashEvidences = flashClues = false;
    // With the inventory off, HandleEndRender draws blockInventory over it.
    inventoryEnabled = false;
    EnableHintsButton(true);
}

// The flash picture is the image named by an ImageButton's "image" property. A button of another
// class, or a name the image manager does not know, leaves image null and logs once, and
// RenderFlashCoverForBtn then draws nothing for it.
void CDialogRorAzirPanel::LookUpFlash(FlashButton& flash) {
    flash.image = nullptr;
    if (flash.button == nullptr) return;
    const std::string name = flash.button->IsClassA("ImageButton") ? flash.button->GetProperty("image") : "";
    CResManager* resources = CResManager::getSingletonPtr();
    if (!name.empty() && resources != nullptr && resources->GetImageManager()->IsImageExist(name, ""))
        flash.image = resources->GetImage(name, "");
    if (flash.image == nullptr)
        a_log("CDialogRorAzirPanel: the button \"%s\" of window \"%s\" has no picture \"%s\" to flash with",
              flash.button->GetName().c_str(), kWindow, name.c_str());
}

// Null counts as hidden; this passes false to IsShown, where the lambdas in OneTimeInit pass true.
bool CDialogRorAzirPanel::ShownAll(const GUI::Widget* widget) { return widget != nullptr && widget->IsShown(false); }

bool CDialogRorAzirPanel::EnabledAll(const GUI::Widget* widget) {
    return widget != nullptr && widget->IsEnabled(false);
}

// The panel is enabled by hiding blockWidget and disabled by showing it; IsEnabled reads the same
// widget, so a window without it always counts as enabled.
void CDialogRorAzirPanel::Enable(bool enable) {
    if (blockWidget != nullptr) blockWidget->SetVisible(!enable);
}

bool CDialogRorAzirPanel::IsEnabled() const { return blockWidget == nullptr || !blockWidget->IsShown(true); }

// Back is switched through the visibility of its panel, not of the button.
void CDialogRorAzirPanel::EnableBackButton(bool enable) {
    if (backBtnPanel != nullptr) backBtnPanel->SetVisible(enable);
}

void CDialogRorAzirPanel::EnableSolveButton(bool enable) {
    if (solveBtnPanel != nullptr) solveBtnPanel->SetVisible(enable);
}

void CDialogRorAzirPanel::EnableMapButton(bool enable) {
    if (map != nullptr) map->SetEnabled(enable);
}

void CDialogRorAzirPanel::EnableCluesButton(bool enable) {
    if (clues.button != nullptr) clues.button->SetEnabled(enable);
}

void CDialogRorAzirPanel::EnableEvidencesButton(bool enable) {
    if (evidences.button != nullptr) evidences.button->SetEnabled(enable);
}

void CDialogRorAzirPanel::SetVisibleLeftArrow(bool visible) {
    if (arrowLeft != nullptr) arrowLeft->SetVisible(visible);
}

void CDialogRorAzirPanel::SetVisibleRightArrow(bool visible) {
    if (arrowRight != nullptr) arrowRight->SetVisible(visible);
}

void CDialogRorAzirPanel::SetInventoryEnable(bool enable) { inventoryEnabled = enable; }

// Enabled only with a hint left and hints allowed: a count of 2 with EnableHintsButton(false)
// stays disabled, and so does a count of 0 with hints allowed.
void CDialogRorAzirPanel::UpdateHintsButton() {
    if (hints != nullptr) hints->SetEnabled(hintsCount != 0 && hintsAllowed);
}

void CDialogRorAzirPanel::EnableHintsButton(bool allowed) {
    hintsAllowed = allowed;
    UpdateHintsButton();
}

// The count's widget shows the number as given; the button follows through UpdateHintsButton.
void CDialogRorAzirPanel::SetHintsCount(unsigned count) {
    hintsCount = count;
    UpdateHintsButton();
    if (hintsCountText != nullptr) hintsCountText->SetText(std::to_wstring(count));
}

bool CDialogRorAzirPanel::HandleClickHintsButton(const GUI::EventArgs&) {
    // The button is disabled at 0, so a click always has a hint to take.
    if (hintsCount > 0) SetHintsCount(hintsCount - 1);
    SetState(STATE_HINTS);
    return true;
}

// The caption is the "investigation" string, empty without a resource manager, then a space and
// the number: 3 gives caption + " 3".
void CDialogRorAzirPanel::SetInvestigationNumber(unsigned number) {
    if (levelNumber == nullptr) return;
    std::wstring caption;
    if (CResManager* resources = CResManager::getSingletonPtr()) caption = resources->GetString("investigation", "");
    levelNumber->SetText(caption + L" " + std::to_wstring(number));
}

// In each of the three holders the child named like the personage is shown and every other child
// hidden, and a holder with no such child logs. The personage changes only when the notepads
// holder has the child, so Notepad() and the task positions stay with the last personage that had
// one.
void CDialogRorAzirPanel::SetPersonage(const std::string& name) {
    struct Holder {
        GUI::Widget* widget;
        const char* what;
    };
    bool notepadFound = false;
    for (const Holder& holder : {Holder{fotos, "Foto"}, Holder{titles, "Title"}, Holder{notepads, "Notepad"}}) {
        if (holder.widget == nullptr) continue;
        bool found = false;
        for (unsigned i = 0; i < holder.widget->GetChildCount(); ++i) {
            GUI::Widget* child = holder.widget->GetChildByIndex(i);
            const bool match = child->GetName() == name;
            child->SetVisible(match);
            found = found || match;
        }
        if (!found)
            a_log("CDialogRorAzirPanel::SetPersonage(). %s for personage '%s' not exist", holder.what, name.c_str());
        if (holder.widget == notepads) notepadFound = found;
    }
    if (notepadFound) personage = name;
}

// A linear search by name; null before any personage has a notepad.
GUI::Widget* CDialogRorAzirPanel::Notepad() const {
    if (notepads == nullptr || personage.empty()) return nullptr;
    for (unsigned i = 0; i < notepads->GetChildCount(); ++i)
        if (notepads->GetChildByIndex(i)->GetName() == personage) return notepads->GetChildByIndex(i);
    return nullptr;
}

// Where the list starts: the heading's position (notepads' x and y plus the heading's own), pushed
// down by the heading's text height once it has a string. With notepads at y 100, the heading at y
// 40 and 24 pixels of text, the list starts at y 164. With an empty key the heading is emptied and
// the list starts at its top.
D3DXVECTOR2 CDialogRorAzirPanel::CreateTaskText(GUI::Widget* text, const std::string& textKey,
                                                const std::string& group) {
    D3DXVECTOR2 point(static_cast<float>(notepads->GetX() + text->GetX()),
                      static_cast<float>(notepads->GetY() + text->GetY()));
    if (!textKey.empty()) {
        std::wstring value;
        if (CResManager* resources = CResManager::getSingletonPtr()) value = resources->GetString(textKey, group);
        text->SetText(value);
        point.y += text->GetPtrCast<GUI::StaticText>()->GetTextHeight();
    } else {
        text->SetText(std::wstring());
    }
    return point;
}

// Only a StaticText named textName in the current notepad becomes the heading; otherwise the
// heading pointer and the stored position keep their old values.
void CDialogRorAzirPanel::SetTask(const char* textName, const std::string& textKey, const std::string& group,
                                  std::map<std::string, D3DXVECTOR2>& positions, GUI::StaticText*& text) {
    GUI::Widget* widget = FindWidget(Notepad(), textName);
    if (widget == nullptr || !widget->IsClassA("StaticText")) return;
    text = widget->GetPtrCast<GUI::StaticText>();
    // Stored under the personage, which is the key HandleEndRender uses to read it back.
    positions[personage] = CreateTaskText(widget, textKey, group);
}

// The list is kept as a pointer, so it must outlive every drawing that uses it or be replaced
// through the setters; clearing the layout makes the entries be rebuilt for the new list.
void CDialogRorAzirPanel::SetInvestigationTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                                               const std::string& group) {
    investigationTaskList = list;
    investigationTaskGroup = group;
    investigationTaskLayout.entries.clear();
    lastItemText = nullptr;
    SetTask("text", textKey, group, investigationTaskPos, investigationTaskText);
}

void CDialogRorAzirPanel::SetRoomTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                                      const std::string& group) {
    roomTaskList = list;
    roomTaskGroup = group;
    roomTaskLayout.entries.clear();
    lastItemText = nullptr;
    SetTask("text2", textKey, group, roomTaskPos, roomTaskText);
}

// Only with a personage are the lists and headings cleared through the setters; the flashes stop
// in any case.
void CDialogRorAzirPanel::ResetAllTasks() {
    if (!personage.empty()) {
        SetInvestigationTask("", nullptr, "");
        SetRoomTask("", nullptr, "");
    }
    flashEvidences = flashClues = false;
}

aRect CDialogRorAzirPanel::GetInventoryArea() {
    // The inventory draws and hit-tests on the screen.
    return inventoryArea != nullptr ? inventoryArea->GetScreenRect() : aRect(0, 0, 0, 0);
}

// The mouse counts as over the panel inside the game panel, or inside the Back panel while that is
// shown.
bool CDialogRorAzirPanel::IsMouseOver(int x, int y) const {
    if (gamePanel != nullptr && Inside(gamePanel->GetScreenRect(), x, y)) return true;
    return ShownAll(backBtnPanel) && Inside(backBtnPanel->GetScreenRect(), x, y);
}

void CDialogRorAzirPanel::Update(float dt) {
    // The phase runs from 0 to 2 and starts over at 0 once it reaches 2, dropping any step past 2.
    flashPhase += kFlashSpeed * dt;
    if (flashPhase >= 2.0f) flashPhase = 0;
    // While the hints button is disabled, a press inside its rectangle is caught by polling the
    // mouse and reported as STATE_HINTS_DISABLED.
    if (hints != nullptr && !hints->IsEnabled(false)) {
        const aInputServer* input = aInputServer::GetInstance();
        int x = 0, y = 0;
        MousePos(x, y);
        if (input != nullptr && input->isMouseButtonDownNow(0) && Inside(hints->GetAreaRect(), x, y))
            SetState(STATE_HINTS_DISABLED);
    }
}

// Draws the bottom fifth of the flash picture (source rows from 4h/5 on, full width) at the
// button's corner moved by (dx, dy), white with an alpha that rises and falls with the phase. No
// flash is drawn while the mouse is over the button.
void CDialogRorAzirPanel::RenderFlashCoverForBtn(const FlashButton& flash, int dx, int dy) {
    if (flash.button == nullptr || flash.image == nullptr) return;
    int x = 0, y = 0;
    MousePos(x, y);
    const aRect area = flash.button->GetAreaRect();
    // The mouse is moved into the button's parent coordinates by taking off the same offset.
    if (Inside(area, x - dx, y - dy)) return;
    const int w = flash.image->getWidth();
    const int h = flash.image->getHeight();
    // A triangle over the phase: 0.5 and 1.5 both give 127.5, truncated to 127 below, and 1 gives
    // 255.
    const float alpha = flashPhase < 1 ? 255.0f * flashPhase : 255.0f * (2.0f - flashPhase);
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFF;
    flash.image->drawRect(static_cast<short>(area.x + dx), static_cast<short>(area.y + dy),
                          aRect(0, static_cast<int16_t>(4 * h / 5), static_cast<uint16_t>(w),
                                static_cast<uint16_t>(h / 5)),
                          colour);
}

bool CDialogRorAzirPanel::HandleEndRenderBackBtn(const GUI::EventArgs&) {
    // Back lies inside its panel, so the panel's position is the offset; unlike Evidences and
    // Clues it flashes whenever the panel is enabled.
    if (IsEnabled() && backBtnPanel != nullptr) RenderFlashCoverForBtn(back, backBtnPanel->GetX(), backBtnPanel->GetY());
    return true;
}

namespace {

// The count an items group's entry is keyed by: what is left to find, and
// once nothing is, the whole group, so that the struck entry reads as what
// was found ("3 books") and not as the last one of them.
unsigned EntryKeyCount(const CFindItemsGroup& group) {
    const unsigned remaining = group.GetCountMustFind();
    if (remaining != 0) return remaining;
    const unsigned all = group.GetCountInGroup();
    // A group of zero items still keys with 1, so a group called "books" keys as "books_1" and
    // never as "books_0".
    return all == 0 ? 1 : all;
}

}  // namespace

// A group called "books" with 2 left gives "books_2", and once all 3 are found, "books_3"; a
// single-item task keys by its task name.
std::string CDialogRorAzirPanel::EntryKey(const CFindItemsGroup& group) {
    if (!group.IsItemsGroup()) return group.GetTaskName();
    return group.GetGroupName() + "_" + std::to_string(EntryKeyCount(group));
}

namespace {

// How far the words of a laid-out line of a text reach from the text's left
// edge: the last word's place plus its width in the font, at the font's
// current size; 0 for a line past the layout or without words.
float WrittenWidth(const GUI::StaticText& text, unsigned line, const aFont& font) {
    if (line >= text.GetLineCount()) return 0;
    const GUI::StaticText::TextLine& laid = text.GetLine(line);
    if (laid.wordCount == 0) return 0;
    const GUI::StaticText::TextWord& last = text.GetWord(laid.firstWord + laid.wordCount - 1);
    return last.x + font.getTextRect(last.text).x;
}

// The name an entry's key is made from, without making the key.
const std::string& EntryName(const CFindItemsGroup& group) {
    // For a single item this is the item's name, while EntryKey uses the task's name; the name
    // only detects a change, and the key finds the string.
    return group.IsItemsGroup() ? group.GetGroupName() : group.GetFindItem().GetItemName();
}

// The count in a group's key: what remains, and 1 once none does.
}  // namespace

// Draws a task list below its heading: each entry is its own StaticText, written from the locale
// string of its key after a "- " dash at point.x and indented by the dash's width. Found entries
// are struck through, and entries that would cross bottom are left undrawn.
void CDialogRorAzirPanel::RenderTask(GUI::StaticText* text, const std::string& group,
                                     const std::vector<CFindItemsGroup>* list, const D3DXVECTOR2& point,
                                     TaskLayout& layout, float bottom) {
    // Nothing is drawn, and no entry is made, while textsReady is false.
    if (list == nullptr || list->empty() || text == nullptr || !textsReady) return;
    aFont* font = text->GetFont(false);
    if (font == nullptr) return;
    CResManager* resources = CResManager::getSingletonPtr();
    static const std::wstring prefix = L"- ";
    // The font is the heading's own; its size is set again before each measurement and print here.
    font->setSize(text->GetFontSize(false));
    const float prefixWidth = font->getTextRect(prefix).x;

    const int width = static_cast<int>(text->GetWidth()) - static_cast<int>(prefixWidth);
    // The entries' looks copy the heading's; when any of them differs from the last drawing, every
    // cached entry is restyled at once, not each frame.
    const TaskLooks looks{font,
                          text->GetFontSize(false),
                          text->GetTextNormalColor(),
                          text->GetForceIntXY(),
                          text->GetLineSpacing(),
                          static_cast<int>(point.x + prefixWidth),
                          static_cast<unsigned>(width > 0 ? width : 0)};
    const auto applyLooks = [&looks](GUI::StaticText& entryText) {
        entryText.SetTextNormalColor(looks.colour);
        entryText.SetFont(looks.font);
        entryText.SetFontSize(looks.fontSize);
        entryText.SetForceIntXY(looks.forceIntXY);
        entryText.SetLineSpacing(looks.lineSpacing);
        entryText.SetX(looks.x);
        entryText.SetWidth(looks.width);
    };
    if (!(looks == layout.looks)) {
        layout.looks = looks;
        for (TaskEntry& entry : layout.entries) applyLooks(*entry.text);
    }
    // A shorter list drops its surplus entries from the end; a longer one gets new ones in the
    // loop below.
    if (layout.entries.size() > list->size()) layout.entries.resize(list->size());

    font->setSize(text->GetFontSize(false));
    // With font height 20, char scale 1 and spacing 4, a line is 24 pixels high (h = 24).
    const float lineHeight = font->getFontHeight() * font->getCharScale() + text->GetLineSpacing();
    const unsigned h = lineHeight > 0 ? static_cast<unsigned>(lineHeight) : 0;
    // Through the middle of the letters: half the font's height down from
    // the line's top, where the small letters' bodies are (lower, the strike
    // reads as an underline).
    const float strikeOffset = std::floor(font->getFontHeight() * font->getCharScale() / 2);
    // The space between entries: spacing 4 gives a gap of 5.
    const int gap = static_cast<int>(text->GetLineSpacing() + 1);

    // Every entry keyed and laid out first: which of them fit depends on
    // the heights of them all.
    for (size_t i = 0; i < list->size(); ++i) {
        // Entries are made in list order, so i equals the size exactly when entry i is missing.
        const CFindItemsGroup& found = (*list)[i];
        if (i == layout.entries.size()) {
            TaskEntry made;
            made.text = std::make_shared<GUI::StaticText>("ItemTasks");
            made.text->Initialize();
            made.text->SetHeight(256);
            applyLooks(*made.text);
            layout.entries.push_back(std::move(made));
        }
        TaskEntry& entry = layout.entries[i];
        const bool itemsGroup = found.IsItemsGroup();
        const unsigned keyCount = itemsGroup ? EntryKeyCount(found) : 1;
        // A fresh entry's count of 0 never matches, so it is always keyed.
        if (entry.keyCount != keyCount || entry.itemsGroup != itemsGroup || entry.name != EntryName(found)) {
            entry.name = EntryName(found);
            entry.itemsGroup = itemsGroup;
            entry.keyCount = keyCount;
            const std::string key = EntryKey(found);
            // A key with no string shows as "@" and the key, widened byte by byte, so the missing
            // string is plain on the page.
            const std::wstring* localized =
                resources != nullptr ? resources->GetLocaleServer()->isStringExist(key, group) : nullptr;
            entry.text->SetText(localized != nullptr ? *localized : L"@" + std::wstring(key.begin(), key.end()));
        }
    }
    // From the end back, the first entry from which the rest of the list
    // fits above the bottom (the list's size when not even its last does).
    const float room = bottom - point.y;
    size_t fitsFrom = list->size();
    // needed starts at minus one gap so that n entries count n - 1 gaps. With room 90, three
    // entries 30 high and gap 5, the sums are 30, 65 and 100; the loop stops at 100 with fitsFrom
    // 1, so the last two entries fit.
    for (float needed = -static_cast<float>(gap); fitsFrom > 0; --fitsFrom) {
        needed += layout.entries[fitsFrom - 1].text->GetTextHeight() + static_cast<float>(gap);
        if (needed > room) break;
    }
    // A list that fits starts at its top; one that does not, at its first
    // entry still to find, or earlier as far as its end leaves room.
    size_t first = 0;
    while (first < list->size() && (*list)[first].IsCompleted()) ++first;
    // Two found entries, then open ones, with fitsFrom 1: the first open entry is 2, min gives 1,
    // so one found entry stays in view above the open ones.
    first = std::min(first, fitsFrom);

    float y = point.y;
    for (size_t i = first; i < list->size(); ++i) {
        const CFindItemsGroup& found = (*list)[i];
        GUI::StaticText& entryText = *layout.entries[i].text;
        const float textHeight = entryText.GetTextHeight();
        // Starting at the first open entry can still leave later entries past the bottom; drawing
        // stops at the first one that would cross it.
        if (y + textHeight > bottom) break;
        if (entryText.GetY() != static_cast<int>(y)) entryText.SetY(static_cast<int>(y));
        entryText.Update(0);
        font->setSize(text->GetFontSize(false));
        font->setColor(text->GetTextNormalColor());
        font->print(point.x, y, prefix, 16);
        entryText.Render();
        // The last entry drawn; it is cleared whenever the layouts are.
        lastItemText = &entryText;
        // A font without height draws no strike lines. The last line has no
        // spacing below it, so the spacing is added once to count whole
        // lines.
        if (found.IsCompleted() && h > 0 && resources != nullptr) {
            aGDI& gdi = resources->GetGDI();
            gdi.SetColor(0xFF000000);
            // With a text 44 pixels high, spacing 4 and h 24, (44 + 4) / 24 gives 2 struck lines.
            const unsigned lines = static_cast<unsigned>((textHeight + text->GetLineSpacing()) / static_cast<float>(h));
            for (unsigned l = 0; l < lines; ++l) {
                const float ly = y + strikeOffset + static_cast<float>(l * h);
                // Through the written words only, the dash included: a line
                // on to the page's edge reads as an underline.
                const float end = static_cast<float>(looks.x) + WrittenWidth(entryText, l, *font);
                // The strike starts at point.x, where the dash is, and ends where the written
                // words of that line end.
                gdi.Line(point.x, ly, end, ly);
            }
        }
        // The next entry starts below this one's text and one gap, as in the fitting loop above.
        y += textHeight + static_cast<float>(gap);
    }
}

// Where the case's list must stop, on the window: at the room heading's y when the room part has
// heading text or a non-empty list, otherwise at the current notepad's bottom edge. Without
// notepads or a notepad, the largest float leaves the list unbounded.
float CDialogRorAzirPanel::CaseListBottom() const {
    constexpr float kNowhere = std::numeric_limits<float>::max();
    if (notepads == nullptr) return kNowhere;
    const bool roomPart = roomTaskText != nullptr && (!roomTaskText->GetText().empty() ||
                                                      (roomTaskList != nullptr && !roomTaskList->empty()));
    if (roomPart) return static_cast<float>(notepads->GetY() + roomTaskText->GetY());
    const GUI::Widget* notepad = Notepad();
    if (notepad == nullptr) return kNowhere;
    return static_cast<float>(notepads->GetY() + notepad->GetY()) + static_cast<float>(notepad->GetHeight());
}

bool CDialogRorAzirPanel::HandleEndRender(const GUI::EventArgs&) {
    // Every drawing reports the panel as shown.
    SetState(STATE_SHOWN);
    if (IsEnabled()) {
        if (flashEvidences) RenderFlashCoverForBtn(evidences, 0, 0);
        if (flashClues) RenderFlashCoverForBtn(clues, 0, 0);
    }
    // The room's list runs on as far as it is long; the case's list is
    // kept above the room's heading.
    if (investigationTaskText != nullptr)
        RenderTask(investigationTaskText, investigationTaskGroup, investigationTaskList,
                   investigationTaskPos[personage], investigationTaskLayout, CaseListBottom());
    if (roomTaskText != nullptr)
        RenderTask(roomTaskText, roomTaskGroup, roomTaskList, roomTaskPos[personage], roomTaskLayout,
                   std::numeric_limits<float>::max());
    // The inventory is drawn after the lists, so its cover, drawn next, lies over it.
    if (inventory != nullptr) inventory->Render();
    // The cover is shown just for its own Render and hidden again, so it covers the inventory only
    // in this drawing and takes no part in the window's own drawing.
    if (!inventoryEnabled && blockInventory != nullptr) {
        blockInventory->SetVisible(true);
        blockInventory->Render();
        blockInventory->SetVisible(false);
    }
    return true;
}

// The order is the save format: LoadSelf reads the phase, the count and then these 13 flags in the
// same order, so a new value must go in both at the same place.
void CDialogRorAzirPanel::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    PutValue(out, flashPhase);
    // Written as unsigned to match the unsigned that LoadSelf reads.
    PutValue(out, static_cast<unsigned>(hintsCount));
    PutValue(out, hintsAllowed);
    PutValue(out, inventoryEnabled);
    PutValue(out, flashEvidences);
    PutValue(out, flashClues);
    PutValue(out, ShownAll(window));
    PutValue(out, IsEnabled());
    PutValue(out, ShownAll(back.button));
    PutValue(out, ShownAll(solve));
    PutValue(out, EnabledAll(map));
    PutValue(out, EnabledAll(clues.button));
    PutValue(out, EnabledAll(evidences.button));
    PutValue(out, ShownAll(arrowLeft));
    PutValue(out, ShownAll(arrowRight));
}

// Every value is read before any is applied, so a failed read leaves the panel as it was.
void CDialogRorAzirPanel::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    float phase = 0;
    unsigned count = 0;
    bool flags[13] = {};
    GetValue(in, phase);
    GetValue(in, count);
    for (bool& flag : flags) GetValue(in, flag);
    if (in.failed()) return;

    // The task lists are not saved: ResetAllTasks clears them before the saved flash flags are
    // applied.
    ResetAllTasks();
    // The phase comes from a file: anything outside its range starts over.
    flashPhase = std::isfinite(phase) && phase >= 0 && phase < 2 ? phase : 0;
    // flags[i] is the i-th flag SaveSelf wrote: 0 hints allowed, 1 inventory on, 2 and 3 the
    // flashes, 4 window shown, 5 panel enabled, 6 to 12 the buttons and arrows.
    SetHintsCount(count);
    EnableHintsButton(flags[0]);
    inventoryEnabled = flags[1];
    flashEvidences = flags[2];
    flashClues = flags[3];
    if (flags[4])
        Show();
    else
        Close();
    Enable(flags[5]);
    EnableBackButton(flags[6]);
    EnableSolveButton(flags[7]);
    EnableMapButton(flags[8]);
    EnableCluesButton(flags[9]);
    EnableEvidencesButton(flags[10]);
    SetVisibleLeftArrow(flags[11]);
    SetVisibleRightArrow(flags[12]);
}
