/*
 * Tests a list-driven loader base class. Each line of a list file goes to LoadFile with the list's
 * folder and a group, either at once through Load or later, after AddListToTask has queued it as
 * an ITEMINFO. The queue is walked with First, Next, IsEnd and LoadCurrent, or drained by
 * LoadTask. RecordingManager records the LoadFile calls and can run a hook inside each one.
 * ShortNamesManager trims the name list to make names and lines disagree. Prices per file come
 * from the file's size and optional rules keyed by extension.
 */
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/file/aBaseManager.h"
#include "vorn/file/aFileServer.h"

using vorn_test::LogCapture;
using vorn_test::TempDir;

namespace {

// One recorded LoadFile call. The defaulted == lets EXPECT_EQ compare whole vectors of calls, and
// the operator<< below prints them when they differ.
struct Call {
    std::string folder;
    std::string line;
    std::string group;
    bool operator==(const Call&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Call& c) {
    return out << "{" << c.folder << ", " << c.line << ", " << c.group << "}";
}

// A manager whose lines are "file,anything" and that records what it loads.
class RecordingManager : public aBaseManager {
public:
    // The name is the text before the first comma, or the whole line when there is none:
    // "back.ogg,loop" gives "back.ogg", and "hover.ogg" stays as it is.
    std::string ExtractFileName(const std::string& line) override { return line.substr(0, line.find(',')); }
    // Records the call first and then runs the hook, so a test can make a nested call from inside
    // the loading. It always reports success.
    bool LoadFile(const std::string& folder, const std::string& line, const std::string& group) override {
        calls.push_back({folder, line, group});
        if (onLoad) onLoad();
        return true;
    }

    const std::list<ITEMINFO>& queue() const { return m_queue; }

    std::vector<Call> calls;
    std::function<void()> onLoad;
};

// Gives only the first name of every list.
class ShortNamesManager : public RecordingManager {
public:
    // The base class fills a local list, and only its front is passed on: a three-line list gives
    // one name.
    void GetFileNamesList(const std::string& list, std::list<std::string>& names) override {
        std::list<std::string> all;
        RecordingManager::GetFileNamesList(list, all);
        if (!all.empty()) names.push_back(all.front());
    }
};

class BaseManagerTest : public ::testing::Test {
protected:
    // Returns the full path of the written file, ready to pass to the manager.
    std::string write(const std::string& name, const std::string& text) {
        dir.write(name, text);
        return dir / name;
    }

