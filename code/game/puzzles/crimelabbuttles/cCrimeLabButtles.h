#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/testbench/cButtlesOrderTaker.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A close-up of a row of labelled bottles that belongs to the crime lab.
// Each place holds a bottle and its paper tag ("T" + the bottle's name),
// both text items. A click selects a bottle (it flashes softly), a click on
// another one exchanges the two places' bottle and tag texts, and every
// exchange is written onto the like-named items of "zoom_CrimeLabMain" too,
// so the lab's shelf shows the same arrangement. The row is sorted when
// every place shows the tag text it expects: the reward item is shown and
// clicked, the personage's task for the lab changes, the bottles flash
// softly and no longer light up under the cursor, "MSG_WINORDER" shows and
// "buttles_win" plays. A later sort (the lab's next sample starts the row
// over) leaves a reward already taken where it is and shows no
// "MSG_WINORDER".
//
// The expected arrangement comes only from the test bench, which hands its
// bottle order in whenever it resets (SetButtlesOrder); the texts come from
// the lab's like-named items, and the row is shuffled so that no place is
// right. A reset of this room alone keeps the texts.
//
// room.ini, section "Options": "Order" (the bottle items, one place each, in
// place order) and "ItemToShow" (the reward's full name, room:item). Sounds
// "buttles_select", "buttles_swap", "buttles_win". Without "Options" the
// room has no places and the first click on a usable item wins.
class cCrimeLabButtles : public CRoomBase, public cButtlesOrderTaker {
public:
    static constexpr const char* kCrimeLabRoom = "zoom_CrimeLabMain";

    struct BUTTLE {
        std::wstring expected;
        CSpyItem* label = nullptr;
        CSpyItem* bottle = nullptr;
    };

    // The room's own part of its saved record.
    struct Record {
        // 1-based place, 0 for none.
        int32_t selected = 0;
        std::vector<std::wstring> expected;
        std::vector<uint16_t> order;
        bool won = false;
        std::string rewardItem;
    };
    // Reads the part of a room of `places` places; false, with the reader
    // failed, when it is cut short or the order is neither empty nor one
    // index below `places` per place. A selection that is no place is read
    // as it is: loading keeps the room's selection then.
    static bool ReadRecord(SaveReader& in, size_t places, Record& record);
    // Whether a saved selection is none (0) or one of `places` places.
    static bool IsPlace(int32_t selected, size_t places) {
        return selected >= 0 && static_cast<size_t>(selected) <= places;
    }

    cCrimeLabButtles();
    ~cCrimeLabButtles() override;

    static std::string GetClassStaticName() { return "CrimeLabButtles"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A refused part changes nothing of the room: one its reader refuses, a
    // reward that is not the room's own, or an expected text that no tag of
    // the row holds (any text but "" before an order was handed in).
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void ExecuteAllAccessibleActions() override;
    bool ActionOnClickItem() override;

    // An order of another length than the places, or with an index not
    // below it, is refused with one log line and changes nothing.
    void SetButtlesOrder(const std::vector<uint16_t>& order) override;
    void UserReset() override;

    // The two items' texts exchanged, here and on the lab's like-named
    // items.
    void SwapTexts(CSpyItem* a, CSpyItem* b);
    // The bottles, then the tags, of two places.
    void SwapPlaces(size_t a, size_t b);
    // Every tag to the place that expects it (each place takes at most one
    // exchange; a tag no place can take is left where it is).
    void SortButtles();
    void ShuffleButtles();
    bool CheckEndOfGame() const;
    void OnGameVin();

    const std::vector<BUTTLE>& GetButtles() const { return m_buttles; }
    // The selected place, -1 for none.
    int GetSelected() const { return m_selected; }
    const std::vector<uint16_t>& GetOrder() const { return m_order; }
    bool IsWon() const override { return m_won; }
    const std::string& GetRewardItem() const { return m_rewardItem; }

private:
    // Why a record the reader took does not fit the row as built, "" when
    // it does.
    std::string CheckRecord(const Record& record) const;
    // The lab's item named like ours, or null (the lookup logs it).
    CSpyItem* LabItem(const CSpyItem* like) const;
    void EndSelection();

    std::vector<BUTTLE> m_buttles;
    int m_selected = -1;
    std::vector<uint16_t> m_order;
    bool m_won = false;
    std::string m_rewardItem;
    CRoomBase* m_crimeLab = nullptr;
    cPuzzleSound m_selectSound;
    cPuzzleSound m_swapSound;
    cPuzzleSound m_winSound;
};
