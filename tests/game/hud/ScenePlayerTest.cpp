#include "game/hud/ScenePlayer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/profiles/Profile.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The player's window as a plain script: image buttons without pictures,
// the picture over the whole screen with a cross-fade of 0.5 s in and
// 0.25 s out.
const char* const kComicsScript = R"(
Window Comics
{
    AreaRect 0 0 1024 768
    Visible 0
    StaticImage picture
    {
        AreaRect 0 0 1024 768
        FadeInTime 0.5
        FadeOutTime 0.25
    }
    ImageButton skip
    {
        AreaRect 20 700 120 40
    }
    ImageButton prev
    {
        AreaRect 300 700 120 40
        Tag -1
    }
    ImageButton next
    {
        AreaRect 600 700 120 40
        Tag 1
    }
    ImageButton finish
    {
        AreaRect 880 700 120 40
    }
}
)";

class ScenePlayerTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadComics();
    }
    // Loads the script, with its text `from` replaced by `to`, and
    // initialises the player on it.
    void loadComics(const std::string& from = "", const std::string& to = "") {
        std::string script = std::string("fontlist\n{\n  block gui:block.ini\n}\n") + kComicsScript;
        if (!from.empty()) {
            const size_t at = script.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            script.replace(at, from.size(), to);
        }
        dir.write("gui/index.agui", script);
        server->GetRoot()->DeleteChildren();
        server->LoadScript("gui:index.agui");
        server->Initialize();
        player.Initialize();
        log->clear();
    }
    // Pages of one colour each, 32 x 24, numbered as given.
    void makePages(const std::string& scene, std::initializer_list<int> numbers) {
        vorn_test::makeDirs(dir / "comics");
        for (int n : numbers)
            vorn_test::run(dir / "comics", "convert -size 32x24 xc:'#" + std::string(n % 2 ? "C04020" : "2040C0") +
                                               "' " + scene + "_p" + std::to_string(n) + ".jpg");
    }
    void play(const std::string& scene, bool skippable = true, const std::string& music = "") {
        player.PlayScene(folder(), scene, skippable, music, "");
    }
    std::string folder() const { return dir.path() + "/comics/"; }

    // One frame of input, the GUI and the player.
    void advance() override { frame(0.02f); }
    void frame(float dt) {
        input->readEvents();
        server->Update(dt);
        player.Update(dt);
    }
    // Frames until the page being faded to is fully shown.
    void showPage() {
        for (int i = 0; i < 200 && (player.GetCurrentPage() != player.GetTargetPage() || pictureAlpha() < 1); ++i)
            frame(0.02f);
        ASSERT_EQ(player.GetCurrentPage(), player.GetTargetPage());
        ASSERT_EQ(pictureAlpha(), 1.0f);
    }

    GUI::Widget* comics() { return server->GetRoot()->GetChild(ScenePlayer::kWindow, false); }
    GUI::Widget* part(const char* name) { return widget("Comics", name); }
    GUI::StaticImage* picture() { return part("picture")->GetPtrCast<GUI::StaticImage>(); }
    float pictureAlpha() { return picture()->GetAlpha(true); }
    // The file of the page on the picture.
    std::string shownFile() {
        const aImage* image = picture()->GetNormalImage();
        return image != nullptr ? image->GetImageValue()->fileName : "";
    }
    // The shown buttons, in the order skip, prev, next, finish.
    std::string shownButtons() {
        std::string shown;
        for (const char* name : {"skip", "prev", "next", "finish"})
            if (part(name)->IsShown(true)) shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }

    ScenePlayer player;
};

TEST_F(ScenePlayerTest, PagesCountUpToTheFirstGap) {
    makePages("intro", {1, 2, 4});
    play("intro");
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetPageCount(), 2);
    EXPECT_TRUE(comics()->IsShown(true));
    showPage();
    EXPECT_EQ(shownFile(), folder() + "intro_p1.jpg");
    EXPECT_EQ(picture()->GetNormalImage()->getWidth(), 32);
    click(part("next"));
    showPage();
    EXPECT_EQ(shownFile(), folder() + "intro_p2.jpg");
    // The last page offers no Next; page 4 is out of reach.
    EXPECT_EQ(shownButtons(), "prev finish");
    click(part("finish"));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(comics()->IsShown(true));
}

