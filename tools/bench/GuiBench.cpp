// The GUI scene of the drawing benchmark (scripts/bench.sh): a screen of 200
// widgets (image and style buttons with captions, check boxes with their
// marks, static texts of a few lines and two scrolling texts with their
// scroll bars) read from a GUI script. The mouse sweeps over the buttons,
// so that hover fades run and the hit test walks the tree every frame.
//
// Two measurements, each on its own graph server and GUI server:
// - the main thread's CPU time of the GUI server's Update and Render on a
//   device and sprite batch that only count what they are sent (the window
//   and its GL context exist only to hold the textures; no frame is begun,
//   drawn by GL or presented);
// - the time per whole frame on the OpenGL device (begin, update, draw,
//   end and present), with the CPU time of update and draw within it.
#include "GuiBench.h"

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "device/ID3DXSprite.h"
#include "device/IDirect3D8.h"
#include "device/IDirect3DDevice8.h"
#include "platform/MacEventLoop.h"
#include "platform/MacInput.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/gui/Editbox.h"
#include "vorn/gui/KeybEventArgs.h"
#include "vorn/gui/Listbox.h"
#include "vorn/gui/Server.h"
#include "vorn/gui/Widget.h"
#include "vorn/input/aClipboard.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"

#include "CountingDevice.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The letters of the long word of the editing figures.
constexpr int kLongWord = 2000000;


// A sprite batch that keeps what it is asked to draw for the frame, as the
// real one gathers its rectangles, and draws nothing.
class RecordingSprite : public ID3DXSprite {
public:
    using ID3DXSprite::ID3DXSprite;
    HRESULT Draw(IDirect3DTexture8* texture, const RECT* source, const D3DXVECTOR2* scaling, const D3DXVECTOR2*,
                 float rotation, const D3DXVECTOR2* translation, D3DCOLOR colour) override {
        draws.push_back(Record{texture, source != nullptr ? *source : RECT{},
                               scaling != nullptr ? *scaling : D3DXVECTOR2(1, 1),
                               translation != nullptr ? *translation : D3DXVECTOR2(0, 0), rotation, colour});
        return D3D_OK;
    }
    HRESULT End() override { return D3D_OK; }

    struct Record {
        IDirect3DTexture8* texture;
        RECT source;
        D3DXVECTOR2 scale;
        D3DXVECTOR2 position;
        float rotation;
        D3DCOLOR colour;
    };
    static inline std::vector<Record> draws;
};

