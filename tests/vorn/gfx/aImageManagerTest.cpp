/*
 * Exercises aImageManager against real image files. The fixture makes small solid-colour PNG and
 * JPEG files with ImageMagick in a temporary folder. Each test writes list files that name those
 * files with two format codes, then reads the images back by key and group. A key is the file path
 * under gfx/ without its extension, combined with the group, and case does not matter. Problems
 * show up as captured log lines rather than as failing calls.
 */
#include "vorn/gfx/aImageManager.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "vorn/gfx/GfxTestSupport.h"

namespace {

// Filled by the load callback in the first test; SetUp clears it so an earlier test's loads cannot
// leak in.
std::vector<std::string> g_loaded;

class ImageManagerTest : public gfx_test::GraphFixture {
protected:
    void SetUp() override {
        GraphFixture::SetUp();
        g_loaded.clear();
        vorn_test::makeDirs(dir / "gfx/Rooms/Hall");
        // Builds a 4x3 red PNG and a 5x2 blue JPEG, then copies them: a nested PNG, a JPEG with a
        // space in its name, and a.png and b.png as more 4-pixel-wide PNGs.
        vorn_test::run(dir / "gfx",
                       "convert -size 4x3 xc:'#FF0000' logo.png && convert -size 5x2 xc:'#0000FF' logo.jpg"
                       " && cp logo.png Rooms/Hall/floor.png && cp logo.jpg 'menu bg.jpg'"
                       " && cp logo.png a.png && cp logo.png b.png");
    }
    // A new list file each time: the manager keeps the lines of the last
    // list it read by name.
    std::string list(const std::string& text) {
        // Numbered names (images1.list, images2.list, ...) keep every list distinct within a test.
        const std::string name = "gfx/images" + std::to_string(++lists) + ".list";
        dir.write(name, text);
        return dir / name;
    }

    vorn_test::TempDir dir;
    vorn_test::LogCapture log;
    aImageManager manager;
    int lists = 0;
};

TEST_F(ImageManagerTest, KeysAreNameWithoutExtensionAndGroup) {
    manager.SetWhenFileLoadedEvent([](const std::string& file) { g_loaded.push_back(file); });
    // The third line has runs of spaces and a trailing word, yet it still loads with its first two
    // codes.
    manager.Load(list("Rooms/Hall/floor.png 0565 8888\nmenu bg.jpg 8888 8888\nlogo.png   8888    8888   extra\n"),
                 "hall");

    // The folder must be part of the name, and case is ignored.
    aImage* floor = manager.GetImage("rooms/hall/FLOOR", "hall");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->getWidth(), 4);
    // 0565 maps to R5G6B5 and 8888 to A8R8G8B8.
    EXPECT_EQ(floor->GetImageValue()->format16, D3DFMT_R5G6B5);
    EXPECT_EQ(floor->GetImageValue()->format32, D3DFMT_A8R8G8B8);
    EXPECT_EQ(floor->GetImageValue()->fileName, dir / "gfx/Rooms/Hall/floor.png");

    // The space inside the file name stays part of the key.
    aImage* menu = manager.GetImage("Menu Bg", "hall");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getWidth(), 5);

    aImage* logo = manager.GetImage("logo", "hall");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetImageValue()->format16, D3DFMT_A8R8G8B8);
    EXPECT_EQ(logo->GetImageValue()->fileName, dir / "gfx/logo.png");
    EXPECT_TRUE(manager.IsImageExist("LOGO", "Hall"));
    // The group is part of the key, so an empty group does not match.
    EXPECT_FALSE(manager.IsImageExist("logo", ""));
    EXPECT_FALSE(log.contains("aImageManager"));
    // The callback gets each file without the folder.
    EXPECT_EQ(g_loaded, (std::vector<std::string>{"Rooms/Hall/floor.png", "menu bg.jpg", "logo.png"}));

    // Without the group there is no such key.
    EXPECT_EQ(manager.GetImage("logo", ""), nullptr);
    EXPECT_TRUE(log.contains("aImageManager. Cannot find image: logo"));
    // Dropping the folder gives a name with no such key; the message then shows name and group
    // joined by " : ".
    EXPECT_EQ(manager.GetImage("floor", "hall"), nullptr);
    EXPECT_TRUE(log.contains("aImageManager. Cannot find image: floor : hall"));
}

