#include "game/hud/CDialogRorAzirPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/hud/CPlayGameGui.h"
#include "game/rooms/CInventory.h"
#include "game/save/SaveValues.h"
#include "game/scene/CSpyItem.h"
#include "game/scene/CSpyItemManager.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "game/tasks/CFindItemsGroup.h"
#include "support/Picture.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/SpriteRecorder.h"
#include "vorn/gui/StaticText.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The lines the device is asked to draw, as screen points.
struct DrawnLine {
    float x1, y1, x2, y2;
};

std::vector<DrawnLine>& drawnLines() {
    static std::vector<DrawnLine> lines;
    return lines;
}

// The real device, keeping each presented frame and recording its lines.
class LineRecordingDevice : public gfx_test::CapturingDevice {
public:
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) override {
        if (type == D3DPT_LINELIST) {
            const auto* bytes = static_cast<const unsigned char*>(vertices);
            for (UINT i = 0; i < count; ++i) {
                const auto* a = reinterpret_cast<const float*>(bytes + 2 * i * stride);
                const auto* b = reinterpret_cast<const float*>(bytes + (2 * i + 1) * stride);
                drawnLines().push_back(DrawnLine{a[0], a[1], b[0], b[1]});
            }
        }
        return gfx_test::CapturingDevice::DrawPrimitiveUP(type, count, vertices, stride);
    }
};

// The interface on the demo's own data: its resource lists and its GUI
// script loaded as the game loads them, on a device that records its lines
// and sprites and keeps what it presents. Input goes through the input
// server, and a frame is the interface's update.
class DemoPanelTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* {
            return new gfx_test::AdapterMaking<LineRecordingDevice>;
        };
        aGraphServer::s_createSprite = &gui_test::makeRecordingSprite;
        ShellFixture::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        loadDemoShellData();
        dir.write("tasks.txt",
                  "Books_3 \"Three books\"\nBooks_1 \"A book\"\n"
                  "Letter \"The clockmaker's letter\"\n");
        res->GetLocaleServer()->addLocaleFile(dir / "tasks.txt", "Demo");
        server->LoadScript("gui:index.agui");
        server->Initialize();
        gui.OneTimeInit();
        ASSERT_NE(panel().GetWindow(), nullptr);
        panel().Show();
        log->clear();
        drawnLines().clear();
        gui_test::spriteDraws().clear();
    }
    CDialogRorAzirPanel& panel() { return gui.GetPanel(); }
    void advance() override {
        input->readEvents();
        gui.Update(1.0f / 30);
    }
    void draw() {
        ASSERT_TRUE(graph->beginScene());
        gui.Render();
        graph->endScene();
    }
    GUI::Widget* panelWidget(const char* name) { return widget(CDialogRorAzirPanel::kWindow, name); }
    // The sprites drawn from a part of the given size of a picture.
    std::vector<gui_test::SpriteDraw> flashesAt(float x, float y) {
        std::vector<gui_test::SpriteDraw> out;
        for (const gui_test::SpriteDraw& d : gui_test::spriteDraws())
            if (d.position.x == x && d.position.y == y && d.source.top == 4 * 36 && d.source.bottom == 5 * 36)
                out.push_back(d);
        return out;
    }

    CPlayGameGui gui;
};

TEST_F(DemoPanelTest, HintsCountDownAndADisabledButtonReportsItsPress) {
    panel().SetHintsCount(1);
    panel().EnableHintsButton(true);
    GUI::Widget* hints = panelWidget("Hints");
    EXPECT_TRUE(hints->IsEnabled(false));
    EXPECT_EQ(panelWidget("HintsCount")->GetText(), L"1");

    click(hints);
    EXPECT_EQ(panel().GetState(), CDialogRorAzirPanel::STATE_HINTS);
    EXPECT_EQ(panel().GetHintsCount(), 0u);
    EXPECT_EQ(panelWidget("HintsCount")->GetText(), L"0");
    EXPECT_FALSE(hints->IsEnabled(false));
    draw();  // the end of the window's drawing
    EXPECT_EQ(panel().GetState(), CDialogBase::STATE_SHOWN);

    // A press on the disabled button is reported for the tips.
    MacSetMouseButtons(1);
    advance();
    EXPECT_EQ(panel().GetState(), CDialogRorAzirPanel::STATE_HINTS_DISABLED);
    MacSetMouseButtons(0);
    advance();
    draw();
    EXPECT_EQ(panel().GetState(), CDialogBase::STATE_SHOWN);

    // A room without hints disables the button whatever the count.
    panel().SetHintsCount(5);
    EXPECT_TRUE(hints->IsEnabled(false));
    panel().EnableHintsButton(false);
    EXPECT_FALSE(hints->IsEnabled(false));
    EXPECT_EQ(panel().GetHintsCount(), 5u);
    EXPECT_EQ(panelWidget("HintsCount")->GetText(), L"5");
}

