#include "game/front/CResLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/resources/CResManager.h"
#include "support/HeldClock.h"
#include "support/TestSupport.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetFactory.h"

namespace {

std::string text(const aRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h);
}

TEST(LoadingScreenBar, GrowsOutwardsFromTheCentreOfTheFullBar) {
    const aRect full(100, 40, 300, 16);
    const struct {
        float progress;
        const char* rect;
    } cases[] = {
        {0.5f, "175,40,150,16"},
        {0.0f, "250,40,0,16"},  // nothing, at the centre
        {1.0f, "100,40,300,16"},
        {0.25f, "213,40,75,16"},  // 75.5 cut to 75; 150 - 37
        {0.001f, "250,40,0,16"},  // 0.8 rounds to 0
        // Beyond the ends the bar stays within its full rectangle.
        {1.5f, "100,40,300,16"},
        {-0.5f, "250,40,0,16"},
        {std::nanf(""), "250,40,0,16"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(CResLoader::BarRect(full, c.progress)), c.rect) << c.progress;
    // An odd width: 150.5 + 0.5 is 151 wide, from 100 + 150 - 75.
    EXPECT_EQ(text(CResLoader::BarRect(aRect(100, 0, 301, 8), 0.5f)), "175,0,151,8");
}

// A widget that records its text and font each time it lays itself out,
// standing in for the number's text widget.
class NumberProbe : public GUI::Widget {
public:
    struct Layout {
        std::wstring text;
        aFont* font;
        float dt;
    };
    explicit NumberProbe(const std::string& name) : Widget(name) {}
    static Widget* Create(const std::string& name) { return new NumberProbe(name); }
    void UpdateSelf(float dt) override {
        layouts.push_back(Layout{GetText(), GetFont(true), dt});
        Widget::UpdateSelf(dt);
    }
    std::vector<Layout> layouts;
};

// The loading screen of a small script on a 128 x 96 screen: a blue ground,
// a green inlay, yellow and purple menu artwork, white and grey case
// artwork, a red bar 80 wide at x 20. The number is a direct child of the
// window, outside its ring. Widgets named in `omit` are left out, and the
// number font with `withNumberFont` false.
struct ScriptWidget {
    const char* name;
    const char* text;
};
const ScriptWidget kWidgets[] = {
    {"Background", "StaticImage Background\n{\n AreaRect 0 0 128 96\n NormalImage ground:LoadingScreen\n}\n"},
    {"ColoredInlay", "StaticImage ColoredInlay\n{\n AreaRect 8 8 32 32\n NormalImage inlay:LoadingScreen\n}\n"},
    {"LoadMenu", "StaticImage LoadMenu\n{\n AreaRect 48 8 32 16\n NormalImage title:LoadingScreen\n}\n"},
    {"LoadMenuBlood", "StaticImage LoadMenuBlood\n{\n AreaRect 88 8 16 16\n NormalImage seal:LoadingScreen\n}\n"},
    {"LoadInvText", "StaticImage LoadInvText\n{\n AreaRect 48 28 32 16\n NormalImage case:LoadingScreen\n}\n"},
    {"InvNumberFrame", "StaticImage InvNumberFrame\n{\n AreaRect 88 28 16 16\n NormalImage ring:LoadingScreen\n}\n"},
    {"InvNumber", "NumberProbe InvNumber\n{\n AreaRect 88 28 16 16\n Font plain\n}\n"},
    // The bar lies deeper in the window.
    {"ProgressBar",
     "Widget Bar\n{\n AreaRect 0 56 128 24\n"
     " StaticImage ProgressBar\n {\n  AreaRect 20 8 80 8\n  NormalImage fill:LoadingScreen\n }\n}\n"},
};

std::string screenScript(const std::set<std::string>& omit = {}, bool withNumberFont = true,
                         const std::string& window = "LoadingScreen") {
    std::string script = "fontlist\n{\n plain fonts:plain.ini\n";
    if (withNumberFont) script += " corwen fonts:corwen.ini\n";
    script += "}\n\nWindow " + window + "\n{\nAreaRect 0 0 128 96\n";
    for (const ScriptWidget& w : kWidgets)
        if (omit.count(w.name) == 0) script += w.text;
    return script + "}\n";
}

class LoadingScreenTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        if (!GUI::WidgetFactory::Instance().IsRegistered("numberprobe"))
            GUI::WidgetFactory::Instance().RegisterWidgetClass<NumberProbe>("numberprobe");

        // The screen's pictures, half of them under the language's folder;
        // two more to load behind it; two block fonts.
        vorn_test::makeDirs(dir / "images/LoadingScreen");
        vorn_test::makeDirs(dir / "language/Images/LoadingScreen");
        vorn_test::makeDirs(dir / "extra");
        vorn_test::makeDirs(dir / "language/fonts");
        vorn_test::run(dir.path(),
                       "convert -size 8x8 xc:blue images/LoadingScreen/ground.png"
                       " && convert -size 8x8 xc:lime images/LoadingScreen/inlay.png"
                       " && convert -size 8x8 xc:red images/LoadingScreen/fill.png"
                       " && convert -size 8x8 xc:purple images/LoadingScreen/seal.png"
                       " && convert -size 8x8 xc:gray images/LoadingScreen/ring.png"
                       " && convert -size 8x8 xc:yellow language/Images/LoadingScreen/title.png"
                       " && convert -size 8x8 xc:white language/Images/LoadingScreen/case.png"
                       " && convert -size 2x2 xc:black extra/one.png && convert -size 2x2 xc:white extra/two.png"
                       " && convert -size 16x16 xc:white language/fonts/tex.png");
        dir.write("images/LoadingScreen/_images.list",
                  "ground.png 8888 8888\ninlay.png 8888 8888\nfill.png 8888 8888\nseal.png 8888 8888\n"
                  "ring.png 8888 8888\n");
        dir.write("language/Images/LoadingScreen/_images.list", "title.png 8888 8888\ncase.png 8888 8888\n");
        dir.write("extra/_images.list", "one.png 8888 8888\ntwo.png 8888 8888\n");
        const std::string font =
            "[General]\nFormat16 = 4444\nFormat32 = 8888\nTexture = tex.png\nCharSpacing = 0\n"
            "[Charlist]\n33 = 0 0 8 12 0 0\n";
        dir.write("language/fonts/corwen.ini", font);
        dir.write("language/fonts/plain.ini", font);
        writeScript(screenScript());

        aFileServer& files = app.getFileServer();
        files.setAssign("images", dir / "images/");
        files.setAssign("language", dir / "language/");
        files.setAssign("fonts", "language:fonts/");
        files.setAssign("gui", "language:GUI/");

        res = std::make_unique<CResManager>();
        server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
        // One file a frame, so that each frame shows its own progress.
        loader.SetBudget(CResManager::LoadBudget::Steps(1));
    }
    void TearDown() override {
        server.reset();
        res.reset();
        GraphFixture::TearDown();
    }

    void writeScript(const std::string& script) const { dir.write("language/GUI/LoadingScreen.agui", script); }
    GUI::Widget* widget(const std::string& name) const { return server->GetRoot()->GetChild(name, true); }
    bool shown(const std::string& name) const { return widget(name)->IsShown(true); }
    // Queues the two extra pictures as the owner of a load would.
    void queueExtra() { res->GetImageManager()->AddListToTask(dir / "extra/_images.list", "Extra"); }
    // Steps the loader to its end; the states it returned.
    std::vector<int> loadToEnd() {
        std::vector<int> states;
        for (int i = 0; i < 10 && (states.empty() || states.back() != CResLoader::STATE_IDLE); ++i) {
            clock.advanceMs(200);
            states.push_back(loader.FrameMove(0.2f));
        }
        return states;
    }

    vorn_test::HeldClock clock;
    vorn_test::PulledKit kit;
    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    std::unique_ptr<CResManager> res;
    std::unique_ptr<GUI::Server> server;
    CResLoader loader;
};

