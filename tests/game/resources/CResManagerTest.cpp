/*
 * Tests CResManager, a singleton that owns the image, sound, music, particle and animation
 * managers and hands out the locale server. Queued lists are loaded after LoadResourcesInit, one
 * step at a time through LoadNext or as many steps as a LoadBudget allows through LoadWithin.
 * IsResourcesLoaded reports the end of this. GetApproxPercent estimates progress from the prices
 * the file managers give their queued items and from time read from the held clock, which the
 * tests move with advanceMs. Lookups such as GetImage and GetAnimation are forwarded to the owning
 * manager.
 */
#include "game/resources/CResManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "game/resources/CAnimManager.h"
#include "game/resources/CParticleManager.h"
#include "support/HeldClock.h"
#include "support/TestSupport.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/kernel/aTime.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// Adds up the prices the managers return, so the progress checks can form fractions of the whole.
float sum(const std::list<float>& prices) {
    float total = 0;
    for (float price : prices) total += price;
    return total;
}

// A resource manager on a small real graph server and a sound kit that
// nothing pulls, with one resource of every kind made by the system's tools:
// images a (under 1024 bytes) and b (a few kilobytes), a sound, a music
// track, a particle system and an animation cut from b.
class ResManagerTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        vorn_test::makeDirs(dir / "gfx");
        vorn_test::run(dir / "gfx",
                       "convert -size 2x2 xc:red a.png && convert -size 64x64 xc:gray +noise Random b.png");
        dir.write("gfx/_images.list", "a.png 8888 8888\nb.png 8888 8888\n");
        vorn_test::makeToneOgg(dir, "sfx/click.ogg", 22050, 1, 0.1);
        dir.write("sfx/_sounds.list", "click.ogg 1\n");
        vorn_test::makeToneOgg(dir, "music/theme.ogg", 22050, 1, 0.2);
        dir.write("music/playlist.txt", "theme.ogg\n");
        dir.write("fx/Fog.psys", "emit_per_sec 11\n");
        dir.write("fx/_particles.list", "Fog\n");
        // The animation is cut from image b, so it can only be built once images are in.
        dir.write("animations.ini", "[Clock]\nTextureName = b\nRectFirstSprite = 0 0 16 16\nFramesCount = 4\n");
        // The manager is made after every file exists and after the graph fixture, whose server
        // the image manager uses.
        res = std::make_unique<CResManager>();
    }
    void TearDown() override {
        // The manager and its managers are destroyed before the graph fixture tears its server
        // down.
        res.reset();
        GraphFixture::TearDown();
    }
    void queueAll() {
        res->GetImageManager()->AddListToTask(dir / "gfx/_images.list", "");
        res->GetSoundManager()->AddListToTask(dir / "sfx/_sounds.list", "");
        res->GetMusicManager()->AddListToTask(dir / "music/playlist.txt", "");
        res->GetParticleManager()->AddListToTask(dir / "fx/_particles.list", "");
        res->GetAnimManager()->AddAnimToTask(dir / "animations.ini", "");
    }
    // What of each kind has been loaded so far.
    std::string loaded() const {
        std::string out;
        out += res->GetMusicManager()->IsMusicExist("theme", "") ? "M" : "-";
        out += res->GetImageManager()->IsImageExist("a", "") ? "A" : "-";
        out += res->GetImageManager()->IsImageExist("b", "") ? "B" : "-";
        out += res->GetSoundManager()->IsSoundExist("click", "") ? "S" : "-";
        out += res->GetAnimManager()->IsAnimExist("Clock", "") ? "C" : "-";
        out += res->GetParticleManager()->GetParticleSystem("Fog", "") != nullptr ? "F" : "-";
        return out;
    }

    vorn_test::HeldClock clock;
    vorn_test::PulledKit kit;
    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    std::unique_ptr<CResManager> res;
};

