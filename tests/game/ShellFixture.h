#pragma once

// The game's shell on a real 1024 x 768 window: the user folders of
// GameFolders, a graph server, the resource manager on a sound kit that
// nothing pulls, the input server driven through the platform's input state,
// the GUI server and the settings. The GUI script is a plain one made by the
// test, with every window and widget that the menu, the options and the
// profiles dialog and the play screen look up (no pictures); `omit` leaves
// lines out of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "game/GameFolders.h"
#include "game/resources/CResManager.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "game/settings/CGameIni.h"
#include "platform/MacInput.h"
#include "platform/MacUtils.h"
#include "support/HeldClock.h"
#include "support/TestSupport.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/KeyTables.h"
#include "vorn/gui/KeyboardFixture.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

namespace game_test {

// The play screen's windows: the side panel left of x 179 with one
// personage, Alice, the message box and the phone call.
inline std::string playScript() {
    return R"(
Window RorAzirInterface
{
    AreaRect 0 0 179 768
    Visible 0
    StaticImage GamePanel
    {
        AreaRect 0 0 179 768
    }
    Widget PersonagesFotos
    {
        AreaRect 14 14 150 150
        StaticImage Alice
        {
            AreaRect 0 0 150 150
        }
    }
    Widget PersonagesTitles
    {
        AreaRect 14 166 150 30
        StaticImage Alice
        {
            AreaRect 0 0 150 30
        }
    }
    Widget PersonagesNotepads
    {
        AreaRect 4 203 171 306
        StaticImage Alice
        {
            AreaRect 0 0 171 306
            StaticText text
            {
                AreaRect 22 22 140 36
                Font block
            }
            StaticText text2
            {
                AreaRect 22 148 140 36
                Font block
            }
        }
    }
    StaticText LevelNumber
    {
        AreaRect 6 512 167 22
        Font block
    }
    Widget BackBtnPanel
    {
        AreaRect 10 540 76 36
        ImageButton Back
        {
            AreaRect 0 0 76 36
        }
    }
    ImageButton Map
    {
        AreaRect 93 540 76 36
    }
    ImageButton Clues
    {
        AreaRect 10 580 76 36
    }
    ImageButton Evidences
    {
        AreaRect 93 580 76 36
    }
    ImageButton Hints
    {
        AreaRect 10 620 76 36
        StaticText HintsCount
        {
            AreaRect 36 0 32 36
            Font block
            Static 1
        }
    }
    Widget SolveBtnPanel
    {
        AreaRect 93 620 76 36
        ImageButton Solve
        {
            AreaRect 0 0 76 36
        }
    }
    ImageButton ArrowLeft
    {
        AreaRect 0 668 22 48
    }
    Widget InventoryArea
    {
        AreaRect 23 664 127 56
        Static 1
    }
    ImageButton ArrowRight
    {
        AreaRect 150 668 22 48
    }
    ImageButton Menu
    {
        AreaRect 10 726 159 34
    }
    StaticImage BlockInventory
    {
        AreaRect 23 666 127 52
        Visible 0
    }
    StaticImage BlockWidget
    {
        AreaRect 0 0 179 768
        Visible 0
    }
}

Window Message
{
    AreaRect 302 600 600 120
    Visible 0
    StaticImage PersIcon
    {
        AreaRect 14 14 92 92
        Static 1
    }
    StaticText text
    {
        AreaRect 120 16 440 88
        Font block
        Static 1
    }
    ImageButton Close
    {
        AreaRect 566 8 26 26
    }
}

Window PhoneCall
{
    AreaRect 0 0 1024 768
    Visible 0
    StaticImage LeftPers
    {
        AreaRect 200 250 210 270
    }
    StaticImage RightPers
    {
        AreaRect 804 250 210 270
    }
    Widget DialogWindow
    {
        AreaRect 424 370 368 150
        Window over_style
        {
            AreaRect 0 0 368 150
        }
        StaticText text
        {
            AreaRect 28 28 312 94
            Font block
            Static 1
        }
    }
    ImageButton Continue
    {
        AreaRect 518 540 180 44
    }
}
)";
}