    TempDir dir;
    LogCapture log;
    RecordingManager manager;
};

}  // namespace

TEST_F(BaseManagerTest, LoadGivesEveryLineWithFolderAndGroup) {
    // The blank line is skipped, so four lines give three calls. The folder is the list's own
    // folder with a trailing slash.
    const std::string list = write("snd/ui.list", "click.ogg,1\nhover.ogg\n\nback.ogg,loop\n");
    manager.Load(list, "menu");
    const std::string folder = dir / "snd/";
    const std::vector<Call> expected = {
        {folder, "click.ogg,1", "menu"}, {folder, "hover.ogg", "menu"}, {folder, "back.ogg,loop", "menu"}};
    EXPECT_EQ(manager.calls, expected);
    EXPECT_TRUE(manager.queue().empty());
}

TEST_F(BaseManagerTest, LoadWalksAllLinesWhenLoadFileReadsAnotherList) {
    const std::string list = write("a.list", "1\n2\n3\n");
    const std::string other = write("b.list", "x\n");
    // Reading b.list during the load replaces the last-read lines that the manager keeps, yet Load
    // still gives all three lines of a.list.
    manager.onLoad = [&] { manager.GetCountOfFilesInList(other); };
    manager.Load(list, "");
    ASSERT_EQ(manager.calls.size(), 3u);
    EXPECT_EQ(manager.calls[2].line, "3");
}

TEST_F(BaseManagerTest, MissingListLoadsAndQueuesNothing) {
    const std::string list = dir / "missing.list";
    manager.Load(list, "g");
    manager.AddListToTask(list, "g");
    EXPECT_TRUE(manager.calls.empty());
    EXPECT_TRUE(manager.queue().empty());
    // A missing list counts as zero lines, and the log names its path.
    EXPECT_EQ(manager.GetCountOfFilesInList(list), 0);
    EXPECT_TRUE(log.contains(list));
}

TEST_F(BaseManagerTest, ListIsReadOnceWhileItStaysTheLastOne) {
    const std::string a = write("a.list", "1\n2\n3\n");
    const std::string b = write("b.list", "x\n");
    EXPECT_EQ(manager.GetCountOfFilesInList(a), 3);
    write("a.list", "1\n2\n3\n4\n5\n");
    EXPECT_EQ(manager.GetCountOfFilesInList(a), 3);  // not read again
    EXPECT_EQ(manager.GetCountOfFilesInList(b), 1);  // replaces the lines
    EXPECT_EQ(manager.GetCountOfFilesInList(a), 5);  // so this one reads anew
}

TEST_F(BaseManagerTest, FileNamesAppendWithTheListFolder) {
    const std::string list = write("img/all.list", "a.png,1\nsub/b.png\n");
    std::list<std::string> names = {"kept"};
    manager.GetFileNamesList(list, names);
    // Names are appended after what the list already holds, and each keeps its subfolder under the
    // list's folder.
    const std::list<std::string> expected = {"kept", dir / "img/a.png", dir / "img/sub/b.png"};
    EXPECT_EQ(names, expected);
}

TEST_F(BaseManagerTest, ListUnderAnAssignGivesExpandedNames) {
    aFileServer files;
    files.setAssign("sounds", dir.path() + "/");
    write("menu/ui.list", "click.ogg\n");

    std::list<std::string> names;
    manager.GetFileNamesList("sounds:menu/ui.list", names);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.front(), dir / "menu/click.ogg");

    // The queued item keeps the line as written, while file and folder are expanded from the
    // assign.
    manager.AddListToTask("sounds:menu/ui.list", "ui");
    ASSERT_EQ(manager.queue().size(), 1u);
    const aBaseManager::ITEMINFO& item = manager.queue().front();
    EXPECT_EQ(item.group, "ui");
    EXPECT_EQ(item.file, dir / "menu/click.ogg");
    EXPECT_EQ(item.line, "click.ogg");
    EXPECT_EQ(item.folder, dir / "menu/");
}

TEST_F(BaseManagerTest, QueueWalk) {
    EXPECT_TRUE(manager.IsEnd());  // no position before First
    manager.LoadCurrent();
    EXPECT_TRUE(manager.calls.empty());

    const std::string a = write("a.list", "one\ntwo\n");
    const std::string b = write("b.list", "three,x\n");
    manager.AddListToTask(a, "A");
    manager.AddListToTask(b, "B");
    ASSERT_EQ(manager.queue().size(), 3u);
    // The file comes from the line's name part: "three,x" gives dir/three.
    EXPECT_EQ(manager.queue().back().file, dir / "three");
    EXPECT_EQ(manager.queue().back().line, "three,x");

    manager.First();
    manager.LoadCurrent();
    manager.LoadCurrent();  // the cursor stays
    for (manager.First(); !manager.IsEnd(); manager.Next()) manager.LoadCurrent();
    manager.Next();  // past the end: stays at the end
    EXPECT_TRUE(manager.IsEnd());

    const std::string folder = dir.path() + "/";
    // "one" appears three times: twice from the LoadCurrent calls after First, which does not
    // advance, and once more from the loop, which starts again at First.
    const std::vector<Call> expected = {{folder, "one", "A"},
                                        {folder, "one", "A"},
                                        {folder, "one", "A"},
                                        {folder, "two", "A"},
                                        {folder, "three,x", "B"}};
    EXPECT_EQ(manager.calls, expected);
    EXPECT_EQ(manager.queue().size(), 3u);  // walking does not empty the queue
}

