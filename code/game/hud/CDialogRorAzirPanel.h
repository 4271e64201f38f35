#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/dialogs/CDialogBase.h"
#include "game/rooms/CInventoryPanel.h"
#include "game/save/SaveLoadEntity.h"

class aFont;
class aImage;
class CFindItemsGroup;
class CInventory;
namespace GUI {
class EventArgs;
class StaticText;
class Widget;
}  // namespace GUI

// The side panel of play, the window "RorAzirInterface": the current
// personage's photo, title and notepad with its two task texts and their
// lists of things to find (found ones struck through), the hints button and
// its count, Back, Map, Menu, Clues, Evidences and Solve, the inventory's
// arrows and strip, and the investigation's number. A button click only sets
// the dialog state to the button's number; the investigation and the
// inventory read it in the same frame, and the end of the window's drawing
// sets it back to 2.
//
// A widget that the script lacks is logged once, naming the window and the
// widget, and everything that would use it is skipped.
class CDialogRorAzirPanel : public CDialogBase, public SaveLoadEntity, public CInventoryPanel {
public:
    enum {
        STATE_BACK = 3,
        STATE_MAP = 4,
        STATE_MENU = 5,
        STATE_ARROW_LEFT = 6,
        STATE_ARROW_RIGHT = 7,
        STATE_CLUES = 8,
        STATE_EVIDENCES = 9,
        STATE_HINTS = 10,
        STATE_HINTS_DISABLED = 11,
        STATE_SOLVE = 12,
    };
    static constexpr const char* kWindow = "RorAzirInterface";
    static constexpr const char* kEntityName = "<RorAzirInterface>";
    // The flash phase grows by this per second and wraps at 2.
    static constexpr float kFlashSpeed = 0.7f;

    CDialogRorAzirPanel();
    ~CDialogRorAzirPanel() override;

    void OneTimeInit() override;
    // Back to the panel of a case not yet played: Back, Solve, Map, Clues,
    // Evidences and the arrows as the window was built, the panel enabled,
    // nothing flashing and the phase at 0, hints allowed, the inventory
    // disabled, no task lists. The hints count and the tasks are the
    // investigation's to set. A case started anew after a loaded game so
    // keeps nothing of it.
    void Reset();

    // Enabled while BlockWidget, the cover, is hidden.
    void Enable(bool enable);
    bool IsEnabled() const;
    void EnableBackButton(bool enable);
    void EnableSolveButton(bool enable);
    void EnableMapButton(bool enable);
    void EnableCluesButton(bool enable);
    void EnableEvidencesButton(bool enable);
    // Hints are enabled while the count is not 0 and the room allows them.
    void EnableHintsButton(bool allowed);
    void SetHintsCount(unsigned count);
    unsigned GetHintsCount() const { return hintsCount; }
    bool IsHintsAllowed() const { return hintsAllowed; }
    bool HandleClickHintsButton(const GUI::EventArgs& args);
    // "investigation", a blank and the number.
    void SetInvestigationNumber(unsigned number);
    void SetPersonage(const std::string& name);
    const std::string& GetPersonage() const { return personage; }
    void SetInvestigationTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list,
                              const std::string& group);
    void SetRoomTask(const std::string& textKey, const std::vector<CFindItemsGroup>* list, const std::string& group);
    void ResetAllTasks();
    void SetInventory(CInventory* inventory) { this->inventory = inventory; }
    void SetFlashEvidencesButton(bool flash) { flashEvidences = flash; }
    void SetFlashInvCardsButton(bool flash) { flashClues = flash; }
    bool IsMouseOver(int x, int y) const;

    // The inventory's side.
    aRect GetInventoryArea() override;
    void SetVisibleLeftArrow(bool visible) override;
    void SetVisibleRightArrow(bool visible) override;
    void SetInventoryEnable(bool enable) override;
    // The dialog's state, for both bases.
    int GetState() override { return CDialogBase::GetState(); }
    bool IsInventoryEnabled() const { return inventoryEnabled; }

    void Update(float dt);
    bool HandleEndRender(const GUI::EventArgs& args);
    bool HandleEndRenderBackBtn(const GUI::EventArgs& args);

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    float GetFlashPhase() const { return flashPhase; }
    // The text of the task entry drawn last, or null before any.
    const GUI::StaticText* GetItemText() const { return lastItemText; }
    void SetFlashPhase(float phase) { flashPhase = phase; }

    // The locale key of one entry of a task list.
    static std::string EntryKey(const CFindItemsGroup& group);