// Which buttons each page offers: Finish only on the last page, Skip on
// every other one when the scene allows it, Prev from the second page, Next
// up to the one before the last.
TEST_F(ScenePlayerTest, EachPageOffersItsButtons) {
    makePages("one", {1});
    makePages("three", {1, 2, 3});
    const struct {
        const char* scene;
        bool skippable;
        std::vector<std::string> pages;
    } cases[] = {
        {"one", true, {"finish"}},
        {"one", false, {"finish"}},
        {"three", true, {"skip next", "skip prev next", "prev finish"}},
        {"three", false, {"next", "prev next", "prev finish"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.skippable ? " skippable" : ""));
        play(c.scene, c.skippable);
        ASSERT_TRUE(player.IsPlaying());
        for (size_t page = 0; page < c.pages.size(); ++page) {
            showPage();
            EXPECT_EQ(shownButtons(), c.pages[page]) << "page " << page + 1;
            if (page + 1 < c.pages.size()) click(part("next"));
        }
        click(part("finish"));
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(ScenePlayerTest, PrevLeadsBackAndSkipEndsTheScene) {
    makePages("intro", {1, 2, 3});
    play("intro");
    showPage();
    click(part("next"));
    showPage();
    ASSERT_EQ(player.GetCurrentPage(), 1);
    click(part("prev"));
    showPage();
    EXPECT_EQ(player.GetCurrentPage(), 0);
    EXPECT_EQ(shownFile(), folder() + "intro_p1.jpg");
    EXPECT_EQ(shownButtons(), "skip next");
    click(part("skip"));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(comics()->IsShown(true));
    // Stopped, the player lets the frames pass untouched.
    const float alpha = pictureAlpha();
    frame(1);
    EXPECT_EQ(pictureAlpha(), alpha);
}

// A click on a page button while the page is still fading in is lost:
// paging waits for a fully shown page.
TEST_F(ScenePlayerTest, PagingWhileThePageFadesInDoesNothing) {
    makePages("intro", {1, 2, 3});
    play("intro");
    frame(0.1f);  // page 1 loaded, fading in over 0.5 s
    ASSERT_EQ(player.GetCurrentPage(), 0);
    click(part("next"));
    ASSERT_LT(pictureAlpha(), 1);
    EXPECT_EQ(player.GetTargetPage(), 0);
    showPage();
    click(part("next"));
    // Out over 0.25 s, then in: while page 2 fades in, Prev and Next are
    // lost too.
    for (int i = 0; i < 200 && player.GetCurrentPage() != 1; ++i) frame(0.02f);
    ASSERT_EQ(player.GetCurrentPage(), 1);
    for (const char* name : {"prev", "next"}) {
        click(part(name));
        ASSERT_LT(pictureAlpha(), 1);
        EXPECT_EQ(player.GetTargetPage(), 1) << name;
    }
    showPage();
    click(part("prev"));
    EXPECT_EQ(player.GetTargetPage(), 0);
}

TEST_F(ScenePlayerTest, FadeTimesOfZeroSwitchPagesAtOnce) {
    makePages("intro", {1, 2});
    picture()->SetFadeInTime(0);
    picture()->SetFadeOutTime(0);
    play("intro");
    // However short the frames: one loads the page, the next shows it whole.
    frame(0.001f);
    EXPECT_EQ(player.GetCurrentPage(), 0);
    EXPECT_EQ(shownFile(), folder() + "intro_p1.jpg");
    frame(0.001f);
    EXPECT_EQ(pictureAlpha(), 1.0f);
    click(part("next"));  // the frame of the click loads page 2
    EXPECT_EQ(player.GetCurrentPage(), 1);
    EXPECT_EQ(shownFile(), folder() + "intro_p2.jpg");
    frame(0.001f);
    EXPECT_EQ(pictureAlpha(), 1.0f);
}

// While pages change the buttons are fully there; on a still page they stay
// for 2 s without input, then fade out over 0.5 s, and a mouse move turns
// them back in the same frame.
TEST_F(ScenePlayerTest, ButtonsFadeAwayWithoutInputAndReturnOnAMouseMove) {
    makePages("intro", {1, 2});
    MacSetWindowMouse(512, 300);
    frame(0.02f);
    play("intro");
    frame(0.02f);
    EXPECT_EQ(player.GetIdleTime(), -1);
    EXPECT_EQ(part("next")->GetAlpha(true), 1.0f);
    showPage();
    // The frame in which the page became whole counts from 0.
    for (int i = 0; i < 39; ++i) frame(0.05f);  // under 2 s
    EXPECT_LT(player.GetIdleTime(), ScenePlayer::kIdleSeconds);
    EXPECT_EQ(part("next")->GetAlpha(true), 1.0f);
    frame(0.1f);  // 2 s passed: the fade starts
    EXPECT_NEAR(part("next")->GetAlpha(true), 0.8f, 1e-5);
    frame(0.25f);
    EXPECT_NEAR(part("next")->GetAlpha(true), 0.3f, 1e-5);
    frame(0.5f);
    for (const char* name : {"skip", "prev", "next", "finish"}) EXPECT_EQ(part(name)->GetAlpha(true), 0.0f) << name;

    MacSetWindowMouse(520, 310);
    frame(0.1f);
    EXPECT_EQ(player.GetIdleTime(), 0);
    EXPECT_NEAR(part("next")->GetAlpha(true), 0.2f, 1e-5);
    frame(0.4f);
    EXPECT_EQ(part("next")->GetAlpha(true), 1.0f);
    EXPECT_EQ(part("skip")->GetAlpha(true), 1.0f);
}

class ScenePlayerMusicTest : public ScenePlayerTest {
protected:
    void SetUp() override {
        ScenePlayerTest::SetUp();
        vorn_test::makeToneOgg(dir, "theme.ogg", 22050, 1, 0.2);
        vorn_test::makeToneOgg(dir, "night.ogg", 22050, 1, 0.2);
        music = res->GetMusicManager();
        ASSERT_TRUE(music->LoadMusic(dir / "theme.ogg", ""));
        ASSERT_TRUE(music->LoadMusic(dir / "night.ogg", ""));
        ASSERT_TRUE(music->PlayMusic("theme", "", false));
        makePages("intro", {1});
    }
    std::string current() {
        std::string group;
        return music->GetCurrentMusicName(group);
    }
    aMusicManager* music = nullptr;
};

TEST_F(ScenePlayerMusicTest, WithoutANameTheMusicIsLeftAlone) {
    music->SetVolumeMusic("theme", 0.8f, "");
    play("intro", true, "");
    EXPECT_EQ(current(), "theme");
    showPage();
    click(part("finish"));
    EXPECT_EQ(current(), "theme");
    EXPECT_EQ(music->GetVolumeMusic("theme", ""), 0.8f);
}

TEST_F(ScenePlayerMusicTest, TheSceneMusicGivesWayToTheOneBeforeAtTheEnd) {
    Profile::Current.musicVolume = 0.4f;
    play("intro", true, "night");
    EXPECT_EQ(current(), "night");
    showPage();
    click(part("finish"));
    EXPECT_EQ(current(), "theme");
    EXPECT_EQ(music->GetVolumeMusic("theme", ""), 0.4f);
}

TEST_F(ScenePlayerTest, WithoutAFirstPageThePlayerStaysStopped) {
    makePages("gap", {2, 3});
    play("gap");
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(comics()->IsShown(true));
    EXPECT_TRUE(log->contains("ScenePlayer::PlayScene - scene 'gap' has 0 pages!")) << log->raw();
    frame(0.02f);
    EXPECT_FALSE(player.IsPlaying());
}

// Without its window or any of its widgets the player names what is missing
// and stays stopped, so that its owner goes on at once.
TEST_F(ScenePlayerTest, AMissingWidgetIsNamedAndThePlayerStaysStopped) {
    makePages("intro", {1, 2});
    const struct {
        const char* from;
        const char* to;
        const char* named;
    } cases[] = {
        {"Window Comics", "Window Comix", "window 'Comics'"},
        {"ImageButton skip", "ImageButton skipper", "widget 'skip'"},
        {"ImageButton prev", "ImageButton previous", "widget 'prev'"},
        {"ImageButton next", "ImageButton nextone", "widget 'next'"},
        {"ImageButton finish", "ImageButton finished", "widget 'finish'"},
        {"StaticImage picture", "StaticImage pic", "widget 'picture'"},
        {"StaticImage picture", "Widget picture", "static image 'picture'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        loadComics(c.from, c.to);
        play("intro");
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(log->contains(c.named)) << log->raw();
        EXPECT_TRUE(log->contains("is missing, scene 'intro' not played")) << log->raw();
        frame(0.02f);
        EXPECT_FALSE(player.IsPlaying());
    }
    // With the whole window again the scene plays.
    loadComics();
    play("intro");
    EXPECT_TRUE(player.IsPlaying());
}

// A long folder and scene name make a longer page name, never a cut one:
// pages in folders nested past a thousand characters play.
TEST_F(ScenePlayerTest, ASceneNameOf2000CharactersNamesItsPages) {
    std::string scene;
    while (scene.size() < 1990) scene += std::string(180, 'd') + "/";
    scene += std::string(2000 - scene.size(), 's');
    ASSERT_EQ(scene.size(), 2000u);
    const std::string page = folder() + scene + "_p1.jpg";
    vorn_test::makeDirs(page.substr(0, page.rfind('/')));
    vorn_test::run(dir.path(), "convert -size 32x24 xc:'#C04020' " + page);
    player.PlayScene(folder(), scene, false, "", "");
    EXPECT_EQ(player.GetPageFileName(0), page);
    EXPECT_EQ(player.GetPageFileName(1), folder() + scene + "_p2.jpg");
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetPageCount(), 1);
    showPage();
    EXPECT_EQ(shownFile(), page);
    EXPECT_EQ(picture()->GetNormalImage()->getWidth(), 32);
}

// The demo's own window and the investigation's opening scene, loaded as
// the game loads them.
class DemoComicsTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadDemoShell();
    }
};