// Every window of the shell. Buttons are image buttons without pictures; the
// profile list has four items.
// The dialogs of play, their widgets where the dialogs look for them and
// nothing more.
inline std::string playDialogsScript() {
    std::string script;
    const auto window = [&script](const std::string& name, const std::string& children) {
        script += "Window " + name + "\n{\n    AreaRect 300 200 400 300\n    Visible 0\n" + children + "}\n";
    };
    const auto button = [](const std::string& name, int y) {
        return "    ImageButton " + name + "\n    {\n        AreaRect 20 " + std::to_string(y) + " 100 30\n    }\n";
    };
    const std::string text = "    StaticText text\n    {\n        AreaRect 20 20 360 40\n        Font block\n    }\n";
    const auto image = [](const std::string& name) {
        return "    StaticImage " + name + "\n    {\n        AreaRect 20 60 100 100\n    }\n";
    };
    window("PickItem", text + button("Continue", 250));
    window("PickEvidence",
           "    Widget panel\n    {\n        AreaRect 20 20 360 200\n        Window over_style\n        {\n"
           "            AreaRect 0 0 360 200\n        }\n    }\n" +
               button("Continue", 250));
    window("InvCard", image("InvCardArea") + text + button("Continue", 250));
    window("ItemIdent", "    Widget DialogWindow\n    {\n        AreaRect 0 0 400 100\n" + text + "    }\n" +
                            image("NPC") + image("IdentItem") + button("Continue", 250));
    window("EventForItem", text + image("NPC") + button("Continue", 250));
    window("Hint", text);
    window("SearchFinish", text + button("Ok", 250));
    window("LocFinish", text + button("Ok", 250));
    window("SolveConfirm", button("Yes", 200) + button("No", 250));
    window("InGameMenu", button("resume", 40) + button("options", 80) + button("help", 120) + button("exit", 160));
    window("ConfirmSaveExit", button("btn_yes", 200) + button("btn_no", 250));
    window("PersonagesHelp", button("Continue", 250));
    script += "Window Comics\n{\n    AreaRect 0 0 1024 768\n    Visible 0\n"
              "    StaticImage picture\n    {\n        AreaRect 0 0 1024 768\n    }\n" +
              button("skip", 700) + button("prev", 700) + button("next", 700) + button("finish", 700) + "}\n";
    script += "Window ToolTip\n{\n    AreaRect 0 0 1024 768\n    Visible 0\n"
              "    Widget balloon\n    {\n        AreaRect 24 24 360 130\n" +
              text + button("close", 90) +
              "    Widget dont_show\n    {\n        AreaRect 20 60 100 20\n"
              "        Widget dont_show_auto_check\n        {\n            AreaRect 0 0 20 20\n        }\n    }\n"
              "    }\n}\n";
    return script;
}

inline std::string shellScript() {
    return R"(
Window MainMenu
{
    AreaRect 0 0 1024 768
    StaticImage Background
    {
        AreaRect 0 0 1024 768
    }
    Widget GameName
    {
        AreaRect 20 14 560 200
    }
    Widget GameBrand
    {
        AreaRect 770 716 240 44
    }
    Widget Selector
    {
        AreaRect 40 262 380 96
        Static 1
    }
    ImageButton Play
    {
        AreaRect 80 280 300 60
    }
    ImageButton Options
    {
        AreaRect 80 350 300 60
    }
    ImageButton Help
    {
        AreaRect 80 420 300 60
    }
    ImageButton Credits
    {
        AreaRect 80 490 300 60
    }
    ImageButton Exit
    {
        AreaRect 80 560 300 60
    }
    ImageButton ChangeProfile
    {
        AreaRect 600 700 160 36
    }
    Widget Welcome
    {
        AreaRect 40 652 340 64
        StaticText UserName
        {
            AreaRect 10 20 320 30
            Font block
        }
    }
}

Window OptionsMenu
{
    AreaRect 252 184 520 400
    Visible 0
    Slider sound_vol
    {
        AreaRect 40 100 280 20
        ImageButton sound_vol_auto_thumb
        {
            AreaRect 0 -7 22 34
        }
    }
    Slider music_vol
    {
        AreaRect 40 160 280 20
        ImageButton music_vol_auto_thumb
        {
            AreaRect 0 -7 22 34
        }
    }
    Checkbox fullscreen
    {
        AreaRect 40 220 28 28
    }
    Checkbox show_tips
    {
        AreaRect 40 260 28 28
    }
    ImageButton btn_apply
    {
        AreaRect 60 330 180 44
    }
    ImageButton btn_cancel
    {
        AreaRect 280 330 180 44
    }
}

Window profiles_list
{
    AreaRect 312 184 400 400
    Visible 0
    StaticImage selection
    {
        AreaRect 0 0 10 10
    }
    StaticText item0
    {
        AreaRect 20 40 360 34
        Font block
        Tag 1
    }
    StaticText item1
    {
        AreaRect 20 80 360 34
        Font block
        Tag 1
    }
    StaticText item2
    {
        AreaRect 20 120 360 34
        Font block
        Tag 1
    }
    StaticText item3
    {
        AreaRect 20 160 360 34
        Font block
        Tag 1
    }
    Widget buttons
    {
        AreaRect 0 300 400 60
        ImageButton new_profile
        {
            AreaRect 20 0 110 40
        }
        ImageButton del_profile
        {
            AreaRect 145 0 110 40
        }
        ImageButton close
        {
            AreaRect 270 0 110 40
        }
    }
}

Window create_new_profile
{
    AreaRect 312 284 400 200
    Visible 0
    Editbox name
    {
        AreaRect 20 40 360 34
        Font block
    }
    StaticText profile_exist
    {
        AreaRect 20 80 360 20
        Font block
        Visible 0
    }
    ImageButton btn_ok
    {
        AreaRect 20 140 170 40
        Tag 1
    }
    ImageButton btn_cancel
    {
        AreaRect 210 140 170 40
    }
}

Window confirm_profile_delete
{
    AreaRect 312 284 400 200
    Visible 0
    StaticText name
    {
        AreaRect 20 40 360 30
        Font block
    }
    ImageButton btn_yes
    {
        AreaRect 20 140 170 40
        Tag 1
    }
    ImageButton btn_no
    {
        AreaRect 210 140 170 40
    }
}
)";
}

