/*
 * Tests CAnimManager, which builds animations from the sections of an ini file and cuts their
 * frames from an image held by an aImageManager. The fixture makes one 256 x 128 image, loads it
 * under the groups "" and "Hall", and hands the image manager to Init before any animation is
 * loaded. Each test writes a fresh ini through file(), then loads it either directly with LoadAnim
 * or through the AddAnimToTask, ClearTask and LoadTask queue. The captured log is checked for the
 * manager's refusals and misses, and it is cleared after setup so each test sees only its own
 * lines.
 */
#include "game/resources/CAnimManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"

namespace {

using Rects = std::vector<std::array<int, 4>>;

// Reads the frame rectangles through a copy that shares the frames.
Rects framesOf(const aAnim& anim) {
    // Deriving from aAnim lets the helper read the inherited list member, which a plain const
    // reference from outside the class does not reach here.
    struct Peek : aAnim {
        explicit Peek(const aAnim& a) : aAnim(a) {}
        Rects rects() const {
            Rects out;
            // Each frame's rect is flattened to {x, y, w, h} in frame order, so the result
            // compares directly with a Rects literal.
            for (const FRAME& f : list->frames) out.push_back({f.rect.x, f.rect.y, f.rect.w, f.rect.h});
            return out;
        }
    };
    return Peek(anim).rects();
}

// A 256 x 128 strip loaded as "strip" in the groups "" and "Hall" of an
// image manager on a small real graph server.
class AnimManagerTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        // The graph fixture is set up first because the image manager loads real images on its
        // server.
        GraphFixture::SetUp();
        vorn_test::makeDirs(dir / "gfx");
        vorn_test::run(dir / "gfx", "convert -size 256x128 xc:'#00FF00' strip.png");
        dir.write("gfx/_images.list", "strip.png 8888 8888\n");
        images.Load(dir / "gfx/_images.list", "");
        images.Load(dir / "gfx/_images.list", "Hall");
        // The frame-wrapping cases below depend on this width: a frame wraps once its right edge
        // would pass 256.
        ASSERT_EQ(images.GetImage("strip", "")->getWidth(), 256);
        // Init must come before any load; the bare manager at the end of the queue test shows what
        // happens without it.
        anims.Init(&images);
        log.clear();
    }
    // A new file each time: the manager does not read the file it read last again.
    std::string file(const std::string& text) {
        // The counter gives animations1.ini, animations2.ini and so on, and the full path is
        // returned for the load call.
        const std::string name = "animations" + std::to_string(++files) + ".ini";
        dir.write(name, text);
        return dir / name;
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    aImageManager images;
    CAnimManager anims;
    int files = 0;
};

// Plain: x runs 0, 64, 128, 192, and the next frame at 256 would end at 320, so it goes to the
// next row at y 64. Stepped adds 2 both across and down. Offset wraps back to its own first x, 32,
// not to 0, with y at 10 + 20 = 30. Wide is wider than the image, so every frame gets its own row.
TEST_F(AnimManagerTest, FramesRunAlongRowsAndWrapBackToTheFirstX) {
    const struct {
        const char* name;
        const char* section;
        Rects frames;
    } cases[] = {
        {"Plain",
         "RectFirstSprite = 0 0 64 64\nFramesCount = 6\n",
         // The frame at 192 ends exactly at the edge and stays on its row.
         {{0, 0, 64, 64}, {64, 0, 64, 64}, {128, 0, 64, 64}, {192, 0, 64, 64}, {0, 64, 64, 64}, {64, 64, 64, 64}}},
        {"Stepped",
         "RectFirstSprite = 0 0 64 64\nFramesCount = 6\nPixelsStep = 2\n",
         // The next frame at 198 would end at 262.
         {{0, 0, 64, 64}, {66, 0, 64, 64}, {132, 0, 64, 64}, {0, 66, 64, 64}, {66, 66, 64, 64}, {132, 66, 64, 64}}},
        {"Offset",
         "RectFirstSprite = 32 10 64 20\nFramesCount = 5\n",
         {{32, 10, 64, 20}, {96, 10, 64, 20}, {160, 10, 64, 20}, {32, 30, 64, 20}, {96, 30, 64, 20}}},
        {"Wide", "RectFirstSprite = 0 0 300 8\nFramesCount = 2\n", {{0, 0, 300, 8}, {0, 8, 300, 8}}},
    };
    std::string text;
    // All cases become sections of one file, each named by its case and textured by "strip".
    for (const auto& c : cases) text += std::string("[") + c.name + "]\nTextureName = strip\n" + c.section;
    anims.LoadAnim(file(text), "");
    // No AnimManager line means every section was accepted.
    EXPECT_FALSE(log.contains("AnimManager"));
    for (const auto& c : cases) {
        aAnim* anim = anims.GetAnimation(c.name, "");
        ASSERT_NE(anim, nullptr) << c.name;
        EXPECT_EQ(framesOf(*anim), c.frames) << c.name;
    }
}

