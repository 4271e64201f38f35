// The demo's two cases as their notepads and evidence boxes show them, read
// from the data files: a task heading that promises a list has one, every
// piece of evidence a heroine takes has its bed in her case's box, and
// every line of the case's own list has its words.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kInvestigations = fs::path(VORN_SOURCE_DIR) / "data/GameData/Investigations";
const fs::path kTexts = fs::path(VORN_SOURCE_DIR) / "data/GameData/Language/English/Investigations";

using Sections = std::map<std::string, std::map<std::string, std::string>>;

// The sections of an ini file and their keys (comments and blank lines
// left out; the last of a repeated key kept).
Sections readIni(const fs::path& file) {
    Sections sections;
    std::ifstream in(file);
    std::string section, line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
            sections[section];
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        sections[section][key] = value;
    }
    return sections;
}

// The texts of a KEY "text" file.
std::map<std::string, std::string> readTexts(const fs::path& file) {
    std::map<std::string, std::string> texts;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t quote = line.find('"');
        if (quote == std::string::npos || quote == 0) continue;
        texts[line.substr(0, line.find(' '))] = line.substr(quote + 1, line.rfind('"') - quote - 1);
    }
    return texts;
}

std::vector<std::string> listOf(const std::string& value) {
    std::vector<std::string> names;
    std::string name;
    for (const char c : value + ",") {
        if (c == ',' || c == ' ') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

std::vector<std::string> roomsOf(const std::string& investigation) {
    std::vector<std::string> rooms;
    std::ifstream in(kInvestigations / investigation / "_rooms.list");
    for (std::string room; std::getline(in, room);)
        if (!room.empty()) rooms.push_back(room);
    return rooms;
}

struct Case {
    const char* investigation;
    const char* personage;
};
const Case kCases[] = {{"Demo", "Alice"}, {"Demo2", "Tovah"}};

// A room's task that ends in a colon introduces the lines under it in the
// notepad: the room must give it some (hidden objects, things to pick,
// click or use), or the heading stands over nothing and is never struck.
TEST(DemoStoryData, EveryTaskHeadingThatPromisesAListHasOne) {
    for (const Case& c : kCases) {
        for (const std::string& room : roomsOf(c.investigation)) {
            const fs::path script = kInvestigations / c.investigation / room / (std::string(c.personage) + ".ai");
            if (!fs::exists(script)) continue;
            const Sections ai = readIni(script);
            const auto found = ai.find("ROOM");
            if (found == ai.end() || !found->second.count("RoomTask")) continue;
            const auto& keys = found->second;
            const std::string heading = readTexts(kTexts / c.investigation / room / "room.txt")[keys.at("RoomTask")];
            SCOPED_TRACE(std::string(c.investigation) + "/" + room + ": \"" + heading + "\"");
            ASSERT_FALSE(heading.empty());
            if (heading.back() != ':') continue;
            bool lines = keys.count("ISpyItemsCount") && keys.at("ISpyItemsCount") != "0";
            for (const char* key : {"QuestItemsToFind", "QuestItemsGroupsToFind", "MustClickItems", "MustUseItems"})
                lines = lines || (keys.count(key) && !listOf(keys.at(key)).empty());
            EXPECT_TRUE(lines) << "a heading with nothing under it";
        }
    }
}

// Every close-up's heading has a line under it to strike once the close-up
// is done. A must-click line of an item the heroine has no lines for (a
// result the puzzle shows, which no click of hers completes) is struck by
// the case's event that counts the item done.
TEST(DemoStoryData, EveryTaskHeadingHasALineThatCanBeStruck) {
    for (const Case& c : kCases) {
        // the items the case's events count done, as room:item
        std::set<std::string> done;
        {
            std::ifstream in(kInvestigations / c.investigation / "_events.ini");
            std::string line, item;
            bool personageLines = false;
            for (std::string text; std::getline(in, text);) {
                if (!text.empty() && text[0] == '[') {
                    personageLines = text == "[ChangePersonageInfo]";
                    item.clear();
                } else if (personageLines && text.rfind("Item = ", 0) == 0) {
                    item = text.substr(7);
                } else if (personageLines && text == "TypeInfo = Done") {
                    done.insert(item);
                }
            }
        }
        for (const std::string& room : roomsOf(c.investigation)) {
            const fs::path script = kInvestigations / c.investigation / room / (std::string(c.personage) + ".ai");
            if (!fs::exists(script)) continue;
            const Sections ai = readIni(script);
            const auto found = ai.find("ROOM");
            if (found == ai.end() || !found->second.count("RoomTask")) continue;
            const auto& keys = found->second;
            SCOPED_TRACE(std::string(c.investigation) + "/" + room);
            bool lines = keys.count("ISpyItemsCount") && keys.at("ISpyItemsCount") != "0";
            for (const char* key : {"QuestItemsToFind", "QuestItemsGroupsToFind", "MustClickItems", "MustUseItems"})
                lines = lines || (keys.count(key) && !listOf(keys.at(key)).empty());
            EXPECT_TRUE(lines) << "a heading with nothing to strike under it";
            if (!keys.count("MustClickItems")) continue;
            for (const std::string& item : listOf(keys.at("MustClickItems"))) {
                if (!ai.count(item)) {
                    EXPECT_TRUE(done.count(room + ":" + item)) << item << ": no click and no event strikes it";
                }
            }
        }
    }
}

// What the second case's heroine takes as evidence lies in her box, in a
// bed of its own, hidden until she takes it; and her case's list names the
// evidence the box keeps, each line with its words.
TEST(DemoStoryData, TheSecondCasesEvidenceIsKeptInItsBoxAndListed) {
    std::set<std::string> evidence;
    for (const std::string& room : roomsOf("Demo2")) {
        const fs::path script = kInvestigations / "Demo2" / room / "Tovah.ai";
        if (!fs::exists(script)) continue;
        for (const auto& [item, keys] : readIni(script))
            if (keys.count("ClickUse") && keys.at("ClickUse") == "EVIDENCE") evidence.insert(item);
    }
    EXPECT_GE(evidence.size(), 9u);
    const Sections box = readIni(kInvestigations / "Demo2/Evidence_box/items.ini");
    const Sections beds = readIni(kInvestigations / "Demo2/Evidence_box/objects.ini");
    const std::map<std::string, std::string> names = readTexts(kTexts / "Demo2/Evidence_box/items.txt");
    for (const std::string& item : evidence) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(box.count(item)) << "no bed in the box";
        EXPECT_EQ(box.at(item).at("Visible"), "0");
        EXPECT_TRUE(beds.count(box.at(item).at("Object")));
        EXPECT_TRUE(names.count(item)) << "no name in the box";
    }
    EXPECT_EQ(box.size(), evidence.size()) << "the box holds only evidence";

    const Sections task = readIni(kInvestigations / "Demo2/Tovah.ai");
    ASSERT_TRUE(task.count("INVESTIGATION"));
    const std::vector<std::string> listed = listOf(task.at("INVESTIGATION").at("EvidencesToFind"));
    EXPECT_GE(listed.size(), 4u);
    const std::map<std::string, std::string> lines = readTexts(kTexts / "Demo2/investigation.txt");
    for (const std::string& item : listed) {
        EXPECT_TRUE(evidence.count(item)) << item << " is no evidence";
        EXPECT_TRUE(lines.count(item)) << item << " has no line";
    }
}

}  // namespace
