// The profiles dialog on the shell's windows, driven by the mouse and keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/profiles/Profile.h"
#include "game/profiles/ProfilesManager.h"
#include "game/save/SaveBytes.h"

namespace {

using game_test::bytes;
using game_test::hex;
using game_test::sealed;
using game_test::u32;
using game_test::z;

// A profile's record: the name's bytes, sound 0.75, the music volume's
// float bytes, then the reserved value and the three flags (all set).
std::string profileRecord(const std::string& name, const std::string& music) {
    return z(name) + bytes({0, 0, 0x40, 0x3F}) + music + u32(0) + bytes({1, 1, 1});
}
const std::string kMusicOfPlayer = bytes({0x9A, 0x99, 0x99, 0x3E});  // 0.3
const std::string kMusicOfNew = bytes({0, 0, 0, 0x3F});              // 0.5

// A profiles file: the current profile's record, then the listed ones.
std::string profilesFileOf(const std::string& current, const std::vector<std::string>& listed) {
    std::string data = current + u32(static_cast<uint32_t>(listed.size()));
    for (const std::string& record : listed) data += record;
    return sealed(u32(1) + u32(1) + z("<profiles>") + u32(static_cast<uint32_t>(data.size())) + data);
}

class ProfilesDialogTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadScript();
        log->clear();
    }
    void click(const std::string& window, const std::string& name) { ShellFixture::click(widget(window, name)); }
    // The names the list shows, in order.
    std::vector<std::wstring> shownNames() {
        std::vector<std::wstring> names;
        for (int i = 0; i < 4; ++i) {
            GUI::Widget* item = widget("profiles_list", "item" + std::to_string(i));
            if (item->IsShown(true)) names.push_back(item->GetText());
        }
        return names;
    }
    bool shown(const std::string& window) { return server->GetRoot()->GetChild(window, false)->IsShown(true); }
    // Profiles named in a fresh manager, the first selected and current.
    void startWith(const std::vector<std::wstring>& names) {
        for (const std::wstring& name : names) {
            Profile p = Profile::CreateByName(name, Profile());
            ASSERT_EQ(profiles.AddProfile(p), ProfilesManager::ADD_CREATED);
        }
        profiles.SetSelectedIndex(0);
        Profile::Current = profiles.GetProfiles()[0];
    }

    ProfilesManager profiles;
};

TEST_F(ProfilesDialogTest, EscapeAtTheFirstPromptKeepsTheDefaultPlayer) {
    profiles.Initialize(server->GetRoot());
    EXPECT_FALSE(log->contains("missing")) << log->raw();
    EXPECT_TRUE(profiles.ShowDialog(true));
    EXPECT_EQ(profiles.GetDialogMode(), ProfilesManager::DIALOG_FIRST_PROFILE);
    EXPECT_TRUE(shown("create_new_profile"));
    EXPECT_FALSE(shown("profiles_list"));
    EXPECT_EQ(server->GetInputWidget(), widget("create_new_profile", "name"));

    press(KeyCode::Escape);
    EXPECT_TRUE(profiles.IsDialogClosed());
    EXPECT_FALSE(shown("create_new_profile"));
    ASSERT_EQ(profiles.GetProfiles().size(), 1u);
    EXPECT_EQ(profiles.GetProfiles()[0], Profile());
    EXPECT_EQ(Profile::Current, Profile());
    EXPECT_TRUE(log->contains("Created new profile \"Player\""));
    EXPECT_TRUE(vorn_test::exists(profilesFile()));  // written with the list
    // With a profile, the request made on every menu entry opens nothing.
    EXPECT_FALSE(profiles.ShowDialog(true));
}

TEST_F(ProfilesDialogTest, EscapeAtTheFirstPromptWithANamelessCurrentProfileMakesTheDefaultOne) {
    // A damaged profiles file can leave a current profile without a name.
    Profile::Current.name.clear();
    Profile::Current.musicVolume = 0.9f;
    profiles.Initialize(server->GetRoot());
    ASSERT_TRUE(profiles.ShowDialog(true));
    press(KeyCode::Escape);
    EXPECT_TRUE(profiles.IsDialogClosed());
    ASSERT_EQ(profiles.GetProfiles().size(), 1u);
    EXPECT_EQ(Profile::Current, Profile());
}

