/*
 * Turns the poison bench into a crime lab that tests one or more samples in turn on the same
 * bottles. AfterLoadInit reads from room.ini the sample count, each sample's reaction and dish,
 * and the report items. StartSample loads one sample's texts and reaction into the bench. A solved
 * answer (OnTryToGameWin) or a wrong one (OnGameFailed, Show_ResetButton) sets m_answerPending,
 * and Action then shows the report and waits for the continue key, or goes on at once, both
 * through GoOn. m_current counts the samples solved; with no sample most methods defer to the
 * bench.
 */
#include "game/puzzles/crimelab/cCrimeLabMain.h"

#include <algorithm>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/puzzles/testbench/cButtlesOrderTaker.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonage.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

namespace {

// The texts of the first sample have no suffix; the others "_2", "_3", ...
std::string sampleSuffix(size_t sample) { return sample == 0 ? "" : "_" + itos(static_cast<double>(sample + 1)); }

}  // namespace

cCrimeLabMain::cCrimeLabMain() = default;

cCrimeLabMain::~cCrimeLabMain() = default;

// A null item is skipped, so an item named in room.ini but not found is neither shown nor hidden.
void cCrimeLabMain::ShowOwn(CSpyItem* item, bool visible) {
    if (item != nullptr) item->SetVisible(visible);
}

void cCrimeLabMain::ShowOwn(const char* name, bool visible) { ShowOwn(FindOwnItem(name), visible); }

// Every piece of sample state is cleared first, so a rebuild starts from room.ini alone.
void cCrimeLabMain::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    cBasePoizonPuzzle2::AfterLoadInit();
    m_samples.clear();
    m_itemsToOut.clear();
    m_report = m_report2 = m_winCaption = m_smallDish = nullptr;
    m_sampleDescriptions.clear();
    m_sampleTitles.clear();

    // An item named in room.ini that is not there is told once, here.
    std::list<std::string> missing;
    // Looks the item up among the room's own and notes a missing one for the single log line at
    // the end.
    const auto own = [&](const std::string& name) {
        CSpyItem* item = FindOwnItem(name);
        if (item == nullptr) missing.push_back(name.empty() ? "(no name)" : name);
        return item;
    };
    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection("settings")) {
        a_log("cCrimeLabMain. can't find section settings!");
    } else {
        const int count = settings.GetInt("samples_count");
        // A count above kMaxSamples leaves no samples, as does zero or below, so both fall to the
        // bench-only play below.
        if (count > kMaxSamples)
            a_log("cCrimeLabMain <%s>: \"samples_count\" %d is above %d", m_name.c_str(), count, kMaxSamples);
        else if (count > 0)
            m_samples.resize(static_cast<size_t>(count));
        if (!m_samples.empty()) {
            m_report = own(settings.GetString("report"));
            m_winCaption = own(settings.GetString("WinCaption"));
            if (settings.HasKey("items_to_out")) settings.GetList(m_itemsToOut, "items_to_out");
            // The second report and small dish are read only when a second sample exists; GoOn
            // shows them on reaching it.
            if (m_samples.size() > 1) {
                if (settings.HasKey("report2")) m_report2 = own(settings.GetString("report2"));
                if (settings.HasKey("SmallTarelka")) m_smallDish = own(settings.GetString("SmallTarelka"));
            }
        }
    }
    if (m_samples.empty()) {
        a_log("cCrimeLabMain <%s>: no sample to test (\"samples_count\" missing or below 1): the room plays the "
              "bench alone",
              m_name.c_str());
        m_labMonitor = FindOwnItem("MONITOR");
        return;
    }

    for (size_t i = 0; i < m_samples.size(); ++i) {
        const std::string section = "sample_info" + itos(static_cast<double>(i + 1));
        // A missing section leaves that sample with a default reaction and no dish; the other
        // samples are still read.
        if (!settings.TryGoSection(section)) {
            a_log("cCrimeLabMain. can't find section sample_info%d!", static_cast<int>(i + 1));
            continue;
        }
        m_samples[i].reaction =
            Reaction(settings.GetString("wincolor"), cBenchReaction::AsEffect(settings.GetString("wineffect")));
        m_samples[i].dish = own(settings.GetString("tarelka"));
    }
    m_reaction.SetDish(m_samples.front().dish);

    TakeTextsFromData();
    m_sampleSolved = false;
    m_labMonitor = FindOwnItem("MONITOR");

    // Looked up only so that a missing one joins the log below; their uses look them up again by
    // name.
    for (const char* name : {"CONTINUE_ON", "BLOODTEST_DATA", "BLOODTEST_INFO", "SUBST2_NONE", "ROOMDOOR"}) own(name);
    for (const std::string& name : missing)
        a_log("cCrimeLabMain <%s>: item \"%s\" is missing: it is not shown or hidden", m_name.c_str(), name.c_str());
    if (m_buttlesRoom == nullptr)
        a_log("cCrimeLabMain <%s>: no bottle room \"%s\" to start over between samples", m_name.c_str(), kButtlesRoom);
}