TEST_F(LoadingScreenTest, LoadsOneFileAFrameWhileTheBarAndInlayFollowTheProgress) {
    log.clear();  // the graph server's start-up lines
    loader.OneTimeInit();
    EXPECT_EQ(loader.GetState(), CResLoader::STATE_IDLE);
    EXPECT_EQ(CResLoader::getSingletonPtr(), &loader);
    ASSERT_NE(loader.GetWindow(), nullptr);
    EXPECT_FALSE(loader.GetWindow()->IsShown(true));
    EXPECT_TRUE(res->GetImageManager()->IsImageExist("fill", "LoadingScreen"));
    EXPECT_TRUE(res->GetImageManager()->IsImageExist("title", "LoadingScreen"));
    EXPECT_FALSE(log.contains("not found")) << log.raw();

    // Nothing starts before the screen is prepared.
    loader.StartLoading();
    EXPECT_EQ(loader.FrameMove(0.2f), CResLoader::STATE_IDLE);

    loader.BeginCreateLoadingList(-1);
    EXPECT_EQ(loader.GetState(), CResLoader::STATE_PREPARED);
    EXPECT_TRUE(loader.GetWindow()->IsShown(true));
    GUI::Widget* bar = widget("ProgressBar");
    GUI::Widget* inlay = widget("ColoredInlay");
    EXPECT_EQ(bar->GetWidth(), 0);
    EXPECT_EQ(inlay->GetAlpha(true), 0.0f);
    queueExtra();
    // Preparing again while prepared changes nothing.
    loader.BeginCreateLoadingList(4);
    EXPECT_TRUE(shown("LoadMenu"));
    EXPECT_TRUE(widget("InvNumber")->GetText().empty());

    loader.StartLoading();
    EXPECT_EQ(loader.GetState(), CResLoader::STATE_LOADING);
    clock.advanceMs(200);
    // The first of two pictures of one price: half-way.
    EXPECT_EQ(loader.FrameMove(0.2f), CResLoader::STATE_LOADING);
    EXPECT_TRUE(res->GetImageManager()->IsImageExist("one", "Extra"));
    EXPECT_FALSE(res->GetImageManager()->IsImageExist("two", "Extra"));
    EXPECT_EQ(text(bar->GetAreaRect()), "40,8,40,8");
    EXPECT_NEAR(inlay->GetAlpha(true), 0.5f, 1e-4);
    // Nor may a load start again while one runs.
    loader.BeginCreateLoadingList(4);
    loader.StartLoading();
    EXPECT_EQ(loader.GetState(), CResLoader::STATE_LOADING);

    // The second picture, then the last batch; "finished" is told once.
    const std::vector<int> states = loadToEnd();
    const std::vector<int> expected = {CResLoader::STATE_LOADING, CResLoader::STATE_FINISHED, CResLoader::STATE_IDLE};
    EXPECT_EQ(states, expected);
    EXPECT_TRUE(res->IsResourcesLoaded());
    EXPECT_EQ(text(bar->GetAreaRect()), "20,8,80,8");
    EXPECT_EQ(inlay->GetAlpha(true), 1.0f);
    // The screen stays until its owner closes it.
    EXPECT_TRUE(loader.GetWindow()->IsShown(true));
    loader.Close();
    EXPECT_FALSE(loader.GetWindow()->IsShown(true));

    // OneTimeInit works once only: the script is not read again.
    log.clear();
    loader.OneTimeInit();
    EXPECT_FALSE(log.contains("LoadingScreen.agui")) << log.raw();
}

