#pragma once

#include <cstdint>
#include <string>

#include "device/D3DXVECTOR2.h"
#include "vorn/kernel/aRect.h"

namespace GUI {

// One named setting of a script-configured object: the text a GUI script
// wrote for it, kept unchanged until the owner asks for it in a type. The
// typed readers parse like sscanf: leading blanks are skipped, reading stops
// at the first character that does not fit, and whatever cannot be read
// keeps the reader's starting value (0). They never fail and never log.
class Property {
public:
    // Stores the text and marks the property as modified.
    void Set(const std::string& text) {
        value = text;
        modified = true;
    }
    const std::string& Get() const { return value; }
    bool IsModified() const { return modified; }
    void SetModified(bool on) { modified = on; }

    // "%i": decimal, 0x hexadecimal or 0 octal, with an optional sign.
    int32_t GetInt() const;
    // True when GetInt is not 0 ("true" and "yes" are false).
    bool GetBool() const;
    float GetFloat() const;
    // "x y width height" as signed 16-bit numbers; a negative size ends up
    // as a large unsigned one. Fields that cannot be read are 0.
    void GetRect(aRect& rect) const;
    D3DXVECTOR2 GetVector() const;
    // Hexadecimal 0xAARRGGBB exactly as written: six digits give alpha 0.
    uint32_t GetColor() const;
    void GetColor4(uint32_t (&colours)[4]) const;

private:
    std::string value;
    bool modified = false;
};

}  // namespace GUI
