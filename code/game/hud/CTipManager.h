#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/dialogs/CDialogBase.h"
#include "game/save/SaveLoadEntity.h"
#include "vorn/kernel/aRect.h"
#include "vorn/kernel/aSingleton.h"

class aSound;
namespace GUI {
class EventArgs;
class Style;
class Widget;
}  // namespace GUI

// The tutorial tips: a speech balloon with a localized text that points at a
// spot of the screen, with a close button and a check box that switches all
// tips off (the current profile's show-tips switch). The tips, where they
// point and how often they may appear are read from a tips file; each tip may
// be asked for a limited number of times per investigation and in a limited
// number of investigations, and those counters and each tip's switch are
// saved with the game.
//
// The window "ToolTip" covers the screen and holds the window "balloon",
// which holds "text", "close" and "dont_show" (with the check mark
// "dont_show_auto_check"). The balloon takes the style "tip_style0" to
// "tip_style3" of its quarter: bit 1 of the quarter puts it left of the
// point, bit 2 above it.
//
// Use: construct once with the in-game interface, OneTimeInit with the tips
// file, Reset(true) for a new game, ShowTip when a tip is wanted, Update
// every frame, IsAnyTipShowed to wait for the tip to be closed,
// OnLevelCompleted when play moves on to the next investigation, and save
// and load it as the entity "<tip_manager>".
class CTipManager : public aSingleton<CTipManager>, public SaveLoadEntity {
public:
    static constexpr const char* kEntityName = "<tip_manager>";
    static constexpr const char* kWindow = "ToolTip";
    // A tip's stored values: enabled (1 byte), times left and levels left.
    static constexpr size_t kStoredTipSize = 9;

    struct Tip {
        bool enabled = true;
        // 0 to 3, or -1: chosen from the point.
        int32_t quarter = -1;
        int32_t x = 0;
        int32_t y = 0;
        // -1 counts down without ever reaching 0 in play: no limit.
        int32_t levelsCount = -1;
        uint32_t levelsLeft = static_cast<uint32_t>(-1);
        int32_t timesPerLevel = -1;
        uint32_t timesLeft = static_cast<uint32_t>(-1);
    };

    CTipManager();
    // Puts the balloon and its parts back where the script put them, unless
    // the GUI has deleted them already.
    ~CTipManager() override;

    // Finds the widgets, binds the clicks, takes the sound, the styles and
    // the layout, and reads the tips file.
    void OneTimeInit(const std::string& path);
    // Whether the tip was shown. A request within the tip's counts uses up
    // one of its times, shown or not. x or y of -1 take the tip's own point;
    // an empty text takes the text "tip." + name.
    bool ShowTip(const std::string& name, int x, int y, const std::wstring& text);
    void SetTipEnabled(const std::string& name, bool enabled);
    // Null, logged once per name, for a tip the file does not define.
    Tip* FindTip(const std::string& name);
    bool IsAnyTipShowed() const { return current != nullptr; }
    // Ends the tip on screen at once.
    void HideAllTips();
    void Update(float dt);
    // The GUI server draws the tip window.
    void Render() {}
    // Times left start again; with `full` also the levels left, and every
    // tip is enabled again.
    void Reset(bool full);
    // Every tip asked for in this investigation has one level less.
    void OnLevelCompleted();

    bool HandleCloseClick(const GUI::EventArgs& args);
    bool HandleCheckboxClick(const GUI::EventArgs& args);

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    const std::map<std::string, Tip>& GetTips() const { return tips; }
    const Tip* GetCurrentTip() const { return current; }
    float GetTipTime() const { return tipTime; }
    float GetFadeTime() const { return fadeTime; }
    float GetCloseAnywhereTime() const { return closeAnywhereTime; }

private:
    void ReadTips(const std::string& path);
    void SetCheckMark(bool shown);

    // Finds the widgets, logs the missing ones once and keeps the click
    // bindings, which end with the manager.
    CDialogBase binder;
    std::weak_ptr<void> windowLife;
    std::weak_ptr<void> balloonLife;

    aSound* showSound = nullptr;
    GUI::Style* styles[4] = {nullptr, nullptr, nullptr, nullptr};
    GUI::Widget* window = nullptr;
    GUI::Widget* balloon = nullptr;
    GUI::Widget* text = nullptr;
    GUI::Widget* closeButton = nullptr;
    GUI::Widget* dontShow = nullptr;
    GUI::Widget* checkMark = nullptr;
    // The layout of the script.
    int balloonX = 0;
    int balloonY = 0;
    int balloonHeight = 0;
    int textY = 0;
    int dontShowY = 0;
    // What a shown tip changes, put back by the destructor.
    aRect balloonRect{0, 0, 0, 0};
    aRect textRect{0, 0, 0, 0};
    int closeY = 0;
    float balloonAlpha = 1;
    GUI::Style* balloonStyle = nullptr;

    float fadeTime = 0;
    float closeAnywhereTime = 0;
    std::map<std::string, Tip> tips;
    Tip* current = nullptr;
    // Seconds since the tip was shown; negative while it fades out.
    float tipTime = 0;
    std::set<std::string> reportedMissing;
};
