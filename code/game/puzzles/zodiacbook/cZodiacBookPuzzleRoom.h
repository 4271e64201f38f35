#pragma once

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/kit/animation/cAnimHidingByColor.h"
#include "game/puzzles/kit/animation/cAnimateItems.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/puzzles/kit/controls/cScreenInventaryPair.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A book shut by a clasp of sockets. The player holds signs (inventory
// items invMask01, 02, ...); held over an empty socket (a hidden place
// item) a sign previews its figure there, faint, centred on the socket's
// centre and scaled by how low the socket sits in the picture; a click sets
// it. Place i takes figure i: a right figure pulses and stays, a wrong one
// stays until it or its place is clicked, which gives its sign back to the
// cursor. The preview goes whenever the cursor takes another item. With every
// place right the clasp ("OPEN_LOCKS") fades in with its sound, then the
// open page ("OPEN"); a press while the page shows brings "FOTOS" to the
// front. Solve opens the book at once.
//
// room.ini: [LISTS] "count" (0..99), "roomBackMask" (places), "roomFigMask"
// (figures), "invMask" (signs); [SCALER] "minY", "minZoom", "maxY",
// "maxZoom" (zoom = minZoom + (maxZoom - minZoom) * (y - minY) / maxY, y
// the place's picture y; heights within +-32767, zooms 0.01..16);
// [Centers] one "x y" per place, in picture pixels. A value beyond its
// range is held to it with one line naming the section and key.
// A held sign shows "SCR_FIGURE_n" (n ending its name) in place of the
// system cursor. Sounds "zodiak_item_right", "zodiak_item_wrong",
// "zodiak_book_open".
//
// A place or figure of 1 to count that the room lacks is logged when the
// room is built and leaves an ordinary room: nothing previews or sets, and
// Solve runs only the base passes.
class cZodiacBookPuzzleRoom : public CRoomBase {
public:
    static constexpr int kMaxSigns = 99;
    static constexpr float kMaxPictureY = 32767.0f;
    static constexpr float kMinZoom = 0.01f;
    static constexpr float kMaxZoom = 16.0f;

    struct ITEM_MASKS {
        std::string invMask;
        std::string placeMask;
        std::string figureMask;
    };
    // The figure previewed under a held sign and the place it shows on.
    struct TARGET_ITEM {
        CSpyItem* figure = nullptr;
        CSpyItem* place = nullptr;
        void Clear() {
            figure = nullptr;
            place = nullptr;
        }
    };
    struct SCALER {
        float minY = 0;
        float minZoom = 1;
        float maxY = 1;
        float maxZoom = 1;
    };
    // A place's win figure and the figure set on it (none before any).
    struct WIN {
        CSpyItem* place = nullptr;
        CSpyItem* win = nullptr;
        CSpyItem* placed = nullptr;
    };

    // The room's own part of a record, item references as full names.
    struct Record {
        bool won = false;
        bool openPending = true;
        bool firstReset = true;
        cScreenInventaryPair::Record pairs;
        std::string previewPlace;
        std::string previewFigure;
        std::vector<std::pair<std::string, D3DXVECTOR2>> centres;
        struct Win {
            std::string place;
            std::string win;
            std::string placed;
        };
        std::vector<Win> winMap;
        cAnimateItems::Record pulse;
        cAnimHidingByColor::Record fade;
    };
    // False, with the reader failed, when it is cut short.
    static bool ReadRecord(SaveReader& in, Record& record);

    cZodiacBookPuzzleRoom();
    ~cZodiacBookPuzzleRoom() override;

    static std::string GetClassStaticName() { return "ZodiacBookPuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room: places,
    // figures or a preview not the room's own, centres or a win map not one
    // entry per place in place order, a centre that is not finite, pairs not
    // those built or pairing a figure's name with no figure of the book, a
    // pulse of other than places and figures, or a fade of other than the
    // clasp and the open page.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;
    void RenderAllItems() override;

    bool CheckEndOfGame() const;
    void GenerateRandomWinOrder();
    void OnGameVin();
    // The figure's zoom over a place at picture height y.
    float ScaledZoom(float y) const;

    bool IsWon() const override { return m_won; }
    bool IsOpenPending() const { return m_openPending; }
    bool IsUsable() const { return m_usable; }
    const ITEM_MASKS& GetMasks() const { return m_masks; }
    const std::vector<CSpyItem*>& GetPlaces() const { return m_places; }
    const std::vector<CSpyItem*>& GetFigures() const { return m_figures; }
    const cScreenInventaryPair& GetPairs() const { return m_pairs; }
    const TARGET_ITEM& GetPreview() const { return m_preview; }
    const SCALER& GetScaler() const { return m_scaler; }
    // Place order.
    const std::vector<std::pair<CSpyItem*, D3DXVECTOR2>>& GetCentres() const { return m_centres; }
    const std::vector<WIN>& GetWinMap() const { return m_winMap; }
    const cAnimateItems& GetPulse() const { return m_pulse; }
    const cAnimHidingByColor& GetFade() const { return m_fade; }
    // What the cursor shows over the room: the system cursor, or the
    // picture hung at the offset from the mouse.
    bool IsSystemCursorOverRoom() const { return m_cursorInside; }
    CSpyItem* GetCursorPicture() const { return m_shownItem; }
    D3DXVECTOR2 GetCursorOffset() const { return m_cursorOffset; }

private:
    WIN* WinOf(CSpyItem* place);
    // The entry whose place holds the figure; none for any other item.
    WIN* EntryHolding(const CSpyItem* figure);
    D3DXVECTOR2 CentreOf(CSpyItem* place) const;
    bool IsPlace(const CSpyItem* item) const;
    bool IsFigure(const CSpyItem* item) const;

    bool m_won = false;
    bool m_openPending = true;
    bool m_firstReset = true;
    // Built with every place and figure its settings name; without them the
    // book is an ordinary room.
    bool m_usable = false;
    cReSizeAndZoomAdapter m_adapter;
    ITEM_MASKS m_masks;
    std::vector<CSpyItem*> m_figures;
    std::vector<CSpyItem*> m_places;
    cScreenInventaryPair m_pairs;
    TARGET_ITEM m_preview;
    SCALER m_scaler;
    std::vector<std::pair<CSpyItem*, D3DXVECTOR2>> m_centres;
    // Centres not given in the settings: the places' middles.
    std::vector<bool> m_centreUnread;
    std::vector<WIN> m_winMap;
    cAnimateItems m_pulse;
    cAnimHidingByColor m_fade;
    CSpyItem* m_open = nullptr;
    CSpyItem* m_openLocks = nullptr;
    CSpyItem* m_fotos = nullptr;
    cPuzzleSound m_rightSound;
    cPuzzleSound m_wrongSound;
    cPuzzleSound m_openSound;
};