TEST_F(DemoPanelTest, TaskEntriesTakeTheirKeysAndFoundOnesAreStruck) {
    panel().SetPersonage("Alice");
    std::vector<CFindItemsGroup> list(1);
    list[0].SetGroupName("Books");
    for (const char* book : {"red", "blue", "green"}) list[0].AddFindItem(book, CFindItem::PICK);
    panel().SetInvestigationTask("", &list, "Demo");
    draw();
    EXPECT_EQ(panel().GetItemText()->GetText(), L"Three books");
    EXPECT_TRUE(drawnLines().empty());

    // Found, the group reads as the whole of it, struck: not as the last
    // one of them.
    list[0].MarkCompleted();
    draw();
    EXPECT_EQ(panel().GetItemText()->GetText(), L"Three books");
    EXPECT_EQ(drawnLines().size(), 1u);

    // A key the texts lack shows itself behind "@".
    list.assign(1, CFindItemsGroup("Candle", CFindItem::PICK));
    draw();
    EXPECT_EQ(panel().GetItemText()->GetText(), L"@Candle");
}

// The entries are laid out once and kept while their keys stay: every
// change to the list in place, without setting the task again, still shows
// at the next drawing (a pick, a completion, a reset, a line replaced, added
// or removed), and an unchanged list keeps its laid-out texts.
TEST_F(DemoPanelTest, KeptTaskEntriesFollowTheListChangedInPlace) {
    panel().SetPersonage("Alice");
    std::vector<CFindItemsGroup> list(1);
    list[0].SetGroupName("Books");
    for (const char* book : {"red", "blue", "green"}) list[0].AddFindItem(book, CFindItem::PICK);
    panel().SetInvestigationTask("", &list, "Demo");

    struct Step {
        const char* what;
        void (*change)(std::vector<CFindItemsGroup>&);  // none: drawn again unchanged
        const wchar_t* lastText;
        size_t struck;
    };
    const Step steps[] = {
        {"as set", [](std::vector<CFindItemsGroup>&) {}, L"Three books", 0},
        {"drawn again", nullptr, L"Three books", 0},
        {"one picked", [](std::vector<CFindItemsGroup>& l) { l[0].OnPickItem("red"); }, L"@Books_2", 0},
        {"two picked", [](std::vector<CFindItemsGroup>& l) { l[0].OnPickItem("blue"); }, L"A book", 0},
        {"all picked", [](std::vector<CFindItemsGroup>& l) { l[0].OnPickItem("green"); }, L"Three books", 1},
        {"struck, drawn again", nullptr, L"Three books", 1},
        {"reset", [](std::vector<CFindItemsGroup>& l) { l[0].Reset(); }, L"Three books", 0},
        {"a picked letter added",
         [](std::vector<CFindItemsGroup>& l) {
             l.emplace_back("Letter", CFindItem::PICK);
             l.back().OnPickItem("Letter");
         },
         L"The clockmaker's letter", 2},  // two lines, each struck
        {"the letter replaced in place",
         [](std::vector<CFindItemsGroup>& l) { l[1] = CFindItemsGroup("Candle", CFindItem::PICK); }, L"@Candle", 0},
        {"the books removed", [](std::vector<CFindItemsGroup>& l) { l.erase(l.begin()); }, L"@Candle", 0},
    };
    const GUI::StaticText* previous = nullptr;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.change != nullptr) step.change(list);
        drawnLines().clear();
        draw();
        ASSERT_NE(panel().GetItemText(), nullptr);
        EXPECT_EQ(panel().GetItemText()->GetText(), step.lastText);
        EXPECT_EQ(drawnLines().size(), step.struck);
        if (step.change == nullptr) {
            EXPECT_EQ(panel().GetItemText(), previous) << "an unchanged entry keeps its text";
        }
        previous = panel().GetItemText();
    }

    // Setting the task again looks its texts up again, here in a group
    // that has none of them.
    panel().SetInvestigationTask("", &list, "Other");
    draw();
    EXPECT_EQ(panel().GetItemText()->GetText(), L"@Candle");
    list[0] = CFindItemsGroup("Letter", CFindItem::PICK);
    panel().SetInvestigationTask("", &list, "Demo");
    draw();
    EXPECT_EQ(panel().GetItemText()->GetText(), L"The clockmaker's letter");
}

