// The evidence box: a picked item's name shows the box's item of that name
// and flashes the Evidences button, the count of evidence not found, the
// buttons it switches as it is entered and left, the new-evidence byte at
// the end of its record, and the road from a pick in a room to the box.
// The rooms take the box, and the clues room, only when they are of their
// classes.

#include "game/rooms/CEvidenceBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rooms/RoomFixture.h"
#include "game/rooms/RoomPlayFixture.h"
#include "game/save/SaveBytes.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"

namespace {

using game_test::hex;
using game_test::readerOver;
using game_test::written;

const char* const kEvidence[] = {"Letter", "Knife", "Photo", "Ring", "Glove"};

// A fixture with the box's room folder "inv/Evidence_box/" of that class:
// one hidden 16 x 16 item per piece of evidence.
template <class Base>
class WithBox : public Base {
protected:
    void writeBox(const std::string& className = "EvidenceBox") {
        std::string objects, items;
        int x = 4;
        for (const char* name : kEvidence) {
            std::string object = name;
            object[0] = static_cast<char>(object[0] - 'A' + 'a');
            objects += "[" + object + "]\nClass = image\nImage = sq\nX = " + std::to_string(x) + "\nY = 4\n";
            items += "[" + std::string(name) + "]\nObject = " + object + "\nVisible = 0\n";
            x += 20;
        }
        this->writeRoom("Evidence_box", "[Room]\nClass = " + className + "\n", 120, 100, objects, items);
        vorn_test::run(this->dir / "inv/Evidence_box/Images", "convert -size 16x16 xc:white PNG32:sq.png");
        this->dir.write("inv/Evidence_box/Images/_images.list", "background.png 8888 8888\nsq.png 8888 8888\n");
    }
};

class EvidenceBoxTest : public WithBox<rooms_test::RoomsTest> {
protected:
    // The box loaded alone, and reset unless asked not to.
    void build(bool reset = true) {
        writeBox();
        load("Evidence_box\n");
        box = dynamic_cast<CEvidenceBox*>(&room("Evidence_box"));
        ASSERT_NE(box, nullptr);
        personages.currentPersonage = &alice;
        if (reset) box->Reset();
    }
    CSpyItem& item(const std::string& name) {
        CSpyItem* found = box->GetItem(name);
        if (found == nullptr) throw std::runtime_error("no item " + name);
        return *found;
    }
    std::string record() {
        SaveWriter out;
        box->SaveSelf(nullptr, out);
        return written(out);
    }
    std::string roomRecord() {
        SaveWriter out;
        box->CRoomBase::SaveSelf(nullptr, out);
        return written(out);
    }