// The Default section sets neither AnimSpeed nor AnimMode, so it shows the defaults; Set shows
// both keys being read.
TEST_F(AnimManagerTest, SpeedAndModeDefaultOrAreRead) {
    anims.LoadAnim(file("[Default]\nTextureName = strip\nRectFirstSprite = 0 0 64 64\nFramesCount = 3\n"
                        "[Set]\nTextureName = strip\nRectFirstSprite = 0 0 64 64\nFramesCount = 3\n"
                        "AnimSpeed = 0.5\nAnimMode = 6\n"),
                   "");
    aAnim* plain = anims.GetAnimation("Default", "");
    ASSERT_NE(plain, nullptr);
    // A missing AnimSpeed gives a frame time of 0.025 s, and AnimSpeed itself is read as the frame
    // time, 0.5 in the Set section.
    EXPECT_FLOAT_EQ(plain->getFrameTime(), 0.025f);
    EXPECT_EQ(plain->getMode(), aAnim::MODE_LOOP);
    EXPECT_TRUE(plain->isPlaying());
    EXPECT_EQ(plain->getCurrentFrameNumber(), 0);

    aAnim* set = anims.GetAnimation("Set", "");
    ASSERT_NE(set, nullptr);
    EXPECT_FLOAT_EQ(set->getFrameTime(), 0.5f);
    // The test expects the AnimMode value 6 to equal the combined MODE_BACKWARDS and MODE_PINGPONG
    // flags.
    EXPECT_EQ(set->getMode(), aAnim::MODE_BACKWARDS | aAnim::MODE_PINGPONG);
    EXPECT_TRUE(set->isPlaying());
}

TEST_F(AnimManagerTest, KeysTakeTheGroupAndIgnoreCase) {
    const std::string anims_ini = file("[clock]\nTextureName = strip\nRectFirstSprite = 0 0 64 64\nFramesCount = 2\n");
    // The file is loaded under "hall" and looked up as "HALL" and "Hall", so both the name and the
    // group match without regard to case.
    anims.LoadAnim(anims_ini, "hall");
    EXPECT_TRUE(anims.IsAnimExist("CLOCK", "HALL"));
    aAnim* clock = anims.GetAnimation("Clock", "Hall");
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->getFrameCount(), 2);
    EXPECT_FALSE(log.contains("AnimManager"));

    // The same name in another group is a miss. The log names only the animation when the group is
    // empty, and "name : group" otherwise.
    EXPECT_FALSE(anims.IsAnimExist("clock", ""));
    EXPECT_EQ(anims.GetAnimation("clock", ""), nullptr);
    EXPECT_TRUE(log.contains("AnimManager. Cannot find animation: clock"));
    EXPECT_EQ(anims.GetAnimation("clock", "Cellar"), nullptr);
    EXPECT_TRUE(log.contains("AnimManager. Cannot find animation: clock : Cellar"));

    // The same file again under the same group: one line per section, and
    // the animation stays as it was.
    log.clear();
    // "Hall" differs only in case from "hall", so it counts as the same group. The one section is
    // refused once, and the message joins the section name and the group as passed.
    anims.LoadAnim(anims_ini, "Hall");
    EXPECT_EQ(log.count("AnimManager. Animation with name \"clock:Hall\" already exist!"), 1u);
    EXPECT_EQ(anims.GetAnimation("clock", "hall"), clock);
    EXPECT_EQ(clock->getFrameCount(), 2);
}