TEST_F(ImageManagerTest, FormatsAndBadLines) {
    // Each case is one list line fed straight to LoadFile, with whether an image should result,
    // its two formats and the expected log message (null for none).
    const struct {
        const char* line;
        bool loaded;
        D3DFORMAT format16, format32;
        const char* logged;
    } cases[] = {
        {"a.png 1555 4444", true, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, nullptr},
        {"b.png 0565 8888", true, D3DFMT_R5G6B5, D3DFMT_A8R8G8B8, nullptr},
        {"logo.png 565 8888", true, D3DFMT_UNKNOWN, D3DFMT_A8R8G8B8,
         "aImageManager. Unknown image format: logo.png 565 8888"},
        {"logo.png 8888", false, {}, {}, "aImageManager: Error in line: logo.png 8888"},
        {"logo 8888 8888", false, {}, {}, "aImageManager: Error in line: logo 8888 8888"},
        {"logo.png", false, {}, {}, "aImageManager: Error in line: logo.png"},
        {"logo.png    ", false, {}, {}, "aImageManager: Error in line: logo.png    "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new manager per case, so an image from an earlier case cannot make IsImageExist true.
        aImageManager fresh;
        log.clear();
        fresh.LoadFile(dir / "gfx/", c.line, "");
        const std::string line = c.line;
        // The expected key is the text before the first dot; for a line with no dot it is the
        // whole line, which only occurs in a not-loaded case.
        const std::string name = line.substr(0, line.find('.') == std::string::npos ? line.size() : line.find('.'));
        ASSERT_EQ(fresh.IsImageExist(name, ""), c.loaded);
        if (c.loaded) {
            aImage* image = fresh.GetImage(name, "");
            EXPECT_EQ(image->GetImageValue()->format16, c.format16);
            EXPECT_EQ(image->GetImageValue()->format32, c.format32);
            // Every loaded case names one of the 4x3 PNGs.
            EXPECT_EQ(image->getWidth(), 4);
        }
        if (c.logged != nullptr)
            EXPECT_TRUE(log.contains(c.logged));
        else
            EXPECT_TRUE(log.lines().empty());
    }

    // The file name runs up to the format fields, so it may hold spaces.
    EXPECT_EQ(manager.ExtractFileName("menu bg.jpg 8888 8888"), "menu bg.jpg");
    log.clear();
    EXPECT_EQ(manager.ExtractFileName("logo 8888 8888"), "");
    EXPECT_TRUE(log.contains("aImageManager: Error in line: logo 8888 8888"));
    std::list<std::string> names;
    // Names come back as full paths under gfx/, in list order.
    manager.GetFileNamesList(list("a.png 8888 8888\nRooms/Hall/floor.png 0565 8888\n"), names);
    EXPECT_EQ(names, (std::list<std::string>{dir / "gfx/a.png", dir / "gfx/Rooms/Hall/floor.png"}));
}

TEST_F(ImageManagerTest, DuplicatesFailedLoadsAndDeletion) {
    // logo.jpg has the same key as logo.png, and missing.png has no file on disk.
    manager.Load(list("logo.png 8888 8888\nlogo.jpg 8888 8888\nmissing.png 8888 8888\na.png 8888 8888\n"), "menu");
    EXPECT_TRUE(log.contains("aImageManager. Image with name \"logo.jpg\" already loaded!"));
    EXPECT_EQ(manager.GetImage("logo", "menu")->getWidth(), 4);  // the PNG stays
    // A failed load is kept as an image without a picture, which draws nothing.
    EXPECT_TRUE(log.contains("Texture \"" + (dir / "gfx/missing.png") + "\" load failed"));
    aImage* missing = manager.GetImage("missing", "menu");
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->setEffect(aImage::IE_NONE));
    ASSERT_TRUE(graph->beginScene());
    EXPECT_LT(missing->draw(0, 0), 0);
    graph->endScene();

    // The same list in another group is another set of images.
    manager.Load(list("logo.png 8888 8888\nb.png 8888 8888\n"), "other");
    // A copy taken before deletion, checked at the end.
    aImage kept = *manager.GetImage("logo", "menu");
    // Deletion uses keys from another list: unknown names and a line with no dot are passed over,
    // and only the given group loses images.
    manager.DeleteImages(list("logo.png 8888 8888\nmissing.png 8888 8888\nnot-there.png 1 2\nnodot\n"), "menu");
    EXPECT_FALSE(manager.IsImageExist("logo", "menu"));
    EXPECT_FALSE(manager.IsImageExist("missing", "menu"));
    EXPECT_TRUE(manager.IsImageExist("a", "menu"));
    EXPECT_TRUE(manager.IsImageExist("logo", "other"));
    // A copy held elsewhere keeps its picture.
    EXPECT_EQ(kept.getColorAt(0, 0), 0xFFFF0000u);
}

}  // namespace
