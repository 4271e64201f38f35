#include "game/scene/CSpyObjAnimation.h"

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyObjManager.h"
#include "game/scene/CSpyObjParticles.h"
#include "game/scene/SceneFixture.h"
#include "vorn/particles/aParticleSystem.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::readerOver;
using game_test::u32;
using game_test::written;

// A strip of four 10 x 10 frames, red, green, blue and a transparent one
// with a single opaque pixel at (5, 5), and a 6 x 4 inventory form. The
// animations "clock" (looping forward, with "clock_icon") and "back"
// (looping backward) play it at 0.1 s a frame.
class AnimationObjectTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadPictures(
            "convert -size 10x10 xc:'#FF0000' xc:'#00FF00' xc:'#0000FF' "
            "\\( -size 10x10 xc:none -fill white -draw 'point 5,5' \\) +append PNG32:strip.png && "
            "convert -size 6x4 xc:'#FFFF00' PNG32:icon.png",
            {"strip.png", "icon.png"});
        loadAnimations(
            "[clock]\nTextureName = strip\nRectFirstSprite = 0 0 10 10\nFramesCount = 4\nAnimSpeed = 0.1\n"
            "AnimMode = 1\n"
            "[clock_icon]\nTextureName = icon\nRectFirstSprite = 0 0 6 4\nFramesCount = 1\nAnimSpeed = 0.1\n"
            "[back]\nTextureName = strip\nRectFirstSprite = 0 0 10 10\nFramesCount = 4\nAnimSpeed = 0.1\n"
            "AnimMode = 3\n");
        log.clear();
        readObjects(objects,
                    "[clock]\nClass = animation\nX = 20\nY = 30\n"
                    "[back]\nClass = animation\nX = 0\nY = 0\n");
        clock = objects.GetObject("clock");
        back = objects.GetObject("back");
        ASSERT_TRUE(clock && back);
        clock->Reset();
        back->Reset();
    }
    static unsigned frameOf(const CSpyObject* object) {
        return static_cast<const CSpyObjAnimation*>(object)->GetAnimation()->getCurrentFrameNumber();
    }

    CSpyObjManager objects;
    CSpyObject* clock = nullptr;
    CSpyObject* back = nullptr;
};

TEST_F(AnimationObjectTest, RestartKeepsOrSetsTheModeAndStartsFromTheRightEnd) {
    // Only the missing "back_icon" was asked, without a log line.
    EXPECT_FALSE(log.contains("Cannot find animation")) << log.raw();
    EXPECT_EQ(clock->GetFramesCount(), 4u);
    EXPECT_TRUE(clock->IsAnimPlaying());
    EXPECT_EQ(frameOf(clock), 0u);
    // A backward animation starts from its last frame and runs down.
    EXPECT_EQ(frameOf(back), 3u);
    back->FrameMove(0.1f);
    EXPECT_EQ(frameOf(back), 2u);

    back->RestartAnimation(1);
    EXPECT_EQ(frameOf(back), 0u);
    back->FrameMove(0.1f);
    EXPECT_EQ(frameOf(back), 1u);
    // The object's own mode is the one set last.
    back->RestartAnimation(CSpyObject::kKeepMode);
    EXPECT_EQ(frameOf(back), 0u);
    back->FrameMove(0.1f);
    EXPECT_EQ(frameOf(back), 1u);

    // Paused, nothing advances; Reset clears the pause.
    clock->SetAnimPause(true);
    clock->FrameMove(0.25f);
    EXPECT_EQ(frameOf(clock), 0u);
    clock->Reset();
    clock->FrameMove(0.25f);
    EXPECT_EQ(frameOf(clock), 2u);
}

TEST_F(AnimationObjectTest, HitsOnTheCurrentFrameWithOneProbe) {
    EXPECT_TRUE(clock->IsMouseOver(25, 35));
    clock->GoFrameByNumber(3);
    EXPECT_TRUE(clock->IsMouseOver(25, 35));
    // One pixel beside the only opaque pixel is a miss (the image kind's
    // five probes would hit).
    EXPECT_FALSE(clock->IsMouseOver(26, 35));
    EXPECT_FALSE(clock->IsMouseOver(25, 34));

    // In the inventory: the companion, its own size, unscaled.
    clock->SetZoom(D3DXVECTOR2(3, 3), false);
    EXPECT_EQ(clock->GetWidth(), 30);
    clock->SetPlaceInInventory(true);
    EXPECT_EQ(clock->GetWidth(), 6);
    EXPECT_EQ(clock->GetHeight(), 4);
    EXPECT_TRUE(clock->IsMouseOver(25, 33));
    EXPECT_FALSE(clock->IsMouseOver(26, 34));
    back->SetPlaceInInventory(true);
    back->SetZoom(D3DXVECTOR2(3, 3), false);
    EXPECT_EQ(back->GetWidth(), 10);
}

