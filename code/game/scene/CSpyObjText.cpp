/*
 * Implements the text kind of scene object. Init reads the section's keys into fields and makes a
 * static text widget named like the object. Reset gives that widget its font, formatting, text
 * colour and localized string, then lets the base reset place and zoom it through this kind's
 * SetCoord and SetZoom. SetZoom keeps m_curWidth and m_curHeight as the zoomed rectangle, and from
 * the zoom and borders derives the widget's font size, line spacing and inner size. Render draws
 * the background (image or filled rectangle) and Render2 draws the text over it. Widget calls are
 * skipped when no widget could be made.
 */
#include "game/scene/CSpyObjText.h"

#include <cstdio>

#include "game/resources/CResManager.h"
#include "game/save/SaveValues.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/gfx/aGDI.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetFactory.h"
#include "vorn/kernel/aLog.h"

namespace {

// The font scale per unit of zoom x + zoom y, and the rounding term of the
// widget's size; the nearest float to the decimal, not 5/9.
constexpr float kTextScale = 0.5555555f;

// The widget factory's class of the text widget.
const char* const kWidgetClass = "StaticText";

// The script word of a formatting code, as the static text reads it.
const char* formatWord(int code) {
    // Inverse of HorzFormatCode and VertFormatCode, e.g. VertFormatCode("bottom") gives 4, which
    // maps back to "bottom"; code 1 and any unknown code give "left".
    switch (code) {
        case 0: return "center";
        case 2: return "right";
        case 3: return "top";
        case 4: return "bottom";
        case 5: return "width";
        default: return "left";
    }
}

// Truncated toward zero, at least 0.
unsigned int wholePixels(float value) {
    // One test turns away negatives, zero and NaN, because NaN fails every comparison.
    if (!(value > 0)) return 0;
    // Values of 2^32 and above saturate instead of reaching the cast, which could not hold them.
    if (value >= 4294967296.0f) return 0xFFFFFFFFu;
    return static_cast<unsigned int>(value);
}

std::string hexColour(uint32_t colour) {
    char text[16];
    // Eight upper-case digits, e.g. 0xFF000000 gives "FF000000"; 16 bytes hold them and the
    // terminator.
    std::snprintf(text, sizeof text, "%08X", colour);
    return text;
}

}  // namespace

CSpyObjText::~CSpyObjText() = default;

// The fallback 1 is also the left code, so "left" needs no branch of its own.
int CSpyObjText::HorzFormatCode(const std::string& word) {
    if (word == "center") return 0;
    if (word == "right") return 2;
    if (word == "width") return 5;
    return 1;
}

// The fallback 3 is the top code, so "top" and any unknown word both land here.
int CSpyObjText::VertFormatCode(const std::string& word) {
    if (word == "center") return 0;
    if (word == "bottom") return 4;
    return 3;
}

void CSpyObjText::MakeWidget() {
    // Dropped before the factory is asked, so a failed NewWidget leaves m_widget null instead of
    // keeping an older widget.
    m_widget.reset();
    GUI::Widget* widget = GUI::WidgetFactory::Instance().NewWidget(kWidgetClass, m_name);
    if (widget == nullptr) {
        a_log("CSpyObjText: object '%s' has no text widget and shows no text", m_name.c_str());
        return;
    }
    m_widget.reset(widget);
    m_widget->Initialize();
}

void CSpyObjText::ApplyWidgetSettings(aFont* font) {
    if (!m_widget) return;
    m_widget->SetFont(font);
    m_widget->BeginFillProperties();
    m_widget->SetProperty("HorzFormatting", formatWord(m_horzFormat));
    m_widget->SetProperty("VertFormatting", formatWord(m_vertFormat));
    m_widget->SetProperty("ForceIntXY", "0");
    m_widget->EndFillProperties();
}

void CSpyObjText::SetLineSpacingOfWidget(float spacing) {
    // Nine digits give the float back exactly.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(spacing));
    m_widget->BeginFillProperties();
    m_widget->SetProperty("LineSpacing", text);
    m_widget->EndFillProperties();
}

CSpyObject& CSpyObjText::operator=(const CSpyObject& other) {
    // The base copy runs even when other is no text object; this object's text fields and widget
    // then stay as they were.
    CSpyObjImage::operator=(other);
    const auto* text = dynamic_cast<const CSpyObjText*>(&other);
    if (text == nullptr || text == this) return *this;
    m_gdi = text->m_gdi;
    m_fontName = text->m_fontName;
    m_fontSize = text->m_fontSize;
    m_lineSpacing = text->m_lineSpacing;
    m_horzFormat = text->m_horzFormat;
    m_vertFormat = text->m_vertFormat;
    m_stringId = text->m_stringId;
    m_textColor = text->m_textColor;
    m_horzBorder = text->m_horzBorder;
    m_vertBorder = text->m_vertBorder;
    m_curWidth = text->m_curWidth;
    m_curHeight = text->m_curHeight;
    m_curTextColor = text->m_curTextColor;
    // Sharing the other's widget would tie both texts together; the copy
    // gets its own, set up as the other's stands now.
    MakeWidget();
    if (m_widget) {
        // The font comes from the source's widget, not from m_fontName, so the copy shows the font
        // the source shows now.
        ApplyWidgetSettings(text->m_widget ? text->m_widget->GetFont(true) : nullptr);
        // Recomputes font size, line spacing and widget size from the copied zoom; the explicit
        // SetCoord follows because SetZoom with false only re-places the widget when there are
        // borders.
        SetZoom(m_zoom, false);
        SetCoord(m_coord);
        // The text is taken from the source's widget, not looked up again by m_stringId.
        SetText(text->GetText());
    }
    return *this;
}