// The notepad's text changing its looks after the list was laid out lays
// the entries out again: the letter's entry takes two lines in the
// notepad's width, both struck, and one line when the text is wider, struck
// from the dash to the end of its words, not on to the text's edge.
TEST_F(DemoPanelTest, TaskEntriesFollowTheNotepadTextsLooks) {
    panel().SetPersonage("Alice");
    std::vector<CFindItemsGroup> list(1, CFindItemsGroup("Letter", CFindItem::PICK));
    list[0].OnPickItem("Letter");
    panel().SetInvestigationTask("", &list, "Demo");
    draw();
    ASSERT_EQ(const_cast<GUI::StaticText*>(panel().GetItemText())->GetLineCount(), 2u);
    EXPECT_EQ(drawnLines().size(), 2u);

    auto* text = static_cast<GUI::StaticText*>(panelWidget("PersonagesNotepads")->GetChild("text", true));
    text->SetWidth(400);
    drawnLines().clear();
    draw();
    EXPECT_EQ(const_cast<GUI::StaticText*>(panel().GetItemText())->GetLineCount(), 1u);
    ASSERT_EQ(drawnLines().size(), 1u);
    aFont* font = text->GetFont(false);
    font->setSize(text->GetFontSize(false));
    const float written = font->getTextRect(std::wstring(L"- The clockmaker's letter")).x;
    EXPECT_NEAR(drawnLines()[0].x2 - drawnLines()[0].x1, written, 2);
    EXPECT_LT(written, 300) << "far short of the text's edge";
}

// A found entry of two lines in a 16-pixel font with 2 pixels between lines
// (h 18) is struck twice, through the middle of each line's letters (half
// the font's height, 8 pixels, below each line's top: at +8 and +26), each
// from the dash's place to the end of its own words.
TEST_F(DemoPanelTest, ATwoLineEntryIsStruckOnEachLine) {
    panel().SetPersonage("Alice");
    auto* text = static_cast<GUI::StaticText*>(panelWidget("PersonagesNotepads")->GetChild("text", true));
    text->SetFontSize(-16);
    text->SetLineSpacing(2);
    std::vector<CFindItemsGroup> list(1, CFindItemsGroup("Letter", CFindItem::PICK));
    list[0].OnPickItem("Letter");
    ASSERT_TRUE(list[0].IsCompleted());
    panel().SetInvestigationTask("", &list, "Demo");
    draw();
    ASSERT_EQ(const_cast<GUI::StaticText*>(panel().GetItemText())->GetLineCount(), 2u);
    // The list starts at the notepads' holder plus the text's own place.
    const float x = 4 + 22, y = 203 + 22;
    ASSERT_EQ(drawnLines().size(), 2u);
    aFont* font = text->GetFont(false);
    font->setSize(text->GetFontSize(false));
    const float dash = font->getTextRect(std::wstring(L"- ")).x;
    const float ends[2] = {x + dash + font->getTextRect(std::wstring(L"The clockmaker's")).x,
                           x + dash + font->getTextRect(std::wstring(L"letter")).x};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(drawnLines()[i].x1, x) << i;
        EXPECT_NEAR(drawnLines()[i].x2, ends[i], 1) << i;
        EXPECT_EQ(drawnLines()[i].y1, drawnLines()[i].y2) << i;
    }
    EXPECT_EQ(drawnLines()[0].y1, y + 8);
    EXPECT_EQ(drawnLines()[1].y1, y + 26);
}