void cCrimeLabMain::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    cBasePoizonPuzzle2::Entry(investigationName, entryItem);
    // A game saved after the last continue by an older build kept the key
    // shown.
    if (m_finished && !m_samples.empty()) ShowOwn("CONTINUE_ON", false);
    // The room task is taken from the personage on the first entry only, and GoOn writes it back
    // before each restart. Items in items_to_out are taken from the inventory on every entry,
    // GoOn's re-entry included.
    CRoomPersonage* personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr;
    if (personage == nullptr) return;
    if (m_roomTask.empty()) m_roomTask = personage->GetRoomTask();
    CInventory& inventory = personage->GetInventory();
    for (const std::string& name : m_itemsToOut)
        if (inventory.IsItemExist(name)) inventory.PopItem(name);
}

void cCrimeLabMain::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    // The start of play: the first sample with a new draw, whatever answer
    // a loaded game left pending. Between samples GoOn starts the next one
    // and keeps the draw of a sample tried again.
    m_answerPending = false;
    m_reshuffle = true;
    // A loaded game brought the samples' texts of its build.
    TakeTextsFromData();
    StartSample();
}

// Texts follow the order of m_names: for a bottle B the second sample's keys are "B_2" and
// "MESSAGE_ABOUT_B_2", while the first sample's keys carry no suffix.
void cCrimeLabMain::TakeTextsFromData() {
    // Of one sample the bench's own texts are the sample's.
    if (m_samples.size() <= 1) cBasePoizonPuzzle2::TakeTextsFromData();
    m_sampleDescriptions.clear();
    m_sampleTitles.clear();
    for (size_t i = 0; i < m_samples.size(); ++i) {
        const std::string suffix = sampleSuffix(i);
        std::vector<std::wstring> descriptions, titles;
        for (const std::string& bottle : m_names) {
            descriptions.push_back(LocaleString("MESSAGE_ABOUT_" + bottle + suffix));
            titles.push_back(LocaleString(bottle + suffix));
        }
        m_sampleDescriptions.push_back(descriptions);
        m_sampleTitles.push_back(titles);
    }
}

// With an answer pending, the sample is m_current, the count solved so far, held to the last;
// otherwise it is the first. Once the first of two samples is solved, m_current is 1 and the
// second sample loads; after a wrong answer m_current is unchanged, so the same sample replays.
void cCrimeLabMain::StartSample() {
    if (m_samples.empty()) {
        cBasePoizonPuzzle2::Reset();
        return;
    }
    const size_t sample = m_answerPending ? std::min<size_t>(m_current, m_samples.size() - 1) : 0;
    if (m_samples.size() > 1) {
        m_descriptions = m_sampleDescriptions[sample];
        m_titles = m_sampleTitles[sample];
        // A solved sample has already asked for a new draw in OnTryToGameWin.
        if (!m_answerPending) m_reshuffle = true;
    }
    // The bench resets with m_current at zero; GoOn restores the solved count afterwards.
    m_current = 0;
    cBasePoizonPuzzle2::Reset();
    m_sampleSolved = false;
    m_answerPending = false;
    if (!m_usable) return;
    const std::list<std::string>& required = m_reaction.GetRequiredOrder();
    // The last bottle of the required order gives this sample's reaction.
    if (!required.empty()) m_reaction.SetReaction(required.back(), m_samples[sample].reaction);
    // Every sample is submitted by the same key: the bench's reset hides
    // it, and a submit before every bottle is tested does nothing.
    ShowOwn(m_submit.GetItem(), true);
}