TEST_F(ProfilesDialogTest, TypedNamesAreTrimmedBlankOnesCannotBeConfirmedAndTakenOnesAreRefused) {
    profiles.Initialize(server->GetRoot());
    Profile::Current.fullScreen = 0;
    ASSERT_TRUE(profiles.ShowDialog(true));
    GUI::Widget* ok = widget("create_new_profile", "btn_ok");
    type("  ");
    EXPECT_FALSE(ok->IsEnabled(true));
    press(KeyCode::Return);  // ignored
    EXPECT_TRUE(shown("create_new_profile"));
    EXPECT_TRUE(profiles.GetProfiles().empty());

    type("Bob  ");
    EXPECT_TRUE(ok->IsEnabled(true));
    press(KeyCode::Return);
    EXPECT_TRUE(profiles.IsDialogClosed());
    ASSERT_EQ(profiles.GetProfiles().size(), 1u);
    EXPECT_EQ(Profile::Current.name, L"Bob");
    EXPECT_FLOAT_EQ(Profile::Current.musicVolume, 0.5f);
    EXPECT_EQ(Profile::Current.fullScreen, 0);  // the template's
    EXPECT_TRUE(log->contains("Created new profile \"Bob\""));

    // From the list: the same name in capitals is refused, the prompt stays
    // with its note; another name is added, selected and made current.
    ASSERT_TRUE(profiles.ShowDialog(false));
    EXPECT_EQ(profiles.GetDialogMode(), ProfilesManager::DIALOG_LIST);
    click("profiles_list", "new_profile");
    type("BOB");
    click("create_new_profile", "btn_ok");
    EXPECT_TRUE(shown("create_new_profile"));
    EXPECT_TRUE(widget("create_new_profile", "profile_exist")->IsShown(true));
    EXPECT_EQ(profiles.GetProfiles().size(), 1u);
    // Typing hides the note again.
    type("x");
    EXPECT_FALSE(widget("create_new_profile", "profile_exist")->IsShown(true));
    // Cancel just closes the prompt.
    click("create_new_profile", "btn_cancel");
    EXPECT_FALSE(shown("create_new_profile"));
    EXPECT_EQ(profiles.GetDialogMode(), ProfilesManager::DIALOG_LIST);

    click("profiles_list", "new_profile");
    type("Ann");
    press(KeyCode::Return);
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"Bob", L"Ann"}));
    EXPECT_EQ(profiles.GetSelectedIndex(), 1);
    EXPECT_EQ(Profile::Current.name, L"Ann");
    click("profiles_list", "close");
    EXPECT_TRUE(profiles.IsDialogClosed());
    EXPECT_FALSE(shown("profiles_list"));
    EXPECT_EQ(Profile::Current.name, L"Ann");
}

