// Menus of item buttons on a room of square items, clicked through the input
// server: what a press, a release, a hover and a disabled button do, the
// drawing order, and the record.
#include "game/puzzles/kit/controls/_cMenu.h"

#include <gtest/gtest.h>

#include <cctype>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "device/ID3DXSprite.h"
#include "game/rooms/RoomFixture.h"
#include "game/save/SaveBytes.h"
#include "game/scene/CSpyItem.h"
#include "platform/MacInput.h"
#include "vorn/audio/AudioTestSupport.h"
#include "vorn/audio/aSound.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/input/aInputServer.h"

namespace {

using game_test::hex;
using game_test::u32;
using game_test::written;
using game_test::z;

// Items in a row, 16 pixels apart, so a drawn square tells its item by x.
const char* const kItems[] = {"Bg", "D1", "D2", "B1", "P1", "B2", "P2", "B3", "P3", "X"};

class MenuTest : public rooms_test::RoomsTest {
protected:
    void SetUp() override {
        MacResetInput();
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        RoomsTest::SetUp();
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        input = std::make_unique<aInputServer>();

        std::string objects, items;
        int x = 0;
        for (const char* name : kItems) {
            std::string object = name;
            for (char& c : object) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            objects += "[" + object + "]\nClass = image\nImage = sq\nX = " + std::to_string(x) + "\nY = 8\n";
            items += "[" + std::string(name) + "]\nObject = " + object + "\n";
            x += 16;
        }
        writeRoom("Desk", rooms_test::roomIni(), 160, 120, objects, items);
        vorn_test::run(dir / "inv/Desk/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        dir.write("inv/Desk/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
        for (const char* file : {"snd/hover.wav", "snd/click.wav"})
            vorn_test::writeWav(dir / file, 44100, 1, vorn_test::constantFrames(8192, 1000));
        dir.write("snd/_sounds.list", "hover.wav 1\nclick.wav 1\n");
        res->GetSoundManager()->Load(dir / "snd/_sounds.list", "Desk");
        load("Desk\n");
        room("Desk").Reset();
        room("Desk").SetScrCoord(D3DXVECTOR2(0, 0), nullptr);
        // Reset items wait for the room's frame to lift their locks.
        for (const char* name : kItems) item(name)->Unlock();
        hover = res->GetSoundManager()->GetSound("hover", "Desk");
        click = res->GetSoundManager()->GetSound("click", "Desk");
        ASSERT_TRUE(hover && click);
        log.clear();
    }
    void TearDown() override {
        hover->stop();
        click->stop();
        res->GetSoundManager()->DeleteSounds(dir / "snd/_sounds.list", "Desk");
        input.reset();
        RoomsTest::TearDown();
        MacResetInput();
    }

    CSpyItem* item(const std::string& name) {
        CSpyItem* found = room("Desk").GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return found;
    }
    // Three buttons, each with its pressed look, both sounds and a handler
    // that notes its button; a background and two decorations.
    void build(_cMenu& m) {
        m.m_background = item("Bg");
        m.AddItem(item("D1"));
        m.AddItem(item("D2"));
        m.AddButton(item("B1"), GUI::Subscriber(&MenuTest::onB1, this), item("P1"), click, hover);
        m.AddButton(item("B2"), GUI::Subscriber(&MenuTest::onB2, this), item("P2"), click, hover);
        m.AddButton(item("B3"), GUI::Subscriber(&MenuTest::onB3, this), item("P3"), click, hover);
        for (const char* pressed : {"P1", "P2", "P3"}) item(pressed)->SetVisible(false);
    }
public:
    // Handlers are called through their binders.
    bool onB1(const GUI::EventArgs&) { return fired.push_back("B1"), true; }
    bool onB2(const GUI::EventArgs&) { return fired.push_back("B2"), true; }
    bool onB3(const GUI::EventArgs&) { return fired.push_back("B3"), true; }

protected:

    // One frame: the left button as given, the input read, the menu
    // updated with the item under the mouse.
    void frame(_cMenu& m, CSpyItem* over, bool down) {
        MacSetMouseButtons(down ? 1 : 0);
        input->readEvents();
        m.Update(over);
    }
    void silence() {
        hover->stop();
        click->stop();
    }

    vorn_test::PulledKit kit;
    std::unique_ptr<aInputServer> input;
    aSound* hover = nullptr;
    aSound* click = nullptr;
    std::vector<std::string> fired;
    int calls = 0;
};

TEST_F(MenuTest, AHiddenMenuIgnoresClicksAndPlaysNothing) {
    _cMenu m;
    build(m);
    EXPECT_FALSE(m.IsVisible());
    frame(m, item("B1"), false);
    frame(m, item("B1"), true);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(hover->isPlaying());
    EXPECT_FALSE(click->isPlaying());
    EXPECT_FALSE(item("P1")->IsVisible());
    EXPECT_EQ(m.GetLastItem(), nullptr);

    // Shown, the same press clicks.
    m.Show();
    frame(m, item("B1"), false);
    frame(m, item("B1"), true);
    EXPECT_EQ(fired, std::vector<std::string>{"B1"});
    EXPECT_TRUE(click->isPlaying());
}

// Wherever the mouse button goes up, or the mouse leaves the pressed look
// while held, every pressed look gives way to its button at that update.
TEST_F(MenuTest, APressedLookShowsWhileHeldAndGoesWheneverTheButtonIsLetGo) {
    const struct {
        const char* what;
        const char* over;  // at the second frame, null for none
        bool down;
        bool stillPressed;
    } cases[] = {
        {"held on the look", "P3", true, true},
        {"released on the look", "P3", false, false},
        {"released over an earlier button", "B1", false, false},
        {"released over nothing", nullptr, false, false},
        {"released over another item", "X", false, false},
        {"dragged onto an earlier button", "B1", true, false},
        {"dragged away", nullptr, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _cMenu m;
        build(m);
        m.Show();
        frame(m, nullptr, false);
        frame(m, item("B3"), true);
        ASSERT_EQ(fired, std::vector<std::string>{"B3"});
        EXPECT_FALSE(item("B3")->IsVisible());
        EXPECT_TRUE(item("P3")->IsVisible());
        frame(m, c.over ? item(c.over) : nullptr, c.down);
        EXPECT_EQ(item("P3")->IsVisible(), c.stillPressed);
        EXPECT_EQ(item("B3")->IsVisible(), !c.stillPressed);
        // Nothing else was clicked on the way.
        EXPECT_EQ(fired, std::vector<std::string>{"B3"});
        fired.clear();
        silence();
        MacSetMouseButtons(0);
        input->readEvents();
    }
}

TEST_F(MenuTest, ADisabledButtonNeitherSoundsNorFiresUntilTheMenuIsReset) {
    _cMenu m;
    build(m);
    m.Show();
    m.EnableButton(item("B2"), false);
    EXPECT_TRUE(item("B2")->IsHardLocked());
    frame(m, nullptr, false);
    frame(m, item("B2"), false);
    frame(m, item("B2"), true);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(hover->isPlaying());
    EXPECT_FALSE(click->isPlaying());
    EXPECT_TRUE(item("B2")->IsVisible());
    EXPECT_FALSE(item("P2")->IsVisible());
    // The others still work.
    frame(m, item("B1"), false);
    frame(m, item("B1"), true);
    EXPECT_EQ(fired, std::vector<std::string>{"B1"});
    frame(m, item("P1"), false);
    fired.clear();
    silence();

    m.Reset();
    EXPECT_FALSE(m.IsVisible());
    EXPECT_EQ(m.GetLastItem(), nullptr);
    EXPECT_FALSE(item("B2")->IsHardLocked());
    m.Show();
    frame(m, item("B2"), false);
    EXPECT_TRUE(hover->isPlaying());
    frame(m, item("B2"), true);
    EXPECT_EQ(fired, std::vector<std::string>{"B2"});
    EXPECT_TRUE(click->isPlaying());

    // Enabling again works without a reset too.
    m.EnableButton(item("B3"), false);
    m.EnableButton(item("B3"), true);
    EXPECT_FALSE(item("B3")->IsHardLocked());
}

TEST_F(MenuTest, TheHoverSoundPlaysEachTimeTheCursorComesOverAButton) {
    _cMenu m;
    build(m);
    m.Show();
    frame(m, nullptr, false);
    EXPECT_FALSE(hover->isPlaying());
    const struct {
        const char* over;
        bool plays;
    } steps[] = {
        {"B1", true}, {"B1", false}, {"B1", false}, {nullptr, false}, {"B1", true},
        {"B2", true}, {"X", false},  {"B2", true},  {"B2", false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.over ? s.over : "nothing");
        frame(m, s.over ? item(s.over) : nullptr, false);
        EXPECT_EQ(hover->isPlaying(), s.plays);
        EXPECT_FALSE(click->isPlaying());
        silence();
    }
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, ButtonItemsAreChangedInTheFirstMatchingRecord) {
    _cMenu m;
    build(m);
    m.ChangeButtonItem(nullptr, item("X"), nullptr);
    ASSERT_EQ(m.GetButtons().size(), 3u);
    EXPECT_EQ(m.GetButtons()[0].button, item("X"));
    EXPECT_EQ(m.GetButtons()[0].pressed, nullptr);
    m.ChangeButtonItem(item("B3"), item("B1"), item("P1"));
    EXPECT_EQ(m.GetButtons()[2].button, item("B1"));
    EXPECT_EQ(m.GetButtons()[2].pressed, item("P1"));
    // A button no record has changes nothing.
    m.ChangeButtonItem(item("D1"), item("D2"), nullptr);
    EXPECT_EQ(m.GetButtons()[1].button, item("B2"));

    // The changed record clicks through its new item, with its own handler.
    m.Show();
    frame(m, item("X"), false);
    frame(m, item("X"), true);
    EXPECT_EQ(fired, std::vector<std::string>{"B1"});
    EXPECT_TRUE(item("X")->IsVisible()) << "no pressed look to show";

    // DelButton takes the first record of that button.
    m.DelButton(item("B1"));
    ASSERT_EQ(m.GetButtons().size(), 2u);
    EXPECT_EQ(m.GetButtons()[0].button, item("X"));
    EXPECT_EQ(m.GetButtons()[1].button, item("B2"));
    m.DelButton(item("B3"));
    EXPECT_EQ(m.GetButtons().size(), 2u);
}

TEST_F(MenuTest, ShowingAndHidingCarryTheWholeMenuButNeverShowAPressedLook) {
    _cMenu m;
    build(m);
    m.Hide();
    for (const char* name : {"Bg", "D1", "D2", "B1", "B2", "B3", "P1", "P2", "P3"})
        EXPECT_FALSE(item(name)->IsVisible()) << name;
    m.Show();
    for (const char* name : {"Bg", "D1", "D2", "B1", "B2", "B3"}) EXPECT_TRUE(item(name)->IsVisible()) << name;
    for (const char* name : {"P1", "P2", "P3"}) EXPECT_FALSE(item(name)->IsVisible()) << name;
    EXPECT_TRUE(item("X")->IsVisible()) << "not the menu's";

    // A look shown at the moment of hiding is hidden with the menu.
    item("P2")->SetVisible(true);
    m.Hide();
    EXPECT_FALSE(item("P2")->IsVisible());
    m.Show();
    EXPECT_FALSE(item("P2")->IsVisible());
}

// The handler of the word machine's cancel, say, empties its own menu.
class ClearingMenuTest : public MenuTest {
public:
    bool clearMenu(const GUI::EventArgs&) {
        menu.Clear();
        ++calls;
        return true;
    }

protected:
    _cMenu menu;
};

TEST_F(ClearingMenuTest, AHandlerMayClearItsOwnMenu) {
    menu.AddButton(item("B1"), GUI::Subscriber(&ClearingMenuTest::clearMenu, this), item("P1"), click, hover);
    menu.AddButton(item("B2"), GUI::Subscriber(&ClearingMenuTest::clearMenu, this));
    item("P1")->SetVisible(false);
    menu.Show();
    frame(menu, item("B1"), false);
    frame(menu, item("B1"), true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(menu.GetButtons().empty());
    // Clicks after that reach nothing.
    frame(menu, item("B2"), false);
    frame(menu, item("B2"), true);
    EXPECT_EQ(calls, 1);
}

TEST_F(MenuTest, MissingItemsAreLeftOut) {
    _cMenu m;
    m.AddButton(nullptr, GUI::Subscriber(&MenuTest::onB1, this), item("P1"), click, hover);
    m.AddItem(nullptr);
    EXPECT_TRUE(m.GetButtons().empty());
    EXPECT_TRUE(m.GetItems().empty());
    // No background: shown, stepped, clicked and drawn all the same.
    m.AddButton(item("B2"), GUI::Subscriber(&MenuTest::onB2, this));
    m.Show();
    m.UserUpdateItems(0.1f);
    frame(m, nullptr, false);
    frame(m, nullptr, true);
    frame(m, item("B2"), false);
    frame(m, item("B2"), true);
    EXPECT_EQ(fired, std::vector<std::string>{"B2"});
    ASSERT_TRUE(graph->beginScene());
    m.UserRenderAll();
    graph->endScene();
}

// Each drawn square's x tells its item (16 pixels apart from Bg at 0).
TEST_F(MenuTest, DrawsTheBackgroundTheDecorationsThenEachButtonAndItsLook) {
    _cMenu m;
    build(m);
    m.Show();
    // B2 pressed, B3's look shown as well (a room may do that); D2 hidden.
    frame(m, item("B2"), true);
    item("P3")->SetVisible(true);
    item("D2")->SetVisible(false);
    gui_test::spriteDraws().clear();
    ASSERT_TRUE(graph->beginScene());
    m.UserRenderAll();
    graph->endScene();
    std::vector<std::string> order;
    for (const gui_test::SpriteDraw& d : gui_test::spriteDraws()) {
        const int index = static_cast<int>(d.position.x) / 16;
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 10);
        order.push_back(kItems[index]);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Bg", "D1", "B1", "P2", "B3", "P3"}));
}

TEST_F(MenuTest, TheRecordIsWrittenAndReadBackIntoTheSameButtons) {
    _cMenu m;
    build(m);
    m.Show();
    frame(m, item("X"), false);
    m.ChangeButtonItem(item("B2"), item("B2"), nullptr);
    SaveWriter out;
    m.SaveSelf(out, cItemsSaver(rooms.get()));
    const std::string expected = std::string(1, '\x01') + z("Desk:Bg") + z("Desk:X") + u32(2) + z("Desk:D1") +
                                 z("Desk:D2") + z("Desk:B1") + z("Desk:P1") + z("Desk:B2") + std::string(1, '\0') +
                                 z("Desk:B3") + z("Desk:P3");
    const std::string data = written(out);
    EXPECT_EQ(hex(data), hex(expected));

    _cMenu::Record record;
    {
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(_cMenu::ReadRecord(in, 3, record));
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_TRUE(record.visible);
    EXPECT_EQ(record.background, "Desk:Bg");
    EXPECT_EQ(record.lastItem, "Desk:X");
    EXPECT_EQ(record.decorations, (std::list<std::string>{"Desk:D1", "Desk:D2"}));
    EXPECT_EQ(record.buttons, (std::vector<std::pair<std::string, std::string>>{
                                  {"Desk:B1", "Desk:P1"}, {"Desk:B2", ""}, {"Desk:B3", "Desk:P3"}}));

    // A menu rebuilt with the same three buttons takes the items; the
    // handlers and sounds stay as built.
    _cMenu back;
    back.AddButton(item("B1"), GUI::Subscriber(&MenuTest::onB1, this), item("P1"), click, hover);
    back.AddButton(item("B2"), GUI::Subscriber(&MenuTest::onB2, this), item("P2"), click, hover);
    back.AddButton(item("B3"), GUI::Subscriber(&MenuTest::onB3, this), nullptr, click, hover);
    {
        SaveReader in = game_test::readerOver(data);
        ASSERT_TRUE(back.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_TRUE(in.atEnd());
    }
    EXPECT_TRUE(back.IsVisible());
    EXPECT_EQ(back.m_background, item("Bg"));
    EXPECT_EQ(back.GetLastItem(), item("X"));
    EXPECT_EQ(back.GetItems(), (std::list<CSpyItem*>{item("D1"), item("D2")}));
    ASSERT_EQ(back.GetButtons().size(), 3u);
    EXPECT_EQ(back.GetButtons()[1].pressed, nullptr);
    EXPECT_EQ(back.GetButtons()[2].pressed, item("P3"));
    EXPECT_EQ(back.GetButtons()[2].hoverSound, hover);
    frame(back, item("B3"), true);
    EXPECT_EQ(fired, std::vector<std::string>{"B3"});

    // Cut short anywhere, the record is refused and the menu keeps what it
    // had; a menu of two buttons leaves the third pair unread.
    for (size_t cut : {size_t{0}, size_t{1}, data.size() - 1}) {
        SCOPED_TRACE(cut);
        _cMenu fresh;
        build(fresh);
        const std::string part = data.substr(0, cut);
        SaveReader in = game_test::readerOver(part);
        EXPECT_FALSE(fresh.LoadSelf(in, cItemsLoader(rooms.get())));
        EXPECT_FALSE(fresh.IsVisible());
        EXPECT_EQ(fresh.GetLastItem(), nullptr);
        EXPECT_EQ(fresh.GetButtons()[1].pressed, item("P2"));
        SaveReader again = game_test::readerOver(part);
        EXPECT_FALSE(_cMenu::ReadRecord(again, 3, record));
    }
    _cMenu two;
    two.AddButton(item("B1"), GUI::Subscriber(&MenuTest::onB1, this));
    two.AddButton(item("B2"), GUI::Subscriber(&MenuTest::onB2, this));
    SaveReader in = game_test::readerOver(data);
    ASSERT_TRUE(two.LoadSelf(in, cItemsLoader(rooms.get())));
    EXPECT_FALSE(in.atEnd());

    // A record read whole by its owner is taken only by a menu of as many
    // buttons: another count fails the reader and changes nothing.
    _cMenu other;
    build(other);
    other.DelButton(item("B3"));
    SaveReader taking = game_test::readerOver(data);
    EXPECT_FALSE(other.TakeRecord(record, cItemsLoader(rooms.get()), taking));
    EXPECT_TRUE(taking.failed());
    EXPECT_FALSE(other.IsVisible());
    EXPECT_EQ(other.GetLastItem(), nullptr);
    EXPECT_EQ(other.GetButtons()[1].pressed, item("P2"));
}

}  // namespace