// By default a frame loads for a share of its time, not a file: on a clock
// that stands still the whole queue loads in the first frame, which tells
// that it finished at once; a budget of steps loads that many a frame.
TEST_F(LoadingScreenTest, AFrameLoadsWhatItsBudgetAllows) {
    EXPECT_EQ(CResLoader().GetBudget().steps, 0u);
    EXPECT_GT(CResLoader().GetBudget().seconds, 0.0f);
    EXPECT_LT(CResLoader().GetBudget().seconds, 1.0f / 30);
    const struct {
        const char* what;
        CResManager::LoadBudget budget;
        std::vector<int> states;
    } cases[] = {
        {"the default", CResLoader().GetBudget(), {CResLoader::STATE_FINISHED, CResLoader::STATE_IDLE}},
        {"two steps", CResManager::LoadBudget::Steps(2),
         {CResLoader::STATE_LOADING, CResLoader::STATE_FINISHED, CResLoader::STATE_IDLE}},
    };
    loader.OneTimeInit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loader.SetBudget(c.budget);
        loader.BeginCreateLoadingList(-1);
        res->ClearLoadingLists();
        res->GetImageManager()->DeleteImages(dir / "extra/_images.list", "Extra");
        queueExtra();
        loader.StartLoading();
        std::vector<int> states;
        for (int i = 0; i < 5 && (states.empty() || states.back() != CResLoader::STATE_IDLE); ++i) {
            clock.advanceMs(200);  // the clock moves between frames only
            states.push_back(loader.FrameMove(0.2f));
        }
        EXPECT_EQ(states, c.states);
        EXPECT_TRUE(res->GetImageManager()->IsImageExist("two", "Extra"));
        EXPECT_EQ(widget("ProgressBar")->GetWidth(), 80);
    }
}

