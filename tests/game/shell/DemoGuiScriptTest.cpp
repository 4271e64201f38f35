// The demo game's interface in data/: its resource lists and its GUI script
// load the way the game loads them, without a complaint in the log, and every
// window and widget that the game's dialogs look up is where they look.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "game/front/CResLoader.h"
#include "game/resources/CParticleManager.h"
#include "game/resources/CResManager.h"
#include "game/settings/CGameIni.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "support/HeldClock.h"
#include "support/TestSupport.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aMusicManager.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/file/aFileServer.h"
#include "vorn/gfx/GfxTestSupport.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Editbox.h"
#include "vorn/gui/MouseEventArgs.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Slider.h"
#include "vorn/gui/Style.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

std::string text(const aRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h);
}

// A text that is still a locale key: capitals, digits and underscores with
// at least one underscore.
bool looksLikeKey(const std::wstring& s) {
    if (s.find(L'_') == std::wstring::npos) return false;
    for (wchar_t c : s)
        if (!(c == L'_' || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9'))) return false;
    return true;
}

void collect(GUI::Widget* widget, std::vector<GUI::Widget*>& all) {
    all.push_back(widget);
    for (unsigned i = 0; i < widget->GetChildCount(); ++i) collect(widget->GetChildByIndex(i), all);
}

class DemoGuiScript : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        // The demo's settings, and the data assigns as the game sets them.
        settings.ReadFromFile(std::string(VORN_SOURCE_DIR) + "/data/Game.ini");
        cMain::SetDataAssigns(app.getFileServer(), std::string(VORN_SOURCE_DIR) + "/data/GameData/",
                              settings.GetLanguage());
        res = std::make_unique<CResManager>();
        res->GetLocaleServer()->addLocaleFile("language:Text/Main.txt", "");
        server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
        log.clear();  // the graph server's start-up lines

        // The loading screen first, then the shell's lists as the game
        // queues them with the demo's settings, loaded one file a frame;
        // then the interface script.
        loader.OneTimeInit();
        loader.BeginCreateLoadingList(-1);
        res->ClearLoadingLists();
        CGame::QueueShellLists(*res, &settings);
        loader.StartLoading();
        for (int frame = 0; frame < 1000 && loader.FrameMove(0.04f) != CResLoader::STATE_IDLE; ++frame)
            clock.advanceMs(40);
        ASSERT_TRUE(res->IsResourcesLoaded());
        loader.Close();

        server->LoadScript("gui:index.agui");
        server->Initialize();
        root = server->GetRoot();
    }
    void TearDown() override {
        server.reset();
        res.reset();
        GraphFixture::TearDown();
    }

    GUI::Widget* window(const char* name) const { return root->GetChild(name, false); }

    vorn_test::HeldClock clock;
    vorn_test::PulledKit kit;
    vorn_test::LogCapture log;
    CGameIni settings;
    std::unique_ptr<CResManager> res;
    std::unique_ptr<GUI::Server> server;
    CResLoader loader;
    GUI::Widget* root = nullptr;
};