// A case's list longer than the notepad holds above the room's heading
// never runs into it: it starts at its first entry still to find (the found
// ones above it left out), or earlier when its end leaves room for found
// ones, and draws what fits. Without a room's heading or list (the map) the
// list has the notepad down to its foot; one that fits is drawn whole.
TEST_F(DemoPanelTest, ACasesListLongerThanItsRoomStartsAtItsFirstEntryStillToFind) {
    const char* const names[] = {"one", "two", "three", "four", "five", "six", "seven", "eight",
                                 "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen"};
    std::string texts;
    for (const char* name : names) texts += std::string("P_") + name + " \"Piece " + name + "\"\n";
    dir.write("pieces.txt", texts);
    res->GetLocaleServer()->addLocaleFile(dir / "pieces.txt", "Demo");
    panel().SetPersonage("Alice");
    auto* heading = static_cast<GUI::StaticText*>(panelWidget("PersonagesNotepads")->GetChild("text2", true));
    const float headingTop = static_cast<float>(203 + heading->GetY());
    const float notepadFoot = 203 + 306;
    const std::vector<CFindItemsGroup> noLines;

    // The piece's number of the entry drawn last, the strikes drawn, and
    // whether the list stayed above the bottom it was given.
    struct Drawn {
        int last;
        size_t struck;
        bool above;
    };
    std::vector<CFindItemsGroup> list;
    const auto drawList = [&](size_t count, std::vector<size_t> found, bool room) {
        list.clear();
        for (size_t i = 0; i < count; ++i) {
            list.emplace_back(std::string("P_") + names[i], CFindItem::PICK);
            if (std::count(found.begin(), found.end(), i) != 0) list.back().MarkCompleted();
        }
        panel().SetInvestigationTask("", &list, "Demo");
        panel().SetRoomTask(room ? "Letter" : "", room ? &noLines : nullptr, "Demo");
        drawnLines().clear();
        draw();
        const GUI::StaticText* last = panel().GetItemText();
        int number = -1;
        for (size_t i = 0; i < count; ++i) {
            const std::string text = std::string("Piece ") + names[i];
            if (last != nullptr && last->GetText() == std::wstring(text.begin(), text.end()))
                number = static_cast<int>(i) + 1;
        }
        const float bottom = room ? headingTop : notepadFoot;
        const bool above = last != nullptr && static_cast<float>(last->GetY()) +
                                                  const_cast<GUI::StaticText*>(last)->GetTextHeight() <= bottom;
        return Drawn{number, drawnLines().size(), above};
    };

    // Nothing found: the list from its top, as many as fit above the room's
    // heading, and fewer than it has.
    const Drawn top = drawList(8, {}, true);
    EXPECT_TRUE(top.above) << "the list runs into the room's heading";
    EXPECT_EQ(top.struck, 0u);
    const int fit = top.last;
    ASSERT_GE(fit, 2);
    ASSERT_LE(fit + 3, 8) << "the cases below want room for three more than fit";

    // The last entry drawn: more than fit above the heading, fewer than all.
    constexpr int kCut = 0;
    const struct {
        const char* what;
        size_t count;
        std::vector<size_t> found;
        bool room;
        int last;
        size_t struck;
    } cases[] = {
        // the first three found and left out: from the fourth on
        {"the first found", 12, {0, 1, 2}, true, 3 + fit, 0},
        // one found after the first still to find stays, struck
        {"a later one found", 8, {1}, true, fit, 1},
        // all but the last found: the end, with the found ones before it
        {"the last left", 8, {0, 1, 2, 3, 4, 5, 6}, true, 8, static_cast<size_t>(fit) - 1},
        {"everything found", 8, {0, 1, 2, 3, 4, 5, 6, 7}, true, 8, static_cast<size_t>(fit)},
        // the map: the notepad to its foot holds the eight
        {"no room's task", 8, {0, 1}, false, 8, 2},
        // a list that fits above the heading, whole, found ones struck
        {"a list that fits", static_cast<size_t>(fit), {0}, true, fit, 1},
        // more than the whole notepad holds, on the map too
        {"longer than the notepad", 16, {}, false, kCut, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn drawn = drawList(c.count, c.found, c.room);
        EXPECT_TRUE(drawn.above);
        if (c.last == kCut) {
            EXPECT_GT(drawn.last, fit);
            EXPECT_LT(drawn.last, static_cast<int>(c.count));
        } else {
            EXPECT_EQ(drawn.last, c.last);
        }
        EXPECT_EQ(drawn.struck, c.struck);
    }
}

TEST_F(DemoPanelTest, FlashesRiseAndFallAndNotUnderTheMouse) {
    panel().SetFlashInvCardsButton(true);
    MacSetWindowMouse(600, 400);
    advance();
    for (float phase : {0.5f, 1.5f}) {
        panel().SetFlashPhase(phase);
        gui_test::spriteDraws().clear();
        draw();
        const auto flashes = flashesAt(10, 580);  // Clues
        ASSERT_EQ(flashes.size(), 1u) << phase;
        EXPECT_EQ(flashes[0].colour >> 24, 127u) << phase;
        EXPECT_EQ(flashes[0].colour & 0xFFFFFF, 0xFFFFFFu) << phase;
    }
    EXPECT_TRUE(flashesAt(93, 580).empty()) << "Evidences is not flagged";
    mouseOver(panelWidget("Clues"));
    advance();
    gui_test::spriteDraws().clear();
    draw();
    EXPECT_TRUE(flashesAt(10, 580).empty());
}

TEST_F(DemoPanelTest, APersonageWithoutANotepadKeepsTheOldOne) {
    panel().SetPersonage("Alice");
    EXPECT_EQ(panel().GetPersonage(), "Alice");
    panel().SetPersonage("Bob");
    EXPECT_TRUE(log->contains("CDialogRorAzirPanel::SetPersonage(). Foto for personage 'Bob' not exist"));
    EXPECT_TRUE(log->contains("CDialogRorAzirPanel::SetPersonage(). Title for personage 'Bob' not exist"));
    EXPECT_TRUE(log->contains("CDialogRorAzirPanel::SetPersonage(). Notepad for personage 'Bob' not exist"));
    EXPECT_EQ(panel().GetPersonage(), "Alice");
    EXPECT_FALSE(panelWidget("PersonagesFotos")->GetChild("Alice", false)->IsShown(true));
}

TEST_F(DemoPanelTest, TheMouseIsOverThePanelOnlyLeftOfTheScene) {
    const struct {
        int x, y;
        bool over;
    } cases[] = {{50, 50, true}, {178, 767, true}, {179, 0, false}, {500, 400, false}, {20, 550, true}};
    for (const auto& c : cases) EXPECT_EQ(panel().IsMouseOver(c.x, c.y), c.over) << c.x << "," << c.y;
}

TEST_F(DemoPanelTest, TheRecordHoldsWhatIsShownAndEnabled) {
    panel().SetFlashPhase(0.5f);
    panel().SetHintsCount(5);
    panel().EnableHintsButton(false);
    panel().SetInventoryEnable(true);
    panel().SetFlashEvidencesButton(true);
    panel().EnableBackButton(false);
    panel().EnableSolveButton(true);
    panel().EnableMapButton(false);
    panel().EnableCluesButton(true);
    panel().EnableEvidencesButton(false);
    panel().SetVisibleLeftArrow(true);
    panel().SetVisibleRightArrow(false);
    SaveWriter out;
    panel().SaveSelf(nullptr, out);
    const std::vector<unsigned char> bytes(out.data(), out.data() + out.size());
    const std::vector<unsigned char> golden = {0x00, 0x00, 0x00, 0x3F,  // flash phase 0.5
                                               5,    0,    0,    0,     // hints
                                               0,    1,    1,    0,     // allowed, inventory, Evidences, Clues
                                               1,    1,    0,    1,     // window, enabled, Back, Solve
                                               0,    1,    0,    1,    0};  // Map, Clues, Evidences, arrows
    EXPECT_EQ(bytes, golden);

    // Another panel state, then the record read back.
    panel().Close();
    panel().Enable(false);
    panel().EnableBackButton(true);
    panel().EnableMapButton(true);
    panel().SetVisibleLeftArrow(false);
    panel().SetHintsCount(1);
    SaveReader in(out.data(), out.size());
    panel().LoadSelf(nullptr, in);
    EXPECT_TRUE(in.atEnd());
    SaveWriter again;
    panel().SaveSelf(nullptr, again);
    EXPECT_EQ(std::vector<unsigned char>(again.data(), again.data() + again.size()), golden);
    EXPECT_TRUE(panel().IsShow());
    EXPECT_TRUE(panel().IsEnabled());
    EXPECT_EQ(panelWidget("HintsCount")->GetText(), L"5");
}

// The panel drawn as the player sees it: three items in the strip, a found
// entry struck through on the notepad and the message box over the scene.
TEST_F(DemoPanelTest, APictureOfThePanelWithItemsAStruckEntryAndAMessage) {
    vorn_test::makeDirs(dir / "gfx");
    vorn_test::run(dir / "gfx", "convert -size 30x30 xc:'#D02020' PNG32:red.png");
    dir.write("gfx/_images.list", "red.png 8888 8888\n");
    res->GetImageManager()->Load(dir / "gfx/_images.list", "Hall");
    std::string objects, items;
    for (const char* name : {"a", "b", "c"}) {
        objects += "[" + std::string(name) + "]\nClass = image\nImage = red\nX = 0\nY = 0\n";
        items += "[" + std::string(name) + "]\nObject = " + name + "\nIsQuestItem = 1\n";
    }
    dir.write("objects.ini", objects);
    dir.write("items.ini", items);
    CSpyItemManager hall;
    hall.CreateItems(nullptr, "Hall", dir.path() + "/");
    hall.ResetAll();
    CInventory inventory;
    inventory.OneTimeInit("Alice", &panel(), nullptr);
    inventory.Enable(true);
    for (const char* name : {"a", "b", "c"}) inventory.AddItem(hall.GetItem(name));
    panel().SetInventory(&inventory);
    panel().SetPersonage("Alice");
    std::vector<CFindItemsGroup> list(1);
    list[0].SetGroupName("Books");
    list[0].AddFindItem("red", CFindItem::PICK);
    list[0].MarkCompleted();
    panel().SetInvestigationTask("", &list, "Demo");
    gui.ShowMessage("investigation", "", false);
    MacSetWindowMouse(600, 300);
    for (int i = 0; i < 15; ++i) advance();  // the message has slid in
    draw();
    panel().SetInventory(nullptr);

    const vorn_test::Picture wood = vorn_test::Picture::load(
        std::string(VORN_SOURCE_DIR) + "/data/GameData/Images/GamePanel/panel_background.png");
    const vorn_test::Picture box =
        vorn_test::Picture::load(std::string(VORN_SOURCE_DIR) + "/data/GameData/Images/GamePanel/message_box.png");
    ASSERT_FALSE(wood.empty());
    ASSERT_FALSE(box.empty());
    auto close = [](gfx_test::Rgba p, uint32_t q, int tolerance) {
        const int d[3] = {p.r - static_cast<int>((q >> 16) & 0xFF), p.g - static_cast<int>((q >> 8) & 0xFF),
                          p.b - static_cast<int>(q & 0xFF)};
        for (int c : d)
            if (c > tolerance || c < -tolerance) return false;
        return true;
    };
    // The wood where nothing covers it.
    int woodMatches = 0;
    for (int y = 540; y < 660; y += 4) woodMatches += close(gfx_test::presentedAt(3, y), wood.at(3, y), 8);
    EXPECT_GE(woodMatches, 28);
    // The three items in their cells: the strip of 127 pixels holds three
    // cells from x 23 + 3, each 41 apart, the item centred in height.
    for (int cell = 0; cell < 3; ++cell) {
        const gfx_test::Rgba p = gfx_test::presentedAt(23 + 3 + 41 * cell + 15, 664 + 28);
        EXPECT_TRUE(close(p, 0xD02020, 40)) << "cell " << cell << ": " << p.r << "," << p.g << ","
                                            << p.b;
    }
    // The struck entry: a black line through its words, and none past them.
    ASSERT_EQ(drawnLines().size(), 1u);
    const int lineY = static_cast<int>(drawnLines()[0].y1);
    const int lineEnd = static_cast<int>(drawnLines()[0].x2);
    EXPECT_GT(lineY, 203 + 22);
    EXPECT_LT(lineY, 203 + 22 + 20);
    EXPECT_GT(lineEnd, 26 + 30);
    EXPECT_LT(lineEnd, 26 + 140);
    int black = 0, blackPast = 0;
    for (int x = 30; x < lineEnd - 2; ++x) black += close(gfx_test::presentedAt(x, lineY), 0x000000, 30);
    for (int x = lineEnd + 2; x < 160; ++x) blackPast += close(gfx_test::presentedAt(x, lineY), 0x000000, 30);
    EXPECT_GE(black, lineEnd - 2 - 30 - 4);
    EXPECT_EQ(blackPast, 0);
    // The message box where the script puts it, its frame as drawn.
    int frame = 0;
    for (int x = 10; x < 590; x += 10) frame += close(gfx_test::presentedAt(302 + x, 628 + 2), box.at(x, 2), 12);
    EXPECT_GE(frame, 50);
}

}  // namespace

