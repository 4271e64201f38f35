/*
 * Implements the base scene object: reading the shared section keys, applying initial values
 * through the virtual setters, the rectangle hit test, and the base save record with its checks.
 * Init only fills the initial values. Reset turns them into current ones by calling the setters,
 * so each kind's overrides move, colour and zoom its own resources. Loading reads the whole record
 * into a BaseRecord and checks it before StoreBaseRecord writes the fields, so a refused record
 * leaves the object as it was. The helpers at the end turn float sizes and positions into the
 * integers that drawing and hit tests use.
 */
#include "game/scene/CSpyObject.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "game/save/SaveValues.h"
#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

namespace {

// A number in its shortest form, for the reason a record is refused.
std::string numberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

CSpyObject& CSpyObject::operator=(const CSpyObject& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_group = other.m_group;
    m_origCoord = other.m_origCoord;
    m_width = other.m_width;
    m_height = other.m_height;
    m_origZoom = other.m_origZoom;
    m_origColor = other.m_origColor;
    m_alphaClick = other.m_alphaClick;
    m_coord = other.m_coord;
    m_zoom = other.m_zoom;
    m_color = other.m_color;
    m_rotate = other.m_rotate;
    m_inInventory = other.m_inInventory;
    m_animPause = other.m_animPause;
    return *this;
}

void CSpyObject::Init(const std::string& group, aOptionsFile& file, const std::string& name) {
    m_name = name;
    m_group = group;
    // The options file logs a missing X or Y; both read as 0 then.
    m_origCoord = D3DXVECTOR2(static_cast<float>(file.getIntFromCurrentSection("X")),
                              static_cast<float>(file.getIntFromCurrentSection("Y")));
    // A plain object from a section keeps size 0, so RoundSize gives 0 and it is never hit; the
    // text kind sets its own size afterwards.
    m_width = 0;
    m_height = 0;
    // Only the low byte is kept: 256 gives 0, which AlphaHitTest treats as a hit anywhere in the
    // rectangle, and 300 gives 44.
    m_alphaClick = file.isKeyExistInCurrentSection("AlphaClick")
                       ? static_cast<uint8_t>(file.getIntFromCurrentSection("AlphaClick") & 0xFF)
                       : 1;
    m_origZoom = D3DXVECTOR2(ReadFloatKey(file, "ZoomX", 1.0f), ReadFloatKey(file, "ZoomY", 1.0f));
    m_origColor = ReadColorKey(file, "Color", 0xFFFFFFFF);
}

void CSpyObject::Init(const std::string& name, const std::string& group, const D3DXVECTOR2& coordinate,
                      unsigned int width, unsigned int height) {
    m_name = name;
    m_group = group;
    m_origCoord = coordinate;
    m_width = width;
    m_height = height;
    m_origZoom = D3DXVECTOR2(1, 1);
    m_origColor = 0xFFFFFFFF;
    m_alphaClick = 1;
}

void CSpyObject::Reset() {
    // The coordinate is set first and the zoom without centring, so the zoom does not move the
    // fresh coordinate; the animation is restarted in its own mode and then unpaused.
    SetCoord(m_origCoord);
    SetColor(m_origColor);
    SetZoom(m_origZoom, false);
    SetPlaceInInventory(false);
    m_rotate = 0;
    RestartAnimation(kKeepMode);
    SetAnimPause(false);
}

void CSpyObject::SetZoom(const D3DXVECTOR2& zoom, bool keepCentre) {
    const D3DXVECTOR2 old = m_zoom;
    // NaN fails the comparison and is stored as 0 too.
    m_zoom = D3DXVECTOR2(zoom.x > 0 ? zoom.x : 0.0f, zoom.y > 0 ? zoom.y : 0.0f);
    if (!keepCentre) return;
    // The shift is half the size change, measured as the new size over the
    // new zoom; a zoom of 0 leaves no size to measure, and that axis stays.
    D3DXVECTOR2 coord = m_coord;
    // The new size over the new zoom is the unzoomed size: a width of 300 at zoom 1.5, coming from
    // 1, moves x by 0.5 × 200 × 0.5 = 50 to the left.
    if (m_zoom.x != 0.0f) coord.x -= 0.5f * (static_cast<float>(GetWidth()) / m_zoom.x) * (m_zoom.x - old.x);
    if (m_zoom.y != 0.0f) coord.y -= 0.5f * (static_cast<float>(GetHeight()) / m_zoom.y) * (m_zoom.y - old.y);
    // Goes through SetCoord, so a kind's override moves its own parts too.
    SetCoord(coord);
}

uint16_t CSpyObject::GetWidth() const { return RoundSize(static_cast<float>(m_width) * m_zoom.x); }

uint16_t CSpyObject::GetHeight() const { return RoundSize(static_cast<float>(m_height) * m_zoom.y); }

bool CSpyObject::IsMouseOver(int x, int y) {
    // The corner is cut to 16 bits like a saved coordinate; the size is rounded at the current
    // zoom.
    const aRect rect(TruncCoord(m_coord.x), TruncCoord(m_coord.y), GetWidth(), GetHeight());
    return IsInRect(rect, x, y);
}

void CSpyObject::WriteBaseRecord(SaveWriter& out) const {
    PutValue(out, m_coord);
    PutValue(out, m_zoom);
    PutValue(out, m_color);
    PutValue(out, m_rotate);
    PutValue(out, m_inInventory);
    PutValue(out, m_animPause);
}

bool CSpyObject::ReadBaseRecord(SaveReader& in, BaseRecord& record) {
    BaseRecord read;
    // The reads stop at the first that fails; the checks below run only on a complete record.
    if (!(GetValue(in, read.coord) && GetValue(in, read.zoom) && GetValue(in, read.color) &&
          GetValue(in, read.rotate) && GetValue(in, read.inInventory) && GetValue(in, read.animPause)))
        return false;
    const auto pair = [](const D3DXVECTOR2& v) { return "(" + numberText(v.x) + ", " + numberText(v.y) + ")"; };
    const auto usableCoordinate = [](float c) {
        return std::isfinite(c) && c >= kMinSavedCoordinate && c <= kMaxSavedCoordinate;
    };
    if (!usableCoordinate(read.coord.x) || !usableCoordinate(read.coord.y)) {
        in.fail("coordinate " + pair(read.coord) + " is not a position in a scene (" +
                numberText(kMinSavedCoordinate) + " to " + numberText(kMaxSavedCoordinate) + ")");
        return false;
    }
    // Zoom 0 is accepted, and a NaN scale fails the range comparisons.
    if (!IsSavableZoom(read.zoom)) {
        in.fail("zoom " + pair(read.zoom) + " is not a zoom (0 to " + numberText(kMaxSavedZoom) + ")");
        return false;
    }
    // Any finite rotation passes; AlphaHitTest feeds it to cos and sin.
    if (!std::isfinite(read.rotate)) {
        in.fail("rotation " + numberText(read.rotate) + " is not a finite number");
        return false;
    }
    // The caller's record is written only on success.
    record = read;
    return true;
}

void CSpyObject::StoreBaseRecord(const BaseRecord& record) {
    // Kinds that mirror these values in their own resources must push them through their setters
    // after this, as the text kind's LoadSelf does.
    m_coord = record.coord;
    m_zoom = record.zoom;
    m_color = record.color;
    m_rotate = record.rotate;
    m_inInventory = record.inInventory;
    m_animPause = record.animPause;
}

void CSpyObject::SaveSelf(SaveLoadSystem*, SaveWriter& out) { WriteBaseRecord(out); }

void CSpyObject::LoadSelf(SaveLoadSystem*, SaveReader& in) {
    BaseRecord record;
    if (ReadBaseRecord(in, record)) StoreBaseRecord(record);
}

uint16_t CSpyObject::RoundSize(float value) {
    // 2.4 gives 2, 2.5 gives 3, and 0.4 gives 0.9, which fails the test below and measures
    // nothing.
    const float rounded = value + 0.5f;
    // Negative sizes, NaN and infinity measure nothing.
    if (!(rounded >= 1.0f) || !std::isfinite(rounded)) return 0;
    // Up to 2^32 the cast cuts to the low 16 bits: 70000.2 gives 70000 and then 4464.
    if (rounded < 4294967296.0f) return static_cast<uint16_t>(static_cast<uint32_t>(rounded));
    // fmod takes the low bits first, so larger values never reach a cast that cannot hold them.
    return static_cast<uint16_t>(static_cast<uint32_t>(std::fmod(rounded, 65536.0f)));
}

int16_t CSpyObject::TruncCoord(float value) {
    if (!std::isfinite(value)) return 0;
    // The low 16 bits of the whole part, as a cast of an int would give.
    const double whole = std::fmod(std::trunc(static_cast<double>(value)), 65536.0);
    return static_cast<int16_t>(static_cast<int32_t>(whole));
}

int CSpyObject::TruncInt(float value) {
    if (std::isnan(value)) return 0;
    // The float nearest INT_MAX is 2^31, so the test with >= catches it before a cast that would
    // overflow.
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

float CSpyObject::ReadFloatKey(aOptionsFile& file, const std::string& key, float byDefault) const {
    if (!file.isKeyExistInCurrentSection(key)) return byDefault;
    const std::string text = file.getFromCurrentSection(key);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // No digits at all, or an infinite value such as "1e50", is refused; trailing text is ignored,
    // so "1.5x" reads as 1.5.
    if (end == text.c_str() || !std::isfinite(value)) {
        a_log("CSpyObject::Init(). Object '%s': %s = \"%s\" is not a number, %g taken", m_name.c_str(), key.c_str(),
              text.c_str(), static_cast<double>(byDefault));
        return byDefault;
    }
    return value;
}

uint32_t CSpyObject::ReadColorKey(aOptionsFile& file, const std::string& key, uint32_t byDefault) {
    if (!file.isKeyExistInCurrentSection(key)) return byDefault;
    // Preset to the default, so text that toHex cannot read leaves the default in place.
    uint32_t value = byDefault;
    aOptionsFile::toHex(file.getFromCurrentSection(key), value);
    return value;
}