// Names are stored as 8-bit text of code page 1251. A profiles file that
// is there but refused is moved aside before the first prompt writes a new
// one, and no saved game goes because the refused file did not list its
// player. A typed name with a character outside the code page cannot be
// confirmed, but for a letter with a diacritic, which becomes its plain
// letter.
TEST_F(ProfilesDialogTest, NamesAreKeptInTheCodePageAndARefusedFileIsKeptAside) {
    // "Жанна" in code page 1251.
    const std::string zhanna = profileRecord("\xC6\xE0\xED\xED\xE0", kMusicOfNew);
    const std::string player = profileRecord("Player", kMusicOfPlayer);
    const std::string zoe = profileRecord("Zoe Bronte Lowicz", kMusicOfNew);
    const std::string windows1251 = profilesFileOf(zhanna, {zhanna, player});
    std::string damaged = windows1251;
    damaged[damaged.size() / 2] ^= 0x10;

    struct Case {
        const char* what;
        std::string file;                  // the profiles file at start; empty: none
        std::vector<std::wstring> typed;   // at the first prompt, each with Return; none: Escape
        std::vector<std::wstring> listed;  // afterwards
        bool keptAside;                    // the file found moved aside, unchanged
        std::string written;               // the profiles file written at the end
    };
    const Case cases[] = {
        {"Windows-1251 names load and are written back as they were",
         windows1251,
         {},
         {L"Жанна", L"Player"},
         false,
         windows1251},
        {"a damaged file is kept and Escape makes the first player",
         damaged,
         {},
         {L"Player"},
         true,
         profilesFileOf(player, {player})},
        {"a name outside the code page is refused, one inside it is stored in it",
         "",
         {L"Æsa", L"Жанна"},
         {L"Жанна"},
         false,
         profilesFileOf(zhanna, {zhanna})},
        {"letters with diacritics outside the code page become their plain letters",
         "",
         {L"Zoë Brontë Łowicz"},
         {L"Zoe Bronte Lowicz"},
         false,
         profilesFileOf(zoe, {zoe})},
    };
    profiles.Initialize(server->GetRoot());
    GUI::Widget* nameBox = widget("create_new_profile", "name");
    GUI::Widget* ok = widget("create_new_profile", "btn_ok");
    const std::string playersGame = savesDir() + "/KBV_Player.save";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(appDataDir()))
            if (entry.path().filename().string().rfind("KBV_profiles.dat", 0) == 0)
                std::filesystem::remove(entry.path());
        vorn_test::writeFile(playersGame, "Player's game");
        if (!c.file.empty()) vorn_test::writeFile(profilesFile(), c.file);
        Profile::Current = Profile();
        log->clear();

        profiles.Load();
        // Only a file that loaded leaves nobody to ask for.
        EXPECT_EQ(profiles.ShowDialog(true), c.file.empty() || c.keptAside) << log->raw();
        if (c.typed.empty()) {
            if (!profiles.IsDialogClosed()) press(KeyCode::Escape);
        } else {
            for (size_t i = 0; i < c.typed.size(); ++i) {
                nameBox->SetText(c.typed[i]);
                const bool last = i + 1 == c.typed.size();
                EXPECT_EQ(ok->IsEnabled(true), last);
                press(KeyCode::Return);
                EXPECT_EQ(shown("create_new_profile"), !last);
            }
        }
        EXPECT_TRUE(profiles.IsDialogClosed());
        std::vector<std::wstring> listed;
        for (const Profile& p : profiles.GetProfiles()) listed.push_back(p.name);
        EXPECT_EQ(listed, c.listed);
        EXPECT_TRUE(vorn_test::exists(playersGame)) << log->raw();

        std::vector<std::string> aside;
        for (const auto& entry : std::filesystem::directory_iterator(appDataDir()))
            if (entry.path().filename().string().rfind("KBV_profiles.dat.refused-", 0) == 0)
                aside.push_back(entry.path().string());
        EXPECT_EQ(aside.size(), c.keptAside ? 1u : 0u) << log->raw();
        if (c.keptAside && !aside.empty()) {
            EXPECT_EQ(hex(vorn_test::readFile(aside[0])), hex(c.file));
            EXPECT_TRUE(log->contains("ProfilesManager: the refused profiles file")) << log->raw();
        }
        ASSERT_TRUE(profiles.Save());
        EXPECT_EQ(hex(vorn_test::readFile(profilesFile())), hex(c.written));
    }
}

TEST_F(ProfilesDialogTest, TheListEnablesItsButtonsByItsLengthAndAClickOrDoubleClickSelects) {
    startWith({L"Ann"});
    profiles.Initialize(server->GetRoot());
    ASSERT_TRUE(profiles.ShowDialog(false));
    EXPECT_TRUE(widget("profiles_list", "new_profile")->IsEnabled(true));
    EXPECT_FALSE(widget("profiles_list", "del_profile")->IsEnabled(true));
    EXPECT_FALSE(widget("profiles_list", "item1")->IsShown(true));
    GUI::Widget* selection = widget("profiles_list", "selection");
    EXPECT_TRUE(selection->IsShown(true));
    EXPECT_EQ(gui_test::text(selection->GetAreaRect()),
              gui_test::text(widget("profiles_list", "item0")->GetAreaRect()));

    for (const char* name : {"Bea", "Cid", "Dot"}) {
        click("profiles_list", "new_profile");
        type(name);
        press(KeyCode::Return);
    }
    EXPECT_EQ(shownNames().size(), 4u);
    EXPECT_FALSE(widget("profiles_list", "new_profile")->IsEnabled(true));  // as many as items
    EXPECT_TRUE(widget("profiles_list", "del_profile")->IsEnabled(true));

    // A click selects an item and moves the frame onto it; the current
    // profile follows when the list closes.
    click("profiles_list", "item1");
    EXPECT_EQ(profiles.GetSelectedIndex(), 1);
    EXPECT_EQ(gui_test::text(selection->GetAreaRect()),
              gui_test::text(widget("profiles_list", "item1")->GetAreaRect()));
    EXPECT_FALSE(profiles.IsDialogClosed());
    // A double click closes the list like "close".
    mouseOver(widget("profiles_list", "item2"));
    advance();
    for (int i = 0; i < 2; ++i) {
        MacSetMouseButtons(1);
        advance();
        MacSetMouseButtons(0);
        advance();
    }
    EXPECT_TRUE(profiles.IsDialogClosed());
    EXPECT_EQ(Profile::Current.name, L"Cid");
}

