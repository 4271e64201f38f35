// The item dialogs on the demo's own data: its resource lists and GUI
// script loaded as the game loads them, on a device that keeps what it
// presents.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/ShellFixture.h"
#include "game/hud/CDialogEventForItem.h"
#include "game/hud/CDialogInvCard.h"
#include "game/hud/CDialogItemIdent.h"
#include "game/hud/CDialogPickEvidence.h"
#include "game/hud/CDialogPickItem.h"
#include "game/rooms/CInventory.h"
#include "game/shell/CGame.h"
#include "game/shell/cMain.h"
#include "support/Picture.h"
#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aImage.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

// The scene's middle: the rooms are drawn right of the side panel.
constexpr int kSceneCentreX2 = 179 + 1024;
constexpr int kSceneCentreY2 = 768;

class DemoItemDialogsTest : public game_test::ShellFixture {
protected:
    void SetUp() override {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
        ShellFixture::SetUp();
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        loadDemoShell();
    }
};

// Every window the dialogs look for is there, hidden, modal and centred on
// the scene, with every widget they look up; the identification sound is
// loaded.
TEST_F(DemoItemDialogsTest, TheWindowsHoldWhatTheDialogsLookFor) {
    CDialogItemIdent ident;
    CDialogEventForItem event;
    CDialogPickItem pick;
    CDialogPickEvidence evidence;
    CDialogInvCard card;
    const struct {
        CDialogBase* dialog;
        const char* window;
    } dialogs[] = {
        {&ident, "ItemIdent"},       {&event, "EventForItem"}, {&pick, "PickItem"},
        {&evidence, "PickEvidence"}, {&card, "InvCard"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.window);
        GUI::Widget* window = server->GetRoot()->GetChild(d.window, false);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsShown(true));
        EXPECT_TRUE(window->GetModalState());
        const aRect r = window->GetScreenRect();
        EXPECT_LE(std::abs(r.x * 2 + r.w - kSceneCentreX2), 1);
        EXPECT_LE(std::abs(r.y * 2 + r.h - kSceneCentreY2), 1);
        d.dialog->OneTimeInit();
        EXPECT_EQ(d.dialog->GetState(), CDialogBase::STATE_CLOSED);
    }
    ident.SetNPC(nullptr);
    event.SetNPC(nullptr);
    EXPECT_GT(ident.GetRectForIdentifiedItem().w, 0);
    EXPECT_FALSE(log->contains("missing")) << log->raw();
    EXPECT_TRUE(res->GetSoundManager()->IsSoundExist("dialog_show", ""));

    // The picked item's inventory picture (a strip cell's square at 45, 50)
    // stands in the middle of its well.
    const aRect well = widget("PickItem", "ItemWell")->GetAreaRect();
    EXPECT_EQ(well.x * 2 + well.w, 2 * CDialogPickItem::kItemX + CInventory::kCellWidth);
    EXPECT_EQ(well.y * 2 + well.h, 2 * CDialogPickItem::kItemY + CInventory::kCellWidth);

    // The evidence rectangle lies above Alice's line, which lies above
    // Continue; the Office's letter fits the script's window.
    const vorn_test::Picture letter = vorn_test::Picture::load(
        std::string(VORN_SOURCE_DIR) + "/data/GameData/Investigations/Demo/Office/Images/letter.png");
    ASSERT_FALSE(letter.empty());
    const aRect before = evidence.GetWindowRect();
    evidence.ResizeWindowForEvidenceRect(letter.width + 12, letter.height + 12);
    const aRect grown = evidence.GetWindowRect();
    EXPECT_EQ(grown.x * 2 + grown.w, before.x * 2 + before.w);
    const aRect area = evidence.GetEvidenceRect();
    ASSERT_NE(evidence.GetTextWidget(), nullptr);
    const aRect line = evidence.GetTextWidget()->GetScreenRect();
    EXPECT_EQ(area.y + area.h, line.y);
    EXPECT_LE(line.y + line.h, widget("PickEvidence", "Continue")->GetScreenRect().y);
    EXPECT_GE(area.h, letter.height + 12 + 2 * CDialogPickEvidence::kMargin);
}

// Every inventory picture of the demo's rooms is a square as wide as one
// cell of the panel's strip: the strip clips each picture to its cell, so a
// wider one shows only its left part, and the picked item's well is centred
// on a picture of that size. Pictures and animation frames alike.
TEST_F(DemoItemDialogsTest, EveryInventoryPictureFillsOneCellOfTheStrip) {
    namespace fs = std::filesystem;
    GUI::Widget* strip = widget("RorAzirInterface", "InventoryArea");
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(int(strip->GetAreaRect().h), CInventory::kCellWidth);
    const uint32_t cell = CInventory::kCellWidth;
    size_t pictures = 0, frames = 0;
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(std::string(VORN_SOURCE_DIR) + "/data/GameData/Investigations")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("_icon.png")) {
            ++pictures;
            const vorn_test::Picture picture = vorn_test::Picture::load(entry.path().string());
            EXPECT_EQ(picture.width, cell) << entry.path();
            EXPECT_EQ(picture.height, cell) << entry.path();
        } else if (name == "animations.ini") {
            // An animated inventory form's frame, from its "_icon" section.
            std::ifstream in(entry.path());
            std::string line, section;
            while (std::getline(in, line)) {
                if (line.starts_with("[")) section = line.substr(1, line.find(']') - 1);
                int x = 0, y = 0, w = 0, h = 0;
                if (section.ends_with("_icon") &&
                    std::sscanf(line.c_str(), "RectFirstSprite = %d %d %d %d", &x, &y, &w, &h) == 4) {
                    ++frames;
                    EXPECT_EQ(w, int(cell)) << entry.path() << " " << section;
                    EXPECT_EQ(h, int(cell)) << entry.path() << " " << section;
                }
            }
        }
    }
    EXPECT_GT(pictures, 0u);
    EXPECT_GT(frames, 0u);
}

