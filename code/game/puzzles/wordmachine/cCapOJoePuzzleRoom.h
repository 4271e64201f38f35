#pragma once

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/controls/_cMenu.h"
#include "game/puzzles/kit/animation/cAnimatedLights.h"
#include "game/puzzles/kit/animation/cAnimatedLightsWave.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/puzzles/kit/animation/cSimpleTimer.h"
#include "game/puzzles/wordmachine/cInputSymbolsManager.h"
#include "game/rooms/CRoomBase.h"
#include "vorn/gfx/aGDI.h"

class CInventory;
class CSpyItem;
class SaveReader;

// A coin-operated word machine. Its screen shows six clue words in two
// columns of three, the theme word they point to, and an alphabet row. On
// every Reset it shuffles through its puzzles ("tests") and settles on one,
// revealing a few letters for free. Each token or coin dropped into the
// slot pays for one letter, chosen on the alphabet row and revealed in
// every word; enough found letters make the machine pay a coin back. The
// lever opens the theme row for typing; the right word wins (the lights
// run, the ticket rises), and a player with nothing left to pay with must
// guess: a wrong word or giving up resets the machine and hands back five
// coins.
//
// room.ini:
//   [GroupNames] Names (seven row names: six clues, then the theme), chars
//     (the alphabet row), OpenAtStartChars, wordsx, wordsdx, wordsy (the y
//     of rows 1/4, 2/5, 3/6, the theme row and the alphabet row)
//   [Test1], [Test2], ... one word per row name; autoshowwords (letters
//     revealed first) and disabledStartGenWords (never revealed for free)
//   [Options] entertheme.x/.y, MoneyHole.moveSpeed, TicketHole.moveSpeed,
//     SimpleTimer.time/.count (the shuffle), nTargetTest (optional),
//     nSmblsToVinACoin, FindedSmblTime, Lights.y0/.yN/.dy/.x1/.x2/.r
//
// A definition the machine cannot run (not seven different row names,
// fewer than five row heights, no test, a light step that is not positive,
// no side light, a coin or ticket speed not above 0 or beyond kMaxSpeed, a
// word or the alphabet longer than its row shows on the room's picture,
// which is the glass the rows are drawn on)
// is logged once when the room is built, and the room then stays an
// ordinary room: no shuffle, no slot, no letter rows, no entry buttons,
// Solve only as the base room. A negative shuffle or highlight time reads
// as 0, logged; the counts (free letters, shuffle steps, letters to a coin,
// at least 1) are held to 16 bits, the light radius to 0 or more and the
// entry row's place to the room's picture, each with one line.
class cCapOJoePuzzleRoom : public CRoomBase {
public:
    // The alphabet row's name among the letter rows.
    static const std::string mChars;
    static constexpr int kCoins = 28;  // MONEY2 to MONEY29
    static constexpr int kFreeCoinsOnLoss = 5;
    static constexpr size_t kCountTextMax = 254;
    // Screen pixels a second for the rolling coin and the rising ticket: far
    // faster than any roll, far slower than leaving an int's range.
    static constexpr float kMaxSpeed = 100000.0f;

    struct TASK_INFO {
        std::string mask;
        std::string word;
    };
    struct TASK {
        std::vector<TASK_INFO> words;
        std::string autoshowwords;
        std::string disabledStartGenWords;
    };
    struct FINDED_SMBL {
        D3DXVECTOR2 position{0, 0};
        float time = 0;
    };
    struct TockenLights {
        std::vector<CSpyItem*> left;
        std::vector<CSpyItem*> right;
        CSpyItem* enterToken = nullptr;
    };
    struct MESSAGES {
        CSpyItem* freeLetters = nullptr;
        CSpyItem* outOfTokens = nullptr;
        CSpyItem* tokenBonus = nullptr;
        _cMenu menu;
    };

    // The room's own part of a saved record, as read before the room takes
    // any of it (the save inspector prints it). Item references are full
    // names, "" for none.
    struct Record {
        cInputSymbolsManager::Record slots;

