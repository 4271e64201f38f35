#pragma once

#include <string>

#include "vorn/kernel/aRoot.h"

// Thrown by a failed hard check. Carries a ready-made message text.
class aException : public aRoot {
public:
    aException(const char* expression, const char* function, const char* where);

    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};
