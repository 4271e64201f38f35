// Every text of the demo fits the box that shows it: the lines of both
// cases laid out with the demo's own fonts in the boxes of its own GUI
// script, as play lays them out, and each piece of a case's list in the
// notepad one line. A text that takes more lines than its box
// holds loses its last lines (or, in the evidence dialog, runs under the
// evidence), so the player never reads them.
//
// Which box shows a text follows from where the case's files name it: the
// personages' scripts (a room's first and later entries, the lines about an
// item, the notepad's headings of the case and of each room), the scripted
// events (messages, a location finished, an identification) and, for every
// other line a room or the case says, the message box, which shows the
// puzzle rooms' own remarks too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/ShellFixture.h"
#include "game/hud/CDialogPickEvidence.h"
#include "support/Picture.h"
#include "support/TestSupport.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gui/StaticText.h"
#include "vorn/gui/Widget.h"
#include "vorn/locale/aLocaleServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;

std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The keys of a text file's `KEY "text"` lines, in order.
std::vector<std::string> textKeys(const fs::path& file) {
    std::vector<std::string> keys;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == ';' || line.find('"') == std::string::npos) continue;
        keys.push_back(key);
    }
    return keys;
}

// A section of an ini or personage file, with its `name = value` lines.
struct Section {
    std::string name;
    std::map<std::string, std::string> values;
    std::string get(const std::string& key) const {
        const auto it = values.find(key);
        return it != values.end() ? it->second : "";
    }
};

std::vector<Section> sectionsOf(const fs::path& file) {
    std::vector<Section> sections;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = trim(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            sections.push_back({line.substr(1, line.find(']') - 1), {}});
        } else if (const size_t eq = line.find('='); eq != std::string::npos && !sections.empty()) {
            sections.back().values[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
        }
    }
    return sections;
}

// A line that a personage says: words, ended as a sentence is.
bool isSaid(const std::wstring& text) {
    size_t spaces = 0;
    for (wchar_t c : text) spaces += c == L' ';
    const std::wstring end = L".!?'\")";
    return spaces >= 3 && !text.empty() && end.find(text.back()) != std::wstring::npos;
}

// Lines that a puzzle room draws on its own screen, in a box of its own,
// not in one of the dialogs: the records terminal's traced calls and the
// test bench's typed reports.
const std::set<std::string> kOwnScreens = {
    "Demo/zoom_Terminal:MSG_PHONE1INFO",       "Demo/zoom_Terminal:MSG_PHONE2INFO",
    "Demo/zoom_Terminal:MSG_PHONE3INFO",       "Demo2/zoom_CrimeLabMain:BLOODTEST_DATA1",
    "Demo2/zoom_CrimeLabMain:BLOODTEST_DATA2",
};

// One text of the demo and the box that shows it.
struct Shown {
    std::string box;
    // The evidence's picture, for the evidence dialog.
    std::string picture;
};