class ShellFixture : public GameFolders {
protected:
    void SetUp() override {
        GameFolders::SetUp();
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        MacResetInput();
        graph = std::make_unique<aGraphServer>(1024, 768, false, true, "shell", 101, false, false);
        ASSERT_NE(graph->getDevice(), nullptr);
        // Every data assign points into the test's folder, which holds no
        // resource lists: the loads log their missing lists and end.
        aFileServer* files = aFileServer::instance();
        for (const char* assign : {"gamedata", "images", "sounds", "music", "particles", "video", "language", "fonts"})
            files->setAssign(assign, dir.path() + "/");
        files->setAssign("gui", dir.path() + "/gui/");
        dir.write("gui/block.ini", gui_test::monospaceFontFile());
        res = std::make_unique<CResManager>();
        input = std::make_unique<aInputServer>();
        server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
    }
    void TearDown() override {
        server.reset();
        input.reset();
        res.reset();
        graph.reset();
        MacResetInput();
        MacShutdownPlatform();
        GameFolders::TearDown();
    }

    // The settings of Game.ini with these lines in [Other].
    void settingsWith(const std::string& other) {
        dir.write("Game.ini",
                  "[Graphics]\nHiColor=0\nVSync=0\nShowFPS=0\nFullScr=0\n[Other]\nLanguage=English\n"
                  "SplashScrEnabled=0\n" +
                      other + "\n[Sound]\nAmbient=1\nMusic=1\n");
        ini.ReadFromFile(dir / "Game.ini");
    }
    // Writes the shell's script, less the lines that contain `omit`, as
    // gui:index.agui.
    void writeScript(const std::string& omitBlock = "") {
        std::string script =
            "fontlist\n{\n  block gui:block.ini\n}\n" + shellScript() + playScript() + playDialogsScript();
        if (!omitBlock.empty()) {
            const size_t at = script.find(omitBlock);
            if (at != std::string::npos) script.erase(at, omitBlock.size());
        }
        dir.write("gui/index.agui", script);
    }
    // Loads the script into the GUI server, as the game does after loading.
    // The demo's data assigns, the shell's lists loaded through the queue and
    // the main texts, as the game has them before its interface script.
    void loadDemoShellData() {
        cMain::SetDataAssigns(*aFileServer::instance(), vorn_test::sourceDir() + "/data/GameData/", "English");
        CGame::QueueShellLists(*res, nullptr);
        res->LoadResourcesInit();
        for (int i = 0; i < 1000 && !res->IsResourcesLoaded(); ++i) res->LoadNext();
        ASSERT_TRUE(res->IsResourcesLoaded());
        res->GetLocaleServer()->addLocaleFile("language:Text/Main.txt", "");
    }
    // Then the demo's interface script, and a clean log.
    void loadDemoShell() {
        loadDemoShellData();
        server->LoadScript("gui:index.agui");
        server->Initialize();
        log->clear();
    }
    void loadScript() {
        writeScript();
        server->LoadScript("gui:index.agui");
        server->Initialize();
    }
    GUI::Widget* widget(const std::string& window, const std::string& name) {
        GUI::Widget* w = server->GetRoot()->GetChild(window, true);
        return w != nullptr ? w->GetChild(name, true) : nullptr;
    }
    // The middle of a widget on the screen.
    static void mouseOver(GUI::Widget* w) {
        ASSERT_NE(w, nullptr);
        const aRect r = w->GetScreenRect();
        MacSetWindowMouse(r.x + r.w / 2, r.y + r.h / 2);
    }
    // One frame of what the test drives: here the input and the GUI.
    virtual void advance() {
        input->readEvents();
        server->Update(0.02f);
    }
    // The mouse onto the widget, a press and a release, a frame each.
    void click(GUI::Widget* w) {
        mouseOver(w);
        advance();
        MacSetMouseButtons(1);
        advance();
        MacSetMouseButtons(0);
        advance();
    }
    // A key down for a frame, then up for one.
    void press(int key) {
        MacSetKeyDown(key, true);
        advance();
        MacSetKeyDown(key, false);
        advance();
    }
    // Printable ASCII as the keys of the US layout, Shift held where needed.
    void type(const std::string& text) {
        for (char c : text) {
            const GUI::ScanToChar& key = GUI::ScanToCharTable[c - 0x20];
            if (key.shift != 0) MacSetKeyDown(KeyCode::Shift, true);
            press(key.code);
            if (key.shift != 0) MacSetKeyDown(KeyCode::Shift, false);
        }
    }

    vorn_test::HeldClock clock;
    vorn_test::PulledKit kit;
    vorn_test::TempDir dir;
    CGameIni ini;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<CResManager> res;
    std::unique_ptr<aInputServer> input;
    std::unique_ptr<GUI::Server> server;
};

}  // namespace game_test
