#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/dialogs/CDialogBase.h"
#include "vorn/kernel/aRect.h"

class aImage;
namespace GUI {
class EventArgs;
class Widget;
}  // namespace GUI

// A call between two personages, the window "PhoneCall": their portraits
// left and right, a box that grows upwards to fit its text, and Continue
// (state 3), over a black veil that darkens the screen to half within half
// a second. The investigation opens it and closes it on state 3.
class CDialogPhoneCall : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "PhoneCall";
    // The veil's progress per second, and its darkest alpha.
    static constexpr float kVeilSpeed = 2.0f;
    static constexpr float kVeilAlpha = 0.5f;

    CDialogPhoneCall();
    // Puts the box back as the script placed it, unless the GUI has
    // deleted it already.
    ~CDialogPhoneCall() override;

    void OneTimeInit() override;
    // State 2 with the veil starting from clear.
    void Show() override;

    // Lays the text out at once and fits the box to it, its bottom edge kept.
    void SetText(const std::wstring& text);
    void SetTextFromLocaleServer(const std::string& key, const std::string& group);
    // A null image clears that side.
    void SetLeftPersonage(aImage* image);
    void SetRightPersonage(aImage* image);

    void Update(float seconds);
    bool HandleBeginRender(const GUI::EventArgs& args);

    float GetVeilProgress() const { return veil; }
    // The veil's alpha, 0 to 255, as it is drawn now.
    uint32_t GetVeilAlpha() const { return static_cast<uint32_t>(255.0f * kVeilAlpha * veil); }
    GUI::Widget* GetDialogBox() const { return box; }

private:
    void SetPortrait(const char* name, aImage* image);

    GUI::Widget* box = nullptr;
    GUI::Widget* frame = nullptr;
    GUI::Widget* text = nullptr;
    aRect boxRect{0, 0, 0, 0};
    aRect textRect{0, 0, 0, 0};
    aRect frameRect{0, 0, 0, 0};
    float veil = 0;
    std::weak_ptr<void> windowLife;
};