TEST_F(AnimationObjectTest, RecordHoldsTheFrameAndTheModeAndLoadDoesNotRestart) {
    back->GoFrameByNumber(2);
    back->SetCoord(D3DXVECTOR2(4, 8));
    SaveWriter out;
    back->SaveSelf(nullptr, out);
    const std::string record = written(out);
    EXPECT_EQ(hex(record), hex(u32(0x40800000) + u32(0x41000000) + u32(0x3F800000) + u32(0x3F800000) + u32(0xFFFFFFFF) +
                               u32(0) + bytes({0, 0}) + bytes({2, 0}) + u32(3)));

    clock->RestartAnimation(1);
    clock->SetAnimPause(true);
    SaveReader in = readerOver(record);
    clock->LoadSelf(nullptr, in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(frameOf(clock), 2u);
    EXPECT_EQ(clock->GetCoord().x, 4.0f);
    EXPECT_FALSE(clock->IsPlaceInInventory());
    // The mode is set, not restarted: the next step goes down from frame 2.
    clock->SetAnimPause(false);
    clock->FrameMove(0.1f);
    EXPECT_EQ(frameOf(clock), 3u) << "the working mode changes only at the next restart";
    clock->RestartAnimation(CSpyObject::kKeepMode);
    EXPECT_EQ(frameOf(clock), 3u) << "backward now";
}

TEST_F(AnimationObjectTest, ACloneRunsOnItsOwn) {
    clock->FrameMove(0.1f);
    CSpyObject* copy = objects.CloneObject("clock", "clock2", nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetClassName(), "animation");
    EXPECT_EQ(frameOf(copy), 1u);
    copy->FrameMove(0.1f);
    EXPECT_EQ(frameOf(copy), 2u);
    EXPECT_EQ(frameOf(clock), 1u);
    copy->Reset();
    EXPECT_EQ(copy->GetCoord().x, 20.0f);
    EXPECT_EQ(frameOf(copy), 0u);
    EXPECT_EQ(frameOf(clock), 1u);
}

TEST_F(AnimationObjectTest, AMissingAnimationIsAnEmptyObject) {
    CSpyObjManager more;
    readObjects(more, "[ghost]\nClass = animation\nX = 0\nY = 0\nAlphaClick = 0\n");
    EXPECT_TRUE(log.contains("AnimManager. Cannot find animation: ghost : Hall")) << log.raw();
    CSpyObject* ghost = more.GetObject("ghost");
    ASSERT_NE(ghost, nullptr);
    ghost->Reset();
    EXPECT_EQ(ghost->GetWidth(), 0);
    EXPECT_FALSE(ghost->IsMouseOver(0, 0));
    EXPECT_EQ(ghost->GetFramesCount(), 1u);
    EXPECT_FALSE(ghost->IsAnimPlaying());
    ghost->GoFrameByNumber(3);
    ghost->FrameMove(1);
    SaveWriter out;
    ghost->SaveSelf(nullptr, out);
    EXPECT_EQ(written(out).size(), CSpyObject::kBaseRecordSize + 6);
}

// A burst of 20 still particles of size 4 to 8 and a life of 10 to 20 s,
// anywhere within 40 x 20 pixels of the emitter, simulated 50 times a second.
class ParticleObjectTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        loadParticles({{"sparks",
                        "fps 50\nemit_per_sec 20\nemitter_type 1\nemitter_life 0\nemitter_size 40 20\nsize 4 8 0\n"
                        "particle_life 10 20\n"
                        "velocity 0 0\nspread 0 0\ntexture dot\n"}});
        log.clear();
        readObjects(objects, "[sparks]\nClass = particles\nX = 50\nY = 40\n[ghost]\nClass = particles\nX = 0\nY = 0\n");
        sparks = dynamic_cast<CSpyObjParticles*>(objects.GetObject("sparks"));
        ASSERT_NE(sparks, nullptr);
        sparks->Reset();
    }

    CSpyObjManager objects;
    CSpyObjParticles* sparks = nullptr;
};

