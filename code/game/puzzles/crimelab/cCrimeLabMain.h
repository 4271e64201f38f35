#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "game/puzzles/testbench/cBasePoizonPuzzle2.h"

class SaveReader;

// The crime lab: the test bench played as a series of samples. Each sample
// is one whole bench test; the bottle tested last gives the sample's own
// reaction ("wincolor", "wineffect"), the others random ones. A right
// answer brings the report onto the monitor with a continue key; the
// continue starts the next sample (new bottle order and reactions, the next
// sample's texts and dish, the bottle room shuffled again), and after the
// last sample wins the room: the report item shows, the continue key goes
// and the bench stops taking clicks. Solve answers the current sample, and
// under a sample's report continues to the next one first. A wrong answer
// resets the bench for the same sample.
//
// room.ini, beyond the bench's: "settings" ("samples_count", "report",
// "WinCaption", optional "items_to_out" (inventory items taken on entry),
// and with more than one sample optional "report2" and "SmallTarelka",
// shown when the second sample begins); "sample_info1", "sample_info2", ...
// ("wincolor", "wineffect", "tarelka": the sample's dish). Items "MONITOR"
// (the report screen), "CONTINUE_ON", "BLOODTEST_DATA", "BLOODTEST_INFO",
// "SUBST2_NONE", "ROOMDOOR". Texts per sample end in "" for the first
// sample and in "_2", "_3", ... for the others.
//
// Without "settings" or with "samples_count" below 1 there is no sample to
// test: that is logged once and the room plays the bench alone.
class cCrimeLabMain : public cBasePoizonPuzzle2 {
public:
    struct SAMPLEDATA {
        Reaction reaction{"", kNone};
        CSpyItem* dish = nullptr;
    };
    // More samples than this are refused as data no room could hold.
    static constexpr int kMaxSamples = 64;

    // The lab's part of its record, after the bench's, as read: an item is
    // its full name ("" for none).
    struct Record {
        struct Sample {
            std::string dish;
            std::string colour;
            uint32_t effect = 0;
        };
        uint32_t current = 0;
        bool solved = false;
        std::vector<std::string> itemsToOut;
        std::string report, report2, monitor, winCaption, roomTask;
        std::vector<Sample> samples;
        std::vector<std::vector<std::wstring>> descriptions, titles;
    };
    // The lab's part of a lab of `samples` samples (the record does not
    // count them); false, with the reader failed, when it is cut short. The
    // game and the save inspector both read it here.
    static bool ReadRecord(SaveReader& in, size_t samples, Record& record);
    // What can be judged without the room, for `bottles` bottles: the
    // current sample one of them or past the last, each effect of a kind,
    // texts one per sample and bottle. The fault, or "".
    static std::string CheckRecordShape(const Record& record, size_t bottles);

    cCrimeLabMain();
    ~cCrimeLabMain() override;

    static std::string GetClassStaticName() { return "CrimeLabMain"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // The room's part follows the bench's; a refused part leaves the room
    // as it was. The samples' texts it holds are read and judged for their
    // shape; the room keeps its own.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    void ExecuteAllAccessibleActions() override;

    void Action(float dt) override;
    void Show_ResetButton() override;
    void OnGameFailed() override;
    void OnTryToGameWin() override;
    void OnGameWin() override;
    void OnCheckInfoAboutTest() override;

    // Won once the last sample is answered right: its report ("ANALYSIS
    // DONE") shows until the continue that ends the room, and Solve has
    // nothing left to do there. The count of samples answered and the win
    // are both in the record.
    bool IsWon() const override;

    bool HasSamples() const { return !m_samples.empty(); }
    uint32_t GetCurrentSample() const { return m_current; }
    bool IsSampleSolved() const { return m_sampleSolved; }
    const std::vector<SAMPLEDATA>& GetSamples() const { return m_samples; }
    const std::list<std::string>& GetItemsToOut() const { return m_itemsToOut; }
    const std::string& GetRoomTask() const { return m_roomTask; }
    const std::vector<std::vector<std::wstring>>& GetSampleDescriptions() const { return m_sampleDescriptions; }
    const std::vector<std::vector<std::wstring>>& GetSampleTitles() const { return m_sampleTitles; }

protected:
    // The bench's key, or the report's continue key that takes its place.
    bool IsSubmitKey(const CSpyItem* item) const override;
    // An item the room shows or hides; a missing one was logged at building.
    void ShowOwn(const char* name, bool visible);
    void ShowOwn(CSpyItem* item, bool visible);
    // The report of the sample just answered right, on the monitor.
    void ShowReport();
    // The continue, or the reset after a wrong answer.
    void GoOn();
    // The bench set up for a sample: the current one while an answer is
    // pending (a new draw after a right answer, the same after a wrong
    // one), else the first.
    void StartSample();
    // Each sample's texts from the room's texts; of more than one sample,
    // the sample started sets the bench's, which the bench's own reset
    // then keeps.
    void TakeTextsFromData() override;

    uint32_t m_current = 0;
    bool m_sampleSolved = false;
    std::list<std::string> m_itemsToOut;
    CSpyItem* m_report = nullptr;
    CSpyItem* m_report2 = nullptr;
    CSpyItem* m_labMonitor = nullptr;
    CSpyItem* m_winCaption = nullptr;
    CSpyItem* m_smallDish = nullptr;
    std::string m_roomTask;
    std::vector<SAMPLEDATA> m_samples;
    std::vector<std::vector<std::wstring>> m_sampleDescriptions;
    std::vector<std::vector<std::wstring>> m_sampleTitles;
};