TEST_F(LoadingScreenTest, ShowsTheMenuArtworkOrTheInvestigationNumber) {
    loader.OneTimeInit();
    // Made by the factory as the probe.
    auto* number = static_cast<NumberProbe*>(widget("InvNumber"));

    loader.BeginCreateLoadingList(3);
    EXPECT_EQ(number->GetText(), L"3");
    EXPECT_EQ(number->GetFont(true), server->GetFont("corwen"));
    // Laid out at once, in its new font, not at the next update of the GUI.
    ASSERT_EQ(number->layouts.size(), 1u);
    EXPECT_EQ(number->layouts[0].text, L"3");
    EXPECT_EQ(number->layouts[0].font, server->GetFont("corwen"));
    EXPECT_EQ(number->layouts[0].dt, 0.0f);
    const struct {
        const char* name;
        bool forInvestigation;
    } artwork[] = {{"LoadInvText", true},
                   {"InvNumberFrame", true},
                   {"InvNumber", true},
                   {"LoadMenu", false},
                   {"LoadMenuBlood", false}};
    for (const auto& a : artwork) EXPECT_EQ(shown(a.name), a.forInvestigation) << a.name;

    loader.StartLoading();
    loadToEnd();
    // The menu load after it shows no number, though the number lies
    // outside the ring that the menu load hides.
    loader.BeginCreateLoadingList(-1);
    EXPECT_EQ(loader.GetState(), CResLoader::STATE_PREPARED);
    for (const auto& a : artwork) EXPECT_EQ(shown(a.name), !a.forInvestigation) << a.name;

    // Straight after a load has finished a new one may be prepared too.
    loader.StartLoading();
    clock.advanceMs(200);
    EXPECT_EQ(loader.FrameMove(0.2f), CResLoader::STATE_FINISHED);
    loader.BeginCreateLoadingList(12);
    EXPECT_EQ(loader.GetState(), CResLoader::STATE_PREPARED);
    EXPECT_EQ(number->GetText(), L"12");
    EXPECT_TRUE(shown("InvNumber"));
}

TEST_F(LoadingScreenTest, WithoutTheNumberFontTheNumberKeepsItsOwnFont) {
    writeScript(screenScript({}, false));
    loader.OneTimeInit();
    GUI::Widget* number = widget("InvNumber");
    aFont* own = number->GetFont(true);
    ASSERT_NE(own, nullptr);

    loader.BeginCreateLoadingList(7);
    EXPECT_EQ(number->GetFont(true), own);
    EXPECT_EQ(number->GetText(), L"7");
    EXPECT_TRUE(log.contains("font 'corwen' not found")) << log.raw();
}