TEST_F(DemoGuiScript, ListsAndScriptLoadWithoutAComplaint) {
    for (const char* complaint : {"not found", "Cannot find", "Error", "error", "unknown", "cannot", "already",
                                  "invalid", "Long string", "open section", "decode"})
        EXPECT_FALSE(log.contains(complaint)) << complaint << "\n" << log.raw();

    // What the game and its menu fetch by name once everything has loaded.
    EXPECT_NE(res->GetImageManager()->GetImage("Help_screen", ""), nullptr);
    for (const char* system : {"Fog", "WindowsLight"})
        EXPECT_NE(res->GetParticleManager()->GetParticleSystem(system, ""), nullptr) << system;
    EXPECT_TRUE(res->GetMusicManager()->IsMusicExist("menu_theme", ""));
    EXPECT_NE(res->GetSoundManager()->GetSound("test_volume", ""), nullptr);
    // The win picture's cards and fanfare, and the hint balloon's tick.
    for (const char* image : {"Investigation_complete", "The_end"})
        EXPECT_TRUE(res->GetImageManager()->IsImageExist(image, "")) << image;
    for (const char* sound : {"investigation_completed", "show_hint"})
        EXPECT_TRUE(res->GetSoundManager()->IsSoundExist(sound, "")) << sound;
    // What play fetches by name for the demo's case: its music and the
    // credits' music of the finished game, the close-ups' and the
    // telephone's sounds, the portraits of its events (all in the group ""),
    // the close-up's frame style and the small font of its own notes, and
    // the text of a failed save.
    for (const char* music : {"case_theme", "in_the_chinatown"})
        EXPECT_TRUE(res->GetMusicManager()->IsMusicExist(music, "")) << music;
    for (const char* sound : {"closeup_zoomin", "closeup_zoomout", "phone_ring"})
        EXPECT_TRUE(res->GetSoundManager()->IsSoundExist(sound, "")) << sound;
    for (const char* image : {"Alice_phone", "Inspector_phone", "Inspector_portrait"}) {
        ASSERT_TRUE(res->GetImageManager()->IsImageExist(image, "")) << image;
        // Each fills the portrait widgets of the call and the identification.
        EXPECT_EQ(res->GetImageManager()->GetImage(image, "")->getWidth(), 210) << image;
        EXPECT_EQ(res->GetImageManager()->GetImage(image, "")->getHeight(), 270) << image;
    }
    GUI::Style* closeUpFrame = server->GetStyle("didaz_style_gb");
    ASSERT_NE(closeUpFrame, nullptr);
    EXPECT_EQ(closeUpFrame->GetMinWidth(), 32);
    EXPECT_EQ(closeUpFrame->GetMinHeight(), 32);
    EXPECT_NE(server->GetFont("sys_s"), nullptr);
    EXPECT_NE(res->GetLocaleServer()->isStringExist("save_failed", ""), nullptr);

    // Every text that a player reads was found among the language's texts.
    std::vector<GUI::Widget*> all;
    collect(root, all);
    for (GUI::Widget* widget : all)
        EXPECT_FALSE(looksLikeKey(widget->GetText())) << widget->GetName() << " shows a key";
}

// The mouse over any widget of the interface, or over the bare screen where
// only the root is (the painted room behind the panel), shows a cursor the
// interface defines: a widget that names none asks for "default".
TEST_F(DemoGuiScript, TheMouseOverAnyWidgetOrTheBareScreenShowsADefinedCursor) {
    std::vector<GUI::Widget*> all;
    collect(root, all);
    log.clear();
    for (GUI::Widget* widget : all) {
        GUI::MouseEventArgs args(widget);
        args.button = 3;
        widget->OnMouseMove(args);
        EXPECT_NE(server->GetActiveCursor(), nullptr) << widget->GetName();
    }
    EXPECT_FALSE(log.contains("not found")) << log.raw();
    // Back over the bare screen after a widget that names its own.
    GUI::MouseEventArgs args(root);
    root->OnMouseMove(args);
    EXPECT_EQ(server->GetActiveCursor(), server->GetMouseCursor("default"));
}

// Every demo font draws every letter a player's name can hold: a name in
// Cyrillic or with Western European letters shows whole, its last letter
// inked on the screen where it belongs.
TEST_F(DemoGuiScript, EveryFontDrawsTheNamesOfAnyPlayer) {
    const std::wstring names[] = {L"Zo\u00EB",      L"\u0416\u0443\u043A", L"\u00C6r\u00F8",
                                  L"\u00D1u\u00E7", L"\u0152uf",           L"\u0407\u0436\u0430\u043A"};
    for (const char* name : {"Title", "SerifBold", "Serif", "Small", "sys_s"}) {
        aFont font(std::string("fonts:") + name + ".ini");
        for (const std::wstring& text : names) {
            SCOPED_TRACE(std::string(name) + " " + UnicodeToUtf8(text));
            for (wchar_t c : text) EXPECT_TRUE(font.isCharValid(c)) << static_cast<unsigned>(c);
            // The columns of the last letter, as the font lays the line out.
            const int from = static_cast<int>(font.getTextRect(text.substr(0, text.size() - 1)).x) + 2;
            const int to = static_cast<int>(font.getTextRect(text).x) + 2;
            ASSERT_LT(to, gfx_test::kScreenWidth) << "the line is wider than the screen";
            graph->setBgColor(0xFF000000);
            ASSERT_TRUE(graph->beginScene());
            font.setColor(0xFFFFFFFF);
            font.print(2, 2, text);
            const gfx_test::Screen screen(*graph);
            graph->endScene();
            int inked = 0;
            for (int y = 0; y < gfx_test::kScreenHeight; ++y)
                for (int x = from; x < to; ++x)
                    if (screen.at(x, y).r > 128) ++inked;
            EXPECT_GT(inked, 10) << "the last letter is not drawn";
        }
    }
}

