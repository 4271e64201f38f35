#pragma once

#include <memory>
#include <string>

#include "game/scene/CSpyObjImage.h"

class aFont;
class aGDI;

namespace GUI {
class Widget;
}

// A scene object that lays out a localized text inside a rectangle, over an
// optional image or a filled rectangle in the object's colour (none when
// the colour is 0):
//
//   [note]
//   Class       = text
//   Image       = paper        ; optional; its size is the default rectangle
//   Width       = 200          ; the rectangle, unzoomed
//   Height      = 80
//   HorzBorders = 10           ; margins between the rectangle and the text
//   VertBorders = 4
//   Font        = Serif        ; a font of the GUI scripts
//   FontSize    = 1.0
//   LineSpacing = 0
//   HorzFormat  = left         ; left, center, right or width (exact case)
//   VertFormat  = top          ; top, center or bottom (exact case)
//   StringID    = NOTE_TEXT    ; locale key of the text
//   TextColor   = FF000000
//
// The text is shown by a static text widget of the GUI ("StaticText" in the
// widget factory) that belongs to no window: the object places, sizes,
// updates and draws it itself, and sets the widget's own settings through
// its script properties (TextNormalColor, HorzFormatting, VertFormatting,
// LineSpacing, ForceIntXY). Without such a widget the object logs it once
// and shows no text.
//
// The font is drawn at 0.5555555 x (zoom x + zoom y) times FontSize, so
// 1.1111111 times at zoom (1, 1).
class CSpyObjText : public CSpyObjImage {
public:
    CSpyObjText() = default;
    ~CSpyObjText() override;
    CSpyObjText(const CSpyObjText&) = delete;
    CSpyObjText& operator=(const CSpyObjText&) = delete;

    // The image kind's copy; from another text object also its settings,
    // its sizes and text colours, and a widget of its own showing the same
    // text in the same place.
    CSpyObject& operator=(const CSpyObject& other) override;

    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

    static std::string GetClassStaticName() { return "text"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void Init(const std::string& group, aOptionsFile& file, const std::string& name) override;
    // Nothing when the colour is 0; else the image, or the filled rectangle.
    void Render() override;
    // The text, in the current text colour.
    void Render2() override;
    void RenderInInventoryType() override {}
    void FrameMove(float dt) override;
    // With an image the image's test; without one the widget's rectangle,
    // unless AlphaClick is 255.
    bool IsMouseOver(int x, int y) override;
    void Reset() override;
    // The widget follows, inside the borders.
    void SetCoord(const D3DXVECTOR2& coordinate) override;
    void SetZoom(const D3DXVECTOR2& zoom, bool keepCentre) override;
    uint16_t GetWidth() const override;
    uint16_t GetHeight() const override;
    // A text object has no inventory form.
    void SetPlaceInInventory(bool) override {}
    // Lays the text out at once.
    void SetText(const std::wstring& text) override;
    std::wstring GetText() const override;

    virtual void SetTextColor(const unsigned int& colour) { m_curTextColor = colour; }
    virtual aFont* GetFont();

    // The text widget; null when none could be made.
    GUI::Widget* GetWidget() const { return m_widget.get(); }

    // The widget's formatting codes of the format words; any other word
    // (case counts) gives left (1) or top (3).
    static int HorzFormatCode(const std::string& word);
    static int VertFormatCode(const std::string& word);

private:
    // A new widget named like the object, initialized; null (logged) when
    // the GUI has no static text.
    void MakeWidget();
    // Font, formatting and whole-pixel placement (off) to the widget.
    void ApplyWidgetSettings(aFont* font);
    void SetLineSpacingOfWidget(float spacing);

    aGDI* m_gdi = nullptr;
    std::string m_fontName;
    float m_fontSize = 1.0f;
    float m_lineSpacing = 0.0f;
    int m_horzFormat = 1;
    int m_vertFormat = 3;
    std::string m_stringId;
    uint32_t m_textColor = 0xFFFFFFFF;
    uint32_t m_horzBorder = 0;
    uint32_t m_vertBorder = 0;
    std::shared_ptr<GUI::Widget> m_widget;
    float m_curWidth = 0;
    float m_curHeight = 0;
    uint32_t m_curTextColor = 0xFFFFFFFF;
};