// Every case here is refused and logged once. The expected log text shows how each one is judged:
// a rect with three numbers, words, or a width of 40000 counts as unreadable, a non-positive width
// or height is reported as a frame size, and a missing FramesCount is reported as 0.
TEST_F(AnimManagerTest, SectionsWithoutUsableFramesAreRefused) {
    const struct {
        const char* name;
        const char* keys;
        const char* logged;
    } cases[] = {
        {"NoRect", "FramesCount = 3\n", "AnimManager. Animation \"NoRect\": no readable RectFirstSprite"},
        {"ShortRect", "RectFirstSprite = 0 0 64\nFramesCount = 3\n", "\"ShortRect\": no readable RectFirstSprite"},
        {"WordRect", "RectFirstSprite = a b c d\nFramesCount = 3\n", "\"WordRect\": no readable RectFirstSprite"},
        {"HugeRect", "RectFirstSprite = 0 0 40000 64\nFramesCount = 3\n", "\"HugeRect\": no readable RectFirstSprite"},
        {"NegativeWidth", "RectFirstSprite = 0 0 -64 64\nFramesCount = 3\n", "\"NegativeWidth\": frame size -64 x 64"},
        {"ZeroHeight", "RectFirstSprite = 0 0 64 0\nFramesCount = 3\n", "\"ZeroHeight\": frame size 64 x 0"},
        {"NoCount", "RectFirstSprite = 0 0 64 64\n", "\"NoCount\": FramesCount 0"},
        {"ZeroCount", "RectFirstSprite = 0 0 64 64\nFramesCount = 0\n", "\"ZeroCount\": FramesCount 0"},
        {"NegativeCount", "RectFirstSprite = 0 0 64 64\nFramesCount = -1\n", "\"NegativeCount\": FramesCount -1"},
        {"TooMany", "RectFirstSprite = 0 0 64 64\nFramesCount = 70000\n", "\"TooMany\": FramesCount 70000"},
    };
    std::string text;
    for (const auto& c : cases) text += std::string("[") + c.name + "]\nTextureName = strip\n" + c.keys;
    // Sections that build nothing leave the others alone.
    text += "[Good]\nTextureName = strip\nRectFirstSprite = 0 0 64 64\nFramesCount = 1\n";
    // A section whose texture is not loaded builds nothing either, and the image manager logs the
    // miss.
    text += "[NoImage]\nTextureName = nothing\nRectFirstSprite = 0 0 64 64\nFramesCount = 1\n";
    anims.LoadAnim(file(text), "");
    for (const auto& c : cases) {
        EXPECT_FALSE(anims.IsAnimExist(c.name, "")) << c.name;
        EXPECT_EQ(log.count(c.logged), 1u) << c.name;
    }
    EXPECT_TRUE(anims.IsAnimExist("Good", ""));
    EXPECT_FALSE(anims.IsAnimExist("NoImage", ""));
    EXPECT_TRUE(log.contains("aImageManager. Cannot find image: nothing"));
}

TEST_F(AnimManagerTest, QueueAndDeletion) {
    const std::string a = file(
        "[Clock]\nTextureName = strip\nRectFirstSprite = 0 0 64 64\nFramesCount = 2\n"
        "[Door]\nTextureName = strip\nRectFirstSprite = 0 0 32 32\nFramesCount = 4\n");
    const std::string b = file("[Lamp]\nTextureName = strip\nRectFirstSprite = 0 0 64 64\nFramesCount = 1\n");
    // Lamp's file is queued and then dropped by ClearTask, so it is never loaded.
    anims.AddAnimToTask(b, "");
    anims.ClearTask();
    anims.AddAnimToTask(a, "");
    // One file can sit in the queue twice under different groups, and each entry loads it
    // separately.
    anims.AddAnimToTask(a, "Hall");
    // Queuing alone loads nothing until LoadTask runs.
    EXPECT_FALSE(anims.IsAnimExist("Clock", ""));
    anims.LoadTask();
    EXPECT_TRUE(anims.IsAnimExist("Clock", ""));
    EXPECT_TRUE(anims.IsAnimExist("Door", "Hall"));
    EXPECT_FALSE(anims.IsAnimExist("Lamp", ""));
    // The task is empty afterwards.
    anims.DeleteAnim(a, "");
    anims.LoadTask();
    EXPECT_FALSE(anims.IsAnimExist("Clock", ""));
    EXPECT_FALSE(anims.IsAnimExist("Door", ""));
    EXPECT_TRUE(anims.IsAnimExist("Clock", "Hall"));
    EXPECT_TRUE(anims.IsAnimExist("Door", "Hall"));
    // Deleting what is not there passes over it.
    anims.DeleteAnim(a, "");
    anims.DeleteAnim(b, "Hall");
    EXPECT_TRUE(anims.IsAnimExist("Door", "Hall"));

    CAnimManager bare;
    bare.LoadAnim(a, "");
    EXPECT_TRUE(log.contains("CAnimManager. Class Not Initialized!"));
    EXPECT_FALSE(bare.IsAnimExist("Clock", ""));
}

}  // namespace