void CSpyObjText::Init(const std::string& group, aOptionsFile& file, const std::string& name) {
    CSpyObject::Init(group, file, name);
    // Cleared first, so an image missing from the group or an absent resource manager leaves null
    // pointers.
    m_image = nullptr;
    m_invImage = nullptr;
    m_gdi = nullptr;
    CResManager* res = CResManager::getSingletonPtr();
    // The options file logs a missing Image; a missing picture is silent.
    const std::string imageName = file.getFromCurrentSection("Image");
    if (res != nullptr) {
        m_gdi = &res->GetGDI();
        if (res->GetImageManager()->IsImageExist(imageName, group)) m_image = res->GetImage(imageName, group);
    }
    MakeWidget();

    if (m_image != nullptr) {
        m_width = file.isKeyExistInCurrentSection("Width")
                      ? static_cast<uint32_t>(file.getIntFromCurrentSection("Width"))
                      : m_image->getWidth();
        m_height = file.isKeyExistInCurrentSection("Height")
                       ? static_cast<uint32_t>(file.getIntFromCurrentSection("Height"))
                       : m_image->getHeight();
    } else {
        // Without an image there is no default size, so Width and Height are read whether or not
        // they exist.
        m_width = static_cast<uint32_t>(file.getIntFromCurrentSection("Width"));
        m_height = static_cast<uint32_t>(file.getIntFromCurrentSection("Height"));
    }
    // Borders are margins on each side; SetZoom takes each of them off twice.
    m_horzBorder = file.isKeyExistInCurrentSection("HorzBorders")
                       ? static_cast<uint32_t>(file.getIntFromCurrentSection("HorzBorders"))
                       : 0;
    m_vertBorder = file.isKeyExistInCurrentSection("VertBorders")
                       ? static_cast<uint32_t>(file.getIntFromCurrentSection("VertBorders"))
                       : 0;
    m_fontName = file.getFromCurrentSection("Font");
    m_fontSize = ReadFloatKey(file, "FontSize", 1.0f);
    m_lineSpacing = ReadFloatKey(file, "LineSpacing", 0.0f);
    // The defaults 1 and 3 are the codes of left and top.
    m_horzFormat =
        file.isKeyExistInCurrentSection("HorzFormat") ? HorzFormatCode(file.getFromCurrentSection("HorzFormat")) : 1;
    m_vertFormat =
        file.isKeyExistInCurrentSection("VertFormat") ? VertFormatCode(file.getFromCurrentSection("VertFormat")) : 3;
    m_stringId = file.isKeyExistInCurrentSection("StringID") ? file.getFromCurrentSection("StringID") : "";
    // The text's own colour, apart from m_color, which colours only the background.
    m_textColor = ReadColorKey(file, "TextColor", 0xFFFFFFFF);
}

void CSpyObjText::Reset() {
    // Starts from the unzoomed size, so the base reset's SetZoom measures its change from there:
    // m_width 200 and an initial zoom of 1.5 give dW 100.
    m_curWidth = static_cast<float>(m_width);
    m_curHeight = static_cast<float>(m_height);
    SetTextColor(m_textColor);
    GUI::Server* gui = GUI::Server::getSingletonPtr();
    // Looks the font up by name; without a GUI server the widget gets a null font.
    ApplyWidgetSettings(gui != nullptr ? gui->GetFont(m_fontName) : nullptr);
    std::wstring text;
    if (!m_stringId.empty()) {
        CResManager* res = CResManager::getSingletonPtr();
        // An empty StringID, or no resource manager, leaves the text empty.
        if (res != nullptr) text = res->GetString(m_stringId, "");
    }
    SetText(text);
    // Its SetCoord and SetZoom are this kind's: the widget is placed and sized.
    CSpyObject::Reset();
}

void CSpyObjText::Render() {
    // A colour of 0 hides only the background; Render2 still draws the text in its own colour.
    if (m_color == 0) return;
    if (m_image != nullptr) {
        CSpyObjImage::Render();
    } else if (m_gdi != nullptr) {
        m_gdi->SetColor(m_color);
        m_gdi->Rect(m_coord.x, m_coord.y, GetWidth(), GetHeight(), true);
    }
}

