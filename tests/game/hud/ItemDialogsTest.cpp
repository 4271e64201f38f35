// The five dialogs that follow an item: identification, event for an item,
// picked item, picked evidence and investigation card, on a plain script
// that the test writes (no pictures).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/ShellFixture.h"
#include "game/hud/CDialogEventForItem.h"
#include "game/hud/CDialogInvCard.h"
#include "game/hud/CDialogItemIdent.h"
#include "game/hud/CDialogPickEvidence.h"
#include "game/hud/CDialogPickItem.h"
#include "support/TestSupport.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/StaticImage.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

std::string itemDialogsScript() {
    return R"(
Window ItemIdent
{
    AreaRect 100 50 600 300
    Visible 0
    StaticImage NPC
    {
        AreaRect 300 20 200 260
    }
    Widget DialogWindow
    {
        AreaRect 20 150 260 100
        StaticText text
        {
            AreaRect 10 10 240 80
            Font block
        }
    }
    StaticImage IdentItem
    {
        AreaRect 20 30 160 110
    }
    ImageButton Continue
    {
        AreaRect 40 256 180 40
    }
}

Window EventForItem
{
    AreaRect 200 200 600 300
    Visible 0
    StaticImage NPC
    {
        AreaRect 20 20 200 260
    }
    StaticText text
    {
        AreaRect 240 20 340 200
        Font block
    }
    ImageButton Continue
    {
        AreaRect 320 240 180 40
    }
}

Window PickItem
{
    AreaRect 250 250 500 200
    Visible 0
    Widget Words
    {
        AreaRect 130 20 350 110
        StaticText text
        {
            AreaRect 0 0 350 110
            Font block
        }
    }
    ImageButton Continue
    {
        AreaRect 160 140 180 40
    }
}

Window PickEvidence
{
    AreaRect 300 200 300 260
    Visible 0
    Widget panel
    {
        AreaRect 20 20 260 180
        Window over_style
        {
            AreaRect 0 0 260 180
        }
    }
    ImageButton Continue
    {
        AreaRect 60 210 180 40
    }
}

Window InvCard
{
    AreaRect 200 100 600 500
    Visible 0
    StaticImage InvCardArea
    {
        AreaRect 40 40 100 100
    }
    ImageButton Continue
    {
        AreaRect 210 440 180 40
    }
}
)";
}

std::string text(const aRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," + std::to_string(r.h);
}

// Whether a static image shows that picture (it holds a copy of it).
bool shows(GUI::StaticImage* widget, const aImage* image) {
    const aImage* held = widget->GetNormalImage();
    if (held == nullptr || image == nullptr) return held == image;
    return held->GetImageValue() == image->GetImageValue();
}

class ItemDialogsTest : public game_test::ShellFixture {
protected:
    // The script less the first occurrence of `omit`.
    void load(const std::string& omit = "") {
        std::string script = "fontlist\n{\n  block gui:block.ini\n}\n" + itemDialogsScript();
        if (!omit.empty()) {
            const size_t at = script.find(omit);
            ASSERT_NE(at, std::string::npos) << omit;
            script.erase(at, omit.size());
        }
        dir.write("gui/index.agui", script);
        server->LoadScript("gui:index.agui");
        server->Initialize();
    }
    void draw() {
        ASSERT_TRUE(graph->beginScene());
        server->Render();
        graph->endScene();
    }
    // A plain picture of that size in the group "Cards", loaded at test time.
    aImage* picture(const std::string& name, int w, int h) {
        vorn_test::makeDirs(dir / "cards");
        vorn_test::run(dir / "cards", "convert -size " + std::to_string(w) + "x" + std::to_string(h) +
                                          " xc:'#3060C0' PNG32:" + name + ".png");
        dir.write("cards/" + name + ".list", name + ".png 8888 8888\n");
        res->GetImageManager()->Load(dir / ("cards/" + name + ".list"), "Cards");
        return res->GetImageManager()->GetImage(name, "Cards");
    }
};