TEST_F(DemoComicsTest, TheWindowHoldsItsWidgetsAndTheIntroHasTwoPages) {
    GUI::Widget* window = server->GetRoot()->GetChild(ScenePlayer::kWindow, false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetChild("prev", true)->GetTag(), -1);
    EXPECT_EQ(window->GetChild("next", true)->GetTag(), 1);
    GUI::Widget* picture = window->GetChild("picture", true);
    ASSERT_TRUE(picture->IsClassA("StaticImage"));
    EXPECT_GT(picture->GetFadeInTime(), 0);
    EXPECT_GT(picture->GetFadeOutTime(), 0);
    for (const char* name : {"skip", "prev", "next", "finish"}) {
        SCOPED_TRACE(name);
        GUI::Widget* button = window->GetChild(name, true);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->GetText().empty());
        EXPECT_EQ(button->GetText().find(L"not found"), std::wstring::npos);
    }

    ScenePlayer player;
    player.Initialize();
    EXPECT_FALSE(window->IsShown(true));
    player.PlayScene("investigations:Demo/Comics/", "intro", true, "", "");
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_EQ(player.GetPageCount(), 2);
    for (int i = 0; i < 200 && player.GetCurrentPage() != 0; ++i) player.Update(0.02f);
    const aImage* page = picture->GetPtrCast<GUI::StaticImage>()->GetNormalImage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getWidth(), 1024);
    EXPECT_EQ(page->getHeight(), 768);
    EXPECT_FALSE(log->contains("ScenePlayer")) << log->raw();
}

}  // namespace
