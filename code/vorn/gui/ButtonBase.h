#pragma once

#include <cstdint>

#include "device/D3DXCOLOR.h"
#include "device/D3DXVECTOR2.h"
#include "vorn/gui/Widget.h"

namespace GUI {

// The common base of the clickable buttons: the pushed state and the
// caption. The caption is the widget's text, split into lines at line
// feeds, placed as a block by the text alignments and insets, in one colour
// per look (normal, hover, pushed, disabled), moved by the push offset
// while the button is held down. The look of the button itself is the
// derived class's; this class is never made on its own.
class ButtonBase : public Widget {
public:
    explicit ButtonBase(const std::string& name);
    ~ButtonBase() override = default;

    void EndFillProperties() override;
    std::string GetClassName() const override { return "ButtonBase"; }
    bool IsClassA(const std::string& name) const override { return name == "ButtonBase" || Widget::IsClassA(name); }
    // The caption.
    void RenderSelf() override;
    // The left button pushes the button, any other leaves it up; the GUI
    // server sends the release to the widget that got the press, so the
    // button stays pushed until then, wherever the mouse is.
    void OnMouseDown(MouseEventArgs& args) override;
    void OnMouseUp(MouseEventArgs& args) override;

    // Normal, hover, pushed and disabled, as 0xAARRGGBB.
    void SetTextColor(unsigned long normal, unsigned long hover, unsigned long pushed, unsigned long disabled);
    void SetTextNormalColor(unsigned long colour) { textNormal = static_cast<uint32_t>(colour); }
    void SetTextDisabledColor(unsigned long colour) { textDisabled = static_cast<uint32_t>(colour); }
    void SetTextHoverColor(unsigned long colour) { textHover = static_cast<uint32_t>(colour); }
    void SetTextPushedColor(unsigned long colour) { textPushed = static_cast<uint32_t>(colour); }
    void SetTextPushOffset(D3DXVECTOR2 offset) { pushOffset = offset; }
    // The caption's inset from the edge its alignment names (centred
    // alignments ignore it).
    void SetTextExtent(D3DXVECTOR2 extent) { textExtent = extent; }
    void SetTextHorzAlign(HorizontalAlign align) { textHorzAlign = align; }
    void SetTextVertAlign(VerticalAlign align) { textVertAlign = align; }
    // Pixels added to the height of every caption line.
    void SetLineSpacing(float spacing) { lineSpacing = spacing; }
    float GetLineSpacing() const { return lineSpacing; }
    // Glyphs at whole pixels.
    void SetForceIntXY(bool on) { printFlags = on ? 16 : 0; }
    bool GetForceIntXY() const { return printFlags == 16; }

    bool IsPushed() const { return pushed; }
    // The caption colour of the present look: disabled, else pushed, else
    // normal blended toward hover by the hover fade.
    uint32_t CalculateTextColor() const;

protected:
    // The caption laid out in a screen rectangle.
    void DrawCaption(const aRect& target);

    D3DXVECTOR2 GetTextPushOffset() const { return pushOffset; }
    D3DXVECTOR2 GetTextExtent() const { return textExtent; }
    VerticalAlign GetTextVertAlign() const { return textVertAlign; }
    int GetPrintFlags() const { return printFlags; }

private:
    D3DXCOLOR textNormal{1, 1, 1, 1};
    D3DXCOLOR textDisabled{1, 1, 1, 1};
    D3DXCOLOR textHover{1, 1, 1, 1};
    D3DXCOLOR textPushed{1, 1, 1, 1};
    D3DXVECTOR2 pushOffset{0, 0};
    D3DXVECTOR2 textExtent{0, 0};
    HorizontalAlign textHorzAlign = HA_CENTER;
    VerticalAlign textVertAlign = VA_CENTER;
    float lineSpacing = 0;
    bool pushed = false;
    int32_t printFlags = 16;

    Property propTextHorzAlign;
    Property propTextVertAlign;
    Property propTextPushOffset;
    Property propTextExtent;
    Property propTextColor;
    Property propTextNormalColor;
    Property propTextDisabledColor;
    Property propTextHoverColor;
    Property propTextPushedColor;
    Property propLineSpacing;
    Property propForceIntXY;
};

}  // namespace GUI