TEST_F(ProfilesDialogTest, DeletingAsksFirstAndTheLastEntryHandsItsSelectionBack) {
    startWith({L"Ann", L"Bea", L"Cid"});
    profiles.Initialize(server->GetRoot());
    ASSERT_TRUE(profiles.ShowDialog(false));
    click("profiles_list", "item2");
    click("profiles_list", "del_profile");
    EXPECT_TRUE(shown("confirm_profile_delete"));
    EXPECT_EQ(widget("confirm_profile_delete", "name")->GetText(), L"Cid");
    click("confirm_profile_delete", "btn_no");
    EXPECT_FALSE(shown("confirm_profile_delete"));
    EXPECT_EQ(profiles.GetProfiles().size(), 3u);

    click("profiles_list", "del_profile");
    click("confirm_profile_delete", "btn_yes");
    EXPECT_FALSE(shown("confirm_profile_delete"));
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"Ann", L"Bea"}));
    EXPECT_EQ(profiles.GetSelectedIndex(), 1);
    EXPECT_EQ(Profile::Current.name, L"Bea");
    EXPECT_TRUE(log->contains("Profile \"Cid\" deleted"));

    // Down to one profile, which cannot be deleted.
    click("profiles_list", "del_profile");
    click("confirm_profile_delete", "btn_yes");
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"Ann"}));
    EXPECT_FALSE(widget("profiles_list", "del_profile")->IsEnabled(true));
}

// With more profiles than rows the selection can lie on a profile the list
// does not show: Delete waits until a shown one is selected.
TEST_F(ProfilesDialogTest, DeleteNeverActsOnAProfileTheListDoesNotShow) {
    startWith({L"Ann", L"Bea", L"Cid", L"Dot", L"Eve", L"Fay"});
    profiles.SetSelectedIndex(5);
    Profile::Current = profiles.GetProfiles()[5];
    profiles.Initialize(server->GetRoot());
    ASSERT_TRUE(profiles.ShowDialog(false));
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"Ann", L"Bea", L"Cid", L"Dot"}));
    EXPECT_FALSE(widget("profiles_list", "selection")->IsShown(true));
    EXPECT_FALSE(widget("profiles_list", "del_profile")->IsEnabled(true));
    click("profiles_list", "del_profile");
    EXPECT_FALSE(shown("confirm_profile_delete"));
    EXPECT_EQ(profiles.GetProfiles().size(), 6u);

    click("profiles_list", "item1");
    EXPECT_TRUE(widget("profiles_list", "del_profile")->IsEnabled(true));
    click("profiles_list", "del_profile");
    EXPECT_EQ(widget("confirm_profile_delete", "name")->GetText(), L"Bea");
    click("confirm_profile_delete", "btn_yes");
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"Ann", L"Cid", L"Dot", L"Eve"}));
    ASSERT_EQ(profiles.GetProfiles().size(), 5u);
    EXPECT_EQ(profiles.GetProfiles()[4].name, L"Fay");
    EXPECT_TRUE(widget("profiles_list", "del_profile")->IsEnabled(true));
}

TEST_F(ProfilesDialogTest, MissingWindowsAreLoggedAndTheDialogDoesNotOpen) {
    // A script without the create window: on a first start nothing opens
    // and the menu goes on with the default player.
    server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
    std::string script = "fontlist\n{\n  block gui:block.ini\n}\n" + game_test::shellScript();
    script.replace(script.find("Window create_new_profile"), 25, "Window something_else");
    dir.write("gui/index.agui", script);
    server->LoadScript("gui:index.agui");
    server->Initialize();
    log->clear();
    profiles.Initialize(server->GetRoot());
    EXPECT_TRUE(log->contains("\"create_new_profile\" of \"__root__\" is missing from the GUI script 'gui:index.agui'"))
        << log->raw();
    EXPECT_FALSE(profiles.ShowDialog(true));
    EXPECT_TRUE(profiles.IsDialogClosed());
    // The list still works.
    startWith({L"Ann", L"Bea"});
    EXPECT_TRUE(profiles.ShowDialog(false));
    click("profiles_list", "new_profile");  // nothing to open
    click("profiles_list", "close");
    EXPECT_TRUE(profiles.IsDialogClosed());
}

}  // namespace