HRESULT makeRecordingSprite(IDirect3DDevice8* device, ID3DXSprite** sprite) {
    *sprite = new RecordingSprite(device);
    return D3D_OK;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The pictures, the font and the script of the scene, in a folder of its own.
std::string makeScene(const std::filesystem::path& folder) {
    const std::string dir = folder.string();
    const std::string pictures =
        "cd '" + dir +
        "' && convert -size 30x30 xc:'#406080' -fill '#C0C0C0' -draw 'rectangle 0,0 29,9'"
        " -draw 'rectangle 0,20 29,29' -draw 'rectangle 0,0 9,29' -draw 'rectangle 20,0 29,29' frame.png"
        " && convert -size 90x120 xc:'#305070' -fill '#507090' -draw 'rectangle 0,30 89,59'"
        " -fill '#7090B0' -draw 'rectangle 0,60 89,89' -fill gray -draw 'rectangle 0,90 89,119' glyphs.png"
        " && convert -size 16x16 xc:white box.png && convert -size 8x8 xc:black tick.png"
        " && convert -size 12x24 xc:'#A0A0A0' thumb.png";
    const std::string font = "python3 '" VORN_SOURCE_DIR "/tools/fontmaker/fontmaker.py' --out '" + dir +
                             "' --name Small --size 12 >/dev/null";
    if (std::system(pictures.c_str()) != 0 || std::system(font.c_str()) != 0) {
        std::fprintf(stderr, "the GUI scene's pictures or font could not be made\n");
        std::exit(1);
    }
    std::ofstream(folder / "images.list")
        << "frame.png 8888 8888\nglyphs.png 8888 8888\nbox.png 8888 8888\ntick.png 8888 8888\nthumb.png 8888 8888\n";

    std::string s = "fontlist\n{\n  Small " + dir + "/Small.ini\n}\n";
    s += "style frame\n{\n  Image frame\n  AutoSlice all\n  FillType stretch\n  EdgeGlobal tile\n}\n";
    s += "Window Screen\n{\n  AreaRect 0 0 1024 768\n  NormalStyle frame\n  Font Small\n";
    int widgets = 1;
    // 60 image buttons with captions, 10 to a row.
    for (int i = 0; i < 60; ++i, ++widgets)
        s += "  ImageButton Button" + std::to_string(i) + "\n  {\n    AreaRect " + std::to_string(10 + (i % 10) * 100) +
             " " + std::to_string(10 + (i / 10) * 40) +
             " 90 30\n    Image glyphs\n    FadeInTime 0.2\n    FadeOutTime 0.2\n    Text Button " + std::to_string(i) +
             "\n  }\n";
    // 20 style buttons.
    for (int i = 0; i < 20; ++i, ++widgets)
        s += "  StyleButton Styled" + std::to_string(i) + "\n  {\n    AreaRect " + std::to_string(10 + (i % 10) * 100) +
             " " + std::to_string(250 + (i / 10) * 40) +
             " 90 30\n    NormalStyle frame\n    HoverStyle frame\n    PushedStyle frame\n    Text Style " +
             std::to_string(i) + "\n  }\n";
    // 30 check boxes, each with its mark.
    for (int i = 0; i < 30; ++i, widgets += 2)
        s += "  Checkbox Check" + std::to_string(i) + "\n  {\n    AreaRect " + std::to_string(10 + (i % 10) * 100) +
             " " + std::to_string(330 + (i / 10) * 28) + " 90 20\n    NormalImage box\n    Checked " +
             std::to_string(i % 2) + "\n    Text Check " + std::to_string(i) + "\n    StaticImage Check" +
             std::to_string(i) + "_auto_check\n    {\n      AreaRect 4 4 8 8\n      NormalImage tick\n    }\n  }\n";
    // 53 static texts of three lines, 8 to a row.
    for (int i = 0; i < 53; ++i, ++widgets)
        s += "  StaticText Text" + std::to_string(i) + "\n  {\n    AreaRect " + std::to_string(10 + (i % 8) * 104) +
             " " + std::to_string(420 + (i / 8) * 48) + " 100 46\n    Font Small\n    HorzFormatting center\n  }\n";
    // Two scrolling texts, each with a vertical scroll bar and its thumb.
    for (int i = 0; i < 2; ++i, widgets += 3) {
        const std::string name = "Scroll" + std::to_string(i);
        s += "  StaticText " + name + "\n  {\n    AreaRect 850 " + std::to_string(420 + i * 160) +
             " 150 140\n    Font Small\n    Scrollbar " + name +
             "_auto_vscroll\n    {\n      AreaRect 152 0 12 140\n      Vertical 1\n      ClipByParent 0\n"
             "      StaticImage " +
             name +
             "_auto_vscroll_auto_thumb\n      {\n        AreaRect 0 0 12 24\n        NormalImage thumb\n"
             "      }\n    }\n  }\n";
    }
    s += "}\n";
    std::ofstream(folder / "scene.agui") << s;
    if (widgets != 200) std::fprintf(stderr, "the GUI scene has %d widgets\n", widgets);
    return dir;
}

struct Figures {
    double cpuMs = 0;
    double wallMs = 0;
    double spritesPerFrame = 0;
    double drawsPerFrame = 0;
};

// The mouse goes round the buttons' rows, one step a frame.
void moveMouse(int frame) {
    const int step = frame % 80;
    MacSetWindowMouse(15 + (step % 40) * 25, 20 + (step / 40) * 40 + (frame / 80 % 6) * 40);
}

// Sets the graph server's factories for the next server made: the device
// that only counts what it is sent, unless on OpenGL.
bool chooseDevice(bool onGL) {
    if (!onGL) {
        aGraphServer::s_createAdapter = [](UINT) -> IDirect3D8* { return new bench::CountingAdapter; };
        aGraphServer::s_createSprite = &makeRecordingSprite;
    }
    return onGL;
}

// A GUI server on a graph server of the benchmark's size, with the scene's
// pictures and one script of its folder loaded.
struct BenchGui {
    BenchGui(const std::string& dir, const std::string& script, bool onGL) : onGL(chooseDevice(onGL)) {
        aGraphServer::s_createAdapter = &Direct3DCreate8;
        aGraphServer::s_createSprite = &D3DXCreateSprite;
        images.Load(dir + "/images.list", "");
        server.LoadScript(dir + "/" + script);
        server.Initialize();
    }
    bool onGL;
    aGraphServer graph{kWidth, kHeight, false, true, "vorn GUI bench", 101, false, false};
    aImageManager images;
    aInputServer input;
    GUI::Server server{&images, nullptr};
};

Figures runScene(const std::string& dir, bool onGL, int warmup, int frames) {
    Figures out;
    {
        BenchGui gui(dir, "scene.agui", onGL);
        aGraphServer& graph = gui.graph;
        aInputServer& input = gui.input;
        GUI::Server& server = gui.server;
        // Scripts give no line breaks: the texts are set as the game sets
        // its dialogs' texts.
        for (int i = 0; i < 53; ++i)
            if (GUI::Widget* text = server.GetRoot()->GetChild("Text" + std::to_string(i), true))
                text->SetText(L"Text " + std::to_wstring(i) + L" line one\nline two\nthe third line");
        std::wstring lines;
        for (int l = 0; l < 20; ++l) lines += L"Scrolling line " + std::to_wstring(l) + L" of the text\n";
        for (const char* name : {"Scroll0", "Scroll1"})
            if (GUI::Widget* text = server.GetRoot()->GetChild(name, true)) text->SetText(lines);

        double cpu = 0;
        size_t sprites = 0;
        const float dt = 1.0f / 30.0f;
        std::chrono::steady_clock::time_point start;
        for (int frame = 0; frame < warmup + frames; ++frame) {
            if (frame == warmup) {
                start = std::chrono::steady_clock::now();
                cpu = 0;
                sprites = 0;
                IDirect3DDevice8::resetDrawCallCount();
            }
            moveMouse(frame);
            input.readEvents();
            RecordingSprite::draws.clear();
            if (onGL && !graph.beginScene()) continue;
            const double before = threadCpuMs();
            server.Update(dt);
            server.Render();
            cpu += threadCpuMs() - before;
            sprites += RecordingSprite::draws.size();
            if (onGL) graph.endScene();
            MacDispatchPendingEvents();
        }
        out.wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
        out.cpuMs = cpu / frames;
        out.spritesPerFrame = static_cast<double>(sprites) / frames;
        out.drawsPerFrame = static_cast<double>(IDirect3DDevice8::drawCallCount()) / frames;
    }
    return out;
}

// A row of the list figures: a number to sort by and a height.
class NumberRow : public GUI::ListboxItem {
public:
    NumberRow(int number, float height) : number(number), height(height) {}
    D3DXVECTOR2 GetSize() const override { return D3DXVECTOR2(100, height); }
    void Render(const aRect&) override {}
    void Update(float) override {}
    bool IsGreater(const ListboxItem* other) const override {
        return number > static_cast<const NumberRow*>(other)->number;
    }
    bool IsLess(const ListboxItem* other) const override {
        return number < static_cast<const NumberRow*>(other)->number;
    }

private:
    int number;
    float height;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Control with v, as the GUI server hands it to the focused box.
double pasteInto(GUI::Editbox& box, const std::wstring& text) {
    aClipboard::setText(text);
    GUI::WidgetEventArgs focus(&box);
    box.OnFocusGain(focus);
    GUI::KeybEventArgs key(&box);
    key.systemKeys = 2;
    key.keyCode = KeyCode::V;
    key.character = 'v';
    const auto start = std::chrono::steady_clock::now();
    box.OnKeyDown(key);
    return msSince(start);
}

}  // namespace

void runGuiEditBench(int pasteChars, int rows) {
    char pattern[] = "/tmp/vorn_gui_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::fprintf(stderr, "no folder for the GUI scene\n");
        std::exit(1);
    }
    const std::filesystem::path folder(made);
    const std::string dir = makeScene(folder);
    std::ofstream(folder / "edit.agui")
        << "fontlist\n{\n  Small " << dir << "/Small.ini\n}\n"
        << "Editbox box\n{\n  AreaRect 10 10 400 20\n  Font Small\n  AllowCopyPaste 1\n  MaxLength " << pasteChars + 1
        << "\n}\n"
        << "Memo memo\n{\n  AreaRect 10 40 400 300\n  Font Small\n  AllowCopyPaste 1\n  HistorySize 16\n"
        << "  Scrollbar memo_auto_vscroll\n  {\n    AreaRect 400 0 12 300\n    Vertical 1\n"
        << "    StaticImage memo_auto_vscroll_auto_thumb\n    {\n      AreaRect 0 0 12 24\n      NormalImage thumb\n"
        << "    }\n  }\n}\n"
        << "Listbox list\n{\n  AreaRect 500 10 300 600\n"
        << "  Scrollbar list_auto_vscroll\n  {\n    AreaRect 300 0 12 600\n    Vertical 1\n"
        << "    StaticImage list_auto_vscroll_auto_thumb\n    {\n      AreaRect 0 0 12 24\n      NormalImage thumb\n"
        << "    }\n  }\n}\n"
        << "StaticText word\n{\n  AreaRect 10 650 400 40\n  Font Small\n}\n";

    // Words and spaces in lines of about 70 characters; the edit box takes
    // the same text without the line breaks.
    std::wstring lines;
    std::mt19937 random(7);
    while (lines.size() < static_cast<size_t>(pasteChars)) {
        const size_t word = 1 + random() % 9;
        for (size_t i = 0; i < word; ++i) lines += static_cast<wchar_t>(L'a' + random() % 26);
        lines += (lines.size() - lines.rfind(L'\n') > 70) ? L'\n' : L' ';
    }
    lines.resize(static_cast<size_t>(pasteChars));
    std::wstring flat = lines;
    std::replace(flat.begin(), flat.end(), L'\n', L' ');

    double boxMs = 0, memoMs = 0, memoFrameMs = 0, unsortedMs = 0, sortedMs = 0, wordLayoutMs = 0, wordDrawMs = 0;
    size_t wordGlyphs = 0;
    size_t boxLength = 0, memoLength = 0;
    {
        BenchGui gui(dir, "edit.agui", false);
        GUI::Server& server = gui.server;
        auto* box = static_cast<GUI::Editbox*>(server.GetRoot()->GetChild("box", true));
        auto* memo = static_cast<GUI::Editbox*>(server.GetRoot()->GetChild("memo", true));
        auto* list = static_cast<GUI::Listbox*>(server.GetRoot()->GetChild("list", true));
        if (box == nullptr || memo == nullptr || list == nullptr) {
            std::fprintf(stderr, "the GUI editing scene is incomplete\n");
            std::exit(1);
        }

        boxMs = pasteInto(*box, flat);
        boxLength = box->GetText().size();
        memoMs = pasteInto(*memo, lines);
        memoLength = memo->GetText().size();
        // The frame after the pastes: both boxes updated and drawn.
        const auto frame = std::chrono::steady_clock::now();
        server.Update(1.0f / 30.0f);
        server.Render();
        memoFrameMs = msSince(frame);

        std::vector<int> numbers(static_cast<size_t>(rows));
        for (int i = 0; i < rows; ++i) numbers[static_cast<size_t>(i)] = i;
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::vector<std::unique_ptr<NumberRow>> items;
        for (int n : numbers) items.push_back(std::make_unique<NumberRow>(n, static_cast<float>(16 + n % 3)));
        for (const GUI::Listbox::SortingMode mode : {GUI::Listbox::SM_NONE, GUI::Listbox::SM_ASCEND}) {
            list->ClearItems();
            list->SetSortingMode(mode);
            const auto start = std::chrono::steady_clock::now();
            for (const auto& item : items) list->AddItem(item.get());
            (mode == GUI::Listbox::SM_NONE ? unsortedMs : sortedMs) = msSince(start);
        }
        list->ClearItems();

        // One word of a room text far wider than the screen: laid out once,
        // then drawn once; only the glyphs on the screen are sent.
        if (GUI::Widget* word = server.GetRoot()->GetChild("word", true)) {
            word->SetText(std::wstring(static_cast<size_t>(kLongWord), L'a'));
            const auto layout = std::chrono::steady_clock::now();
            word->Update(1.0f / 30.0f);
            wordLayoutMs = msSince(layout);
            RecordingSprite::draws.clear();
            const auto draw = std::chrono::steady_clock::now();
            word->Render();
            wordDrawMs = msSince(draw);
            wordGlyphs = RecordingSprite::draws.size();
        }
    }
    std::filesystem::remove_all(folder);
    MacResetInput();

    std::printf("gui: paste of %d characters into an edit box %10.1f ms (%zu kept)\n", pasteChars, boxMs, boxLength);
    std::printf("gui: paste of %d characters into a memo    %10.1f ms (%zu kept)\n", pasteChars, memoMs, memoLength);
    std::printf("gui: the frame after, both boxes updated and drawn %.1f ms\n", memoFrameMs);
    std::printf("gui: %d rows into a list box, unsorted      %10.1f ms\n", rows, unsortedMs);
    std::printf("gui: %d rows into a list box, sorted        %10.1f ms\n", rows, sortedMs);
    std::printf("gui: a static text of one %d-letter word, laid out %.1f ms, drawn once %.3f ms (%zu glyphs sent)\n",
                kLongWord, wordLayoutMs, wordDrawMs, wordGlyphs);
}

void runGuiBench() {
    char pattern[] = "/tmp/vorn_gui_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::fprintf(stderr, "no folder for the GUI scene\n");
        std::exit(1);
    }
    const std::filesystem::path folder(made);
    const std::string dir = makeScene(folder);

    const Figures recorded = runScene(dir, false, 30, 600);
    const Figures gl = runScene(dir, true, 5, 60);
    std::filesystem::remove_all(folder);
    MacResetInput();

    std::printf("gui: 200 widgets, update+draw CPU %.3f ms/frame on a recording device (%.0f sprites/frame)\n",
                recorded.cpuMs, recorded.spritesPerFrame);
    std::printf("gui: on GL %8.2f ms/frame, of it update+draw CPU %.3f ms/frame, %.0f draws/frame\n", gl.wallMs,
                gl.cpuMs, gl.drawsPerFrame);
}