// Before an answer, a left click on the submit key with the checkers passing submits it. After a
// solved answer, the report is shown while the monitor is hidden, and then a click on the submit
// key (now the continue item) is awaited. A pending wrong answer or reset goes straight on to
// GoOn.
void cCrimeLabMain::Action(float dt) {
    cBasePoizonPuzzle2::Action(dt);
    if (m_samples.empty() || !m_usable) return;
    const aInputServer* input = aInputServer::GetInstance();
    const bool clicked = input != nullptr && input->isMouseButtonDownNow(0);
    if (!m_answerPending) {
        if (!m_won && clicked && m_submit.IsMouseOwer() && CheckersTest()) TryToSubmit();
        return;
    }
    if (m_sampleSolved && m_labMonitor != nullptr && !m_labMonitor->IsVisible()) {
        ShowReport();
        return;
    }
    if (m_sampleSolved && !(clicked && m_submit.IsMouseOwer())) return;
    GoOn();
}

// Reached only from Action with the monitor found. The report text follows the solved count,
// "BLOODTEST_DATA1" after the first sample, and the submit key becomes CONTINUE_ON, which
// IsSubmitKey also accepts.
void cCrimeLabMain::ShowReport() {
    ShowOwn(m_labMonitor, true);
    ShowOwn(m_selection, false);
    ShowOwn("BLOODTEST_DATA", false);
    ShowOwn(m_winCaption, true);
    ShowOwn("BLOODTEST_INFO", false);
    m_labMonitor->SetText(LocaleString("BLOODTEST_DATA" + itos(static_cast<double>(m_current))));
    m_submit.Start(FindOwnItem("CONTINUE_ON"));
    HideCells();
}

void cCrimeLabMain::GoOn() {
    // Read before StartSample clears it; it picks the message at the end.
    const bool solved = m_sampleSolved;
    if (m_current < m_samples.size()) {
        // The restart keeps the solved count and the view's place and zoom, then re-enters the
        // room so that entry's inventory and continue-key steps run again.
        const uint32_t kept = m_current;
        const D3DXVECTOR2 position = m_position, zoom = m_zoom;
        CRoomPersonage* personage = m_personages != nullptr ? m_personages->GetCurrentPersonage() : nullptr;
        if (personage != nullptr) personage->SetNewRoomInfo(CRoomPersonage::Key(m_name, "ROOM"), "RoomTask", m_roomTask);
        StartSample();
        if (m_buttlesRoom != nullptr) m_buttlesRoom->UserReset();
        SetScrCoord(position, nullptr);
        SetZoom(zoom, false);
        m_current = kept;
        Entry(m_investigationName, nullptr);
    } else {
        m_answerPending = false;
    }
    // Reaching the second sample swaps in its dish, report and texts; this runs again on each
    // retry of that sample.
    if (m_current == 1 && m_samples.size() > 1) {
        if (CSpyItem* info = FindOwnItem("BLOODTEST_INFO")) info->SetText(LocaleString("BLOODTEST_INFO1"));
        if (CSpyItem* data = FindOwnItem("BLOODTEST_DATA")) data->SetText(LocaleString("BLOODTEST_DATA_2"));
        ShowOwn(m_samples[0].dish, false);
        ShowOwn(m_samples[1].dish, true);
        ShowOwn("SUBST2_NONE", true);
        ShowOwn(m_report2, true);
        ShowOwn(m_smallDish, true);
    }
    if (!solved) {
        ShowMessage("MESSAGE_AutoReset");
        return;
    }
    m_sampleSolved = false;
    // The message follows the solved count ("MESSAGE_WIN1" after the first sample), and the win
    // comes when the count reaches the number of samples.
    ShowMessage("MESSAGE_WIN" + itos(static_cast<double>(m_current)));
    if (m_current == m_samples.size()) OnGameWin();
}