// The evidence dialog grown for a wide evidence, drawn as play draws it:
// the window, its frame and Continue move out evenly, and the evidence lies
// in the middle of the panel above the button.
TEST_F(DemoItemDialogsTest, APictureOfTheEvidenceDialogGrownForAWideEvidence) {
    constexpr int kW = 360, kH = 80;
    constexpr uint32_t kColour = 0x20C040;
    vorn_test::makeDirs(dir / "gfx");
    vorn_test::run(dir / "gfx",
                   "convert -size " + std::to_string(kW) + "x" + std::to_string(kH) + " xc:'#20C040' PNG32:wide.png");
    dir.write("gfx/_images.list", "wide.png 8888 8888\n");
    res->GetImageManager()->Load(dir / "gfx/_images.list", "Office");
    aImage* wide = res->GetImageManager()->GetImage("wide", "Office");
    ASSERT_NE(wide, nullptr);

    CDialogPickEvidence evidence;
    evidence.OneTimeInit();
    const aRect script = evidence.GetWindowRect();
    const aRect scriptPanel = evidence.GetPanel()->GetScreenRect();
    evidence.Show();
    evidence.ResizeWindowForEvidenceRect(kW + 12, kH + 12);
    const aRect area = evidence.GetEvidenceRect();
    const int x = area.x + (area.w - kW) / 2;
    const int y = area.y + (area.h - kH) / 2;
    ASSERT_TRUE(graph->beginScene());
    server->Render();
    wide->drawf(static_cast<float>(x), static_cast<float>(y));
    graph->endScene();

    auto close = [](gfx_test::Rgba p, uint32_t q, int tolerance) {
        const int d[3] = {p.r - static_cast<int>((q >> 16) & 0xFF), p.g - static_cast<int>((q >> 8) & 0xFF),
                          p.b - static_cast<int>(q & 0xFF)};
        for (int c : d)
            if (c > tolerance || c < -tolerance) return false;
        return true;
    };
    // The panel grew by the evidence's width + 12 + 40 less its script
    // width, half to each side, and its frame with it.
    const aRect panel = evidence.GetPanel()->GetScreenRect();
    const int growth = kW + 12 + 2 * CDialogPickEvidence::kMargin - scriptPanel.w;
    ASSERT_GT(growth, 100);
    EXPECT_EQ(panel.w, scriptPanel.w + growth);
    EXPECT_EQ(panel.x, scriptPanel.x - growth / 2);
    EXPECT_EQ(evidence.GetWindowRect().w, script.w + growth);
    // The frame's rim drawn at both new edges, on a row between the evidence
    // and Continue; where the script's panel had its rim there is now the
    // frame's dark inside.
    const vorn_test::Picture frame =
        vorn_test::Picture::load(std::string(VORN_SOURCE_DIR) + "/data/GameData/Images/Menu/dialog_frame.png");
    ASSERT_FALSE(frame.empty());
    const int rowY = panel.y + 140;
    ASSERT_GT(rowY, y + kH);
    ASSERT_LT(rowY, widget("PickEvidence", "Continue")->GetScreenRect().y);
    const uint32_t rim = frame.at(4, 140), rightRim = frame.at(frame.width - 5, 140);
    EXPECT_TRUE(close(gfx_test::presentedAt(panel.x + 4, rowY), rim, 12));
    EXPECT_TRUE(close(gfx_test::presentedAt(panel.x + panel.w - 5, rowY), rightRim, 12));
    EXPECT_FALSE(close(gfx_test::presentedAt(scriptPanel.x + 4, rowY), rim, 40));
    // The evidence whole at its place, nothing of it beside, as far from
    // the panel's left edge as from its right, above Continue.
    const int inside[][2] = {
        {x, y}, {x + kW - 1, y}, {x, y + kH - 1}, {x + kW - 1, y + kH - 1}, {x + kW / 2, y + kH / 2}};
    for (const auto& p : inside)
        EXPECT_TRUE(close(gfx_test::presentedAt(p[0], p[1]), kColour, 8)) << p[0] << "," << p[1];
    const int outside[][2] = {{x - 1, y + kH / 2}, {x + kW, y + kH / 2}, {x + kW / 2, y - 1}, {x + kW / 2, y + kH}};
    for (const auto& p : outside)
        EXPECT_FALSE(close(gfx_test::presentedAt(p[0], p[1]), kColour, 40)) << p[0] << "," << p[1];
    EXPECT_LE(std::abs((x - panel.x) - (panel.x + panel.w - (x + kW))), 1);
    const aRect button = widget("PickEvidence", "Continue")->GetScreenRect();
    EXPECT_LE(std::abs(button.x * 2 + button.w - (panel.x * 2 + panel.w)), 1);
    EXPECT_LT(y + kH, button.y);
    EXPECT_GT(y, panel.y + 20);
}

}  // namespace