// Scripts that lack widgets: each missing one is one log line naming the
// script and the widget, however often the screen is used, and the rest of
// the screen works and is drawn.
TEST_F(LoadingScreenTest, MissingWidgetsAreLoggedOnceAndTheRestWorks) {
    const struct {
        const char* what;
        std::set<std::string> omit;
        const char* window;
        std::vector<std::string> missing;
    } cases[] = {
        {"no bar, seal or number",
         {"ProgressBar", "LoadMenuBlood", "InvNumber"},
         "LoadingScreen",
         {"ProgressBar", "LoadMenuBlood", "InvNumber"}},
        {"no inlay, case text or ring",
         {"ColoredInlay", "LoadInvText", "InvNumberFrame"},
         "LoadingScreen",
         {"ColoredInlay", "LoadInvText", "InvNumberFrame"}},
        {"no window", {}, "SomethingElse", {"LoadingScreen"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A GUI server of its own for each script.
        server.reset();
        server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
        writeScript(screenScript(c.omit, true, c.window));
        log.clear();

        CResLoader screen;
        screen.OneTimeInit();
        EXPECT_EQ(screen.GetState(), CResLoader::STATE_IDLE);
        for (int investigation : {2, -1}) {
            screen.BeginCreateLoadingList(investigation);
            res->ClearLoadingLists();
            queueExtra();
            screen.StartLoading();
            for (int i = 0; i < 10 && screen.GetState() != CResLoader::STATE_IDLE; ++i) {
                clock.advanceMs(100);
                screen.FrameMove(0.1f);
                ASSERT_TRUE(graph->beginScene());
                screen.Render();
                graph->endScene();
            }
            EXPECT_EQ(screen.GetState(), CResLoader::STATE_IDLE);
            screen.Close();
            res->GetImageManager()->DeleteImages(dir / "extra/_images.list", "Extra");
        }
        for (const std::string& name : c.missing) {
            size_t lines = 0;
            for (const std::string& line : log.lines())
                if (line.find("'" + name + "' not found") != std::string::npos) {
                    ++lines;
                    EXPECT_NE(line.find("GUI script 'gui:LoadingScreen.agui'"), std::string::npos) << line;
                }
            EXPECT_EQ(lines, 1u) << name << "\n" << log.raw();
        }
        EXPECT_EQ(log.count("CResLoader - "), c.missing.size()) << log.raw();
        // The widgets that are there were switched as usual.
        if (GUI::Widget* menu = widget("LoadMenu"); menu != nullptr && screen.GetWindow() != nullptr) {
            EXPECT_TRUE(menu->IsShown(true));
        }
    }
}

// The screen drawn half-way through a load of two pictures of one price and
// read back: the bar covers the middle half of its full rectangle, the
// inlay lies at half its strength over the ground.
TEST_F(LoadingScreenTest, DrawnHalfWayThroughTheLoad) {
    loader.OneTimeInit();
    loader.BeginCreateLoadingList(-1);
    queueExtra();
    loader.StartLoading();
    clock.advanceMs(200);
    ASSERT_EQ(loader.FrameMove(0.2f), CResLoader::STATE_LOADING);

    graph->setBgColor(0xFF000000);
    ASSERT_TRUE(graph->beginScene());
    loader.Render();
    const gfx_test::Screen screen(*graph);
    graph->endScene();

    const struct {
        const char* what;
        int x, y;
        int r, g, b;
    } points[] = {
        {"bar, left end", 40, 64, 255, 0, 0},
        {"bar, middle", 60, 68, 255, 0, 0},
        {"bar, right end", 79, 71, 255, 0, 0},
        {"left of the bar", 39, 68, 0, 0, 255},
        {"right of the bar", 80, 68, 0, 0, 255},
        {"where the full bar starts", 20, 68, 0, 0, 255},
        {"inlay at half strength", 24, 24, 0, 128, 128},
        {"menu title", 64, 16, 255, 255, 0},
        {"seal", 96, 16, 128, 0, 128},
        {"no case text", 64, 36, 0, 0, 255},
        {"no ring", 96, 36, 0, 0, 255},
    };
    for (const auto& p : points)
        EXPECT_TRUE(gfx_test::near(screen.at(p.x, p.y), p.r, p.g, p.b)) << p.what << " at " << p.x << "," << p.y;

    // Idle after the load it draws nothing.
    loadToEnd();
    ASSERT_TRUE(graph->beginScene());
    loader.Render();
    const gfx_test::Screen idle(*graph);
    graph->endScene();
    EXPECT_TRUE(gfx_test::near(idle.at(60, 68), 0, 0, 0));
}

// Until the toolkit has its static text, a widget that takes the static
// text's script properties stands in for it, so that the game's own script
// loads whole; the toolkit's class is used once it is registered.
class StaticTextStandIn : public GUI::Widget {
public:
    explicit StaticTextStandIn(const std::string& name) : Widget(name) {
        AddProperty("TextNormalColor", &color);
        AddProperty("HorzFormatting", &horz);
        AddProperty("VertFormatting", &vert);
    }
    static Widget* Create(const std::string& name) { return new StaticTextStandIn(name); }

private:
    GUI::Property color;
    GUI::Property horz;
    GUI::Property vert;
};

// The game's own loading screen in data/: its pictures and script load
// without a complaint, and every widget the loader looks for is there.
class RealLoadingScreen : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        if (!GUI::WidgetFactory::Instance().IsRegistered("statictext"))
            GUI::WidgetFactory::Instance().RegisterWidgetClass<StaticTextStandIn>("statictext");
        // The data assigns as the game sets them.
        aFileServer& files = app.getFileServer();
        files.setAssign("gamedata", std::string(VORN_SOURCE_DIR) + "/data/GameData/");
        files.setAssign("images", "gamedata:Images/");
        files.setAssign("language", "gamedata:Language/English/");
        files.setAssign("fonts", "language:Fonts/");
        files.setAssign("gui", "language:GUI/");
        res = std::make_unique<CResManager>();
        server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
        // One file a frame, so that each frame shows its own progress.
        loader.SetBudget(CResManager::LoadBudget::Steps(1));
    }
    void TearDown() override {
        server.reset();
        res.reset();
        GraphFixture::TearDown();
    }

    vorn_test::HeldClock clock;
    vorn_test::PulledKit kit;
    vorn_test::LogCapture log;
    std::unique_ptr<CResManager> res;
    std::unique_ptr<GUI::Server> server;
    CResLoader loader;
};