TEST_F(BaseManagerTest, LoadTaskLoadsAllAndEmptiesTheQueue) {
    manager.LoadTask();  // empty queue: nothing
    EXPECT_TRUE(manager.calls.empty());

    const std::string a = write("a.list", "one\ntwo\n");
    manager.AddListToTask(a, "A");
    manager.First();
    // LoadTask loads every queued item, empties the queue and leaves the cursor at the end, so the
    // LoadCurrent below loads nothing.
    manager.LoadTask();
    EXPECT_EQ(manager.calls.size(), 2u);
    EXPECT_TRUE(manager.queue().empty());
    EXPECT_TRUE(manager.IsEnd());
    manager.LoadCurrent();
    EXPECT_EQ(manager.calls.size(), 2u);

    manager.AddListToTask(a, "A");
    manager.First();
    manager.ClearTask();
    EXPECT_TRUE(manager.queue().empty());
    EXPECT_TRUE(manager.IsEnd());
}

TEST_F(BaseManagerTest, FilePrices) {
    const std::string small = write("s.ogg", std::string(100, 'x'));
    const std::string big = write("b.ogg", std::string(2000, 'x'));
    const std::string other = write("s.wav", std::string(100, 'x'));
    const std::string upper = write("s.OGG", std::string(100, 'x'));

    // With no rule for the extension, the price is the file's size in bytes.
    EXPECT_FLOAT_EQ(manager.GetFilePrice(small), 100.0f);
    manager.SetPrice("ogg", 2.0f, 1024);
    // The expected values fit the factor times the larger of the size and the minimum: 2 ×
    // max(100, 1024) = 2048 and 2 × max(2000, 1024) = 4000. A missing .ogg counts as size 0, which
    // still gives 2048. A missing .wav has no rule, so it gives 0.
    EXPECT_FLOAT_EQ(manager.GetFilePrice(small), 2048.0f);
    EXPECT_FLOAT_EQ(manager.GetFilePrice(big), 4000.0f);
    EXPECT_FLOAT_EQ(manager.GetFilePrice(other), 100.0f);
    EXPECT_FLOAT_EQ(manager.GetFilePrice(upper), 100.0f);  // letter case counts
    EXPECT_FLOAT_EQ(manager.GetFilePrice(dir / "none.ogg"), 2048.0f);
    EXPECT_FLOAT_EQ(manager.GetFilePrice(dir / "none.wav"), 0.0f);

    manager.SetPrice("ogg", 0.5f, 0);  // replaces the rule
    EXPECT_FLOAT_EQ(manager.GetFilePrice(small), 50.0f);
}

TEST_F(BaseManagerTest, ItemsPricesAppendInQueueOrderAndKeepTheCursor) {
    write("a.ogg", std::string(10, 'x'));
    write("b.wav", std::string(20, 'x'));
    const std::string list = write("prices.list", "a.ogg\nb.wav\n");
    manager.SetPrice("ogg", 3.0f, 0);
    manager.AddListToTask(list, "g");

    manager.First();
    manager.Next();
    std::list<float> prices = {7.0f};
    manager.GetItemsPrices(prices);
    // The prices are appended after 7 in queue order: a.ogg is 3 × 10 = 30, and b.wav, with no
    // rule, is its size of 20.
    const std::list<float> expected = {7.0f, 30.0f, 20.0f};
    EXPECT_EQ(prices, expected);

    // GetItemsPrices leaves the cursor on the second item, so this call loads b.wav.
    manager.LoadCurrent();
    ASSERT_EQ(manager.calls.size(), 1u);
    EXPECT_EQ(manager.calls[0].line, "b.wav");
}

TEST_F(BaseManagerTest, FewerNamesThanLinesLogsTheDecodeError) {
    ShortNamesManager shortNames;
    const std::string list = write("three.list", "one\ntwo\nthree\n");
    shortNames.AddListToTask(list, "g");
    EXPECT_TRUE(log.contains("aBaseManager::AddListToTask decode error! \"" + list + "\""));
    EXPECT_EQ(log.count("decode error"), 1u);
    // The lines that have a name are queued; the rest are left out.
    ASSERT_EQ(shortNames.queue().size(), 1u);
    EXPECT_EQ(shortNames.queue().front().line, "one");
    EXPECT_EQ(shortNames.queue().front().file, dir / "one");
}