void cCrimeLabMain::OnTryToGameWin() {
    if (m_samples.empty()) {
        cBasePoizonPuzzle2::OnTryToGameWin();
        return;
    }
    // Counts each sample once. A repeated call before GoOn clears m_sampleSolved, or one after the
    // win, only hides the bottles again.
    if (!m_won && !m_sampleSolved) {
        m_sampleSolved = true;
        m_answerPending = true;
        ++m_current;
        m_reshuffle = true;
    }
    for (const std::string& name : m_reaction.GetRequiredOrder()) ShowOwn(m_items.FindItem(name), false);
    ShowOwn(m_reaction.GetBigButtle(), false);
}

// With m_sampleSolved false and an answer pending, Action calls GoOn on the next frame and the
// same sample is played again.
void cCrimeLabMain::OnGameFailed() {
    if (m_samples.empty() || m_won) return;
    ShowMessage("MESSAGE_CheckData");
    m_sampleSolved = false;
    m_answerPending = true;
}

void cCrimeLabMain::Show_ResetButton() {
    cBasePoizonPuzzle2::Show_ResetButton();
    // A reset also runs through GoOn, restarting the same sample with the auto-reset message.
    m_answerPending = true;
}

void cCrimeLabMain::OnCheckInfoAboutTest() {
    if (!m_samples.empty()) ShowMessage("MESSAGE_CheckInfoAboutTest");
}

void cCrimeLabMain::OnGameWin() {
    cBasePoizonPuzzle2::OnGameWin();
    if (m_samples.empty()) return;
    ShowOwn(m_report, true);
    m_finished = true;
    // The last continue has led on: nothing is left for the key to do.
    ShowOwn("CONTINUE_ON", false);
}

bool cCrimeLabMain::IsWon() const {
    return cBasePoizonPuzzle2::IsWon() || (m_usable && !m_samples.empty() && m_current >= m_samples.size());
}

void cCrimeLabMain::ExecuteAllAccessibleActions() {
    if (m_samples.empty() || !m_usable) {
        cBasePoizonPuzzle2::ExecuteAllAccessibleActions();
        return;
    }
    // Nothing is done while won, while the needed-items check fails, or with an item on the
    // cursor.
    if (m_won || !CheckNeededToGameItems() || m_cursorItem != nullptr) return;
    // An answer waiting on its continue (a sample's report, or the reset
    // after a wrong answer) is left by that continue first: answered again
    // in place, the bench would show the next sample's reaction under the
    // report.
    if (m_answerPending && m_current < m_samples.size()) GoOn();
    if (m_current >= m_samples.size()) return;
    // Plays the current sample's reaction before the bench and the base room finish the rest.
    m_reaction.StartEffect(m_samples[m_current].reaction, false);
    ShowOwn("ROOMDOOR", false);
    cBasePoizonPuzzle2::ExecuteAllAccessibleActions();
    CRoomBase::ExecuteAllAccessibleActions();
}

// ---- the record

void cCrimeLabMain::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    // ReadRecord reads in this same order. The number of samples is not written, so a record reads
    // back only into a room built with the same count.
    cBasePoizonPuzzle2::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    saver.PutValue(out, m_current);
    saver.PutValue(out, m_sampleSolved);
    saver.PutValue(out, m_itemsToOut);
    saver.PutValue(out, m_report);
    saver.PutValue(out, m_report2);
    saver.PutValue(out, m_labMonitor);
    saver.PutValue(out, m_winCaption);
    saver.PutValue(out, m_roomTask);
    for (const SAMPLEDATA& sample : m_samples) {
        saver.PutValue(out, sample.dish);
        saver.PutValue(out, sample.reaction.first);
        saver.PutValue(out, static_cast<uint32_t>(sample.reaction.second));
    }
    saver.PutValue(out, m_sampleDescriptions);
    saver.PutValue(out, m_sampleTitles);
}

bool cCrimeLabMain::IsSubmitKey(const CSpyItem* item) const {
    return cBasePoizonPuzzle2::IsSubmitKey(item) || (item != nullptr && item == FindOwnItem("CONTINUE_ON"));
}

