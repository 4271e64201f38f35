// The parametric text, the animated button and the value animator: how a
// text splits into fragments and takes its parameters, which item a button
// shows and when it is under the mouse, how a value runs, and the records.

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <list>
#include <string>
#include <tuple>
#include <vector>

#include "game/puzzles/kit/controls/AnimButton.h"
#include "game/puzzles/kit/animation/cAnimValueChanger.h"
#include "game/puzzles/kit/records/cParametricString.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"

namespace {

using game_test::bytes;
using game_test::f32;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;

// ---- the parametric text

struct TextCase {
    // Readable label; the name generator at the end of the instantiation turns every character
    // that is not a letter or digit into an underscore, so "a literal between" names the case
    // a_literal_between.
    const char* what;
    std::wstring text;
    // Parameters set in order: by name when the number is -1.
    std::vector<std::tuple<int, std::wstring, std::wstring>> params;
    // The expected split alternates plain text and marks, plain text first, so "%1%%2%" gives an
    // empty text, "%1%", another empty text, then "%2%".
    std::list<std::wstring> fragments;
    std::wstring result;
};

class ParametricText : public testing::TestWithParam<TextCase> {};

TEST_P(ParametricText, SplitsIntoFragmentsAndReplacesWholeParameters) {
    const TextCase& c = GetParam();
    cParametricWString text;
    text.setText(c.text);
    // The split is checked right after setText and before any parameter is set, so it reflects the
    // text alone.
    EXPECT_EQ(text.GetFragments(), c.fragments);
    // Parameters go in list order. In "replaced once for good" the first setting of 1 puts in
    // "%1%x", and the second meets no mark left and changes nothing.
    for (const auto& [number, name, value] : c.params) {
        if (number < 0)
            text.setParam(name, value);
        else
            text.setParam(number, value);
    }
    EXPECT_EQ(text.getText(), c.result);
}

// An unpaired trailing mark still takes a mark's place in the list but no parameter replaces it,
// as "an unpaired last mark" and "a lone mark" expect.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParametricText,
    testing::Values(
        TextCase{"no mark: one fragment", L"plain text", {{1, L"", L"x"}}, {L"plain text"}, L"plain text"},
        TextCase{"a literal between", L"a%1%b", {{1, L"", L"X"}}, {L"a", L"%1%", L"b"}, L"aXb"},
        TextCase{"empty fragments", L"%1%%2%", {{2, L"", L"Y"}}, {L"", L"%1%", L"", L"%2%"}, L"%1%Y"},
        TextCase{"an empty name", L"x%%y", {{-1, L"", L"?"}}, {L"x", L"%%", L"y"}, L"x?y"},
        TextCase{"one name twice", L"%1% and %1%", {{1, L"", L"v"}}, {L"", L"%1%", L" and ", L"%1%"}, L"v and v"},
        TextCase{"a parameter the text lacks", L"a%1%", {{2, L"", L"v"}}, {L"a", L"%1%"}, L"a%1%"},
        TextCase{"two digits", L"<%12%>", {{1, L"", L"no"}, {12, L"", L"yes"}}, {L"<", L"%12%", L">"}, L"<yes>"},
        TextCase{"by name", L"%who% came", {{-1, L"who", L"Tovah"}}, {L"", L"%who%", L" came"}, L"Tovah came"},
        TextCase{"replaced once for good",
                 L"%1%",
                 {{1, L"", L"%1%x"}, {1, L"", L"again"}},
                 {L"", L"%1%"},
                 L"%1%x"},
        TextCase{"an unpaired last mark", L"a%1%b%c", {{1, L"", L"X"}}, {L"a", L"%1%", L"b", L"%c"}, L"aXb%c"},
        TextCase{"a lone mark", L"50%", {}, {L"50", L"%"}, L"50%"}),
    [](const testing::TestParamInfo<TextCase>& info) {
        // Test names may hold only letters, digits and underscores, hence the replacement below.
        std::string name;
        for (const char* c = info.param.what; *c != 0; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A wide character as it is saved: 32 bits.
std::string wide(const std::wstring& text) {
    // Each character becomes a 32-bit value and a zero ends the text, so L"a" is u32('a') then
    // u32(0), eight bytes.
    std::string out;
    for (wchar_t c : text) out += u32(static_cast<uint32_t>(c));
    return out + u32(0);
}

TEST(ParametricTextRecord, HoldsTheFragmentsAndReadsBackIntoAnEmptiedList) {
    cParametricWString text;
    text.setText(L"a%1%");
    SaveWriter out;
    text.SaveSelf(out, cItemsSaver(nullptr));
    const std::string data = written(out);
    // The record is the fragment count, here 2, then each fragment as a zero-ended wide text.
    EXPECT_EQ(hex(data), hex(u32(2) + wide(L"a") + wide(L"%1%")));

    cParametricWString back;
    // Different old text shows that loading replaces the fragments rather than adding to them.
    back.setText(L"old%x%text");
    SaveReader in = readerOver(data);
    ASSERT_TRUE(back.LoadSelf(in, cItemsLoader(nullptr)));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(back.GetFragments(), text.GetFragments());
    back.setParam(1, L"B");
    EXPECT_EQ(back.getText(), L"aB");

    // Cut short: nothing changes.
    const std::string cut = data.substr(0, data.size() - 2);
    SaveReader shortIn = readerOver(cut);
    EXPECT_FALSE(back.LoadSelf(shortIn, cItemsLoader(nullptr)));
    EXPECT_EQ(back.getText(), L"aB");
}

// ---- the value animator

TEST(ValueChanger, RunsOnceFiredAndRestsAtItsEnd) {
    cAnimValueChanger value;
    // Init takes minimum 1.3, maximum 9 and duration 6. Before any Fire the time rests at the
    // duration, so an Update neither starts nor moves it.
    value.Init(1.3f, 9.0f, 6.0f);
    EXPECT_FALSE(value.IsRunning());
    value.Update(1.0f);
    EXPECT_FALSE(value.IsRunning());
    EXPECT_FLOAT_EQ(value.GetTime(), 6.0f);

    value.Fire();
    EXPECT_TRUE(value.IsRunning());
    EXPECT_FLOAT_EQ(value.GetValue(), 1.3f);
    value.Update(3.0f);
    EXPECT_TRUE(value.IsRunning());
    // Halfway through, at 3 of 6 seconds, the value is 1.3 + (9 - 1.3) * 0.5 = 5.15.
    EXPECT_FLOAT_EQ(value.GetValue(), 5.15f);

    // A new Fire starts again from the beginning. An Update of the whole duration reaches the end
    // and stops, and a later Update leaves the time at 6 and the value at 9.
    value.Fire();
    value.Update(6.0f);
    EXPECT_FALSE(value.IsRunning());
    value.Update(0.5f);
    EXPECT_FLOAT_EQ(value.GetTime(), 6.0f);
    EXPECT_FLOAT_EQ(value.GetValue(), 9.0f);

    value.Fire();
    value.Update(1.0f);
    value.Stop();
    EXPECT_FALSE(value.IsRunning());
    value.Fire();
    // Reset after a Fire puts the time back at its end, 6, the same as Stop leaves it not running.
    value.Reset();
    EXPECT_FLOAT_EQ(value.GetTime(), 6.0f);
}

TEST(ValueChanger, RunsUpwardByTheSpanWhenTheMinimumIsTheLarger) {
    cAnimValueChanger value;
    // With the minimum 9 above the maximum 1 the value still climbs by the span 8: after 2 of 4
    // seconds it is 9 + 8 * 0.5 = 13. The getters keep the order as given.
    value.Init(9.0f, 1.0f, 4.0f);
    value.Fire();
    value.Update(2.0f);
    EXPECT_FLOAT_EQ(value.GetValue(), 13.0f);
    EXPECT_FLOAT_EQ(value.GetMin(), 9.0f);
    EXPECT_FLOAT_EQ(value.GetMax(), 1.0f);
}

TEST(ValueChanger, OfNoDurationGivesItsEndValue) {
    cAnimValueChanger value;
    // A zero duration ends at once on Fire and gives the maximum, 5.
    value.Init(2.0f, 5.0f, 0.0f);
    value.Fire();
    EXPECT_FALSE(value.IsRunning());
    EXPECT_FLOAT_EQ(value.GetValue(), 5.0f);
    value.Update(1.0f);
    EXPECT_FLOAT_EQ(value.GetValue(), 5.0f);
}

TEST(ValueChanger, RecordHoldsMinimumMaximumDurationAndTimeAndRefusesUnusableValues) {
    cAnimValueChanger value;
    value.Init(1.3f, 9.0f, 6.0f);
    value.Fire();
    value.Update(2.5f);
    SaveWriter out;
    value.SaveSelf(out, cItemsSaver(nullptr));
    const std::string data = written(out);
    // The record holds minimum, maximum, duration and the elapsed time, 2.5 of 6, so the copy read
    // back is still running.
    EXPECT_EQ(hex(data), hex(f32(1.3f) + f32(9.0f) + f32(6.0f) + f32(2.5f)));

    cAnimValueChanger back;
    SaveReader in = readerOver(data);
    ASSERT_TRUE(back.LoadSelf(in, cItemsLoader(nullptr)));
    EXPECT_TRUE(back.IsRunning());
    EXPECT_FLOAT_EQ(back.GetValue(), value.GetValue());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each bad record must fail, mark the reader failed and leave kept with its Init values 4 and
    // 2. A minimum above the maximum is refused here although Init accepts it.
    for (const auto& [what, bad] : {std::pair{"no number", f32(nan) + f32(9) + f32(6) + f32(0)},
                                    std::pair{"an endless maximum", f32(1) + f32(inf) + f32(6) + f32(0)},
                                    std::pair{"an endless time", f32(1) + f32(9) + f32(6) + f32(-inf)},
                                    std::pair{"a negative duration", f32(1) + f32(9) + f32(-6) + f32(0)},
                                    std::pair{"a negative time", f32(1) + f32(9) + f32(6) + f32(-0.5f)},
                                    std::pair{"the minimum above the maximum", f32(9) + f32(1) + f32(6) + f32(0)},
                                    std::pair{"cut short", f32(1) + f32(9) + f32(6)}}) {
        cAnimValueChanger kept;
        kept.Init(4, 8, 2);
        SaveReader badIn = readerOver(bad);
        EXPECT_FALSE(kept.LoadSelf(badIn, cItemsLoader(nullptr))) << what;
        EXPECT_TRUE(badIn.failed()) << what;
        EXPECT_FLOAT_EQ(kept.GetMin(), 4) << what;
        EXPECT_FLOAT_EQ(kept.GetDuration(), 2) << what;
    }
}

// ---- the animated button

class AnimatedButton : public rooms_test::RoomPlayTest {
protected:
    void SetUp() override {
        rooms_test::RoomPlayTest::SetUp();
        // Two items side by side, at x 10 and 40, so the mouse can be over one and not the other.
        build({{"submit", 10, 10}, {"next", 40, 10}}, "[SUBMIT]\nObject = submit\n[NEXT]\nObject = next\n");
        enter();
    }
    // Reading the events right away lets the button see the new mouse place without playing a
    // frame.
    void over(CSpyItem& on) {
        moveTo(midX(on), midY(on));
        input->readEvents();
    }
};

TEST_F(AnimatedButton, ShowsItsOneItemAndIsUnderTheMouseOnlyWhileShown) {
    CSpyItem& submit = item("SUBMIT");
    CSpyItem& next = item("NEXT");
    AnimButton button;
    over(submit);
    // With no item started the button is under the mouse nowhere.
    EXPECT_FALSE(button.IsMouseOwer());

    submit.SetVisible(false);
    button.Start(&submit);
    EXPECT_TRUE(submit.IsVisible());
    EXPECT_TRUE(button.IsMouseOwer());
    over(next);
    EXPECT_FALSE(button.IsMouseOwer());
    over(submit);
    submit.SetVisible(false);
    // A hidden item is not under the mouse even with the pointer on it.
    EXPECT_FALSE(button.IsMouseOwer());
    submit.SetVisible(true);

    button.Start(&next);
    EXPECT_FALSE(submit.IsVisible());
    EXPECT_TRUE(next.IsVisible());
    EXPECT_EQ(button.GetItem(), &next);
    // After switching to next the mouse is still over submit, so the button is not under it.
    EXPECT_FALSE(button.IsMouseOwer());

    // Starting with null hides the item shown so far and leaves the button with no item.
    button.Start(nullptr);
    EXPECT_FALSE(next.IsVisible());
    EXPECT_EQ(button.GetItem(), nullptr);
    over(next);
    EXPECT_FALSE(button.IsMouseOwer());
}

}  // namespace
