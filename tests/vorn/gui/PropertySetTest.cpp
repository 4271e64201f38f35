/*
 * Checks how a Property turns its stored text into integers, booleans, floats, rectangles, vectors
 * and colours, and how a PropertySet finds registered properties by case-insensitive name during a
 * fill. A value is stored as text and read through the typed getters; text that cannot be read
 * gives zero rather than an error. The Settings class records, at the end of each fill, which of
 * its properties are marked modified, so the tests can see that a fill applies only what was set
 * since BeginFillProperties, each with its last value. Unknown and duplicate names go to the log,
 * which a LogCapture collects.
 */
#include "vorn/gui/PropertySet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gui/Property.h"

namespace {

using GUI::Property;

// Builds a Property holding the given text; every parse table below goes through it.
Property make(const std::string& text) {
    Property p;
    p.Set(text);
    return p;
}

// The integer cases show the accepted forms: a 0x or 0X prefix reads hex and a leading zero reads
// octal, so 010 gives 8 while 09 stops after its 0. Leading blanks and a sign are accepted, and
// reading stops at the first character that does not fit, so 1.9 gives 1 and "0x" with no digits
// gives 0.
TEST(PropertyTest, NumbersAreReadAsWritten) {
    const struct {
        const char* text;
        int value;
    } ints[] = {
        {"12", 12}, {"0x10", 16}, {"0X1F", 31}, {"010", 8}, {"-3", -3}, {"  +7", 7}, {"12abc", 12},
        {"abc", 0}, {"", 0},      {"0x", 0},    {"09", 0},  {"1.9", 1}, {"--1", 0},  {"\t42 43", 42},
    };
    for (const auto& c : ints) EXPECT_EQ(make(c.text).GetInt(), c.value) << '"' << c.text << '"';

    const struct {
        const char* text;
        bool value;
    } bools[] = {{"1", true}, {"-3", true},    {"0x1", true},  {"0", false},
                 {"", false}, {"true", false}, {"yes", false}, {"00", false}};
    // A boolean is true only when the text reads as a non-zero integer: "true" and "yes" read as
    // 0, and 00 is octal zero.
    for (const auto& c : bools) EXPECT_EQ(make(c.text).GetBool(), c.value) << '"' << c.text << '"';

    const struct {
        const char* text;
        float value;
    } floats[] = {{"1.5", 1.5f}, {"-0.25", -0.25f}, {"2", 2.0f}, {"3e2", 300.0f},
                  {"1,5", 1.0f}, {"x1", 0.0f},      {"", 0.0f},  {".5s", 0.5f}};
    // Reading stops at the first character a float cannot continue with: 1,5 gives 1 and .5s gives
    // 0.5.
    for (const auto& c : floats) EXPECT_FLOAT_EQ(make(c.text).GetFloat(), c.value) << '"' << c.text << '"';
}

TEST(PropertyTest, RectanglesAndVectorsKeepZeroForWhatIsMissing) {
    const struct {
        const char* text;
        aRect rect;
    } rects[] = {
        {"1 2 3 4", aRect(1, 2, 3, 4)},
        {"5 6", aRect(5, 6, 0, 0)},
        {"-5 -6 10 -1", aRect(-5, -6, 10, 65535)},  // a negative size turns large
        {"0x10 010 7 8", aRect(16, 8, 7, 8)},
        {"1 2 x 4", aRect(1, 2, 0, 0)},  // the first unreadable field ends the list
        {"", aRect(0, 0, 0, 0)},
    };
    for (const auto& c : rects) {
        // Starting from 9 in every field shows that fields the text lacks are written as 0, not
        // left as they were.
        aRect got(9, 9, 9, 9);
        make(c.text).GetRect(got);
        EXPECT_EQ(got.x, c.rect.x) << c.text;
        EXPECT_EQ(got.y, c.rect.y) << c.text;
        EXPECT_EQ(got.w, c.rect.w) << c.text;
        EXPECT_EQ(got.h, c.rect.h) << c.text;
    }

    // A single number fills x and leaves y at 0; a third number is ignored.
    const D3DXVECTOR2 half = make("1.5").GetVector();
    EXPECT_FLOAT_EQ(half.x, 1.5f);
    EXPECT_FLOAT_EQ(half.y, 0.0f);
    const D3DXVECTOR2 both = make(" 3 -4.5 9").GetVector();
    EXPECT_FLOAT_EQ(both.x, 3.0f);
    EXPECT_FLOAT_EQ(both.y, -4.5f);
}

TEST(PropertyTest, ColoursHaveNoDefaultAlpha) {
    const struct {
        const char* text;
        uint32_t colour;
    } colours[] = {
        {"80FFFFFF", 0x80FFFFFFu},  // white at half alpha
        {"FFFFFF", 0x00FFFFFFu},    // six digits: alpha 0, fully transparent
        {"FF102030", 0xFF102030u}, {"0xff00ff00", 0xFF00FF00u}, {"ggg", 0u}, {"", 0u}, {"12 34", 0x12u},
    };
    // Colours are hex with or without 0x, and only the first field counts, so "12 34" gives 0x12.
    for (const auto& c : colours) EXPECT_EQ(make(c.text).GetColor(), c.colour) << c.text;

    // Presetting 7 shows that all four slots are written: the unreadable zz and everything after
    // it become 0, even the readable 11.
    uint32_t four[4] = {7, 7, 7, 7};
    make("FF000000 80FFFFFF zz 11").GetColor4(four);
    EXPECT_EQ(four[0], 0xFF000000u);
    EXPECT_EQ(four[1], 0x80FFFFFFu);
    EXPECT_EQ(four[2], 0u);
    EXPECT_EQ(four[3], 0u) << "fields after an unreadable one keep 0";
}

// A settable object with three properties that counts what its fill applies.
class Settings : public GUI::PropertySet {
public:
    // Registers pointers to its own members, so the members must live as long as the set; the set
    // does not own them.
    Settings() {
        AddProperty("AreaRect", &area);
        AddProperty("Tag", &tag);
        AddProperty("Colour", &colour);
    }
    // After the base class has finished the fill, lists each property marked modified, in
    // registration order, with its text at that moment.
    void EndFillProperties() override {
        PropertySet::EndFillProperties();
        for (const auto& [name, property] :
             {std::pair<const char*, Property*>{"AreaRect", &area}, {"Tag", &tag}, {"Colour", &colour}})
            if (property->IsModified()) applied.push_back(std::string(name) + "=" + property->Get());
    }