// Every dialog reports Continue as 3 for the frame of the click only: the
// next drawing of its window sets 2 again. Before its set-up Show does
// nothing, and the set-up leaves it closed and hidden.
TEST_F(ItemDialogsTest, EachDialogReportsContinueForTheFrameOfTheClick) {
    load();
    const struct {
        const char* window;
        std::function<std::unique_ptr<CDialogBase>()> make;
    } dialogs[] = {
        {"ItemIdent", [] { return std::make_unique<CDialogItemIdent>(); }},
        {"EventForItem", [] { return std::make_unique<CDialogEventForItem>(); }},
        {"PickItem", [] { return std::make_unique<CDialogPickItem>(); }},
        {"PickEvidence", [] { return std::make_unique<CDialogPickEvidence>(); }},
        {"InvCard", [] { return std::make_unique<CDialogInvCard>(); }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.window);
        GUI::Widget* window = server->GetRoot()->GetChild(d.window, false);
        ASSERT_NE(window, nullptr);
        std::unique_ptr<CDialogBase> dialog = d.make();
        dialog->Show();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_NEW);
        EXPECT_FALSE(window->IsShown(true));

        dialog->OneTimeInit();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_CLOSED);
        EXPECT_EQ(dialog->GetWindow(), window);
        dialog->Show();
        EXPECT_TRUE(dialog->IsShow());
        draw();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_SHOWN);
        click(widget(d.window, "Continue"));
        EXPECT_EQ(dialog->GetState(), 3);
        advance();  // a frame of input without drawing keeps the number
        EXPECT_EQ(dialog->GetState(), 3);
        draw();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_SHOWN);
        dialog->Close();
        EXPECT_FALSE(window->IsShown(true));
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_CLOSED);
    }
    EXPECT_FALSE(log->contains("missing")) << log->raw();
}