void CSpyObjText::Render2() {
    if (!m_widget) return;
    m_widget->BeginFillProperties();
    // The colour is pushed at every frame, so SetTextColor only stores a value and never touches
    // the widget.
    m_widget->SetProperty("TextNormalColor", hexColour(m_curTextColor));
    m_widget->EndFillProperties();
    m_widget->RenderSelf();
}

void CSpyObjText::FrameMove(float dt) {
    if (m_widget) m_widget->UpdateSelf(dt);
}

bool CSpyObjText::IsMouseOver(int x, int y) {
    if (m_image != nullptr) return CSpyObjImage::IsMouseOver(x, y);
    // The widget's rectangle lies inside the borders, so the border strips do not count as hits.
    return m_alphaClick < 255 && m_widget && IsInRect(m_widget->GetAreaRect(), x, y);
}

void CSpyObjText::SetCoord(const D3DXVECTOR2& coordinate) {
    CSpyObject::SetCoord(coordinate);
    if (!m_widget) return;
    // Coordinate plus the zoomed border: coordinate (100, 50), borders 10 and 4 at zoom 2 place
    // the widget at (120, 58).
    m_widget->SetPosition(TruncInt(m_zoom.x * static_cast<float>(m_horzBorder) + coordinate.x),
                          TruncInt(m_zoom.y * static_cast<float>(m_vertBorder) + coordinate.y));
}

void CSpyObjText::SetZoom(const D3DXVECTOR2& zoom, bool keepCentre) {
    // The base stores the clamped zoom without centring; centring here uses this kind's own size
    // change.
    CSpyObject::SetZoom(zoom, false);
    // The new size is always m_width × zoom, and dW is its change: with m_width 200, a current
    // width of 200 and zoom 1.5, dW is 100 and m_curWidth becomes 300.
    const float dW = static_cast<float>(m_width) * m_zoom.x - m_curWidth;
    const float dH = static_cast<float>(m_height) * m_zoom.y - m_curHeight;
    const float k = kTextScale * (m_zoom.x + m_zoom.y);
    if (m_widget) {
        m_widget->SetFontSize(m_fontSize * k);
        SetLineSpacingOfWidget(m_lineSpacing * k);
    }
    m_curWidth += dW;
    m_curHeight += dH;
    if (m_widget) {
        // Inner size is the current size less both zoomed borders, plus kTextScale, truncated: 300
        // − 2 × 10 × 1.5 + 0.5555555 = 270.56 gives 270.
        m_widget->SetSize(wholePixels(m_curWidth - m_zoom.x * 2.0f * static_cast<float>(m_horzBorder) + kTextScale),
                          wholePixels(m_curHeight - m_zoom.y * 2.0f * static_cast<float>(m_vertBorder) + kTextScale));
    }
    // keepCentre moves back by half the size change, 50 in the example above; otherwise the widget
    // is only re-placed when borders make its position depend on the zoom.
    if (keepCentre)
        SetCoord(D3DXVECTOR2(m_coord.x - 0.5f * dW, m_coord.y - 0.5f * dH));
    else if (m_horzBorder != 0 || m_vertBorder != 0)
        SetCoord(m_coord);
}

uint16_t CSpyObjText::GetWidth() const { return RoundSize(m_curWidth); }

uint16_t CSpyObjText::GetHeight() const { return RoundSize(m_curHeight); }

void CSpyObjText::SetText(const std::wstring& text) {
    if (!m_widget) return;
    m_widget->SetText(text);
    m_widget->UpdateSelf(0);
}

std::wstring CSpyObjText::GetText() const { return m_widget ? m_widget->GetText() : std::wstring(); }

aFont* CSpyObjText::GetFont() { return m_widget ? m_widget->GetFont(true) : nullptr; }

void CSpyObjText::SaveSelf(SaveLoadSystem*, SaveWriter& out) {
    // Base record, then text, current width, current height and text colour, in the order LoadSelf
    // reads them.
    WriteBaseRecord(out);
    PutValue(out, GetText());
    PutValue(out, m_curWidth);
    PutValue(out, m_curHeight);
    PutValue(out, m_curTextColor);
}

void CSpyObjText::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    BaseRecord record;
    std::wstring text;
    float width = 0, height = 0;
    uint32_t textColor = 0;
    // Every value is read before any is stored, so a short or refused record changes nothing.
    if (!ReadBaseRecord(in, record) || !GetValue(in, text) || !GetValue(in, width) || !GetValue(in, height) ||
        !GetValue(in, textColor))
        return;
    StoreBaseRecord(record);
    m_curWidth = width;
    m_curHeight = height;
    // StoreBaseRecord bypassed the setters, so zoom and coordinate are pushed to the widget here;
    // SetZoom also sets m_curWidth and m_curHeight back to the unzoomed size times the loaded
    // zoom.
    SetZoom(m_zoom, false);
    SetCoord(m_coord);
    SetText(text);
    SetTextColor(textColor);
}
