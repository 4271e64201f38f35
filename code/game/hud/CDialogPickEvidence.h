#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/dialogs/CDialogBase.h"
#include "vorn/kernel/aRect.h"

namespace GUI {
class Widget;
}

// A picked piece of evidence shown large, the window "PickEvidence": a
// panel ("panel") with its frame ("over_style") that grows to fit the
// evidence, the personage's line about it ("text", when the script has
// one) and Continue (state 3). The investigation draws the evidence
// centred in GetEvidenceRect. While shown, every drawing of the window sets
// the state back to 2.
class CDialogPickEvidence : public CDialogBase {
public:
    enum { STATE_CONTINUE = 3 };
    static constexpr const char* kWindow = "PickEvidence";
    // The free border around the evidence on each side of the panel.
    static constexpr int kMargin = 20;

    CDialogPickEvidence();
    // Puts the window, the panel and the frame back as the script placed
    // them, unless the GUI has deleted the window already.
    ~CDialogPickEvidence() override;

    void OneTimeInit() override;
    // Fits the panel to an evidence of that size with the margin on each
    // side and, below it, the strip at the window's foot that the line and
    // Continue take: never smaller than the script made it, the frame with
    // it, the line as much wider and as much higher as its text's lines
    // need (growing up from the foot, the strip with it), and the window
    // grown by as much: evenly around its centre for the evidence, upwards
    // for the line's own growth, so that Continue stays where the evidence
    // alone puts it. Each call starts from the script's rectangles, so a
    // smaller evidence shrinks it back. The line's text is set first
    // (SetText).
    void ResizeWindowForEvidenceRect(unsigned width, unsigned height);
    // The panel on the screen (moved by the window's position), its height
    // grown by the smallest y of Continue and the line as the script gives
    // them: widgets aligned to the window's foot have a negative y, and the
    // rectangle then leaves their strip out. Empty without the window or
    // the panel.
    aRect GetEvidenceRect();
    // The line of "text", laid out at once; nothing without the widget.
    void SetText(const std::wstring& value);

    GUI::Widget* GetPanel() const { return panel; }
    GUI::Widget* GetFrame() const { return frame; }
    GUI::Widget* GetTextWidget() const { return text; }

private:
    // How far the widgets at the window's foot reach up into the panel:
    // minus the smallest negative y of Continue and the line, else 0.
    int64_t FootStrip() const;
    // The same with the line's y at `textY`.
    int64_t FootStrip(int64_t textY) const;
    // The line at that width and as high as its text needs, never lower
    // than the script made it.
    void FitText(int64_t width);

    GUI::Widget* panel = nullptr;
    GUI::Widget* frame = nullptr;
    GUI::Widget* continueButton = nullptr;
    GUI::Widget* text = nullptr;
    aRect windowRect{0, 0, 0, 0};
    aRect panelRect{0, 0, 0, 0};
    aRect frameRect{0, 0, 0, 0};
    aRect textRect{0, 0, 0, 0};
    std::weak_ptr<void> windowLife;
};
