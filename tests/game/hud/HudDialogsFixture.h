#pragma once

// The dialogs of play that are plain windows of buttons and a text, on a
// script of their own made by the test: the hint balloon, the finish and
// solve boxes, the in-game menu, the save-and-exit confirmation and the
// personages help. Buttons are image buttons without pictures; texts use
// the 10 x 20 block font.

#include <string>

#include "game/ShellFixture.h"

namespace game_test {

inline std::string hudDialogsScript() {
    return R"(
Window Hint
{
    AreaRect 0 0 200 60
    Visible 0
    StaticText text
    {
        AreaRect 10 10 180 40
        Font block
        Static 1
    }
}

Window SearchFinish
{
    AreaRect 312 284 400 200
    Visible 0
    StaticText text
    {
        AreaRect 20 20 360 100
        Font block
        Static 1
    }
    ImageButton Ok
    {
        AreaRect 110 140 180 44
    }
}

Window LocFinish
{
    AreaRect 312 284 400 200
    Visible 0
    StaticText text
    {
        AreaRect 20 20 360 100
        Font block
        Static 1
    }
    ImageButton Ok
    {
        AreaRect 110 140 180 44
    }
}

Window SolveConfirm
{
    AreaRect 312 284 400 200
    Visible 0
    ImageButton Yes
    {
        AreaRect 20 140 170 44
    }
    ImageButton No
    {
        AreaRect 210 140 170 44
    }
}

Window InGameMenu
{
    AreaRect 362 184 300 400
    Visible 0
    ImageButton resume
    {
        AreaRect 60 60 180 44
    }
    ImageButton options
    {
        AreaRect 60 130 180 44
    }
    ImageButton help
    {
        AreaRect 60 200 180 44
    }
    ImageButton exit
    {
        AreaRect 60 270 180 44
    }
}

Window ConfirmSaveExit
{
    AreaRect 312 284 400 200
    Visible 0
    ImageButton btn_yes
    {
        AreaRect 20 140 170 44
    }
    ImageButton btn_no
    {
        AreaRect 210 140 170 44
    }
}

Window PersonagesHelp
{
    AreaRect 0 0 1024 768
    Visible 0
    ImageButton Continue
    {
        AreaRect 422 700 180 44
    }
}
)";
}

class HudDialogsFixture : public ShellFixture {
protected:
    // Writes and loads the dialogs' script, less the first occurrence of
    // `omit`.
    void loadDialogs(const std::string& omit = "") {
        std::string script = "fontlist\n{\n  block gui:block.ini\n}\n" + hudDialogsScript();
        if (!omit.empty()) {
            const size_t at = script.find(omit);
            if (at != std::string::npos) script.erase(at, omit.size());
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
};

}  // namespace game_test