// The profiles dialog's name field takes every letter that code page 1251
// (the form player names are stored in) holds and the field's font draws;
// a Latin letter with a diacritic outside the code page, which no name can
// keep, it types as its plain letter.
TEST_F(DemoGuiScript, TheNameFieldTakesEveryLetterOfTheCodePageThatItsFontDraws) {
    GUI::Widget* window = root->GetChild("create_new_profile", false);
    ASSERT_NE(window, nullptr);
    auto* name = dynamic_cast<GUI::Editbox*>(window->GetChild("name", true));
    ASSERT_NE(name, nullptr);
    aFont font("fonts:Serif.ini");
    std::wstring letters;
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const wchar_t c = StringToWString(std::string(1, static_cast<char>(byte)))[0];
        const bool letter = (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= 0x400 && c <= 0x4FF);
        if (letter && font.isCharValid(c)) letters += c;
    }
    EXPECT_GT(letters.size(), 52u + 64u) << "the Latin and the Cyrillic alphabets at least";
    for (wchar_t c : letters)
        EXPECT_EQ(name->ValidateInputChar(c), c) << UnicodeToUtf8(std::wstring(1, c)) << " " << unsigned(c);
    for (wchar_t c : std::wstring(L"0123456789 .-_'")) EXPECT_EQ(name->ValidateInputChar(c), c) << char(c);
    EXPECT_EQ(name->ValidateInputChar(L'\u00EB'), L'e') << "not in code page 1251: its plain letter";
}

TEST_F(DemoGuiScript, HelpScreenFillsTheScreen) {
    aImage* help = res->GetImageManager()->GetImage("Help_screen", "");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getWidth(), kScreenW);
    EXPECT_EQ(help->getHeight(), kScreenH);
}

TEST_F(DemoGuiScript, MainMenuHoldsItsWidgetsAndTheSelectorFramesEachButton) {
    GUI::Widget* menu = root->GetChild("MainMenu", true);
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"Background", "GameName", "GameBrand", "Selector", "Play", "Options", "Help", "Credits",
                             "Exit", "ChangeProfile", "Welcome", "UserName"})
        EXPECT_NE(menu->GetChild(name, true), nullptr) << name;
    GUI::Widget* background = menu->GetChild("Background", true);
    ASSERT_NE(background, nullptr);
    // The movie lines up with the picture only when it covers the screen.
    EXPECT_EQ(text(background->GetScreenRect()), "0,0,1024,768");
    GUI::Widget* name = menu->GetChild("UserName", true);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->IsClassA("StaticText"));
    EXPECT_NE(name->GetFont(true), nullptr);
    EXPECT_EQ(name->GetParent(), menu->GetChild("Welcome", true));

    // The menu puts the selector at the y of the button under the mouse: it
    // then lies 40 pixels left of and 18 above that button, so that its
    // glow and hands frame it.
    GUI::Widget* selector = menu->GetChild("Selector", true);
    ASSERT_NE(selector, nullptr);
    for (const char* option : {"Play", "Options", "Help", "Credits", "Exit"}) {
        GUI::Widget* button = menu->GetChild(option, true);
        ASSERT_NE(button, nullptr) << option;
        EXPECT_TRUE(button->IsClassA("ImageButton")) << option;
        selector->SetY(button->GetY());
        const aRect s = selector->GetScreenRect();
        const aRect b = button->GetScreenRect();
        EXPECT_EQ(b.x - s.x, 40) << option;
        EXPECT_EQ(b.y - s.y, 18) << option;
        EXPECT_EQ(text(b), std::to_string(b.x) + "," + std::to_string(b.y) + ",300,60") << option;
    }
}