        std::string alphabet;
        int16_t currentTest = -1;
        std::string themeGroup;
        uint16_t foundLetters = 0;
        int32_t targetTest = -1;
        uint16_t paidLetters = 0;
        uint16_t freeLettersAtStart = 0;
        uint16_t lettersPerCoin = 0;
        bool solutionMode = false;
        std::string savedThemeMask;
        bool won = false;
        cSimpleTimer::Record shuffle;
        std::string slot, slotLeft, slotRight, coinInFlight;
        bool fromLeft = false;
        float coinSpeed = 0;
        bool movingIn = false;
        std::list<std::string> coinsInMachine;
        std::list<std::string> coins;
        std::string ticket, ticketHole;
        float ticketSpeed = 0;
        bool ticketRising = false;
        std::vector<FINDED_SMBL> highlights;
        float highlightTime = 0;
        cAnimatedLightsWave::Record wave1, wave2;
        cAnimatedLights::Record tokenLights;
        _cMenu::Record entryMenu;
        D3DXVECTOR2 themeEntry{0, 0};
        D3DXVECTOR2 themeHome{0, 0};
        _cMenu::Record messageMenu;
        float lightRadius = 0;
        uint32_t spareColour = 0;
        std::string firstCoin, countText;
        bool outOfTokens = false;
        bool messageAtFrameStart = false;
        std::vector<TASK> tests;
    };
    // Reads the part of a machine whose letter slots hold `groups` rows and
    // whose entry menu has `entryButtons` buttons (a built machine has eight
    // rows, its seven and the alphabet, and two buttons). False, with the
    // reader failed, when it is cut short, a time or speed is no number, or
    // the current test is neither -1 nor one of the tests.
    static bool ReadRecord(SaveReader& in, size_t groups, Record& record, size_t entryButtons = 2);

    cCapOJoePuzzleRoom();
    ~cCapOJoePuzzleRoom() override;