// The panel fits an evidence with 20 pixels on each side and never shrinks
// below the script's size; the window grows with it, evenly around its
// centre, and each call starts again from the script.
TEST_F(ItemDialogsTest, TheEvidencePanelGrowsForAWideEvidenceAndShrinksBack) {
    load();
    CDialogPickEvidence evidence;
    evidence.OneTimeInit();
    ASSERT_NE(evidence.GetPanel(), nullptr);
    ASSERT_NE(evidence.GetFrame(), nullptr);
    GUI::Widget* window = evidence.GetWindow();
    evidence.Show();
    const std::string scriptWindow = "300,200,300,260", scriptPanel = "20,20,260,180", scriptFrame = "0,0,260,180";

    const struct {
        unsigned w, h;
        const char *window, *panel, *frame;
    } cases[] = {
        // Smaller than the panel less its margins: nothing moves.
        {200, 100, "300,200,300,260", "20,20,260,180", "0,0,260,180"},
        // Exactly filling it.
        {220, 140, "300,200,300,260", "20,20,260,180", "0,0,260,180"},
        // 100 wider than the panel allows: 50 to each side.
        {320, 100, "250,200,400,260", "20,20,360,180", "0,0,360,180"},
        // Back to a small one: everything as the script made it.
        {100, 50, "300,200,300,260", "20,20,260,180", "0,0,260,180"},
        // 41 higher and 1 wider: odd growth keeps the halves whole.
        {221, 181, "300,180,301,301", "20,20,261,221", "0,0,261,221"},
        // After the larger one, a smaller one shrinks it all back.
        {10, 10, "300,200,300,260", "20,20,260,180", "0,0,260,180"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        evidence.ResizeWindowForEvidenceRect(c.w, c.h);
        EXPECT_EQ(text(window->GetAreaRect()), c.window);
        EXPECT_EQ(text(evidence.GetPanel()->GetAreaRect()), c.panel);
        EXPECT_EQ(text(evidence.GetFrame()->GetAreaRect()), c.frame);
    }

    // The panel on the screen, its height grown by Continue's y (210).
    EXPECT_EQ(text(evidence.GetEvidenceRect()), "320,220,260,390");
    evidence.ResizeWindowForEvidenceRect(320, 100);
    EXPECT_EQ(text(evidence.GetEvidenceRect()), "270,220,360,390");
}

TEST_F(ItemDialogsTest, TheEvidenceWindowGoesBackToTheScriptWhenTheDialogEnds) {
    load();
    GUI::Widget* window = widget("PickEvidence", "panel")->GetParent();
    {
        CDialogPickEvidence evidence;
        evidence.OneTimeInit();
        evidence.ResizeWindowForEvidenceRect(500, 400);
        EXPECT_NE(text(window->GetAreaRect()), "300,200,300,260");
    }
    EXPECT_EQ(text(window->GetAreaRect()), "300,200,300,260");
    EXPECT_EQ(text(widget("PickEvidence", "panel")->GetAreaRect()), "20,20,260,180");
    EXPECT_EQ(text(widget("PickEvidence", "over_style")->GetAreaRect()), "0,0,260,180");
    // A dialog that outlives the GUI touches nothing.
    auto late = std::make_unique<CDialogPickEvidence>();
    late->OneTimeInit();
    late->ResizeWindowForEvidenceRect(500, 400);
    server.reset();
    late.reset();
}

// Closing the card dialog takes its picture away; the next card brings its
// own picture and size before it is shown.
TEST_F(ItemDialogsTest, TheCardDialogClearsItsPictureOnCloseAndTakesEachCardsSize) {
    load();
    CDialogInvCard card;
    card.OneTimeInit();
    ASSERT_NE(card.GetCardArea(), nullptr);
    auto* area = card.GetCardArea()->GetPtrCast<GUI::StaticImage>();
    aImage* first = picture("first", 300, 200);
    ASSERT_NE(first, nullptr);
    card.SetImageInvCard(first);
    card.Show();
    EXPECT_TRUE(shows(area, first));
    EXPECT_EQ(text(area->GetAreaRect()), "40,40,300,200");

    card.Close();
    EXPECT_EQ(area->GetNormalImage(), nullptr);
    EXPECT_FALSE(card.IsShow());

    aImage* second = picture("second", 180, 260);
    ASSERT_NE(second, nullptr);
    card.SetImageInvCard(second);
    EXPECT_TRUE(shows(area, second));
    EXPECT_EQ(text(area->GetAreaRect()), "40,40,180,260");
    card.Show();
    EXPECT_TRUE(shows(area, second));

    // No picture: the area is cleared, as Close leaves it.
    card.SetImageInvCard(nullptr);
    EXPECT_EQ(area->GetNormalImage(), nullptr);
}

// The identified item's frame on the screen, the texts of both speaking
// dialogs, and their portraits.
TEST_F(ItemDialogsTest, IdentificationPlacesItsItemFrameOnTheScreenAndBothSpeak) {
    load();
    CDialogItemIdent ident;
    CDialogEventForItem event;
    CDialogPickItem pick;
    ident.OneTimeInit();
    event.OneTimeInit();
    pick.OneTimeInit();

    EXPECT_EQ(text(ident.GetRectForIdentifiedItem()), "120,80,160,110");
    ident.GetWindow()->SetPosition(300, 10);
    EXPECT_EQ(text(ident.GetRectForIdentifiedItem()), "320,40,160,110");

    ident.SetTextFromLocaleServer("x", "");
    EXPECT_EQ(widget("ItemIdent", "text")->GetText(), L"String 'x' not found!");
    event.SetTextFromLocaleServer("x", "Demo");
    EXPECT_EQ(widget("EventForItem", "text")->GetText(), L"String 'x' not found!");
    dir.write("lines.txt", "key_about \"A small brass key.\"\n");
    res->GetLocaleServer()->addLocaleFile(dir / "lines.txt", "Office");
    ident.SetTextFromLocaleServer("key_about", "Office");
    EXPECT_EQ(widget("ItemIdent", "text")->GetText(), L"A small brass key.");
    event.SetText(L"The safe is gone.");
    EXPECT_EQ(widget("EventForItem", "text")->GetText(), L"The safe is gone.");
    // The picked item's line goes to "text" wherever it lies in the window.
    pick.SetText(L"A key!");
    EXPECT_EQ(widget("PickItem", "text")->GetText(), L"A key!");

    aImage* face = picture("face", 200, 260);
    ASSERT_NE(face, nullptr);
    ident.SetNPC(face);
    event.SetNPC(face);
    for (const char* window : {"ItemIdent", "EventForItem"}) {
        auto* npc = widget(window, "NPC")->GetPtrCast<GUI::StaticImage>();
        EXPECT_TRUE(shows(npc, face)) << window;
    }
    ident.SetNPC(nullptr);
    EXPECT_EQ(widget("ItemIdent", "NPC")->GetPtrCast<GUI::StaticImage>()->GetNormalImage(), nullptr);
    EXPECT_FALSE(log->contains("missing")) << log->raw();
}

// Without "IdentItem" the identified item has an empty frame, logged once
// however often the investigation asks.
TEST_F(ItemDialogsTest, WithoutItsItemFrameIdentificationGivesAnEmptyRectangleLoggedOnce) {
    load("    StaticImage IdentItem\n    {\n        AreaRect 20 30 160 110\n    }\n");
    CDialogItemIdent ident;
    ident.OneTimeInit();
    ident.Show();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(text(ident.GetRectForIdentifiedItem()), "0,0,0,0");
    EXPECT_EQ(log->count("widget \"IdentItem\" of window \"ItemIdent\" is missing from the GUI script"), 1u)
        << log->raw();
    EXPECT_TRUE(ident.IsShow());
}

// Without their windows the dialogs log each window once, stay closed and
// take every call; without a widget they skip it.
TEST_F(ItemDialogsTest, MissingWindowsAndWidgetsAreLoggedAndSkipped) {
    dir.write("gui/index.agui", "fontlist\n{\n  block gui:block.ini\n}\n");
    server->LoadScript("gui:index.agui");
    server->Initialize();
    CDialogItemIdent ident;
    CDialogEventForItem event;
    CDialogPickItem pick;
    CDialogPickEvidence evidence;
    CDialogInvCard card;
    for (CDialogBase* dialog : std::initializer_list<CDialogBase*>{&ident, &event, &pick, &evidence, &card}) {
        dialog->OneTimeInit();
        dialog->Show();
        EXPECT_EQ(dialog->GetState(), CDialogBase::STATE_CLOSED);
        EXPECT_FALSE(dialog->IsShow());
    }
    ident.SetText(L"x");
    ident.SetNPC(nullptr);
    event.SetTextFromLocaleServer("x", "");
    event.SetNPC(nullptr);
    pick.SetText(L"x");
    evidence.ResizeWindowForEvidenceRect(900, 900);
    card.SetImageInvCard(nullptr);
    card.Close();
    EXPECT_EQ(text(ident.GetRectForIdentifiedItem()), "0,0,0,0");
    EXPECT_EQ(text(evidence.GetEvidenceRect()), "0,0,0,0");
    for (const char* window : {"ItemIdent", "EventForItem", "PickItem", "PickEvidence", "InvCard"})
        EXPECT_EQ(log->count("window \"" + std::string(window) + "\" is missing from the GUI script"), 1u) << window;
}

// Continue and the line aligned to the window's foot take a strip of the
// panel: the evidence rectangle ends above the higher of them, and a tall
// evidence grows the panel by that strip too, so that it never lies under
// them. The line widens with the panel and shows the text it is given; the
// card dialog shows its line too.
TEST_F(ItemDialogsTest, TheEvidenceFitsAboveItsLineAndContinueAtTheFoot) {
    const std::string evidenceWindow = "Window PickEvidence\n{\n    AreaRect 300 200 300 260\n";
    const std::string footWidgets = R"(
    StaticText text
    {
        AreaRect 30 -110 240 50
        VerticalAlign bottom
        Font block
    }
    ImageButton Continue
    {
        AreaRect 60 -50 180 40
        VerticalAlign bottom
    }
)";
    std::string script = itemDialogsScript();
    // The evidence window's own Continue gives way to the foot's widgets.
    const size_t at = script.find(evidenceWindow);
    ASSERT_NE(at, std::string::npos);
    const std::string oldContinue = "    ImageButton Continue\n    {\n        AreaRect 60 210 180 40\n    }\n";
    const size_t button = script.find(oldContinue, at);
    ASSERT_NE(button, std::string::npos);
    script.replace(button, oldContinue.size(), footWidgets);
    const std::string cardArea = "        AreaRect 40 40 100 100\n    }\n";
    const size_t card = script.find(cardArea);
    ASSERT_NE(card, std::string::npos);
    script.insert(card + cardArea.size(), "    StaticText text\n    {\n        AreaRect 40 150 400 60\n        Font block\n    }\n");
    dir.write("gui/index.agui", "fontlist\n{\n  block gui:block.ini\n}\n" + script);
    server->LoadScript("gui:index.agui");
    server->Initialize();

    CDialogPickEvidence evidence;
    evidence.OneTimeInit();
    ASSERT_NE(evidence.GetTextWidget(), nullptr);
    evidence.Show();
    const struct {
        unsigned w, h;
        const char *window, *panel, *evidenceRect, *line;
    } cases[] = {
        // Small: the script's sizes; the evidence above the line (y -110).
        {100, 30, "300,200,300,260", "20,20,260,180", "320,220,260,70", "30,-110,240,50"},
        // 100 higher than fits above the line: the panel grows by 100.
        {100, 130, "300,150,300,360", "20,20,260,280", "320,170,260,170", "30,-110,240,50"},
        // Wide and high: the line as much wider as the panel.
        {400, 130, "210,150,480,360", "20,20,440,280", "230,170,440,170", "30,-110,420,50"},
        // Back to a small one: everything as the script made it.
        {10, 10, "300,200,300,260", "20,20,260,180", "320,220,260,70", "30,-110,240,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        evidence.ResizeWindowForEvidenceRect(c.w, c.h);
        EXPECT_EQ(text(evidence.GetWindow()->GetAreaRect()), c.window);
        EXPECT_EQ(text(evidence.GetPanel()->GetAreaRect()), c.panel);
        EXPECT_EQ(text(evidence.GetEvidenceRect()), c.evidenceRect);
        EXPECT_EQ(text(evidence.GetTextWidget()->GetAreaRect()), c.line);
        // Whatever its size, the evidence ends above the line.
        const aRect area = evidence.GetEvidenceRect();
        EXPECT_GE(area.h, static_cast<int>(c.h) + 2 * CDialogPickEvidence::kMargin);
        EXPECT_LE(area.y + area.h, evidence.GetTextWidget()->GetScreenRect().y);
    }
    evidence.SetText(L"A letter, sealed with red wax.");
    EXPECT_EQ(evidence.GetTextWidget()->GetText(), L"A letter, sealed with red wax.");

    // A short, wide evidence with a line of four lines (42 characters of
    // the 10-pixel font to a line at its width): the line grows up from the
    // foot to its 80 pixels, the panel by what the evidence then lacks, and
    // the evidence still ends above the line's first line. The window grows
    // upwards by that: its foot, and Continue, stay where the evidence
    // alone puts them (200 + 260).
    evidence.SetText(L"Forty crates of machine parts, one case of clock springs marked fragile, and at "
                     L"the foot of the page in a hurried hand a name: V. Ashdown.");
    evidence.ResizeWindowForEvidenceRect(400, 30);
    auto* lines = dynamic_cast<GUI::StaticText*>(evidence.GetTextWidget());
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetLineCount(), 4u);
    EXPECT_EQ(text(lines->GetAreaRect()), "30,-140,420,80");
    EXPECT_EQ(text(evidence.GetPanel()->GetAreaRect()), "20,20,440,210");
    EXPECT_EQ(text(evidence.GetWindow()->GetAreaRect()), "210,170,480,290");
    const aRect wideArea = evidence.GetEvidenceRect();
    EXPECT_EQ(text(wideArea), "230,190,440,70");
    const aRect wideLine = lines->GetScreenRect();
    EXPECT_LE(wideArea.y + wideArea.h, wideLine.y);
    EXPECT_GE(wideLine.h, lines->GetTextHeight());
    EXPECT_LE(wideLine.y + wideLine.h, widget("PickEvidence", "Continue")->GetScreenRect().y);
    // A short line again: the script's rectangles.
    evidence.SetText(L"A key.");
    evidence.ResizeWindowForEvidenceRect(10, 10);
    EXPECT_EQ(text(lines->GetAreaRect()), "30,-110,240,50");
    EXPECT_EQ(text(evidence.GetWindow()->GetAreaRect()), "300,200,300,260");

    CDialogInvCard cardDialog;
    cardDialog.OneTimeInit();
    ASSERT_NE(cardDialog.GetTextWidget(), nullptr);
    cardDialog.SetText(L"A rail ticket.");
    EXPECT_EQ(cardDialog.GetTextWidget()->GetText(), L"A rail ticket.");
    EXPECT_FALSE(log->contains("missing")) << log->raw();
}

// The evidence window without its frame still grows; without Continue the
// evidence rectangle is the panel alone.
TEST_F(ItemDialogsTest, TheEvidenceWindowGrowsWithoutItsFrameAndMeasuresWithoutContinue) {
    load("        Window over_style\n        {\n            AreaRect 0 0 260 180\n        }\n");
    CDialogPickEvidence bare;
    bare.OneTimeInit();
    EXPECT_EQ(log->count("widget \"over_style\" of window \"panel\" is missing"), 1u) << log->raw();
    bare.ResizeWindowForEvidenceRect(320, 100);
    EXPECT_EQ(text(bare.GetWindow()->GetAreaRect()), "250,200,400,260");
    EXPECT_EQ(text(bare.GetEvidenceRect()), "270,220,360,390");

    server.reset();
    server = std::make_unique<GUI::Server>(res->GetImageManager(), res->GetSoundManager());
    load("    ImageButton Continue\n    {\n        AreaRect 60 210 180 40\n    }\n");
    CDialogPickEvidence noContinue;
    noContinue.OneTimeInit();
    EXPECT_EQ(text(noContinue.GetEvidenceRect()), "320,220,260,180");
}

}  // namespace