TEST_F(DemoGuiScript, DialogsAreHiddenCentredAndHoldWhatTheGameLooksFor) {
    // How each widget is found: below its window at any depth, or among its
    // direct children.
    const struct {
        const char* window;
        bool direct;  // the window is a direct child of the root
        std::vector<const char*> recursive;
        std::vector<const char*> direct_children;
    } dialogs[] = {
        {"OptionsMenu", false, {"sound_vol", "music_vol", "fullscreen", "show_tips", "btn_apply", "btn_cancel"}, {}},
        {"profiles_list", true, {"new_profile", "del_profile", "close"}, {"selection"}},
        {"create_new_profile", true, {"name", "btn_ok", "btn_cancel"}, {"profile_exist"}},
        {"confirm_profile_delete", true, {"name", "btn_yes", "btn_no"}, {}},
        {"SearchFinish", false, {"text", "Ok"}, {}},
        {"LocFinish", false, {"text", "Ok"}, {}},
        {"SolveConfirm", false, {"Yes", "No"}, {}},
        {"InGameMenu", false, {"resume", "options", "help", "exit"}, {}},
        {"ConfirmSaveExit", false, {"btn_yes", "btn_no"}, {}},
        {"PersonagesHelp", false, {"Continue"}, {}},
    };
    for (const auto& d : dialogs) {
        GUI::Widget* w = d.direct ? window(d.window) : root->GetChild(d.window, true);
        ASSERT_NE(w, nullptr) << d.window;
        EXPECT_FALSE(w->IsShown(true)) << d.window << " is shown at start";
        EXPECT_TRUE(w->GetModalState()) << d.window;
        const aRect r = w->GetScreenRect();
        EXPECT_LE(std::abs(r.x * 2 + r.w - kScreenW), 1) << d.window;
        EXPECT_LE(std::abs(r.y * 2 + r.h - kScreenH), 1) << d.window;
        for (const char* name : d.recursive) EXPECT_NE(w->GetChild(name, true), nullptr) << d.window << ": " << name;
        for (const char* name : d.direct_children)
            EXPECT_NE(w->GetChild(name, false), nullptr) << d.window << ": " << name;
    }

    GUI::Widget* options = root->GetChild("OptionsMenu", true);
    ASSERT_NE(options, nullptr);
    // The slider's position is the volume: from 0 to 1 the thumb crosses the
    // whole groove.
    for (const char* name : {"sound_vol", "music_vol"}) {
        auto* slider = static_cast<GUI::Slider*>(options->GetChild(name, true));
        ASSERT_TRUE(slider->IsClassA("Slider")) << name;
        GUI::Widget* thumb = slider->GetChild(std::string(name) + "_auto_thumb", true);
        ASSERT_NE(thumb, nullptr) << name;
        slider->SetPosition(1);
        EXPECT_EQ(thumb->GetX() + thumb->GetWidth(), slider->GetWidth()) << name;
        slider->SetPosition(0);
        EXPECT_EQ(thumb->GetX(), 0) << name;
    }
    for (const char* name : {"fullscreen", "show_tips"})
        EXPECT_TRUE(options->GetChild(name, true)->IsClassA("Checkbox")) << name;

    // The list's lines: every direct child with a tag, each a text as large
    // as the selection frame that the game lays over the chosen one, one
    // under the other.
    GUI::Widget* list = window("profiles_list");
    ASSERT_NE(list, nullptr);
    GUI::Widget* selection = list->GetChild("selection", false);
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->IsClassA("StaticImage"));
    std::vector<GUI::Widget*> lines;
    for (unsigned i = 0; i < list->GetChildCount(); ++i)
        if (list->GetChildByIndex(i)->GetTag() != 0) lines.push_back(list->GetChildByIndex(i));
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i]->IsClassA("StaticText")) << lines[i]->GetName();
        EXPECT_NE(lines[i]->GetFont(true), nullptr) << lines[i]->GetName();
        EXPECT_EQ(lines[i]->GetWidth(), selection->GetWidth()) << lines[i]->GetName();
        EXPECT_EQ(lines[i]->GetHeight(), selection->GetHeight()) << lines[i]->GetName();
        if (i > 0) {
            EXPECT_EQ(lines[i]->GetY(), lines[i - 1]->GetY() + lines[i - 1]->GetHeight());
        }
    }

    // Buttons whose tag tells the game what they do.
    const struct {
        const char* window;
        const char* button;
        int tag;
    } tagged[] = {
        {"create_new_profile", "btn_ok", 1},
        {"create_new_profile", "btn_cancel", 0},
        {"confirm_profile_delete", "btn_yes", 1},
        {"confirm_profile_delete", "btn_no", 0},
    };
    for (const auto& t : tagged) {
        GUI::Widget* button = window(t.window)->GetChild(t.button, true);
        ASSERT_NE(button, nullptr) << t.button;
        EXPECT_EQ(button->GetTag(), t.tag) << t.window << ": " << t.button;
    }
    GUI::Widget* create = window("create_new_profile");
    EXPECT_TRUE(create->GetChild("name", true)->IsClassA("Editbox"));
    EXPECT_FALSE(create->GetChild("profile_exist", false)->IsShown(true));
    EXPECT_TRUE(window("confirm_profile_delete")->GetChild("name", true)->IsClassA("StaticText"));
}

}  // namespace