    Property area;
    Property tag;
    Property colour;
    std::vector<std::string> applied;
};

TEST(PropertySetTest, FillAppliesOnlyWhatItSetWithTheLastValue) {
    vorn_test::LogCapture log;
    Settings s;
    // Within one fill Tag is set twice under differently cased names, yet it is listed once, with
    // the later value 6.
    s.BeginFillProperties();
    s.SetProperty("arearect", "1 2 3 4");  // names ignore case
    s.SetProperty("TAG", "5");
    s.SetProperty("tag", "6");
    s.EndFillProperties();
    EXPECT_EQ(s.applied, (std::vector<std::string>{"AreaRect=1 2 3 4", "Tag=6"}));

    // The next fill applies only what it sets; the rest keeps its text.
    s.applied.clear();
    // A second fill marks only Colour; AreaRect is not applied again but keeps its text, read back
    // under an upper-case name.
    s.BeginFillProperties();
    s.SetProperty("Colour", "FF000000");
    s.EndFillProperties();
    EXPECT_EQ(s.applied, (std::vector<std::string>{"Colour=FF000000"}));
    EXPECT_EQ(s.GetProperty("AREARECT"), "1 2 3 4");
    EXPECT_TRUE(log.lines().empty());
}

TEST(PropertySetTest, UnknownAndDuplicateNamesAreLogged) {
    vorn_test::LogCapture log;
    Settings s;
    Property second;
    // Registering tag again is logged and ignored, so the name stays with the original member.
    // Registering a null pointer is skipped without a log line, as the expected log below shows.
    s.AddProperty("tag", &second);
    s.AddProperty("Other", nullptr);
    s.SetProperty("Missing", "1");
    // A name that was never registered reads as an empty string and logs a not-found line; the
    // same happens for Other, whose null pointer was never registered.
    EXPECT_EQ(s.GetProperty("Nowhere"), "");
    EXPECT_EQ(s.GetProperty("Other"), "") << "a null property is not registered";

    s.SetProperty("Tag", "9");
    EXPECT_EQ(s.tag.Get(), "9") << "the first registration keeps the name";
    EXPECT_EQ(second.Get(), "");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "PropertySet::AddProperty - property 'tag' already exists",
                               "PropertySet::Set - property 'Missing' not found",
                               "PropertySet::Get - property 'Nowhere' not found",
                               "PropertySet::Get - property 'Other' not found",
                           }));
}

}  // namespace