class DemoTextsFit : public game_test::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        loadDemoShell();
        data = vorn_test::sourceDir() + "/data/GameData/";
        for (const std::string& investigation : {std::string("Demo"), std::string("Demo2")}) gather(investigation);
    }

    // The case's texts, each with its prefix "case/room" (or "case" for the
    // case's own), and where the case's files show them.
    void gather(const std::string& investigation) {
        const fs::path texts = data + "Language/English/Investigations/" + investigation;
        const fs::path defs = data + "Investigations/" + investigation;
        load(texts / "investigation.txt", investigation,
             "language:Investigations/" + investigation + "/investigation.txt");
        for (const auto& entry : fs::directory_iterator(texts)) {
            const fs::path file = entry.path() / "room.txt";
            if (!fs::exists(file)) continue;
            const std::string room = entry.path().filename().string();
            load(file, investigation + "/" + room,
                 "language:Investigations/" + investigation + "/" + room + "/room.txt");
        }
        // The personages' scripts, the case's own (beside its rooms, and the
        // map's in GlobalMap.AI) speaking with the case's texts.
        for (const auto& entry : fs::directory_iterator(defs)) {
            if (entry.path().extension() == ".ai") readPersonage(entry.path(), defs, investigation, investigation);
            if (!entry.is_directory()) continue;
            const std::string room = entry.path().filename().string();
            const std::string prefix = room == "GlobalMap.AI" ? investigation : investigation + "/" + room;
            for (const auto& script : fs::directory_iterator(entry.path()))
                if (script.path().extension() == ".ai")
                    readPersonage(script.path(), entry.path(), prefix, investigation);
        }
        for (const Section& event : sectionsOf(defs / "_events.ini")) {
            const std::string key = event.get("TextId");
            if (key.empty()) continue;
            std::string box = "message";
            if (event.name == "LocationFinish") box = "location";
            if (event.name == "NpcItemIdent") box = "ident";
            // A call's box grows with its text.
            if (event.name == "ChangePersonages") box = "";
            // The case's own line, or else a room's of that name.
            std::string found = investigation + ":" + key;
            for (const auto& text : said)
                if (!said.contains(found) && text.first.rfind(investigation + "/", 0) == 0 &&
                    text.first.ends_with(":" + key))
                    found = text.first;
            EXPECT_TRUE(said.contains(found)) << "no text " << key << " for the event " << event.name;
            shown[found] = {box, ""};
        }
        // Every other line said, in the message box.
        for (const auto& [key, text] : said)
            if (key.rfind(investigation, 0) == 0 && !shown.contains(key) && !kOwnScreens.contains(key) && isSaid(text))
                shown[key] = {"message", ""};
    }

    void load(const fs::path& file, const std::string& prefix, const std::string& assigned) {
        if (!fs::exists(file)) return;
        res->GetLocaleServer()->addLocaleFile(assigned, prefix);
        for (const std::string& key : textKeys(file)) {
            const std::wstring* text = res->GetLocaleServer()->isStringExist(key, prefix);
            if (text != nullptr) said[prefix + ":" + key] = *text;
        }
    }

    void readPersonage(const fs::path& script, const fs::path& room, const std::string& prefix,
                       const std::string& investigation) {
        auto mark = [&](const std::string& key, const std::string& box, const std::string& picture = "") {
            if (!key.empty() && said.contains(prefix + ":" + key)) shown[prefix + ":" + key] = {box, picture};
        };
        for (const Section& section : sectionsOf(script)) {
            if (section.name == "ROOM" || section.name == "INVESTIGATION") {
                mark(section.get("FirstEnter"), "message");
                mark(section.get("EnterToRoom"), "message");
                // The notepad's headings: the case's above, the room's below.
                mark(section.get("RoomTask"), "room task");
                mark(section.get("InvTask"), "case task");
                // The case's list under its heading, each piece's line
                // named by its item.
                if (section.name == "INVESTIGATION")
                    for (const char* key : {"MustClickItems", "MustUseItems", "EvidencesToFind"})
                        for (const std::string& item : vorn_test::namesOf(section.get(key))) {
                            if (!said.contains(prefix + ":" + item)) said[prefix + ":" + item] = L"";
                            shown[prefix + ":" + item] = {"case list", ""};
                        }
                continue;
            }
            const std::string click = section.get("ClickUse");
            if (click == "EVIDENCE")
                mark(section.get("About"), "evidence", pictureOf(room, section.name, investigation));
            else if (click == "INVCARD")
                mark(section.get("About"), "card");
            else
                mark(section.get("About"), "item");
            for (const char* line : {"ClickUse", "BadUse", "SuccessApply"}) mark(section.get(line), "message");
        }
    }

    // The file of an item's picture: its object's image in the room's
    // pictures, or in its localized ones (a picture with words).
    std::string pictureOf(const fs::path& room, const std::string& item, const std::string& investigation) const {
        std::string object;
        for (const Section& s : sectionsOf(room / "items.ini"))
            if (s.name == item) object = s.get("Object");
        for (const Section& s : sectionsOf(room / "objects.ini")) {
            if (s.name != object || s.get("Image").empty()) continue;
            const std::string file = s.get("Image") + ".png";
            const fs::path localized =
                fs::path(data) / "Language/English/Investigations" / investigation / room.filename() / file;
            return fs::exists(localized) ? localized.string() : (room / "Images" / file).string();
        }
        return "";
    }

    // A text of a personage's notepad on the panel.
    GUI::Widget* notepadText(const std::string& personage, const std::string& name) {
        GUI::Widget* notepads = widget("RorAzirInterface", "PersonagesNotepads");
        GUI::Widget* notepad = notepads != nullptr ? notepads->GetChild(personage, false) : nullptr;
        return notepad != nullptr ? notepad->GetChild(name, false) : nullptr;
    }

    // What keeps the text from being one line of the notepad's list, or
    // nothing.
    std::string entryMisfit(const std::wstring& text) {
        auto* heading = dynamic_cast<GUI::StaticText*>(notepadText("Alice", "text"));
        if (heading == nullptr) return "no notepad";
        aFont* font = heading->GetFont(false);
        if (font == nullptr) return "no notepad font";
        font->setSize(heading->GetFontSize(false));
        GUI::StaticText entry("Entry");
        entry.Initialize();
        entry.SetFont(font);
        entry.SetFontSize(heading->GetFontSize(false));
        entry.SetLineSpacing(heading->GetLineSpacing());
        entry.SetHeight(256);
        const int width = static_cast<int>(heading->GetWidth()) - static_cast<int>(font->getTextRect(L"- ").x);
        entry.SetWidth(static_cast<unsigned>(std::max(width, 0)));
        entry.SetText(text);
        entry.GetTextHeight();
        if (entry.GetLineCount() > 1) return std::to_string(entry.GetLineCount()) + " lines of the notepad";
        if (entry.GetWidestLine() > entry.GetWidth()) return "a word wider than the notepad";
        return "";
    }

    // What keeps the text from fitting the widget's box, or nothing.
    static std::string misfit(GUI::Widget* widget, const std::wstring& text) {
        auto* box = dynamic_cast<GUI::StaticText*>(widget);
        if (box == nullptr) return "no text box";
        box->SetText(text);
        return overflow(*box);
    }
    static std::string overflow(GUI::StaticText& box) {
        const float height = box.GetTextHeight();
        if (height > static_cast<float>(box.GetHeight()))
            return std::to_string(box.GetLineCount()) + " lines, " + std::to_string(static_cast<int>(height)) +
                   " pixels high in a box of " + std::to_string(box.GetHeight());
        if (box.GetWidestLine() > static_cast<float>(box.GetWidth())) return "a word wider than the box";
        return "";
    }

    std::string data;
    // Every text of the cases by "prefix:key".
    std::map<std::string, std::wstring> said;
    std::map<std::string, Shown> shown;
};

