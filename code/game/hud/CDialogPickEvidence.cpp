#include "game/hud/CDialogPickEvidence.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"

namespace {

// A size as a widget holds it.
unsigned short ToSize(int64_t value) { return static_cast<unsigned short>(std::clamp<int64_t>(value, 0, 0xFFFF)); }

short ToCoord(int64_t value) { return static_cast<short>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX)); }

// The height the widget's text takes, in whole pixels; 0 for a widget that
// lays out no text.
int64_t textHeightOf(GUI::Widget& widget) {
    auto* lines = dynamic_cast<GUI::StaticText*>(&widget);
    if (lines == nullptr) return 0;
    const float height = lines->GetTextHeight();
    if (!std::isfinite(height) || height <= 0) return 0;
    return static_cast<int64_t>(std::ceil(std::min(height, 65535.0f)));
}

}  // namespace

CDialogPickEvidence::CDialogPickEvidence() = default;

CDialogPickEvidence::~CDialogPickEvidence() {
    if (GetState() == STATE_NEW || window == nullptr || windowLife.expired()) return;
    window->SetAreaRect(windowRect);
    if (panel != nullptr) panel->SetAreaRect(panelRect);
    if (frame != nullptr) frame->SetAreaRect(frameRect);
    if (text != nullptr) text->SetAreaRect(textRect);
}

void CDialogPickEvidence::OneTimeInit() {
    if (GetState() != STATE_NEW) return;
    window = FindWindow(kWindow);
    if (window != nullptr) {
        window->SetRenderNotifyEnabled(true);
        windowLife = window->GetLifeToken();
    }
    SubscribeToStateSwitcher(window, GUI::Widget::EventBeginRender, STATE_SHOWN);
    continueButton = FindWidget(window, "Continue");
    SubscribeToStateSwitcher(continueButton, GUI::Widget::EventClick, STATE_CONTINUE);
    panel = FindWidget(window, "panel");
    frame = FindWidget(panel, "over_style");
    // The line is the script's choice: a window without it shows none.
    if (window != nullptr) text = window->GetChild("text", true);
    if (window != nullptr) windowRect = window->GetAreaRect();
    if (panel != nullptr) panelRect = panel->GetAreaRect();
    if (frame != nullptr) frameRect = frame->GetAreaRect();
    if (text != nullptr) textRect = text->GetAreaRect();
    CDialogBase::OneTimeInit();
}

void CDialogPickEvidence::ResizeWindowForEvidenceRect(unsigned width, unsigned height) {
    if (window == nullptr || panel == nullptr) return;
    const int64_t panelW = std::max<int64_t>(panelRect.w, int64_t{width} + 2 * kMargin);
    // The evidence must fit above the line and Continue, not under them:
    // first as the script's line would have it, then with the line as high
    // as its text needs.
    const int64_t evidenceH = int64_t{height} + 2 * kMargin;
    const int64_t scriptPanelH = std::max<int64_t>(panelRect.h, evidenceH + FootStrip(textRect.y));
    if (text != nullptr) FitText(int64_t{textRect.w} + panelW - panelRect.w);
    const int64_t panelH = std::max<int64_t>(panelRect.h, evidenceH + FootStrip(text != nullptr ? text->GetY() : 0));
    panel->SetAreaRect(aRect(panelRect.x, panelRect.y, ToSize(panelW), ToSize(panelH)));
    if (frame != nullptr) frame->SetAreaRect(aRect(frameRect.x, frameRect.y, ToSize(panelW), ToSize(panelH)));

    // The window keeps its border around the panel and its centre as the
    // evidence sizes it; what a long line adds it grows upwards, so that
    // Continue stays where the evidence alone puts it.
    const int64_t border = windowRect.h - panelRect.h;
    const int64_t windowW = panelW + (windowRect.w - panelRect.w);
    const int64_t windowH = panelH + border;
    const int64_t windowX = windowRect.x - (windowW - windowRect.w) / 2;
    const int64_t foot = windowRect.y - (scriptPanelH + border - windowRect.h) / 2 + scriptPanelH + border;
    window->SetAreaRect(aRect(ToCoord(windowX), ToCoord(foot - windowH), ToSize(windowW), ToSize(windowH)));
}

void CDialogPickEvidence::FitText(int64_t width) {
    // The lines depend on the width: laid out at the new width first, then
    // the line given the height they take. A text drawn from the script's
    // height alone loses its lines past it, and a text aligned to its foot
    // would run up under the evidence.
    text->SetAreaRect(aRect(textRect.x, textRect.y, ToSize(width), textRect.h));
    const int64_t needed = textHeightOf(*text);
    const int64_t grow = std::max<int64_t>(0, needed - textRect.h);
    if (grow == 0) return;
    // A line placed from the window's foot (a negative y) grows upwards,
    // so that the strip it and Continue take grows with it.
    const int64_t y = textRect.y < 0 ? int64_t{textRect.y} - grow : int64_t{textRect.y};
    text->SetAreaRect(aRect(textRect.x, ToCoord(y), ToSize(width), ToSize(int64_t{textRect.h} + grow)));
}

int64_t CDialogPickEvidence::FootStrip() const { return FootStrip(text != nullptr ? text->GetY() : 0); }

int64_t CDialogPickEvidence::FootStrip(int64_t textY) const {
    int64_t top = 0;
    if (continueButton != nullptr) top = std::min<int64_t>(top, continueButton->GetY());
    if (text != nullptr) top = std::min<int64_t>(top, textY);
    return -top;
}

aRect CDialogPickEvidence::GetEvidenceRect() {
    if (window == nullptr || panel == nullptr) return aRect(0, 0, 0, 0);
    const aRect r = panel->GetAreaRect();
    // A Continue placed from the top (a positive y) keeps its old meaning:
    // the panel grows by it.
    int64_t grow = continueButton != nullptr ? continueButton->GetY() : 0;
    if (FootStrip() > 0) grow = -FootStrip();
    return aRect(ToCoord(int64_t{r.x} + window->GetX()), ToCoord(int64_t{r.y} + window->GetY()), r.w,
                 ToSize(int64_t{r.h} + grow));
}

void CDialogPickEvidence::SetText(const std::wstring& value) {
    if (text == nullptr) return;
    text->SetText(value);
    text->Update(0);
}
