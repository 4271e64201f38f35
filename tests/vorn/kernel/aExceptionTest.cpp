/*
 * Tests how aException builds its text from an expression, a function name and a position. The
 * usual form is a generic header, the expression, and a "Catch stack:" part giving the function
 * and position. An expression starting with "App" is used as the header itself, with no stack
 * heading. A very long expression is cut so the text stays bounded.
 */
#include <gtest/gtest.h>

#include <string>

#include "vorn/kernel/aException.h"

TEST(aException, TextWithAndWithoutTheGenericPrefix) {
    struct Case {
        const char* expression;
        const char* function;
        const char* where;
        const char* text;
    };
    // Only an expression starting with exactly "App", case included, drops the generic header;
    // "Ap", lower case and "App" in the middle keep it.
    const Case cases[] = {
        {"!personages.empty()", "CreatePersonages", "(Personages.cpp, line 77)",
         "Application generated exception!\n!personages.empty()\n\nCatch stack:\n"
         "CreatePersonages (Personages.cpp, line 77)"},
        {"Application cannot start", "Create", "(aApplication.cpp, line 9)",
         "Application cannot start\nCreate (aApplication.cpp, line 9)"},
        {"App", "f", "(a.cpp, line 1)", "App\nf (a.cpp, line 1)"},
        // Only the exact three letters "App" at the start drop the prefix.
        {"Ap", "f", "(a.cpp, line 1)", "Application generated exception!\nAp\n\nCatch stack:\nf (a.cpp, line 1)"},
        {"app lower case", "f", "(a.cpp, line 1)",
         "Application generated exception!\napp lower case\n\nCatch stack:\nf (a.cpp, line 1)"},
        {"x && App", "f", "(a.cpp, line 1)",
         "Application generated exception!\nx && App\n\nCatch stack:\nf (a.cpp, line 1)"},
        {"", "", "", "Application generated exception!\n\n\nCatch stack:\n "},
    };
    for (const Case& c : cases) EXPECT_EQ(aException(c.expression, c.function, c.where).text(), c.text) << c.expression;
}

TEST(aException, OverlongTextStaysWithinItsRoom) {
    const std::string expression(20000, 'e');
    const aException e(expression.c_str(), "f", "(a.cpp, line 1)");
    // A 20000-character expression produces less than 10000 characters, yet the text still begins
    // with the header and the expression's start.
    EXPECT_LT(e.text().size(), 10000u);
    EXPECT_EQ(e.text().rfind("Application generated exception!\neee", 0), 0u);
}