TEST_F(ParticleObjectTest, ResetRunsTheEffectAndItIsHitInItsBox) {
    EXPECT_TRUE(log.contains("CParticleManager. Cannot find particle: ghost : Hall")) << log.raw();
    aParticleSystem* system = sparks->GetParticleSystem();
    ASSERT_NE(system, nullptr);
    // Five seconds are already run, and every particle lives longer.
    EXPECT_EQ(system->GetParticlesAlive(), 20u);
    EXPECT_GE(system->GetTime(), 4.9f);
    EXPECT_TRUE(sparks->IsAnimPlaying());
    const aRect box = system->GetBBox();
    ASSERT_GT(box.w, 0);
    EXPECT_EQ(sparks->GetWidth(), box.w);
    EXPECT_EQ(sparks->GetHeight(), box.h);
    EXPECT_TRUE(sparks->IsMouseOver(box.x, box.y));
    EXPECT_TRUE(sparks->IsMouseOver(box.x + box.w - 1, box.y + box.h - 1));
    EXPECT_FALSE(sparks->IsMouseOver(box.x + box.w, box.y));
    EXPECT_FALSE(sparks->IsMouseOver(box.x, box.y - 1));
    // The particles move with the object; their box follows at the next step.
    sparks->SetCoord(D3DXVECTOR2(150, 40));
    sparks->FrameMove(0.02f);
    EXPECT_NEAR(system->GetBBox().x, box.x + 100, 1);
    EXPECT_NEAR(system->GetBBox().y, box.y, 1);

    // Pause holds the clock.
    const float before = system->GetTime();
    sparks->SetAnimPause(true);
    sparks->FrameMove(1.0f);
    EXPECT_EQ(system->GetTime(), before);
    sparks->SetAnimPause(false);
    sparks->FrameMove(1.0f);
    EXPECT_GT(system->GetTime(), before);

    sparks->SetPlaceInInventory(true);
    EXPECT_FALSE(sparks->IsPlaceInInventory());

    CSpyObjManager deaf;
    readObjects(deaf, "[sparks]\nClass = particles\nX = 50\nY = 40\nAlphaClick = 255\n");
    CSpyObject* unhit = deaf.GetObject("sparks");
    ASSERT_NE(unhit, nullptr);
    unhit->Reset();
    EXPECT_FALSE(unhit->IsMouseOver(box.x, box.y));

    CSpyObject* ghost = objects.GetObject("ghost");
    ghost->Reset();
    EXPECT_FALSE(ghost->IsAnimPlaying());
    EXPECT_FALSE(ghost->IsMouseOver(0, 0));
    EXPECT_EQ(ghost->GetWidth(), 0);
}

TEST_F(ParticleObjectTest, DoublingTheZoomDoublesSizesAndLives) {
    aParticleSystem* system = sparks->GetParticleSystem();
    ASSERT_NE(system, nullptr);
    struct Live {
        float size, sizeChange, left;
    };
    std::vector<Live> before;
    for (aParticle* p = system->GetActiveParticles(); p != nullptr; p = p->next)
        before.push_back({p->size, p->sizeChange, p->birthTime + p->life - system->GetTime()});
    ASSERT_FALSE(before.empty());

    sparks->SetZoom(D3DXVECTOR2(2, 2), false);
    EXPECT_EQ(system->emitterSize[0], 80.0f);
    EXPECT_EQ(system->emitterSize[1], 40.0f);
    EXPECT_EQ(system->size[0], 8.0f);
    EXPECT_EQ(system->size[1], 16.0f);
    EXPECT_EQ(system->particleLife[0], 20.0f);
    EXPECT_EQ(system->particleLife[1], 40.0f);
    size_t i = 0;
    for (aParticle* p = system->GetActiveParticles(); p != nullptr; p = p->next, ++i) {
        ASSERT_LT(i, before.size());
        EXPECT_FLOAT_EQ(p->size, 2 * before[i].size);
        EXPECT_FLOAT_EQ(p->sizeChange, 2 * before[i].sizeChange);
        EXPECT_NEAR(p->birthTime + p->life - system->GetTime(), 2 * before[i].left, 1e-4);
    }

    // Only the emitter's height follows the y zoom.
    sparks->SetZoom(D3DXVECTOR2(2, 1), false);
    EXPECT_EQ(system->emitterSize[0], 80.0f);
    EXPECT_EQ(system->emitterSize[1], 20.0f);
    EXPECT_EQ(system->size[0], 8.0f);

    // A zoom of 0 scales everything to nothing; coming back from it the
    // definition's values return, times the new zoom.
    sparks->SetZoom(D3DXVECTOR2(0, 0), false);
    EXPECT_EQ(system->size[0], 0.0f);
    sparks->SetZoom(D3DXVECTOR2(3, 0.5f), false);
    EXPECT_EQ(system->emitterSize[0], 120.0f);
    EXPECT_EQ(system->emitterSize[1], 10.0f);
    EXPECT_EQ(system->size[1], 24.0f);
    EXPECT_EQ(system->particleLife[0], 30.0f);
}

}  // namespace
