#include "game/puzzles/appointmentbook/cAppointmentBookRoom.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/puzzles/kit/records/PackData.h"
#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gfx/aImageManager.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aLog.h"

cAppointmentBookRoom::cAppointmentBookRoom() : m_adapter(m_position, m_zoom), m_renderer(m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cAppointmentBookRoom::~cAppointmentBookRoom() = default;

bool cAppointmentBookRoom::IsCupOnCursor() const {
    return m_cursorItem != nullptr && m_cursorItem->GetName() == kCup;
}

void cAppointmentBookRoom::AfterLoadInit() {
    if (!IsTimeToBuild(m_state, m_res)) return;
    m_canRub = false;
    m_winThreshold = 0;
    m_renderer.CreateImage(aRect(0, 0, 0, 0));
    m_renderer.Init(nullptr, D3DXVECTOR2(0, 0), 0, 0, 0, 0, 0);
    CRoomBase::AfterLoadInit();
    m_pen = m_items.FindItem("PEN");
    m_hiddenText = m_items.FindItem("HIDDEN_TEXT_ONTABLE");
    m_firstPages = m_items.FindItem("FIRST_PAGES");
    m_rubbingSound.Find(m_res, m_name, "book_pen_use");
    cPuzzleSettings settings(m_settings, m_name);
    if (!settings.TryGoSection("TeraPaint")) return;

    const aRect page = StringToRect(settings.GetString("pagerect"));
    const int penSize = settings.GetInt("pensize");
    aImageManager* images = m_res->GetImageManager();
    aImage* picture = images->IsImageExist("hidden_text_ontable", m_name)
                          ? images->GetImage("hidden_text_ontable", m_name)
                          : nullptr;
    std::string missing;
    for (const char* name : {"PEN", "HIDDEN_TEXT_ONTABLE", "FIRST_PAGES", "PAGE_29", "HIDDEN_TEXT"})
        if (m_items.FindItem(name) == nullptr) missing += std::string(missing.empty() ? "" : ", ") + name;
    const size_t pixels = static_cast<size_t>(page.w) * page.h;
    std::string why;
    if (page.w == 0 || page.h == 0)
        why = "\"pagerect\" has no area";
    else if (pixels + kRecordHead > kUnpackCapacity)
        why = "\"pagerect\" holds " + std::to_string(pixels) + " pixels, more than the saved page takes (" +
              std::to_string(kUnpackCapacity - kRecordHead) + ")";
    else if (penSize < 1)
        why = "\"pensize\" is below 1";
    else if (picture == nullptr)
        why = "there is no image \"hidden_text_ontable\"";
    else if (!missing.empty())
        why = "items missing: " + missing;
    if (!why.empty()) {
        a_log("cAppointmentBookRoom <%s>: section [TeraPaint]: %s; the page cannot be rubbed", m_name.c_str(),
              why.c_str());
        return;
    }
    // Each key held to what rubbing can use: a pencil no wider than a
    // picture a player rubs, a step that rises, an alpha that shows, and a
    // share of the writing a fully rubbed page shows more of.
    const int brush = settings.HoldIn("pensize", penSize, 1, kMaxPenSize);
    const int speed = settings.GetIntIn("paintspeed", 1, kMaxPaintSpeed, 1);
    const int alpha = settings.GetIntIn("maxalpha", 1, 255, 1);
    const float winPercent = settings.GetFloatIn("winpercent", kMinWinPercent, kMaxWinPercent, kDefaultWinPercent);
    m_renderer.CreateImage(page);
    m_hiddenText->Reset();
    m_renderer.Init(picture, m_hiddenText->GetOrigCoord(), static_cast<uint16_t>(brush), static_cast<uint16_t>(brush),
                    picture->getColorAt(0, 0), static_cast<uint8_t>(alpha), static_cast<float>(speed));
    m_winThreshold = static_cast<float>(static_cast<double>(m_renderer.GetMaxImageAlpha()) * winPercent);
    m_canRub = true;
}

void cAppointmentBookRoom::Reset() {
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    m_won = false;
    m_renderer.Reset();
}

void cAppointmentBookRoom::Exit() {
    CRoomBase::Exit();
    if (!m_won) return;
    if (CInventory* inventory = CurrentInventory()) inventory->PopItem(kCup);
}

void cAppointmentBookRoom::SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) {
    if (item != nullptr && item->GetName() == kCup) {
        m_cursorInside = false;
        CRoomBase::SetItemOnCursor(item, m_pen, offset);
        return;
    }
    m_rubbingSound.Stop();
    m_cursorInside = true;
    CRoomBase::SetItemOnCursor(item, shownItem, offset);
}

void cAppointmentBookRoom::ExecuteAllAccessibleActions() {
    // The pages turned first, then the writing brought up with the cup,
    // then the writing taken as the walk takes a quest item that shows.
    CRoomBase::ExecuteAllAccessibleActions();
    if (m_won) return;
    CInventory* inventory = CurrentInventory();
    if (inventory == nullptr || inventory->GetItem(kCup) == nullptr) return;
    OnGameVin();
    CRoomBase::ExecuteAllAccessibleActions();
}

void cAppointmentBookRoom::ActionWithItemOnCursor(float dt) {
    CRoomBase::ActionWithItemOnCursor(dt);
    bool painted = false;
    if (IsCupOnCursor() && m_canRub && m_firstPages != nullptr && !m_firstPages->IsVisible()) {
        const aInputServer* input = aInputServer::GetInstance();
        int x = 0;
        int y = 0;
        if (input != nullptr) input->getMouseCursorPos(x, y);
        m_firstPages->SetVisible(true);
        const bool over = m_firstPages->IsMouseOver(x, y);
        m_firstPages->SetVisible(false);
        if (!over) {
            m_renderer.PenUp();
        } else {
            painted = m_renderer.Update(dt);
            if (painted) m_rubbingSound.KeepLooping();
        }
        if (!m_won && (m_renderer.GetImageAlpha() > static_cast<double>(m_winThreshold) || IsWholeWritingShown()))
            OnGameVin();
    }
    if (!painted) m_rubbingSound.Stop();
}

