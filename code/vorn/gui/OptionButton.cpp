/*
 * Steps an option index on each click and draws the caption at the left and the chosen option at
 * the right. OnMouseClick lets the button base handle the click first, then advances the index and
 * raises OptionChanged. RenderSelf gives both texts the same vertical position and the same
 * pressed shift.
 */
#include "vorn/gui/OptionButton.h"

#include "vorn/gfx/aFont.h"

namespace GUI {

OptionButton::OptionButton(const std::string& name) : ButtonBase(name) { AddEvent(EventOptionChanged); }

void OptionButton::OnMouseClick(MouseEventArgs& args) {
    // Handlers run by the base class may destroy this button; the token shows that before current
    // is touched.
    const std::weak_ptr<void> alive = GetLifeToken();
    ButtonBase::OnMouseClick(args);
    if (alive.expired() || options.empty()) return;
    // From -1 the first click chooses option 0; with three options the index then runs 0, 1, 2, 0.
    ++current;
    if (current >= static_cast<int>(options.size())) current = 0;
    WidgetEventArgs changed(this);
    OnOptionChanged(changed);
}

void OptionButton::OnOptionChanged(WidgetEventArgs& args) { LaunchEvent(EventOptionChanged, args); }

void OptionButton::RenderSelf() {
    aFont* font = GetFont(false);
    if (font == nullptr) return;
    font->setSize(GetFontSize(false));

    const aRect screen = GetScreenRect();
    const D3DXVECTOR2 extent = GetTextExtent();
    const D3DXVECTOR2 size = font->getTextRect(GetText());
    float y = 0;
    // Top and bottom alignment keep the text inset from that edge; centring uses the text's own
    // height.
    switch (GetTextVertAlign()) {
        case VA_TOP: y = screen.y + extent.y; break;
        case VA_CENTER: y = screen.y + (screen.h - size.y) / 2; break;
        default: y = screen.y + screen.h - extent.y - size.y; break;
    }
    float x = screen.x + extent.x;
    // The pressed shift applies only while the button is enabled.
    const bool shifted = IsEnabled(false) && IsPushed();
    if (shifted) {
        x += GetTextPushOffset().x;
        y += GetTextPushOffset().y;
    }
    font->setColor(CalculateTextColor());
    font->print(x, y, GetText(), GetPrintFlags());

    // Nothing is drawn at the right before the first click, or when the index falls outside the
    // list.
    if (current < 0 || current >= static_cast<int>(options.size())) return;
    // The option ends at the right inset.
    const std::wstring& option = options[static_cast<size_t>(current)];
    // The option is right-aligned: with screen x 100, width 200, inset 10 and an option 50 wide,
    // it starts at 240.
    float optionX = screen.x + screen.w - extent.x - font->getTextRect(option).x;
    // Only x is shifted here, because y already carries the pressed shift.
    if (shifted) optionX += GetTextPushOffset().x;
    font->print(optionX, y, option, GetPrintFlags());
}

}  // namespace GUI
