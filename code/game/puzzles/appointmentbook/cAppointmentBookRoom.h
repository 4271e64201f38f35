#pragma once

#include <string>

#include "game/puzzles/kit/animation/cBlockPictureRenderer.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"

class CInventory;
class CSpyItem;
class SaveReader;

// A close-up of an appointment book whose blank page keeps the dents of the
// writing on the page torn out. With the cup of pencils from the inventory
// on the cursor the cursor becomes a pencil, and rubbing it over the open
// page with the button held brings the writing up bit by bit, with a looped
// rubbing sound. Once enough shows the room gives its message, the text
// becomes an item, the page is locked and the cup goes back to the
// inventory; it is taken away when the player leaves.
//
// room.ini, "TeraPaint": "pagerect" (x y width height, the rubbing area),
// "pensize" (1..256), "paintspeed" (1..1000), "maxalpha" (1..255),
// "winpercent" (0.01..1, 0.5 when missing or no number: the share of the
// most the renderer counts that wins; the writing shown whole on the page
// wins at any share). A value beyond its range is held to it with one
// line. The image "hidden_text_ontable" is the writing; its top-left pixel is the paper's
// colour. Items "PEN", "HIDDEN_TEXT_ONTABLE" (places the writing),
// "FIRST_PAGES" (its shape bounds the pencil), "PAGE_29", "HIDDEN_TEXT";
// the inventory's cup "STAKANSKARAND"; sound "book_pen_use"; message
// "MSG_ONFINDTEXT".
//
// A rubbing area the room cannot set up (no section, a page of no area or
// too large to save, a brush under a pixel, the image or an item missing)
// is logged once at building and leaves the page unrubbable: only Solve
// wins.
class cAppointmentBookRoom : public CRoomBase {
public:
    // The buffer the saved canvas unpacks into.
    static constexpr size_t kUnpackCapacity = 1000000;
    // The renderer's record before its alpha bytes.
    static constexpr size_t kRecordHead = 37;
    static constexpr const char* kCup = "STAKANSKARAND";
    static constexpr int kMaxPenSize = 256;
    static constexpr int kMaxPaintSpeed = 1000;
    static constexpr float kMinWinPercent = 0.01f;
    static constexpr float kMaxWinPercent = 1.0f;
    static constexpr float kDefaultWinPercent = 0.5f;

    // The room's own part of its saved record.
    struct Record {
        bool won = false;
        size_t packedSize = 0;
        cBlockPictureRenderer::Record canvas;
    };
    // False, with the reader failed, when it is cut short or the packed
    // canvas is refused.
    static bool ReadRecord(SaveReader& in, Record& record);

    cAppointmentBookRoom();
    ~cAppointmentBookRoom() override;

    static std::string GetClassStaticName() { return "AppointmentBookRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Exit() override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    // The open book's pages are opaque and large: what the largest one
    // hides of the background and of the items drawn before it (the page
    // beneath) is left undrawn, the picture the same.
    void Render() override;
    void RenderAllItems() override;
    void StopAllLoopedSounds() override;

    void OnGameVin();

    bool IsWon() const override { return m_won; }
    bool CanRub() const { return m_canRub; }
    // Whether the system cursor shows inside the room.
    bool IsSystemCursorShown() const { return m_cursorInside; }
    float GetWinThreshold() const { return m_winThreshold; }
    cBlockPictureRenderer& GetRenderer() { return m_renderer; }

private:
    bool IsCupOnCursor() const;
    // Every pixel of the writing on the page at the highest alpha.
    bool IsWholeWritingShown() const;

    CSpyItem* m_pen = nullptr;
    CSpyItem* m_hiddenText = nullptr;
    CSpyItem* m_firstPages = nullptr;
    cPuzzleSound m_rubbingSound;
    bool m_won = false;
    bool m_canRub = false;
    cReSizeAndZoomAdapter m_adapter;
    cBlockPictureRenderer m_renderer;
    float m_winThreshold = 0;
    // While the room is drawn: the item whose opaque rectangle is the graph
    // server's cover until it is drawn itself.
    const CSpyItem* m_coverItem = nullptr;
};
