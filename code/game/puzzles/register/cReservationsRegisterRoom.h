#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "game/puzzles/kit/controls/_cMenu.h"
#include "game/puzzles/kit/animation/cAnimHidingByColor.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A register book whose pages the player turns with two buttons, "BACK"
// and "NEXT". Each page is a scene item "PAGE" followed by its number. A
// turn cross-fades: the page left fades out while the new page fades in,
// and the two buttons and the optional "TARGET" fade in anew with it. Page
// turns change colours only, so the pages after the first are visible
// items of a transparent colour in the room's data. Everything else in the
// room is ordinary room play. Solve turns to the last page (a turn under
// way ends first), as the "NEXT" button would, then runs the ordinary
// passes there.
//
// room.ini, section "GAME": "pagesCount" (0 to 32767) and "showAfterReset"
// (non-zero: the register is shown by Reset; zero: at the first mouse
// action over an item once "NEXT" is visible). Sound "change_page".
//
// Without "GAME" the room logs it and has no pages and no show after
// reset. Without "BACK" or "NEXT" it logs it when built: pages never turn
// and the register opens only by "showAfterReset".
//
// The lights puzzle derives from it and keeps its pages, buttons and fades.
class cReservationsRegisterRoom : public CRoomBase {
public:
    static constexpr float kFadeTime = 0.75f;

    using FadeRecord = cAnimHidingByColor::Record;
    // The register's part of a record, item references as full names.
    struct Record {
        _cMenu::Record menu;
        FadeRecord fadeOut;
        FadeRecord fadeIn;
        std::string target;
        std::string next;
        std::string back;
        int16_t currentPage = 0;
        int16_t pagesCount = 0;
        bool showAfterReset = false;
    };
    // Reads a register's part, its page menu of as many buttons as it names
    // ("BACK" then "NEXT", each when the book has it); false, with the
    // reader failed, when it is cut short, its menu holds other buttons, or
    // it is open at a page outside 1 to its page count (1 for none).
    static bool ReadRecord(SaveReader& in, Record& record);

    cReservationsRegisterRoom();
    ~cReservationsRegisterRoom() override;

    static std::string GetClassStaticName() { return "ReservationsRegisterRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // Read by ReadRecord, checked by CheckRegisterRecord, then taken; a
    // record whose part is refused changes nothing of the room.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void ActionWithoutItemOnCursor(float dt) override;
    void ExecuteAllAccessibleActions() override;

    bool HandleNext(const GUI::EventArgs& args);
    bool HandleBack(const GUI::EventArgs& args);

    const _cMenu& GetPageMenu() const { return m_menu; }
    const cAnimHidingByColor& GetFadeOut() const { return m_fadeOut; }
    const cAnimHidingByColor& GetFadeIn() const { return m_fadeIn; }
    int GetCurrentPage() const { return m_currentPage; }
    int GetPagesCount() const { return m_pagesCount; }
    bool IsShowAfterReset() const { return m_showAfterReset; }
    CSpyItem* GetTarget() const { return m_target; }
    CSpyItem* GetNextButton() const { return m_next; }
    CSpyItem* GetBackButton() const { return m_back; }

protected:
    void EnableButton(CSpyItem* button, bool enabled);
    void PrepareAnimation(cAnimHidingByColor& fade);
    std::string PageName(int page) const;
    bool TurnTo(int page);

    // The register's part against the book as built: false, with `in`
    // failed saying why, when its menu holds other buttons than the book's
    // "BACK" and "NEXT" (no pressed looks), a background or decoration that
    // is no page, button or target, or a last item not the room's; when it
    // names buttons or a target not the book's, is open at a page outside 1
    // to the book's page count (1 for none), or fades other than pages,
    // buttons and the target. Its page count may differ: that is the
    // settings' of the game that saved it.
    bool CheckRegisterRecord(const Record& record, SaveReader& in) const;
    // Takes a checked part: the open page, the menu and the fades. The page
    // count and the show after reset stay the book's; after a record of
    // another count the buttons are set for the open page.
    void TakeRegisterRecord(const Record& record, SaveReader& in);

    // For a derived room that reads its own part after the register's: the
    // room's record read on `probe`, a copy of `in` (false, with `in`
    // failed, when it does not read), then the register's part by
    // ReadRecord and checked; false, with `in` failed, when that is cut
    // short or refused. TakeRegisterPart takes it.
    struct LoadedPart {
        explicit LoadedPart(cReservationsRegisterRoom&) {}
        Record record;
    };
    bool ReadRegisterPart(SaveReader& in, SaveReader& probe, LoadedPart& part);
    void TakeRegisterPart(LoadedPart& part);
    // A page of the book, a button or the target.
    bool IsRegisterItem(const CSpyItem* item) const;

    cReSizeAndZoomAdapter m_adapter;
    _cMenu m_menu;
    cAnimHidingByColor m_fadeOut;
    cAnimHidingByColor m_fadeIn;
    CSpyItem* m_target = nullptr;
    CSpyItem* m_next = nullptr;
    CSpyItem* m_back = nullptr;
    int16_t m_currentPage = 1;
    int16_t m_pagesCount = 0;
    bool m_showAfterReset = false;
};