TEST_F(ResManagerTest, OneMusicImageOrSoundACallThenEverythingElse) {
    // Constructing the manager makes it the singleton.
    EXPECT_EQ(CResManager::getSingleton(), res.get());
    queueAll();
    res->LoadResourcesInit();
    // One LoadNext each for the music, image a, image b and the sound, then one last call that
    // builds the particle system and the animation together.
    const char* after[] = {"M-----", "MA----", "MAB---", "MABS--", "MABSCF"};
    for (int call = 0; call < 5; ++call) {
        EXPECT_FALSE(res->IsResourcesLoaded()) << call;
        res->LoadNext();
        EXPECT_EQ(loaded(), after[call]) << "after call " << call + 1;
    }
    EXPECT_TRUE(res->IsResourcesLoaded());
    EXPECT_EQ(res->GetAnimation("clock", "")->getFrameCount(), 4);
    // None of the managers logged anything, so every queued item was found.
    for (const char* manager : {"aImageManager", "aSound", "aMusic", "AnimManager", "aParticle"})
        EXPECT_FALSE(log.contains(manager)) << log.raw();
}

TEST_F(ResManagerTest, NothingQueuedIsLoadedInOneCallAndComplete) {
    res->LoadResourcesInit();
    // Nothing priced: complete from the start, not 0 / 0.
    EXPECT_EQ(res->GetApproxPercent(), 1.0f);
    clock.advanceMs(500);
    EXPECT_EQ(res->GetApproxPercent(), 1.0f);
    res->LoadNext();
    EXPECT_TRUE(res->IsResourcesLoaded());
    EXPECT_EQ(res->GetApproxPercent(), 1.0f);

    // Particles and animations alone are the one last step too.
    res->GetParticleManager()->AddListToTask(dir / "fx/_particles.list", "");
    res->GetAnimManager()->AddAnimToTask(dir / "animations.ini", "");
    // The images are loaded directly rather than queued, so the animation's texture exists while
    // nothing priced is queued.
    res->GetImageManager()->Load(dir / "gfx/_images.list", "");
    res->LoadResourcesInit();
    EXPECT_FALSE(res->IsResourcesLoaded());
    res->LoadNext();
    EXPECT_TRUE(res->IsResourcesLoaded());
    // Only the images, the animation and the particle system are in, all after a single step.
    EXPECT_EQ(loaded(), "-AB-CF");
}

TEST_F(ResManagerTest, ClearedQueuesLoadNothing) {
    queueAll();
    // ClearLoadingLists empties every manager's queue, so the following load finds nothing to do.
    res->ClearLoadingLists();
    res->LoadResourcesInit();
    res->LoadNext();
    EXPECT_TRUE(res->IsResourcesLoaded());
    EXPECT_EQ(loaded(), "------");
}

// A known extension multiplies the size by a factor for its kind, and sizes under 1024 are priced
// as 1024. For example, small.png at 100 bytes costs 15.230181 x 1024. The match is
// case-sensitive: upper.PNG and any unknown extension are priced at their plain size, with no 1024
// floor, so other.gif costs 10.
TEST_F(ResManagerTest, FilesArePricedByExtensionWithItsCase) {
    enum Manager { Images, Sounds, Music };
    const struct {
        Manager manager;
        const char* file;
        uint32_t size;
        float price;
    } cases[] = {
        {Images, "small.png", 100, 15.230181f * 1024},
        {Images, "large.png", 2048, 15.230181f * 2048},
        {Images, "upper.PNG", 2048, 2048},
        {Images, "photo.jpg", 100, 40.593037f * 1024},
        {Images, "photo.jng", 3000, 126.943245f * 3000},
        {Images, "plain.bmp", 1024, 17.62885f * 1024},
        {Images, "other.gif", 10, 10},
        {Sounds, "s.ogg", 100, 90.618645f * 1024},
        {Sounds, "s.mp3", 1500, 38.64535f * 1500},
        {Sounds, "s.wav", 5000, 2.711985f * 5000},
        {Music, "m.ogg", 100, 8.430028f * 1024},
        {Music, "m.mp3", 2000, 2000},
        {Music, "m.wav", 10, 2.622646f * 1024},
        {Music, "m.flac", 10, 10},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string folder = "priced" + std::to_string(++n) + "/";
        // Each case gets its own folder, holding a file of exactly the given size and its own
        // list.
        dir.write(folder + c.file, std::string(c.size, 'x'));
        aBaseManager* manager = c.manager == Images   ? static_cast<aBaseManager*>(res->GetImageManager())
                                : c.manager == Sounds ? static_cast<aBaseManager*>(res->GetSoundManager())
                                                      : static_cast<aBaseManager*>(res->GetMusicManager());
        // Image lines carry two extra fields and sound lines one, while music lines are just the
        // file name.
        const std::string line = std::string(c.file) + (c.manager == Images   ? " 8888 8888"
                                                        : c.manager == Sounds ? " 1"
                                                                              : "");
        dir.write(folder + "list.txt", line + "\n");
        // Clearing first drops the previous case's item, so exactly one price comes back.
        manager->ClearTask();
        manager->AddListToTask(dir / (folder + "list.txt"), "");
        std::list<float> prices;
        manager->GetItemsPrices(prices);
        ASSERT_EQ(prices.size(), 1u) << c.file;
        EXPECT_FLOAT_EQ(prices.front(), c.price) << c.file;
    }
}