// Reads into a local record, so the caller's is untouched when the reader is cut short; the sample
// count is the room's as built.
bool cCrimeLabMain::ReadRecord(SaveReader& in, size_t samples, Record& record) {
    const cItemsLoader loader(nullptr);
    Record r;
    r.samples.resize(samples);
    bool read = loader.GetValue(in, r.current) && loader.GetValue(in, r.solved) && loader.GetValue(in, r.itemsToOut) &&
                loader.GetValue(in, r.report) && loader.GetValue(in, r.report2) && loader.GetValue(in, r.monitor) &&
                loader.GetValue(in, r.winCaption) && loader.GetValue(in, r.roomTask);
    for (Record::Sample& sample : r.samples)
        read = read && loader.GetValue(in, sample.dish) && loader.GetValue(in, sample.colour) &&
               loader.GetValue(in, sample.effect);
    read = read && loader.GetValue(in, r.descriptions) && loader.GetValue(in, r.titles);
    if (!read) return false;
    record = std::move(r);
    return true;
}

std::string cCrimeLabMain::CheckRecordShape(const Record& r, size_t bottles) {
    // The current sample may equal the count; that is how a finished lab is saved.
    if (r.current > r.samples.size())
        return "its current sample " + std::to_string(r.current) + " is above " + std::to_string(r.samples.size());
    for (const Record::Sample& sample : r.samples)
        if (sample.effect > kSmoke) return "a sample's effect is none of 0 to 3";
    const auto perSample = [&](const std::vector<std::vector<std::wstring>>& texts) {
        if (texts.size() != r.samples.size()) return false;
        for (const auto& sample : texts)
            if (sample.size() != bottles) return false;
        return true;
    };
    if (!perSample(r.descriptions) || !perSample(r.titles))
        return "its descriptions or titles are not one per sample and bottle";
    return "";
}

void cCrimeLabMain::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // The bench takes its part as it reads it: a refused part of ours puts
    // the bench back from what it was.
    SaveWriter before;
    cBasePoizonPuzzle2::SaveSelf(system, before);
    cBasePoizonPuzzle2::LoadSelf(system, in);
    if (in.failed()) return;

    // Our part is read from a copy of the reader, so a refused part leaves the reader where the
    // bench left it before it is failed.
    SaveReader probe = in;
    Record r;
    std::string fault = ReadRecord(probe, m_samples.size(), r) ? CheckRecordShape(r, m_names.size()) : probe.error();
    // The items it names are the lab's own: another room's would be shown
    // and hidden there.
    CSpyItem *report = nullptr, *report2 = nullptr, *monitor = nullptr, *winCaption = nullptr;
    std::vector<SAMPLEDATA> samples(r.samples.size());
    if (fault.empty()) {
        // Every saved item must resolve to one of the lab's own before anything is taken.
        bool owned = ResolveOwn(r.report, report) && ResolveOwn(r.report2, report2) && ResolveOwn(r.monitor, monitor) &&
                     ResolveOwn(r.winCaption, winCaption);
        for (size_t i = 0; i < samples.size(); ++i) {
            owned = owned && ResolveOwn(r.samples[i].dish, samples[i].dish);
            samples[i].reaction = Reaction(r.samples[i].colour, static_cast<Effects>(r.samples[i].effect));
        }
        if (!owned) fault = "it names an item not the lab's own";
    }
    if (!fault.empty()) {
        SaveReader back(before.data(), before.size());
        cBasePoizonPuzzle2::LoadSelf(system, back);
        in.fail(m_name + ": the crime lab's part of the record does not fit (" + fault + ")");
        return;
    }
    in = probe;
    m_current = r.current;
    m_sampleSolved = r.solved;
    m_itemsToOut.assign(r.itemsToOut.begin(), r.itemsToOut.end());
    m_report = report;
    m_report2 = report2;
    m_labMonitor = monitor;
    m_winCaption = winCaption;
    m_roomTask = r.roomTask;
    m_samples = samples;
    // The samples' texts are the room's as loaded now (the record's are the
    // language of the game that saved it): the next sample shows them.
}
