#include "vorn/kernel/aException.h"

#include <cstring>

aException::aException(const char* expression, const char* function, const char* where) {
    const std::string expr = expression != nullptr ? expression : "";
    const std::string func = function != nullptr ? function : "";
    const std::string pos = where != nullptr ? where : "";
    // Messages of the application itself come without the generic prefix.
    if (expr.compare(0, 3, "App") == 0)
        m_text = expr + "\n" + func + " " + pos;
    else
        m_text = "Application generated exception!\n" + expr + "\n\nCatch stack:\n" + func + " " + pos;
    // The text has room for 10000 characters.
    if (m_text.size() > 9999) m_text.resize(9999);
}