namespace {

// Every shown part of a widget's subtree lies left of x: the right edges of
// those that do not.
std::vector<std::string> reachingPast(GUI::Widget* widget, int x) {
    std::vector<GUI::Widget*> all;
    collect(widget, all);
    std::vector<std::string> out;
    for (GUI::Widget* w : all) {
        const aRect r = w->GetScreenRect();
        if (r.x + r.w > x) out.push_back(w->GetName() + " " + text(r));
    }
    return out;
}

}  // namespace

// The play screen: the side panel hidden at the start and wholly left of
// the rooms (x 179 on), with every widget the panel, the message box and the
// phone call look up, and the pictures the panel draws by name.
TEST_F(DemoGuiScript, ThePlayScreenHoldsWhatThePanelAndItsDialogsLookFor) {
    GUI::Widget* panel = root->GetChild("RorAzirInterface", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsShown(true));
    EXPECT_EQ(reachingPast(panel, 179), std::vector<std::string>{});
    for (const char* name : {"GamePanel", "BlockWidget", "BackBtnPanel", "Map", "Menu", "ArrowLeft", "ArrowRight",
                             "Clues", "Evidences", "Hints", "SolveBtnPanel", "PersonagesFotos", "PersonagesTitles",
                             "PersonagesNotepads", "BlockInventory", "LevelNumber", "InventoryArea"})
        EXPECT_NE(panel->GetChild(name, true), nullptr) << name;
    EXPECT_NE(panel->GetChild("BackBtnPanel", true)->GetChild("Back", true), nullptr);
    EXPECT_NE(panel->GetChild("SolveBtnPanel", true)->GetChild("Solve", true), nullptr);
    EXPECT_NE(panel->GetChild("Hints", true)->GetChild("HintsCount", true), nullptr);
    // A child of each holder for each case's personage, her notepad with
    // its two texts.
    for (const char* personage : {"Alice", "Tovah"}) {
        for (const char* holder : {"PersonagesFotos", "PersonagesTitles", "PersonagesNotepads"})
            EXPECT_NE(panel->GetChild(holder, true)->GetChild(personage, false), nullptr) << holder << " " << personage;
        GUI::Widget* notepad = panel->GetChild("PersonagesNotepads", true)->GetChild(personage, false);
        ASSERT_NE(notepad, nullptr) << personage;
        for (const char* text : {"text", "text2"}) {
            ASSERT_NE(notepad->GetChild(text, false), nullptr) << personage << " " << text;
            EXPECT_TRUE(notepad->GetChild(text, false)->IsClassA("StaticText")) << personage << " " << text;
        }
    }
    // The flashing buttons' strips, by their Image, in the group "".
    for (const char* button : {"Back", "Clues", "Evidences"}) {
        const std::string image = panel->GetChild(button, true)->GetProperty("Image");
        EXPECT_TRUE(res->GetImageManager()->IsImageExist(image, "")) << button << ": " << image;
    }
    for (const char* image : {"Inventory_shadow", "Alice_icon", "Tovah_icon"})
        EXPECT_TRUE(res->GetImageManager()->IsImageExist(image, "GamePanel")) << image;

    const struct {
        const char* window;
        std::vector<const char*> widgets;
    } dialogs[] = {
        {"Message", {"text", "Close", "PersIcon"}},
        {"PhoneCall", {"DialogWindow", "over_style", "text", "Continue", "LeftPers", "RightPers"}},
        {"Hint", {"text"}},
    };
    for (const auto& d : dialogs) {
        GUI::Widget* w = root->GetChild(d.window, true);
        ASSERT_NE(w, nullptr) << d.window;
        EXPECT_FALSE(w->IsShown(true)) << d.window;
        for (const char* name : d.widgets) EXPECT_NE(w->GetChild(name, true), nullptr) << d.window << ": " << name;
    }
}