TEST_F(RealLoadingScreen, EveryWidgetIsFoundAndEveryPictureLoaded) {
    log.clear();  // the graph server's start-up lines
    loader.OneTimeInit();
    ASSERT_NE(loader.GetWindow(), nullptr);
    for (const char* complaint : {"not found", "Cannot find", "Error", "unknown", "cannot", "already"})
        EXPECT_FALSE(log.contains(complaint)) << complaint << "\n" << log.raw();
    for (const char* picture :
         {"loading_background", "loading_inlay", "progress_frame", "progress_groove", "progress_fill", "seal",
          "number_frame", "loading_title", "loading_caption", "case_label"})
        EXPECT_TRUE(res->GetImageManager()->IsImageExist(picture, "LoadingScreen")) << picture;

    GUI::Widget* window = loader.GetWindow();
    EXPECT_EQ(text(window->GetChild("ProgressBar", true)->GetAreaRect()), "222,656,580,16");
    // The number is written in the number font, in its ring.
    GUI::Widget* number = window->GetChild("InvNumber", true);
    EXPECT_EQ(number->GetFont(true), server->GetFont(CResLoader::kNumberFont));
    EXPECT_EQ(number->GetParent(), window->GetChild("InvNumberFrame", false));

    // Both loads run through without a complaint either.
    for (int investigation : {1, -1}) {
        loader.BeginCreateLoadingList(investigation);
        loader.StartLoading();
        while (loader.FrameMove(0.04f) != CResLoader::STATE_IDLE) clock.advanceMs(40);
        EXPECT_EQ(text(window->GetChild("ProgressBar", true)->GetAreaRect()), "222,656,580,16");
    }
    EXPECT_EQ(number->GetText(), L"1");
    EXPECT_FALSE(log.contains("CResLoader")) << log.raw();
}

}  // namespace