    static std::string GetClassStaticName() { return "CapOJoePuzzleRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A refused part changes nothing of the room, base part included: one
    // its reader refuses, or one that does not fit the machine as built
    // (rows, tests and lamps of another count, coins, slots, ticket or
    // menus that are not the machine's own items, a coin in flight that is
    // neither one of its coins nor a token). A saved coin or ticket speed
    // the settings could not give is the machine's own, logged. The target
    // test, the free letters at a test's start and the letters a coin costs
    // stay the settings', and the count shows in the room's text.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    void Entry(const std::string& investigationName, CSpyItem* entryItem) override;
    void Exit() override;
    STATE FrameMove(float dt, bool paused) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;
    void ActionWithoutItemOnCursor(float dt) override;
    void RenderAllItems() override;

    // ---- play
    void StartTest(int index);
    bool HandleOnGenerateRoom(const GUI::EventArgs& args);
    bool HandleOnEndGeneratingRoom(const GUI::EventArgs& args);
    bool OnPressWord(int index, bool& notFound, bool showMessage, bool alwaysDisable);
    void ShowCharForTest(char letter, bool& notFound, bool all);
    bool CheckEndOfGame();
    void UpdateCountText();
    void OnSolve();
    bool HandleOnEnter(const GUI::EventArgs& args);
    bool HandleOnCancel(const GUI::EventArgs& args);
    void OnGameVin();
    void OnGameFailed(bool notFound);
    void OnCanUseABC();
    void OnCanntUseABC();
    void StartAnimatedTODO(bool all);

    // ---- coins, tokens and the prize
    void Action(float dt);
    void DoMoneyAnimation(float dt);
    void OnPushMoney();
    void OnWinMoney();
    void DoTicketAnimation(float dt);
    void MoveAnimToFront(bool fromRight);
    // Colours one lamp per light from `lamp` on; returns the lamp after.
    size_t RenderLights(const cAnimatedLights& lights, size_t lamp);

    // The count text's format applied to n: its first integer conversion
    // (%d, %i or %u, with flags and width) takes n, every other %-sequence
    // stays as written, and the text is cut at kCountTextMax characters.
    static std::wstring FormatCount(const std::wstring& format, int n);

    // Whether the slot takes the item: one of the machine's own coins (paid
    // out, or handed back on a loss) or a token (named TOKEN with a number
    // or none). Anything else, an item named like a coin among them (MONEY1,
    // the tokens' image, or another room's MONEY7), is refused as any item
    // that is no coin: rolled in, it would be kept among the machine's coins,
    // which its record cannot name. The record's coin in flight is held to
    // the same.
    bool TakesCoin(const CSpyItem* item) const;

    // ---- what the machine holds, for the investigation and for tests
    bool IsUsable() const { return m_usable; }
    cInputSymbolsManager& GetSlots() { return m_slots; }
    const std::string& GetAlphabet() const { return m_alphabet; }
    const std::list<std::string>& GetGroupNames() const { return m_groupNames; }
    const std::vector<TASK>& GetTests() const { return m_tests; }
    int16_t GetCurrentTest() const { return m_currentTest; }
    const std::string& GetThemeGroupName() const { return m_themeGroupName; }
    uint16_t GetFoundLetters() const { return m_foundLetters; }
    int32_t GetTargetTest() const { return m_targetTest; }
    uint16_t GetPaidLetters() const { return m_paidLetters; }
    uint16_t GetFreeLettersAtStart() const { return m_freeLettersAtStart; }
    uint16_t GetLettersPerCoin() const { return m_lettersPerCoin; }
    bool IsSolutionMode() const { return m_solutionMode; }
    const std::string& GetSavedThemeMask() const { return m_savedThemeMask; }
    bool IsWon() const override { return m_won; }
    const cSimpleTimer& GetShuffleTimer() const { return m_shuffle; }
    CSpyItem* GetCoinInFlight() const { return m_coinInFlight; }
    bool IsFromLeft() const { return m_fromLeft; }
    bool IsMovingIn() const { return m_movingIn; }
    const std::list<CSpyItem*>& GetCoinsInMachine() const { return m_coinsInMachine; }
    const std::list<CSpyItem*>& GetCoins() const { return m_coins; }
    bool IsTicketRising() const { return m_ticketRising; }
    const std::list<FINDED_SMBL>& GetHighlights() const { return m_highlights; }
    float GetHighlightTime() const { return m_highlightTime; }
    const cAnimatedLightsWave& GetWave(int i) const { return i == 0 ? m_wave1 : m_wave2; }
    const cAnimatedLights& GetTokenLights() const { return m_tokenLights; }
    const TockenLights& GetTokenLamps() const { return m_tokenLamps; }
    const _cMenu& GetEntryMenu() const { return m_entryMenu; }
    const MESSAGES& GetMessages() const { return m_messages; }
    D3DXVECTOR2 GetThemeEntryPosition() const { return m_themeEntry; }
    D3DXVECTOR2 GetThemeHomePosition() const { return m_themeHome; }
    const std::vector<CSpyItem*>& GetSideLamps() const { return m_sideLamps; }
    bool IsOutOfTokens() const { return m_outOfTokens; }

private:
    // A speed of a record: the machine's own, with one line, when the
    // saved one is not above 0 and at most kMaxSpeed, as the settings
    // allow.
    float HeldSpeed(const char* key, float saved, float own) const;
    // Why the record does not fit the machine as built; "" when it does.
    std::string CheckRecord(const Record& record) const;
    // Checks the limits a machine's data must keep; logs the first one broken.
    bool CheckDefinition(const std::list<int>& wordsY, float lightsStep);
    // Sets the glass the rows show on; why a word, or the alphabet, is
    // longer than its row shows there, or "" when every one fits.
    std::string WordTooLong();
    bool MessageShown() const { return m_messages.menu.IsVisible(); }
    // The image that rolls for the coin in flight: MONEY1 for a token.
    CSpyItem* RollingImage() const;
    // Puts the coin back among the coins in the machine, in list order.
    void PutCoinIntoMachine(CSpyItem* coin);
    void MoveToFront(CSpyItem* item);
    bool TestStarted() const { return m_currentTest >= 0 && static_cast<size_t>(m_currentTest) < m_tests.size(); }

    // Field order as the record keeps them.
    cReSizeAndZoomAdapter m_adapter;
    cInputSymbolsManager m_slots;
    std::string m_alphabet;
    std::list<std::string> m_groupNames;
    std::vector<TASK> m_tests;
    int16_t m_currentTest = -1;
    std::string m_themeGroupName;
    uint16_t m_foundLetters = 0;
    int32_t m_targetTest = -1;
    uint16_t m_paidLetters = 0;
    uint16_t m_freeLettersAtStart = 0;
    uint16_t m_lettersPerCoin = 0;
    bool m_solutionMode = false;
    std::string m_savedThemeMask;
    bool m_won = false;
    cSimpleTimer m_shuffle;
    CSpyItem* m_solve = nullptr;
    CSpyItem* m_solvePushed = nullptr;
    CSpyItem* m_solveDisabled = nullptr;
    CSpyItem* m_slot = nullptr;
    CSpyItem* m_slotLeft = nullptr;
    CSpyItem* m_slotRight = nullptr;
    CSpyItem* m_coinInFlight = nullptr;
    bool m_fromLeft = false;
    float m_coinSpeed = 0;
    bool m_movingIn = false;
    // Kept in the order of the coins list, so that the coin paid out and
    // the record do not depend on where the items happen to lie in memory.
    std::list<CSpyItem*> m_coinsInMachine;
    std::list<CSpyItem*> m_coins;
    CSpyItem* m_ticket = nullptr;
    CSpyItem* m_ticketHole = nullptr;
    float m_ticketSpeed = 0;
    bool m_ticketRising = false;
    std::list<FINDED_SMBL> m_highlights;
    float m_highlightTime = 0;
    CSpyItem* m_screenCover = nullptr;
    cAnimatedLightsWave m_wave1{2.0f};
    cAnimatedLightsWave m_wave2{2.0f};
    cAnimatedLights m_tokenLights;
    TockenLights m_tokenLamps;
    _cMenu m_entryMenu;
    D3DXVECTOR2 m_themeEntry{0, 0};
    D3DXVECTOR2 m_themeHome{0, 0};
    MESSAGES m_messages;
    CSpyItem* m_textWords = nullptr;
    CSpyItem* m_textBuyALetter = nullptr;
    CSpyItem* m_textCommonTheme = nullptr;
    float m_lightRadius = 0;
    aGDI m_spareGDI;
    std::vector<CSpyItem*> m_sideLamps;
    CSpyItem* m_firstCoin = nullptr;
    CSpyItem* m_countText = nullptr;
    bool m_outOfTokens = false;
    bool m_messageAtFrameStart = false;

    // Whether the data let the machine be built; false: an ordinary room.
    bool m_usable = false;
    // The letter rows built, in their map order (the record's order).
    std::vector<std::string> m_builtGroups;
    // The tests whose shortage of free letters is logged already.
    std::set<int> m_shortTestsLogged;
    CSpyItem* m_cancel = nullptr;
    CSpyItem* m_cancelPressed = nullptr;
    CSpyItem* m_concede = nullptr;
    CSpyItem* m_concedePressed = nullptr;
    CSpyItem* m_caption = nullptr;
    cPuzzleSound m_soundTokenPutting;
    cPuzzleSound m_soundTokenBonus;
    cPuzzleSound m_soundSolve;
    cPuzzleSound m_soundShuffling;
    cPuzzleSound m_soundFreeLetters;
    cPuzzleSound m_soundCloseMsg;
    cPuzzleSound m_soundOutOfTokens;
    cPuzzleSound m_soundLost;
    cPuzzleSound m_soundWon;
};