TEST_F(ResManagerTest, ProgressFollowsSpeedButNotPastTheFileLoading) {
    queueAll();
    std::list<float> images, others;
    res->GetImageManager()->GetItemsPrices(images);
    res->GetSoundManager()->GetItemsPrices(others);
    res->GetMusicManager()->GetItemsPrices(others);
    ASSERT_EQ(images.size(), 2u);
    const float a = images.front(), b = images.back();
    // The estimate below runs on speed only while b weighs more than 1.2 a.
    ASSERT_GT(b, 1.3f * a);
    // Particles and animations carry no price, so the total covers only the two images, the sound
    // and the music.
    const float total = a + b + sum(others);

    res->LoadResourcesInit();
    EXPECT_EQ(res->GetApproxPercent(), 0.0f);
    clock.advanceMs(50);
    res->LoadNext();  // the music, which takes the price at the head: a's
    EXPECT_EQ(res->GetApproxPercent(), 0.0f);
    clock.advanceMs(50);
    EXPECT_EQ(res->GetApproxPercent(), 0.0f) << "not yet past 0.1 s";
    clock.advanceMs(10);
    // a per 0.05 s, for 0.11 s.
    EXPECT_NEAR(res->GetApproxPercent(), 2.2f * a / total, 1e-4);
    clock.advanceMs(890);
    // Never past the file loading now.
    EXPECT_NEAR(res->GetApproxPercent(), (a + b) / total, 1e-4);

    // These three steps load a, b and the sound.
    for (int call = 0; call < 3; ++call) {
        clock.advanceMs(50);
        res->LoadNext();
    }
    clock.advanceMs(50);
    EXPECT_FALSE(res->IsResourcesLoaded());
    // Every priced file is in, so the estimate reads 1 while the unpriced last step is still to
    // come.
    EXPECT_FLOAT_EQ(res->GetApproxPercent(), 1.0f);
    res->LoadNext();
    EXPECT_TRUE(res->IsResourcesLoaded());
    EXPECT_FLOAT_EQ(res->GetApproxPercent(), 1.0f);
}

// Each file loaded moves the held clock on by a set time, standing in for
// the work of decoding it; the manager's own callback still runs first.
vorn_test::HeldClock* g_loadClock = nullptr;
// Milliseconds added per loaded file; each budget case sets it.
double g_msPerFile = 0;
void loadedAndTimed(const std::string& file) {
    CResManager::OnLoad(file);
    // The pointer is set only during the budget test, so elsewhere the callback does no more than
    // the manager's own OnLoad.
    if (g_loadClock != nullptr) g_loadClock->advanceMs(g_msPerFile);
}