    rooms_test::PersonageStandIn alice;
    CEvidenceBox* box = nullptr;
};

TEST_F(EvidenceBoxTest, AKnownNameShowsItsItemAndFlashesTheEvidencesButtonEachTime) {
    build();
    EXPECT_TRUE(box->AddNewEvidence("Letter"));
    EXPECT_TRUE(item("Letter").IsVisible());
    EXPECT_TRUE(gui.flashEvidences);
    EXPECT_EQ(gui.evidenceFlashes, 1);
    box->Entry("Case", nullptr);
    box->Exit();
    ASSERT_FALSE(gui.flashEvidences);
    // The same evidence again: still shown, and the button flashes again.
    EXPECT_TRUE(box->AddNewEvidence("Letter"));
    EXPECT_TRUE(item("Letter").IsVisible());
    EXPECT_TRUE(gui.flashEvidences);
    EXPECT_EQ(gui.evidenceFlashes, 2);
    for (const char* other : {"Knife", "Photo", "Ring", "Glove"}) EXPECT_FALSE(item(other).IsVisible()) << other;
}

TEST_F(EvidenceBoxTest, ANameTheBoxDoesNotKnowChangesNothingAndLogsNothing) {
    build();
    const std::string before = record();
    log.clear();
    // Names are compared exactly.
    for (const char* name : {"Lamp", "letter", "Letter ", ""}) {
        SCOPED_TRACE(std::string("'") + name + "'");
        EXPECT_FALSE(box->AddNewEvidence(name));
    }
    EXPECT_EQ(box->GetCountNotOpenedItems(), 5u);
    EXPECT_FALSE(gui.flashEvidences);
    EXPECT_EQ(gui.evidenceFlashes, 0);
    EXPECT_EQ(hex(record()), hex(before));
    EXPECT_EQ(log.raw(), "");
}

TEST_F(EvidenceBoxTest, BeforeItsResetTheBoxTakesNoEvidence) {
    build(false);
    ASSERT_EQ(box->GetState(), CRoomBase::kBuilt);
    log.clear();
    EXPECT_FALSE(box->AddNewEvidence("Letter"));
    EXPECT_FALSE(item("Letter").IsVisible());
    EXPECT_FALSE(gui.flashEvidences);
    box->Entry("Case", nullptr);
    box->Exit();
    EXPECT_TRUE(gui.buttons.empty());
    EXPECT_EQ(log.raw(), "");
}

TEST_F(EvidenceBoxTest, TheCountIsOfTheEvidenceNotYetShown) {
    build();
    EXPECT_EQ(box->GetCountNotOpenedItems(), 5u);
    box->AddNewEvidence("Letter");
    box->AddNewEvidence("Ring");
    box->AddNewEvidence("Ring");
    EXPECT_EQ(box->GetCountNotOpenedItems(), 3u);
    // Shown by other means counts too: visibility is what is counted.
    item("Glove").SetVisible(true);
    EXPECT_EQ(box->GetCountNotOpenedItems(), 2u);
    // A reset hides them again as their definitions say.
    box->Reset(true, "Case");
    EXPECT_EQ(box->GetCountNotOpenedItems(), 5u);
    EXPECT_EQ(box->GetState(), CRoomBase::kReset);
}

TEST_F(EvidenceBoxTest, EnteringEndsTheFlashAndLeavingGivesTheEvidencesButtonBack) {
    build();
    EXPECT_FALSE(box->GetSpecialRoomPropertys().m_inventoryEnabled);
    box->AddNewEvidence("Photo");
    ASSERT_TRUE(gui.flashEvidences);
    box->Entry("Case", nullptr);
    EXPECT_FALSE(gui.flashEvidences);
    EXPECT_EQ(gui.buttons.count("Evidences"), 0u) << "the investigation turns it off as it enters the box";
    box->Exit();
    EXPECT_TRUE(gui.buttons["Evidences"]);
    EXPECT_EQ(box->GetState(), CRoomBase::kReset);
}

TEST_F(EvidenceBoxTest, TheRecordEndsWithTheNewEvidenceByte) {
    build();
    // Off after the reset, on with new evidence, off again once entered,
    // and off after the special rooms' reset.
    EXPECT_EQ(hex(record()), hex(roomRecord() + '\0'));
    box->AddNewEvidence("Knife");
    EXPECT_EQ(hex(record()), hex(roomRecord() + '\1'));
    const std::string withNew = record();
    box->Entry("Case", nullptr);
    EXPECT_EQ(hex(record()), hex(roomRecord() + '\0'));
    const std::string withoutNew = record();
    box->Exit();
    box->AddNewEvidence("Knife");
    box->Reset(false, "Case");
    EXPECT_EQ(record().back(), '\0');

    // Each record loads back as it was written.
    for (const std::string* saved : {&withNew, &withoutNew, &withNew}) {
        SaveReader in = readerOver(*saved);
        box->LoadSelf(nullptr, in);
        ASSERT_FALSE(in.failed()) << in.error();
        EXPECT_EQ(in.remaining(), 0u);
        EXPECT_EQ(hex(record()), hex(*saved));
    }

    // A record cut before its last byte fails the reader.
    const std::string cut = withNew.substr(0, withNew.size() - 1);
    SaveReader in = readerOver(cut);
    box->LoadSelf(nullptr, in);
    EXPECT_TRUE(in.failed());
}

// ---- the road from a pick in a room to the box

const std::vector<rooms_test::Square> kHallSquares = {{"letter", 4, 4}, {"key", 24, 4}, {"cup", 44, 4}};
const char* const kHallItems =
    "[Letter]\nObject = letter\nIsQuestItem = 1\n"
    "[Key]\nObject = key\nIsQuestItem = 1\n"
    "[Cup]\nObject = cup\nIsISpyItem = 1\n";

class EvidencePickTest : public WithBox<rooms_test::RoomPlayTest> {
protected:
    // The Hall, and beside it in the rooms manager the room
    // "Evidence_box" of that class, loaded and reset.
    void buildWithBox(const std::string& boxClass) {
        build(kHallSquares, kHallItems);
        writeBox(boxClass);
        ASSERT_TRUE(rooms->AddRoom("Evidence_box", "investigations:Evidence_box/",
                                   "language:Investigations/Case/Evidence_box/"));
        runQueue();
        ASSERT_TRUE(rooms->AfterLoadInitForRoom("Evidence_box"));
        room("Evidence_box").Reset();
        for (const char* name : {"Letter", "Key", "Cup"}) alice.lines[name].pick = true;
    }
    // A click on the item, its flight landed, and the item placed.
    void pick(const std::string& name) {
        click(item(name));
        for (int i = 0; i < 100 && !hall->GetPickedISpyList().empty(); ++i) frame(0.1f);
        hall->PutPickedItemToInventory();
    }
};

TEST_F(EvidencePickTest, AQuestItemPickedInARoomShowsInTheBox) {
    buildWithBox("EvidenceBox");
    enter();
    auto* box = dynamic_cast<CEvidenceBox*>(&room("Evidence_box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(hall->GetEvidenceBox(), box);
    pick("Letter");
    EXPECT_TRUE(box->GetItem("Letter")->IsVisible());
    EXPECT_TRUE(gui.flashEvidences);
    // It goes into the inventory as well.
    EXPECT_TRUE(alice.inventory.IsItemExist("Letter"));
    EXPECT_EQ(box->GetCountNotOpenedItems(), 4u);
    // A quest item that is no evidence, and a hidden object, leave the box
    // as it was.
    gui.flashEvidences = false;
    log.clear();
    pick("Key");
    pick("Cup");
    EXPECT_FALSE(gui.flashEvidences);
    EXPECT_EQ(box->GetCountNotOpenedItems(), 4u);
    EXPECT_EQ(log.count("Evidence_box"), 0u) << log.raw();
}

TEST_F(EvidencePickTest, ARoomNamedAsABoxOrCluesRoomButOfAnotherClassIsNotTakenAndSaidOnce) {
    buildWithBox("RoomBase");
    writeRoom("_InvestigationCards", rooms_test::roomIni(), 0);
    ASSERT_TRUE(rooms->AddRoom("_InvestigationCards", "investigations:_InvestigationCards/",
                               "language:Investigations/Case/_InvestigationCards/"));
    runQueue();
    ASSERT_TRUE(rooms->AfterLoadInitForRoom("_InvestigationCards"));
    log.clear();
    enter();
    hall->Exit();
    hall->Reset();
    EXPECT_EQ(hall->GetEvidenceBox(), nullptr);
    EXPECT_EQ(hall->GetInvCards(), nullptr);
    EXPECT_EQ(log.count("CRoomBase::Reset(). Room 'Evidence_box' is of class 'RoomBase', not 'EvidenceBox': not "
                        "taken as the evidence box."),
              1u)
        << log.raw();
    EXPECT_EQ(log.count("CRoomBase::Reset(). Room '_InvestigationCards' is of class 'RoomBase', not 'InvCards': not "
                        "taken as the investigation cards room."),
              1u)
        << log.raw();
    // Each room says it once for itself: the clues room, reset now, finds
    // both (itself among them) of the wrong class.
    room("_InvestigationCards").Reset();
    room("_InvestigationCards").Reset();
    EXPECT_EQ(log.count("Room 'Evidence_box' is of class"), 2u) << log.raw();
    EXPECT_EQ(log.count("Room '_InvestigationCards' is of class"), 2u);
    // Play goes on without them.
    hall->Entry("Case", nullptr);
    pick("Letter");
    EXPECT_TRUE(alice.inventory.IsItemExist("Letter"));
    EXPECT_FALSE(room("Evidence_box").GetItem("Letter")->IsVisible());
}

}  // namespace