bool cAppointmentBookRoom::IsWholeWritingShown() const {
    // The revealed amount misses a stamp's first rise by as much as the
    // frame's step, so a share near the whole may never be counted: the
    // writing shown whole at the highest alpha wins at any share.
    const uint64_t whole = m_renderer.GetMaxShownPictureAlpha();
    return whole > 0 && m_renderer.GetShownPictureAlpha() >= whole;
}

void cAppointmentBookRoom::Render() {
    aGraphServer* graph = aGraphServer::GetInstance();
    m_coverItem = nullptr;
    // Only pictures drawn as they are hide what is beneath them; a cover
    // someone else holds is left alone.
    if (graph != nullptr && graph->canTakeCover()) {
        aRect largest(0, 0, 0, 0);
        for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
            const CSpyItem* item = m_items.GetCurrItem();
            aRect area;
            // Of two as large, the later one hides the other.
            if (item->GetOpaqueRect(area) && long{area.w} * area.h >= long{largest.w} * largest.h) {
                largest = area;
                m_coverItem = item;
            }
        }
        if (m_coverItem != nullptr) graph->setCover(largest);
    }
    CRoomBase::Render();
    // Not drawn after all (the room was not): the cover goes anyway.
    if (m_coverItem != nullptr && graph != nullptr) graph->setCover(aRect(0, 0, 0, 0));
    m_coverItem = nullptr;
}

void cAppointmentBookRoom::RenderAllItems() {
    // As the item manager draws them, the cover taken away when its item's turn comes.
    for (m_items.Begin(); !m_items.IsEndOfMap(); m_items.Next()) {
        CSpyItem* item = m_items.GetCurrItem();
        if (item == m_coverItem) {
            if (aGraphServer* graph = aGraphServer::GetInstance()) graph->setCover(aRect(0, 0, 0, 0));
            m_coverItem = nullptr;
        }
        item->Render();
    }
    if (m_canRub) m_renderer.Render();
}

void cAppointmentBookRoom::StopAllLoopedSounds() {
    CRoomBase::StopAllLoopedSounds();
    m_rubbingSound.Stop();
}

void cAppointmentBookRoom::OnGameVin() {
    ShowMessage("MSG_ONFINDTEXT");
    if (m_cursorItem != nullptr) {
        // Without a personage there is no inventory to take the cup back:
        // it stays on the cursor rather than being lost.
        if (CInventory* inventory = CurrentInventory()) {
            inventory->AddItem(m_cursorItem);
            if (m_pen != nullptr) m_pen->SetVisible(false);
            SetItemOnCursor(nullptr, nullptr, nullptr);
        }
    }
    if (CSpyItem* page = m_items.FindItem("PAGE_29")) page->SetHardLock(true);
    if (m_hiddenText != nullptr) {
        m_hiddenText->SetVisible(true);
        m_hiddenText->SetColor(0x00000000);
    }
    m_won = true;
    if (CSpyItem* text = m_items.FindItem("HIDDEN_TEXT")) text->SetVisible(true);
}

// ---- the record

namespace {

// The canvas's record, unpacked; false with the reader failed when the
// block is refused.
bool unpackCanvas(SaveReader& in, cBlockPictureRenderer::Record& canvas, size_t& packedSize) {
    const unsigned char* cursor = in.position();
    const pack_data::Unpacked unpacked =
        UnPackData(cursor, in.remaining(), cAppointmentBookRoom::kUnpackCapacity);
    if (!unpacked) {
        in.fail("the book's packed page is no block the packer writes");
        return false;
    }
    packedSize = static_cast<size_t>(cursor - in.position());
    SaveReader record(unpacked.bytes.get(), unpacked.size);
    if (!cBlockPictureRenderer::ReadRecord(record, canvas)) {
        in.fail("the book's page: " + record.error());
        return false;
    }
    in.skip(packedSize);
    return true;
}

}  // namespace

bool cAppointmentBookRoom::ReadRecord(SaveReader& in, Record& record) {
    Record read;
    if (!GetValue(in, read.won) || !unpackCanvas(in, read.canvas, read.packedSize)) return false;
    record = std::move(read);
    return true;
}

void cAppointmentBookRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    PutValue(out, m_won);
    SaveWriter canvas;
    m_renderer.SaveSelf(canvas);
    // The packer works in place and may need 8 bytes more than it packs.
    std::vector<unsigned char> buffer(canvas.size() + 8);
    std::copy(canvas.data(), canvas.data() + canvas.size(), buffer.begin());
    unsigned char* end = PackData(buffer.data(), buffer.data() + canvas.size(), buffer.size());
    out.putBytes(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

void cAppointmentBookRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first: a refused part leaves the room as it was.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    Record record;
    if (!ReadRecord(probe, record)) {
        in.fail(m_name + ": the appointment book's part of the record does not fit (" + probe.error() + ")");
        return;
    }
    if (!m_renderer.Accepts(record.canvas)) {
        in.fail(m_name + ": the appointment book's saved page is not the page built");
        return;
    }
    CRoomBase::LoadSelf(system, in);
    in = probe;
    m_won = record.won;
    m_renderer.TakeRecord(record.canvas);
}