// A frame's budget loads files in the queue's order (music, images, sounds,
// then particles and animations) until it is spent, at least one a frame,
// and the progress only grows, to 1 when everything is in.
TEST_F(ResManagerTest, ABudgetKeepsTheOrderAndTheProgressAndLoadsAtLeastOneFileAFrame) {
    using Budget = CResManager::LoadBudget;
    const struct {
        const char* what;
        Budget budget;
        double msPerFile;
        std::vector<std::string> frames;  // what is loaded after each frame
    } cases[] = {
        {"two steps a frame", Budget::Steps(2), 10, {"MA----", "MABS--", "MABSCF"}},
        {"one step a frame", Budget::Steps(1), 10, {"M-----", "MA----", "MAB---", "MABS--", "MABSCF"}},
        // 10, 20 then 30 ms: the third file spends the budget; the last
        // step joins the sound in the frame that still has time.
        {"25 ms of 10 ms files", Budget::Time(0.025f), 10, {"MAB---", "MABSCF"}},
        {"files longer than the budget", Budget::Time(0.025f), 40,
         {"M-----", "MA----", "MAB---", "MABS--", "MABSCF"}},
        {"no time at all", Budget::Time(0), 0, {"M-----", "MA----", "MAB---", "MABS--", "MABSCF"}},
        {"time for everything", Budget::Time(1), 10, {"MABSCF"}},
    };
    g_loadClock = &clock;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_msPerFile = c.msPerFile;
        // The old manager is destroyed before the new one is made, so only one CResManager exists
        // at a time.
        res.reset();
        res = std::make_unique<CResManager>();
        // Only the three file managers advance the clock, so the particle and animation step costs
        // no budget time.
        for (auto* manager : {static_cast<aBaseManager*>(res->GetImageManager()),
                              static_cast<aBaseManager*>(res->GetSoundManager()),
                              static_cast<aBaseManager*>(res->GetMusicManager())})
            manager->SetWhenFileLoadedEvent(&loadedAndTimed);
        queueAll();
        res->LoadResourcesInit();
        clock.advanceMs(200);  // past the quiet start of the progress
        std::vector<std::string> frames;
        float progress = 0;
        // The limit of ten frames keeps the loop finite if loading never finishes.
        while (!res->IsResourcesLoaded() && frames.size() < 10) {
            const unsigned steps = res->LoadWithin(c.budget);
            EXPECT_GE(steps, 1u);
            frames.push_back(loaded());
            const float now = res->GetApproxPercent();
            EXPECT_GE(now, progress) << "after frame " << frames.size();
            EXPECT_LE(now, 1.0f);
            progress = now;
            clock.advanceMs(8);  // drawing the frame
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_FLOAT_EQ(progress, 1.0f);
    }
    // Cleared so the callback no longer moves the clock once this test is done.
    g_loadClock = nullptr;
}

TEST_F(ResManagerTest, LookupsGoToTheirManagers) {
    queueAll();
    res->LoadResourcesInit();
    while (!res->IsResourcesLoaded()) res->LoadNext();
    dir.write("Main.txt", "TITLE \"Case files\"\n");
    res->GetLocaleServer()->addLocaleFile(dir / "Main.txt", "");
    EXPECT_EQ(res->GetLocaleServer(), aLocaleServer::instance());
    log.clear();

    // Lookups go to the owning manager with the name's case ignored, and a hit logs nothing.
    EXPECT_EQ(res->GetImage("A", ""), res->GetImageManager()->GetImage("a", ""));
    EXPECT_NE(res->GetImage("A", ""), nullptr);
    EXPECT_NE(res->GetSound("Click", ""), nullptr);
    EXPECT_EQ(res->GetString("TITLE", ""), L"Case files");
    EXPECT_NE(res->GetParticle("fog", ""), nullptr);
    EXPECT_NE(res->GetAnimation("CLOCK", ""), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.raw();

    // Each miss in a group where nothing was loaded logs exactly one line, five in all. A missing
    // string comes back as an empty wide string.
    EXPECT_EQ(res->GetImage("a", "Hall"), nullptr);
    EXPECT_EQ(res->GetSound("click", "Hall"), nullptr);
    EXPECT_EQ(res->GetString("TITLE", "Hall"), L"");
    EXPECT_EQ(res->GetParticle("Fog", "Hall"), nullptr);
    EXPECT_EQ(res->GetAnimation("Clock", "Hall"), nullptr);
    EXPECT_EQ(log.lines().size(), 5u) << log.raw();
    EXPECT_TRUE(log.contains("AnimManager. Cannot find animation: Clock : Hall"));
    EXPECT_TRUE(log.contains("CParticleManager. Cannot find particle: Fog : Hall"));
}

}  // namespace