namespace {

// The panel on a plain script without pictures, less what a test leaves out.
class PlainPanelTest : public game_test::ShellFixture {
protected:
    void load(const std::string& omit) {
        writeScript(omit);
        server->LoadScript("gui:index.agui");
        server->Initialize();
        panel.OneTimeInit();
        panel.Show();
    }
    void draw() {
        ASSERT_TRUE(graph->beginScene());
        server->Render();
        graph->endScene();
    }
    CDialogRorAzirPanel panel;
};

// A widget the script lacks is one line naming the window and the widget;
// the panel goes on without it. Buttons without a flash picture are logged
// once, when the panel is set up, not at every drawing.
TEST_F(PlainPanelTest, MissingWidgetsAndPicturesAreLoggedOnce) {
    load("    Widget InventoryArea\n    {\n        AreaRect 23 664 127 56\n        Static 1\n    }\n");
    EXPECT_EQ(log->count("widget \"InventoryArea\" of window \"RorAzirInterface\" is missing from the GUI script"), 1u)
        << log->raw();
    const aRect area = panel.GetInventoryArea();
    EXPECT_EQ(area.w, 0);
    EXPECT_EQ(area.h, 0);
    EXPECT_EQ(log->count("to flash with"), 3u) << log->raw();  // Back, Evidences, Clues
    panel.SetFlashEvidencesButton(true);
    panel.SetFlashInvCardsButton(true);
    panel.EnableBackButton(true);
    for (int i = 0; i < 3; ++i) draw();
    EXPECT_EQ(log->count("to flash with"), 3u);
    EXPECT_EQ(log->count("InventoryArea"), 1u);
    EXPECT_EQ(panel.GetState(), CDialogBase::STATE_SHOWN);
}

TEST_F(PlainPanelTest, WithoutItsWindowThePanelDoesNothing) {
    load("Window RorAzirInterface");  // the window's contents become another nameless block
    EXPECT_TRUE(log->contains("window \"RorAzirInterface\" is missing from the GUI script")) << log->raw();
    panel.SetHintsCount(3);
    panel.SetInvestigationNumber(2);
    panel.SetPersonage("Alice");
    panel.EnableBackButton(true);
    EXPECT_FALSE(panel.IsShow());
    EXPECT_FALSE(panel.IsMouseOver(10, 10));
    SaveWriter out;
    panel.SaveSelf(nullptr, out);
    EXPECT_EQ(out.size(), 21u);
}

}  // namespace
