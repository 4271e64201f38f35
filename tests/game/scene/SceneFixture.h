#pragma once

// What the scene object tests share: a stand-in for the GUI's static text
// widget, and a room's resources (group "Hall") on a small real graph
// server whose presented frames are kept.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "device/IDirect3D8.h"
#include "game/resources/CAnimManager.h"
#include "game/resources/CParticleManager.h"
#include "game/resources/CResManager.h"
#include "game/scene/CSpyObjManager.h"
#include "platform/MacUtils.h"
#include "support/QuietApp.h"
#include "support/TestSupport.h"
#include "vorn/gfx/CapturedFrame.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Property.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetFactory.h"
#include "vorn/locale/aLocaleServer.h"

namespace scene_test {

// The text objects ask the widget factory for a "StaticText". Until the GUI
// has one, this stands in for it: it takes the script properties that the
// objects set, and prints the text as one line at the widget's top-left
// corner in the normal colour. It is registered only when the factory has
// no such class, so a real static text takes over by itself.
class StandInStaticText : public GUI::Widget {
public:
    explicit StandInStaticText(const std::string& name) : Widget(name) {
        AddProperty("TextNormalColor", &m_normalColor);
        AddProperty("TextDisabledColor", &m_disabledColor);
        AddProperty("HorzFormatting", &m_horzFormatting);
        AddProperty("VertFormatting", &m_vertFormatting);
        AddProperty("LineSpacing", &m_lineSpacing);
        AddProperty("WordWrap", &m_wordWrap);
        AddProperty("ForceIntXY", &m_forceIntXY);
    }
    static GUI::Widget* Create(const std::string& name) { return new StandInStaticText(name); }
    static void Register() {
        static const bool registered =
            GUI::WidgetFactory::Instance().RegisterWidgetClass<StandInStaticText>("statictext");
        (void)registered;
    }

    std::string GetClassName() const override { return "StaticText"; }
    void EndFillProperties() override {
        Widget::EndFillProperties();
        if (m_normalColor.IsModified()) m_colour = m_normalColor.GetColor();
    }
    void RenderSelf() override {
        aFont* font = GetFont(true);
        if (font == nullptr || GetText().empty()) return;
        font->setSize(GetFontSize(true));
        font->setColor(m_colour);
        font->print(static_cast<float>(ClientToScreenX()), static_cast<float>(ClientToScreenY()), GetText());
    }

private:
    GUI::Property m_normalColor;
    GUI::Property m_disabledColor;
    GUI::Property m_horzFormatting;
    GUI::Property m_vertFormatting;
    GUI::Property m_lineSpacing;
    GUI::Property m_wordWrap;
    GUI::Property m_forceIntXY;
    uint32_t m_colour = 0xFFFFFFFF;
};

// Objects without resources: no graph server, no resource manager.
class PlainSceneTest : public ::testing::Test {
protected:
    void SetUp() override { StandInStaticText::Register(); }
    // Writes objects.ini and reads it for the room "Hall".
    void readObjects(CSpyObjManager& manager, const std::string& text) {
        dir.write("objects.ini", text);
        manager.CreateObjects("Hall", dir / "objects.ini");
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
};

// A 160 x 120 window whose presented frames are read back, and a resource
// manager for the room "Hall".
class SceneTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") != nullptr ? "x11" : "offscreen", 0);
        StandInStaticText::Register();
        // A test that records what its device is asked to draw sets its own
        // adapter before this runs.
        if (aGraphServer::s_createAdapter == &Direct3DCreate8)
            aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new gfx_test::CapturingAdapter; };
        graph = std::make_unique<aGraphServer>(kWidth, kHeight, false, true, "scene", 101, false, false);
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        ASSERT_NE(graph->getDevice(), nullptr);
        ASSERT_EQ(graph->getWindowWidth(), kWidth);
        res = std::make_unique<CResManager>();
    }
    void TearDown() override {
        res.reset();
        graph.reset();
        MacShutdownPlatform();
    }

    // Runs the ImageMagick commands in the pictures' folder and loads the
    // PNG files named into the room's group.
    void loadPictures(const std::string& commands, std::initializer_list<const char*> files) {
        vorn_test::makeDirs(dir / "gfx");
        vorn_test::run(dir / "gfx", commands);
        std::string list;
        for (const char* file : files) list += std::string(file) + " 8888 8888\n";
        dir.write("gfx/_images.list", list);
        res->GetImageManager()->Load(dir / "gfx/_images.list", "Hall");
    }
    void loadAnimations(const std::string& text) {
        dir.write("animations.ini", text);
        res->GetAnimManager()->LoadAnim(dir / "animations.ini", "Hall");
    }
    // One particle definition file per name.
    void loadParticles(std::initializer_list<std::pair<const char*, const char*>> systems) {
        std::string list;
        for (const auto& [name, text] : systems) {
            dir.write(std::string("fx/") + name + ".psys", text);
            list += std::string(name) + "\n";
        }
        dir.write("fx/_particles.list", list);
        res->GetParticleManager()->Load(dir / "fx/_particles.list", "Hall");
    }
    // Locale text with an empty prefix: KEY "text" lines.
    void loadText(const std::string& text) {
        dir.write("Text.txt", text);
        res->GetLocaleServer()->addLocaleFile(dir / "Text.txt", "");
    }
    void readObjects(CSpyObjManager& manager, const std::string& text) {
        dir.write("objects.ini", text);
        manager.CreateObjects("Hall", dir / "objects.ini");
    }

    // The last presented frame's pixel (red, green, blue), rows from the top.
    static std::array<int, 3> pixel(int x, int y) {
        const gfx_test::PresentedFrame& frame = gfx_test::presentedFrame();
        const size_t i =
            (static_cast<size_t>(frame.height - 1 - y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 4;
        return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
    }
    static ::testing::AssertionResult looks(int x, int y, uint32_t rgb) {
        const std::array<int, 3> got = pixel(x, y);
        const int want[3] = {static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                             static_cast<int>(rgb & 0xFF)};
        for (int c = 0; c < 3; ++c)
            if (std::abs(got[c] - want[c]) > 3)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << got[0] << " " << got[1] << " " << got[2] << ", not "
                       << want[0] << " " << want[1] << " " << want[2];
        return ::testing::AssertionSuccess();
    }

    vorn_test::QuietApp app;
    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    std::unique_ptr<aGraphServer> graph;
    std::unique_ptr<CResManager> res;
};

}  // namespace scene_test
