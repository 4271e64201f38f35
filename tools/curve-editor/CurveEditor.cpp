// The curve editor: opens a trajectory file (or starts an empty curve when
// there is none yet) in an 800 x 600 window, lets it be edited with the
// mouse and saves it back to the same file on the menu's Save.
//
//   curve-editor [--font FONT.ini] [--play FILE] [--record FILE]
//                [--frame-time SECONDS] [--assume-active] TRAJECTORY
//
// The primary button drags a knot or, on an empty spot of a curve, adds
// one; the secondary button opens the menu (a new curve starts with "Add
// simple curve" or "Add Bezier curve"). Load reads the file again, Exit
// ends the program (so does closing the window).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "vorn/app/aApplication.h"
#include "vorn/curves/editor/aCurvesEditor.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

void usage() {
    std::fputs(
        "usage: curve-editor [--font FONT.ini] [--play FILE] [--record FILE] [--frame-time SECONDS]\n"
        "                    [--assume-active] TRAJECTORY\n"
        "Edits a trajectory file with the mouse: the primary button drags knots or adds them, the\n"
        "secondary button opens the menu (add a simple or Bezier curve, knot kinds, delete, save,\n"
        "load, exit). Save writes the trajectory back to TRAJECTORY.\n",
        stderr);
}

class CurveEditorApp : public aApplication {
public:
    int Create(const std::string& appName, char** args, char* cmdLine, const std::string& developer) override {
        aApplication::Create(appName, args, cmdLine, developer);
        const bool started = runStartupStep([&] {
            graph = new aGraphServer(aCurvesEditor::kScreenWidth, aCurvesEditor::kScreenHeight, false, true,
                                     "Curve editor", 101, false, false);
        });
        if (!started) return 1;
        input = new aInputServer();
        if (!fontFile.empty()) {
            font = std::make_unique<aFont>(fontFile);
            editor.SetFont(font.get());
        }
        Load();
        return 0;
    }

    int FinalCleanup() override {
        if (isFinalCleanupDone()) return 0;
        font.reset();
        delete input;
        input = nullptr;
        delete graph;
        graph = nullptr;
        const int result = aApplication::FinalCleanup();
        return result < 0 ? result : 0;
    }

    int FrameMove() override {
        editor.Update();
        switch (editor.TakeRequest()) {
            case aCurvesEditor::REQUEST_SAVE: Save(); break;
            case aCurvesEditor::REQUEST_LOAD: Load(); break;
            case aCurvesEditor::REQUEST_EXIT: return -1;
            default: break;
        }
        return 0;
    }

    int Render() override {
        if (graph == nullptr || !graph->beginScene()) return 0;
        editor.Render();
        graph->endScene();
        return 0;
    }

    void DisplayErrorMsg(long code) override { std::fprintf(stderr, "curve-editor: error %#lx\n", code); }

    std::string file;
    std::string fontFile;

private:
    void Load() {
        if (editor.SetTrajectory(file))
            std::printf("curve-editor: read %s (%d entries)\n", file.c_str(), editor.GetSize());
        else
            std::printf("curve-editor: %s not read; a new curve\n", file.c_str());
    }
    void Save() {
        aTrajectoryFile out;
        out.type = editor.GetType();
        out.closed = editor.IsClosed();
        out.knots = editor.getKnots();
        out.parameters = editor.getParameters();
        const std::vector<unsigned char> bytes = out.bytes();
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        stream.close();
        if (stream) {
            std::printf("curve-editor: saved %s (%d entries)\n", file.c_str(), editor.GetSize());
        } else {
            std::fprintf(stderr, "curve-editor: cannot write %s\n", file.c_str());
            a_log("curve-editor. Cannot write %s", file.c_str());
        }
        std::fflush(stdout);
    }

    aGraphServer* graph = nullptr;
    aInputServer* input = nullptr;
    std::unique_ptr<aFont> font;
    aCurvesEditor editor;
};

CurveEditorApp theApp;

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage();
            return EXIT_SUCCESS;
        }
        const bool takesValue = arg == "--play" || arg == "--record" || arg == "--frame-time" || arg == "--seed" ||
                                arg == "--home" || arg == "--font";
        if (takesValue && i + 1 < argc) {
            if (arg == "--font") theApp.fontFile = argv[i + 1];
            ++i;
        } else if (arg.rfind("--", 0) != 0) {
            theApp.file = arg;
        }
    }
    if (theApp.file.empty()) {
        usage();
        return 2;
    }
    char commandLine[] = "";
    const int result = theApp.Create("CurveEditor", argv, commandLine, "Brasswick Studio");
    if (result == 0) theApp.Run();
    if (!theApp.isFinalCleanupDone()) theApp.FinalCleanup();
    theApp.ReleasePlatform();
    return result == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