private:
    // One entry of a task list, laid out in a text of its own, with what
    // its key was made from: the layout is kept while the key stays.
    struct TaskEntry {
        std::string name;
        bool itemsGroup = false;
        unsigned keyCount = 0;
        std::shared_ptr<GUI::StaticText> text;
    };
    // How the notepad's text draws its entries; the entries are laid out
    // again when any of it changes.
    struct TaskLooks {
        aFont* font = nullptr;
        float fontSize = 0;
        uint32_t colour = 0;
        bool forceIntXY = false;
        float lineSpacing = 0;
        int x = 0;
        unsigned width = 0;
        bool operator==(const TaskLooks&) const = default;
    };
    // A task list as drawn: its entries laid out once and again only when
    // the list, an entry's key or the looks change, so that an unchanged
    // list draws without laying out or allocating. Setting the task
    // empties it, so that its texts are looked up again.
    struct TaskLayout {
        TaskLooks looks;
        std::vector<TaskEntry> entries;
    };

    // Draws the task list from the point on, as the window's drawing does,
    // its entries above `bottom` (a screen line). A list that does not fit
    // there starts at its first entry still to find, or earlier when its end
    // leaves room, and draws what fits: what is left to find always shows,
    // and found entries show struck wherever there is room for them.
    void RenderTask(GUI::StaticText* text, const std::string& group, const std::vector<CFindItemsGroup>* list,
                    const D3DXVECTOR2& point, TaskLayout& layout, float bottom);
    // Where the case's list must end: above the room's heading when the
    // room has a task or a list to show, else at the foot of the notepad;
    // without a notepad, nowhere.
    float CaseListBottom() const;
    // A button that flashes, with the picture of its looks looked up once.
    struct FlashButton {
        GUI::Widget* button = nullptr;
        aImage* image = nullptr;
    };

    void LookUpFlash(FlashButton& flash);
    void RenderFlashCoverForBtn(const FlashButton& flash, int dx, int dy);
    D3DXVECTOR2 CreateTaskText(GUI::Widget* text, const std::string& textKey, const std::string& group);
    GUI::Widget* Notepad() const;
    void SetTask(const char* textName, const std::string& textKey, const std::string& group,
                 std::map<std::string, D3DXVECTOR2>& positions, GUI::StaticText*& text);
    static bool ShownAll(const GUI::Widget* widget);
    static bool EnabledAll(const GUI::Widget* widget);
    void UpdateHintsButton();

    // The switches as the window was built, for Reset.
    struct Switches {
        bool backShown = false;
        bool solveShown = false;
        bool mapEnabled = false;
        bool cluesEnabled = false;
        bool evidencesEnabled = false;
        bool leftArrowShown = false;
        bool rightArrowShown = false;
    };
    Switches builtSwitches;

    std::string personage;
    float flashPhase = 0;
    uint32_t hintsCount = 1;
    bool hintsAllowed = true;
    CInventory* inventory = nullptr;
    bool inventoryEnabled = false;
    bool flashEvidences = false;
    bool flashClues = false;

    GUI::Widget* gamePanel = nullptr;
    GUI::Widget* blockWidget = nullptr;
    GUI::Widget* backBtnPanel = nullptr;
    FlashButton back;
    FlashButton evidences;
    FlashButton clues;
    GUI::Widget* map = nullptr;
    GUI::Widget* menu = nullptr;
    GUI::Widget* solveBtnPanel = nullptr;
    GUI::Widget* solve = nullptr;
    GUI::Widget* fotos = nullptr;
    GUI::Widget* titles = nullptr;
    GUI::Widget* notepads = nullptr;
    GUI::Widget* arrowLeft = nullptr;
    GUI::Widget* arrowRight = nullptr;
    GUI::Widget* hints = nullptr;
    GUI::Widget* hintsCountText = nullptr;
    GUI::Widget* blockInventory = nullptr;
    GUI::Widget* levelNumber = nullptr;
    GUI::Widget* inventoryArea = nullptr;

    std::map<std::string, D3DXVECTOR2> investigationTaskPos;
    std::map<std::string, D3DXVECTOR2> roomTaskPos;
    const std::vector<CFindItemsGroup>* investigationTaskList = nullptr;
    const std::vector<CFindItemsGroup>* roomTaskList = nullptr;
    GUI::StaticText* investigationTaskText = nullptr;
    GUI::StaticText* roomTaskText = nullptr;
    std::string roomTaskGroup;
    std::string investigationTaskGroup;
    TaskLayout investigationTaskLayout;
    TaskLayout roomTaskLayout;
    const GUI::StaticText* lastItemText = nullptr;
    bool textsReady = false;
};
