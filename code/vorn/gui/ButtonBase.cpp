/*
 * Registers the caption properties, applies them after the base widget's, keeps the pushed state
 * from mouse presses and releases, and lays out and prints the caption. RenderSelf passes the
 * widget's whole screen rectangle to DrawCaption, and a derived class such as Checkbox may pass a
 * smaller one. DrawCaption gets its colour from CalculateTextColor, fades it by the widget's
 * alpha, and aligns each line on its own inside the block.
 */
#include "vorn/gui/ButtonBase.h"

#include "vorn/gfx/aFont.h"

#include <algorithm>
#include <cmath>

namespace GUI {

ButtonBase::ButtonBase(const std::string& name) : Widget(name) {
    AddProperty("TextHorzAlign", &propTextHorzAlign);
    AddProperty("TextVertAlign", &propTextVertAlign);
    AddProperty("TextPushOffset", &propTextPushOffset);
    AddProperty("TextExtent", &propTextExtent);
    AddProperty("TextColor", &propTextColor);
    AddProperty("TextNormalColor", &propTextNormalColor);
    AddProperty("TextDisabledColor", &propTextDisabledColor);
    AddProperty("TextHoverColor", &propTextHoverColor);
    AddProperty("TextPushedColor", &propTextPushedColor);
    AddProperty("LineSpacing", &propLineSpacing);
    AddProperty("ForceIntXY", &propForceIntXY);
}

void ButtonBase::EndFillProperties() {
    // Widget::EndFillProperties may destroy this widget; the token lets the code find that out and
    // stop before it touches any member.
    const std::weak_ptr<void> alive = GetLifeToken();
    Widget::EndFillProperties();
    if (alive.expired()) return;
    if (propTextColor.IsModified()) {
        uint32_t colours[4];
        // The four colours come in the order normal, hover, pushed, disabled, which is the
        // argument order of SetTextColor.
        propTextColor.GetColor4(colours);
        SetTextColor(colours[0], colours[1], colours[2], colours[3]);
    }
    // A single colour overrides the same colour of TextColor.
    if (propTextNormalColor.IsModified()) SetTextNormalColor(propTextNormalColor.GetColor());
    if (propTextDisabledColor.IsModified()) SetTextDisabledColor(propTextDisabledColor.GetColor());
    if (propTextHoverColor.IsModified()) SetTextHoverColor(propTextHoverColor.GetColor());
    if (propTextPushedColor.IsModified()) SetTextPushedColor(propTextPushedColor.GetColor());
    if (propTextExtent.IsModified()) SetTextExtent(propTextExtent.GetVector());
    if (propTextPushOffset.IsModified()) SetTextPushOffset(propTextPushOffset.GetVector());
    if (propTextHorzAlign.IsModified()) SetTextHorzAlign(StringToHorzAlign(propTextHorzAlign.Get().c_str()));
    if (propTextVertAlign.IsModified()) SetTextVertAlign(StringToVertAlign(propTextVertAlign.Get().c_str()));
    if (propLineSpacing.IsModified()) SetLineSpacing(propLineSpacing.GetFloat());
    if (propForceIntXY.IsModified()) SetForceIntXY(propForceIntXY.GetBool());
}

void ButtonBase::SetTextColor(unsigned long normal, unsigned long hover, unsigned long pushedColour,
                              unsigned long disabled) {
    SetTextNormalColor(normal);
    SetTextHoverColor(hover);
    SetTextPushedColor(pushedColour);
    SetTextDisabledColor(disabled);
}

uint32_t ButtonBase::CalculateTextColor() const {
    if (!IsEnabled(false)) return textDisabled;
    if (pushed) return textPushed;
    // The hover colour is reached in proportion to the fade: a fade of 0 gives normal and 1 gives
    // hover; at 0.25 a red channel going from 1 to 0 gives 0.75.
    return textNormal + (textHover - textNormal) * GetFadeState();
}

void ButtonBase::OnMouseDown(MouseEventArgs& args) {
    // A press of any other button clears the state as well.
    pushed = args.button == 0;
    Widget::OnMouseDown(args);
}

void ButtonBase::OnMouseUp(MouseEventArgs& args) {
    // A release of any button clears it.
    pushed = false;
    Widget::OnMouseUp(args);
}

void ButtonBase::RenderSelf() { DrawCaption(GetScreenRect()); }

void ButtonBase::DrawCaption(const aRect& target) {
    const std::wstring& text = GetText();
    aFont* font = GetFont(false);
    if (text.empty() || font == nullptr) return;
    font->setSize(GetFontSize(false));

    // Each line feed starts a new line, so "a\nb" counts 2 lines and a trailing line feed adds an
    // empty last line.
    size_t lines = 1;
    for (wchar_t c : text)
        if (c == L'\n') ++lines;
    const float lineHeight = font->getFontHeight() * font->getCharScale() + lineSpacing;
    const float blockHeight = static_cast<float>(lines) * lineHeight;
    const float x0 = target.x, y0 = target.y, width = target.w, height = target.h;
    float top = 0;
    // The top and bottom alignments inset the block by textExtent.y, while centring ignores it: in
    // a rectangle 40 high, a block of 28 starts 6 below the top.
    switch (textVertAlign) {
        case VA_TOP: top = y0 + textExtent.y; break;
        case VA_CENTER: top = y0 + (height - blockHeight) / 2; break;
        default: top = y0 + height - textExtent.y - blockHeight; break;
    }

    // The caption fades with the button: a button faded out shows no bare words.
    uint32_t colour = CalculateTextColor();
    const float alpha = std::clamp(GetAlpha(false), 0.0f, 1.0f);
    if (alpha < 1.0f)
        colour = (colour & 0x00FFFFFFu) | (static_cast<uint32_t>(std::lround((colour >> 24) * alpha)) << 24);
    font->setColor(colour);
    size_t begin = 0;
    std::wstring piece;
    for (size_t i = 0; i < lines; ++i) {
        // The last line has no line feed after it and ends at the text's end; begin then skips the
        // line feed that ended the line.
        size_t end = text.find(L'\n', begin);
        if (end == std::wstring::npos) end = text.size();
        // A caption of one line is printed as it is, without a copy.
        if (lines > 1) piece.assign(text, begin, end - begin);
        const std::wstring& line = lines > 1 ? piece : text;
        begin = end + 1;

        // Each line is measured on its own, so the lines of a centred caption are centred one by
        // one.
        const float w = font->getTextRect(line).x;
        float x = 0;
        switch (textHorzAlign) {
            case HA_LEFT: x = x0 + textExtent.x; break;
            case HA_CENTER: x = x0 + (width - w) / 2; break;
            default: x = x0 + width - textExtent.x - w; break;
        }
        float y = top + static_cast<float>(i) * lineHeight;
        // While the button is pushed, every line moves by the push offset.
        if (pushed) {
            x += pushOffset.x;
            y += pushOffset.y;
        }
        font->print(x, y, line, printFlags);
    }
}

}  // namespace GUI