TEST_F(DemoTextsFit, EveryTextFitsTheBoxThatShowsIt) {
    ASSERT_GT(said.size(), 100u) << "the cases' texts were read";
    const std::map<std::string, GUI::Widget*> boxes = {
        {"message", widget("Message", "text")},
        {"location", widget("LocFinish", "text")},
        {"ident", widget("ItemIdent", "text")},
        {"item", widget("PickItem", "text")},
        {"card", widget("InvCard", "text")},
        // Both personages' notepads are laid out alike.
        {"case task", notepadText("Alice", "text")},
        {"room task", notepadText("Alice", "text2")},
    };
    CDialogPickEvidence evidence;
    evidence.OneTimeInit();
    ASSERT_NE(evidence.GetTextWidget(), nullptr);

    std::map<std::string, size_t> counts;
    std::vector<std::string> misfits;
    for (const auto& [key, where] : shown) {
        if (where.box.empty()) continue;
        ++counts[where.box];
        const std::wstring& text = said.at(key);
        std::string why;
        if (where.box == "evidence") {
            const vorn_test::Picture picture = vorn_test::Picture::load(where.picture);
            if (picture.empty()) {
                misfits.push_back(key + " (evidence): no picture " + where.picture);
                continue;
            }
            // As play shows it: the line, then the dialog fitted to the
            // evidence drawn with its rim.
            evidence.SetText(text);
            evidence.Show();
            evidence.ResizeWindowForEvidenceRect(picture.width + 12, picture.height + 12);
            why = overflow(*dynamic_cast<GUI::StaticText*>(evidence.GetTextWidget()));
            const aRect window = evidence.GetWindowRect();
            if (why.empty() &&
                (window.x < 0 || window.y < 0 || window.x + window.w > kScreenW || window.y + window.h > kScreenH))
                why = "the dialog leaves the screen";
            const aRect area = evidence.GetEvidenceRect();
            if (why.empty() && area.y + area.h > evidence.GetTextWidget()->GetScreenRect().y)
                why = "the evidence lies over the line";
            evidence.Close();
        } else if (where.box == "case list") {
            // Each piece one line of the notepad, as the panel lays out its
            // entries (the width of the case's heading less the dash before
            // each): the more of them the page holds.
            if (text.empty()) {
                misfits.push_back(key + " (case list): no text");
                continue;
            }
            why = entryMisfit(text);
        } else {
            GUI::Widget* box = boxes.at(where.box);
            ASSERT_NE(box, nullptr) << where.box;
            why = misfit(box, text);
        }
        if (!why.empty()) misfits.push_back(key + " (" + where.box + "): " + why);
    }
    // Each kind of box had texts to check: the files were understood.
    for (const char* box : {"message", "location", "ident", "item", "evidence", "case task", "room task", "case list"})
        EXPECT_GT(counts[box], 0u) << box;
    EXPECT_GT(counts["message"], 100u);
    EXPECT_GE(counts["evidence"], 9u);
    std::string report;
    for (const std::string& m : misfits) report += m + "\n";
    EXPECT_TRUE(misfits.empty()) << report;
}

}  // namespace
