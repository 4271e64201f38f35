/*
 * Runs a word machine: seven rows of hidden words plus an alphabet row, a coin slot, side lamps
 * and a ticket that rises on a win. AfterLoadInit reads the settings, lays out the rows, clones
 * coins and lamps and wires the menus, and leaves m_usable false when the data is incomplete;
 * Reset then deals all coins into the machine and starts the shuffle, which starts tests until it
 * settles on one. A coin or token rolled into the slot buys one letter click; every
 * m_lettersPerCoin found letters roll a coin back out, and typing the last row's word in the entry
 * panel wins. While a coin rolls or a message is up, the frame and clicks wait; SaveSelf and
 * LoadSelf write and read the same field order, and a load is checked against the machine as built
 * before anything of the room changes.
 */
#include "game/puzzles/wordmachine/cCapOJoePuzzleRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <set>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/kit/common/cPuzzleSettings.h"
#include "game/resources/CResManager.h"
#include "game/rooms/CInventory.h"
#include "game/rooms/CRoomPersonages.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gfx/aImage.h"
#include "vorn/input/aInputServer.h"
#include "vorn/kernel/aKeyCodes.h"
#include "vorn/kernel/aLog.h"
#include "vorn/kernel/a_random.h"

// The name of the alphabet row among the letter groups; CheckDefinition refuses it as a word row
// name so the two never share a group.
const std::string cCapOJoePuzzleRoom::mChars = "chars";

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr const char* kFontFile = "fonts:Font_CapOJoe.ini";
// A sane bound on the side lights of a wave: each is a cloned lamp item.
constexpr int kMaxLightsPerWave = 256;
// Each of these lamps on the token panel has a left and a right item, named with suffixes 1 to
// kTokenLights.
constexpr int kTokenLights = 3;
// Only these tokens keep the player from running out of means to pay.
constexpr int kCountedTokens = 5;
// OnGameVin clears the inventory of "MONEY" and "TOKEN" items numbered 1 up to this.
constexpr int kMaxNumberedItem = 29;
// The counts of the data are kept in 16 bits.
constexpr int kMaxCount = std::numeric_limits<uint16_t>::max();

// Why a speed of the section "Options" cannot roll a coin or raise the
// ticket: at 0 or below it never arrives, beyond kMaxSpeed it leaves any
// place an int can hold.
std::string speedBroken(const char* key, float speed) {
    // 160 bytes holds the fixed text, a key of the "Options" section and two %g numbers; snprintf
    // cuts anything longer instead of overrunning.
    char text[160];
    std::snprintf(text, sizeof text, "[Options] \"%s\" is %g, it must be above 0 and at most %g", key,
                  static_cast<double>(speed), static_cast<double>(cCapOJoePuzzleRoom::kMaxSpeed));
    return text;
}

// An item's kind: its name without the number it ends in ("MONEY",
// "TOKEN").
std::string kindOf(const CSpyItem& item) {
    // The name is copied so the item's own name stays as it is.
    std::string kind = item.GetName();
    OutNumbersFromEndOfString(kind);
    return kind;
}

// A token of the case: it pays one letter and is gone, rolled as the first
// coin's image.
bool isToken(const CSpyItem* item) { return item != nullptr && compare(kindOf(*item), "TOKEN"); }

// Both give 0 for a missing item, so slot bounds built from them stay defined when a slot side is
// absent.
float itemX(const CSpyItem* item) { return item != nullptr ? item->GetCoord().x : 0.0f; }
float itemW(const CSpyItem* item) { return item != nullptr ? static_cast<float>(item->GetWidth()) : 0.0f; }

void show(CSpyItem* item, bool visible) {
    if (item != nullptr) item->SetVisible(visible);
}

bool visible(const CSpyItem* item) { return item != nullptr && item->IsVisible(); }

void flash(CSpyItem* item, bool on) {
    if (item != nullptr) item->SetFlash(on);
}

// Every input helper below checks for a missing input server, so a frame without one reads as no
// click and no key.
const aInputServer* input() { return aInputServer::GetInstance(); }

bool buttonDownNow() { return input() != nullptr && input()->isMouseButtonDownNow(0); }
bool buttonHeld() { return input() != nullptr && input()->isMouseButtonPressed(0); }

// The brightness of a light as an alpha byte.
uint8_t alphaOf(float brightness) {
    // For example 0.5 gives 127.5, cut to 127; a brightness of 0, below 0 or NaN fails t > 0 and
    // gives 0, and anything at or above 1 gives 255.
    const float t = 255.0f * brightness;
    if (!(t > 0)) return 0;
    return t >= 255.0f ? 255 : static_cast<uint8_t>(t);
}

}  // namespace

// The adapter holds the room's position and zoom, and the letter rows are built on it, so rows
// follow the room when it is shifted or zoomed.
cCapOJoePuzzleRoom::cCapOJoePuzzleRoom() : m_adapter(m_position, m_zoom), m_slots(kFontFile, m_adapter) {
    m_properties.m_solveButtonEnabled = true;
}

cCapOJoePuzzleRoom::~cCapOJoePuzzleRoom() = default;

// ---- building

bool cCapOJoePuzzleRoom::CheckDefinition(const std::list<int>& wordsY, float lightsStep) {
    // The checks run in order and only the first broken rule is logged; an empty text at the end
    // means the definition is whole.
    std::string broken;
    const std::set<std::string> distinct(m_groupNames.begin(), m_groupNames.end());
    // Exactly seven distinct names are needed: six word rows and the theme row that AfterLoadInit
    // lays out from them.
    if (m_groupNames.size() != 7 || distinct.size() != 7 || distinct.count(mChars) != 0)
        broken = "\"Names\" must give seven different row names other than \"" + mChars + "\", it gives " +
                 std::to_string(m_groupNames.size());
    else if (wordsY.size() < 5)
        broken = "\"wordsy\" must give five row heights, it gives " + std::to_string(wordsY.size());
    else if (m_tests.empty())
        broken = "there is no section \"Test1\"";
    else if (!(lightsStep > 0))
        broken = "\"Lights.dy\" must be above 0";
    else if (m_wave1.GetLightsCount() == 0)
        broken = "there is no side light (\"Lights.y0\" must lie below \"Lights.yN\")";
    else if (!(m_coinSpeed > 0 && m_coinSpeed <= kMaxSpeed))
        broken = speedBroken("MoneyHole.moveSpeed", m_coinSpeed);
    else if (!(m_ticketSpeed > 0 && m_ticketSpeed <= kMaxSpeed))
        broken = speedBroken("TicketHole.moveSpeed", m_ticketSpeed);
    else
        broken = WordTooLong();
    // A false result keeps m_usable false, so the room then passes all clicks and actions to
    // CRoomBase.
    if (broken.empty()) return true;
    a_log("cCapOJoePuzzleRoom : %s: %s; the word machine does not run", m_name.c_str(), broken.c_str());
    return false;
}

std::string cCapOJoePuzzleRoom::WordTooLong() {
    // The glass the rows show on: the room's picture, in its own pixels (the room is not placed yet,
    // nor are its items, the screen cover among them).
    if (m_background != nullptr)
        m_slots.SetGlass(D3DXVECTOR2(0, 0), D3DXVECTOR2(static_cast<float>(m_background->getWidth()),
                                                        static_cast<float>(m_background->getHeight())));
    // For a row placed at "at", gives an empty text when its letters fit the slots the font leaves
    // from there to the glass edge, else a line naming the section, row and both counts.
    const auto tooLong = [this](const std::string& where, const std::string& row, size_t letters,
                                const D3DXVECTOR2& at) {
        const size_t fit = m_slots.SlotsThatFit(at);
        if (letters <= fit) return std::string();
        return where + " \"" + row + "\" has " + std::to_string(letters) + " letters, its row shows at most " +
               std::to_string(fit);
    };
    // The alphabet row is checked first, then every test's words in the order of the names,
    // stopping at the first row that does not fit.
    std::string broken = tooLong("[GroupNames]", mChars, m_alphabet.size(), m_slots.GetGroupCoord(mChars));
    // Words are paired with m_groupNames in order; AfterLoadInit gives each test one word per
    // name, so the name iterator stays in range.
    for (size_t t = 0; t < m_tests.size() && broken.empty(); ++t) {
        auto name = m_groupNames.begin();
        for (const TASK_INFO& word : m_tests[t].words) {
            const std::string where = "[Test" + std::to_string(t + 1) + "]";
            broken = tooLong(where, *name, word.word.size(), m_slots.GetGroupCoord(*name));
            // The theme is typed in the entry panel too.
            if (broken.empty() && *name == m_themeGroupName)
                broken = tooLong(where, *name, word.word.size(), m_themeEntry);
            if (!broken.empty()) break;
            ++name;
        }
    }
    return broken;
}

// Builds the machine from the room settings and items; it may run again for new resources, so all
// state of an earlier build is dropped first.
void cCapOJoePuzzleRoom::AfterLoadInit() {
    // Building waits until the room state and its resources say it is time.
    if (!IsTimeToBuild(m_state, m_res)) return;
    CRoomBase::AfterLoadInit();
    // The items and rows of an earlier build went with its resources.
    m_usable = false;
    m_slots.ClearAll();
    m_builtGroups.clear();
    m_shortTestsLogged.clear();
    m_groupNames.clear();
    m_tests.clear();
    m_currentTest = -1;
    m_coins.clear();
    m_coinsInMachine.clear();
    m_sideLamps.clear();
    m_highlights.clear();
    // Fresh waves and lights have no lamps; the side lamps are added again below from the
    // "Options" section.
    m_wave1 = cAnimatedLightsWave(2.0f);
    m_wave2 = cAnimatedLightsWave(2.0f);
    m_tokenLights = cAnimatedLights();
    m_tokenLamps = TockenLights();
    m_shuffle = cSimpleTimer();
    m_entryMenu = _cMenu();
    m_messages.menu = _cMenu();

    // The settings reader logs each missing or refused key with the room name; the Get...In calls
    // clamp to their range or take their default.
    cPuzzleSettings settings(m_settings, m_name);
    std::list<int> wordsY;
    if (settings.TryGoSection("GroupNames")) {
        settings.GetList(m_groupNames, "Names");
        m_alphabet = settings.GetString("chars");
        // Free letters at the start of a test, held to 0..65535 so the 16-bit field cannot wrap.
        m_freeLettersAtStart = static_cast<uint16_t>(settings.GetIntIn("OpenAtStartChars", 0, kMaxCount, 0));
        const float x = settings.GetFloat("wordsx");
        const float dx = settings.GetFloat("wordsdx");
        settings.GetIntList(wordsY, "wordsy");
        // Rows are laid out only when seven names and five heights exist; otherwise
        // CheckDefinition refuses the machine, so these index reads stay in range.
        if (m_groupNames.size() >= 7 && wordsY.size() >= 5) {
            std::vector<float> y;
            for (int v : wordsY) y.push_back(static_cast<float>(v));
            auto name = m_groupNames.begin();
            // Two columns of three: names 1 to 3 at x and names 4 to 6 at x + dx, each column at
            // heights y[0], y[1], y[2]; the seventh name is the theme row at y[3] and the alphabet
            // at y[4].
            const D3DXVECTOR2 at[6] = {{x, y[0]}, {x, y[1]}, {x, y[2]}, {x + dx, y[0]}, {x + dx, y[1]}, {x + dx, y[2]}};
            for (int i = 0; i < 6; ++i, ++name) m_slots.AddGroup(*name, at[i], "", false);
            // After six increments the iterator stands on the seventh name, the theme whose word
            // wins the game.
            m_themeGroupName = *name;
            m_slots.AddGroup(m_themeGroupName, D3DXVECTOR2(x, y[3]), "", false);
            m_slots.AddGroup(mChars, D3DXVECTOR2(x, y[4]), "", true);
            std::set<std::string> names(m_groupNames.begin(), m_groupNames.end());
            names.insert(mChars);
            // Sorted through the set; CheckRecord compares a record's rows to this list one by
            // one.
            m_builtGroups.assign(names.begin(), names.end());
        }
        m_slots.SetFontScale(0.9f);
        // Tests are read from "Test1" upward and stop at the first missing number, so a gap hides
        // all later tests.
        for (int n = 1; settings.TryGoSection("Test" + std::to_string(n)); ++n) {
            TASK test;
            for (const std::string& group : m_groupNames) {
                std::string word = settings.GetString(group);
                test.words.push_back(TASK_INFO{"", upper_string(word)});
            }
            if (settings.HasKey("autoshowwords")) {
                test.autoshowwords = settings.GetString("autoshowwords");
                upper_string(test.autoshowwords);
            }
            if (settings.HasKey("disabledStartGenWords")) {
                test.disabledStartGenWords = settings.GetString("disabledStartGenWords");
                upper_string(test.disabledStartGenWords);
            }
            m_tests.push_back(std::move(test));
        }
    }

    // Any of these may be missing; every use checks it for null, and CheckRecord requires a record
    // to name the same items.
    m_ticket = GetItem("TICKET");
    m_ticketHole = GetItem("TICKET_HOLE");
    m_solve = GetItem("SOLVE");
    m_solvePushed = GetItem("SOLVE_PUSHED");
    m_solveDisabled = GetItem("SOLVE_DISABLED");
    m_slot = GetItem("MONEY_HOLE");
    m_slotLeft = GetItem("MONEY_HOLE_LEFT");
    m_slotRight = GetItem("MONEY_HOLE_RIGHT");
    m_coinInFlight = nullptr;

    float lightsStep = 0;
    if (settings.TryGoSection("Options")) {
        // The entry row lies on the picture, as the letter rows do.
        const float width = m_background != nullptr ? static_cast<float>(m_background->getWidth()) : kMaxSpeed;
        const float height = m_background != nullptr ? static_cast<float>(m_background->getHeight()) : kMaxSpeed;
        m_themeEntry = D3DXVECTOR2(settings.GetFloatIn("entertheme.x", 0, width, 0),
                                   settings.GetFloatIn("entertheme.y", 0, height, 0));
        m_themeHome = m_slots.GetGroupCoord(m_themeGroupName);
        m_coinSpeed = settings.GetFloat("MoneyHole.moveSpeed");
        m_ticketSpeed = settings.GetFloat("TicketHole.moveSpeed");
        m_shuffle.Init(settings.GetTime("SimpleTimer.time"),
                       static_cast<uint16_t>(settings.GetIntIn("SimpleTimer.count", 0, kMaxCount, 0)));
        // -1 lets the shuffle settle on whichever test it last drew; another value outside the
        // tests is ignored where it is used.
        m_targetTest = settings.HasKey("nTargetTest") ? settings.GetInt("nTargetTest") : -1;
        // At 0 found letters a coin would be owed before any letter is found.
        m_lettersPerCoin = static_cast<uint16_t>(settings.GetIntIn("nSmblsToVinACoin", 1, kMaxCount, 1));
        m_highlightTime = settings.GetTime("FindedSmblTime");
        m_lightRadius = settings.GetFloatIn("Lights.r", 0, std::numeric_limits<float>::max(), 0);
        const float y0 = settings.GetFloat("Lights.y0");
        const float yN = settings.GetFloat("Lights.yN");
        lightsStep = settings.GetFloat("Lights.dy");
        const float x1 = settings.GetFloat("Lights.x1");
        const float x2 = settings.GetFloat("Lights.x2");
        // A step too small to move y on would never end the rows.
        if (lightsStep > 0) {
            int lights = 0;
            // Example: y0 = 100, yN = 160, dy = 20 gives lights at 100, 120 and 140, so three per
            // wave and six side lamps; the y + step > y test stops a step too small to change a
            // large y.
            for (float y = y0; y < yN && lights < kMaxLightsPerWave && y + lightsStep > y; y += lightsStep, ++lights) {
                m_wave1.AddLight(D3DXVECTOR2(x1, y));
                m_wave2.AddLight(D3DXVECTOR2(x2, y));
            }
        }
    } else {
        m_targetTest = -1;
    }

    // From here on the items are looked up only for a machine that passes every rule.
    if (!CheckDefinition(wordsY, lightsStep)) {
        // No letter rows either: what the record of an unbuilt machine
        // holds must not hang on how far its data got.
        m_slots.ClearAll();
        m_builtGroups.clear();
        return;
    }

    // The token panel: one entry lamp plus kTokenLights animated lights, each driving a left and a
    // right item by index.
    m_tokenLamps.enterToken = GetItem("ENTER_TOKEN");
    for (int i = 1; i <= kTokenLights; ++i) {
        m_tokenLights.AddLight(D3DXVECTOR2(0, 0));
        m_tokenLamps.left.push_back(GetItem("ENTER_TOKEN_SL" + std::to_string(i)));
        m_tokenLamps.right.push_back(GetItem("ENTER_TOKEN_SR" + std::to_string(i)));
    }

    // MONEY1 stays out of m_coins: it is only the image a token rolls as.
    m_firstCoin = GetItem("MONEY1");
    if (m_firstCoin != nullptr) {
        m_firstCoin->Reset();
        // The clones MONEY2 to MONEY(kCoins + 1) are the machine's coins; a failed clone is
        // skipped, so m_coins may hold fewer.
        for (int n = 2; n <= kCoins + 1; ++n)
            if (CSpyItem* coin = m_items.CloneItem("MONEY1", "MONEY" + std::to_string(n), nullptr, nullptr))
                m_coins.push_back(coin);
    }
    m_screenCover = GetItem("DISABLED_SCREEN");

    m_shuffle.SetWorkEvent(GUI::Subscriber(&cCapOJoePuzzleRoom::HandleOnGenerateRoom, this));
    m_shuffle.SetEndEvent(GUI::Subscriber(&cCapOJoePuzzleRoom::HandleOnEndGeneratingRoom, this));

    // One lamp item per light of both waves: the original plus clones named LIGHT0 upward; Reset
    // places them wave 1 first, then wave 2.
    const size_t lamps = m_wave1.GetLightsCount() + m_wave2.GetLightsCount();
    if (CSpyItem* lamp = GetItem("LIGHT")) {
        lamp->Reset();
        m_sideLamps.push_back(lamp);
        // i + 1 < lamps keeps the count at lamps in all, and also holds when lamps is 0.
        for (size_t i = 0; i + 1 < lamps; ++i)
            if (CSpyItem* clone = m_items.CloneItem("LIGHT", "LIGHT" + std::to_string(i), nullptr, nullptr))
                m_sideLamps.push_back(clone);
    }

    m_countText = GetItem("COUNT_INFO");
    m_textBuyALetter = GetItem("TEXT_BUY_A_LETTER");
    m_textWords = GetItem("TEXT_WORDS");
    m_textCommonTheme = GetItem("TEXT_COMMON_THEME");

    // The entry menu is the theme entry panel: its background, decorations, then Cancel and ENTER
    // buttons added after Clear.
    m_entryMenu.m_background = GetItem("INPUT_MESSAGE");
    for (const char* name : {"INPUT_STAR1", "INPUT_STAR2", "INPUT_CAPTION", "INPUT_CAPTION1"})
        if (CSpyItem* item = GetItem(name)) m_entryMenu.AddItem(item);

    m_messages.menu.m_background = GetItem("MESSAGE_MENU");
    m_messages.tokenBonus = GetItem("TEXT_TOKEN_BONUS");
    m_messages.freeLetters = GetItem("TEXT_5_FREE_LETTERS");
    m_messages.outOfTokens = GetItem("TEXT_OUT_OF_TOKENS");
    m_caption = GetItem("MAINWINDOW_CAPTION");

    cPuzzleSound typing;
    typing.Find(m_res, m_name, "cupojoe_type_letter");
    m_slots.SetSound(typing.Get());
    m_soundTokenPutting.Find(m_res, m_name, "cupojoe_token_putting");
    m_soundTokenBonus.Find(m_res, m_name, "cupojoe_token_bonus");
    m_soundSolve.Find(m_res, m_name, "cupojoe_solve");
    m_soundShuffling.Find(m_res, m_name, "cupojoe_shuffling_letters");
    m_soundFreeLetters.Find(m_res, m_name, "cupojoe_5_free_letters");
    m_soundCloseMsg.Find(m_res, m_name, "cupojoe_close_msg");
    m_soundOutOfTokens.Find(m_res, m_name, "cupojoe_out_of_tockens");
    m_soundLost.Find(m_res, m_name, "cupojoe_lost");
    m_soundWon.Find(m_res, m_name, "cupojoe_won");

    m_cancel = GetItem("BTN_CANCEL");
    m_cancelPressed = GetItem("BTN_CANCEL_PRESSED");
    m_concede = GetItem("BTN_CONCEDE_GAME");
    m_concedePressed = GetItem("BTN_CONCEDE_GAME_PRESSED");
    m_entryMenu.Clear();
    // Cancel is the first button; OnGameFailed swaps it for Concede and Reset swaps it back, and
    // CheckRecord accepts either pair there.
    m_entryMenu.AddButton(m_cancel, GUI::Subscriber(&cCapOJoePuzzleRoom::HandleOnCancel, this), m_cancelPressed);
    m_entryMenu.AddButton(GetItem("BTN_ENTER_SOLUTION"), GUI::Subscriber(&cCapOJoePuzzleRoom::HandleOnEnter, this),
                          GetItem("BTN_ENTER_SOLUTION_PRESSED"));
    m_usable = true;
}

// ---- reset, entry, exit, Solve

void cCapOJoePuzzleRoom::Reset() {
    // Cleared before the build checks so an unbuilt room keeps no loss pending.
    m_outOfTokens = false;
    if (!HasBeenBuilt(m_state)) return;
    CRoomBase::Reset();
    if (!m_usable) return;
    m_coinInFlight = nullptr;
    m_slots.Reset();
    // Starting the shuffle runs HandleOnGenerateRoom on each of its works and
    // HandleOnEndGeneratingRoom at its end.
    m_shuffle.Start();
    m_foundLetters = 0;
    m_paidLetters = 0;
    m_won = false;
    m_solutionMode = false;
    m_ticketRising = false;
    m_highlights.clear();
    m_coinsInMachine.clear();
    // Every coin starts inside the machine and hidden, in the order of m_coins, ready to be paid
    // out.
    for (CSpyItem* coin : m_coins) {
        m_coinsInMachine.push_back(coin);
        coin->SetVisible(false);
    }
    m_wave1.Reset();
    m_wave2.Reset();
    m_tokenLights.Reset();
    // One running lamp index over both waves, stopping at the last lamp item, so fewer clones than
    // lights leaves the rest of the lights without a lamp.
    size_t lamp = 0;
    for (const cAnimatedLights* wave :
         {static_cast<const cAnimatedLights*>(&m_wave1), static_cast<const cAnimatedLights*>(&m_wave2)})
        for (int i = 0; i < wave->GetLightsCount() && lamp < m_sideLamps.size(); ++i, ++lamp)
            m_sideLamps[lamp]->SetCoord(m_adapter.ToScreen(wave->GetLightCoord(i)));
    // Each side lamp gets a random turn below a full circle.
    for (CSpyItem* side : m_sideLamps) side->SetRotate(a_randf(2 * kPi));
    m_tokenLights.Start();
    UpdateCountText();
    StartAnimatedTODO(false);
    m_entryMenu.Reset();
    m_messages.menu.Reset();
    m_slots.SetGroupCoord(m_themeGroupName, m_themeHome);
    m_savedThemeMask.clear();
    // A lost game had swapped in Concede; a fresh machine shows Cancel again.
    m_entryMenu.ChangeButtonItem(nullptr, m_cancel, m_cancelPressed);
}

void cCapOJoePuzzleRoom::Entry(const std::string& investigationName, CSpyItem* entryItem) {
    CRoomBase::Entry(investigationName, entryItem);
}

void cCapOJoePuzzleRoom::Exit() {
    CInventory* inventory = CurrentInventory();
    // The ticket won here is taken back from the inventory when the player leaves.
    if (m_ticket != nullptr && inventory != nullptr && inventory->IsItemExist(m_ticket->GetName()))
        inventory->PopItem(m_ticket->GetName());
    CRoomBase::Exit();
}

void cCapOJoePuzzleRoom::ExecuteAllAccessibleActions() {
    if (!m_usable) {
        CRoomBase::ExecuteAllAccessibleActions();
        return;
    }
    // Finishing the room at once: a running shuffle first settles on the target test so the
    // revealed words are the intended ones.
    if (m_shuffle.Running() && m_targetTest != -1 && m_targetTest >= 0 &&
        static_cast<size_t>(m_targetTest) < m_tests.size())
        StartTest(m_targetTest);
    // OnGameVin does nothing on a machine already won.
    OnGameVin();
    // Won with the theme entry open: it closes as ENTER closes it on a win,
    // not left over the ticket.
    if (m_solutionMode) OnSolve();
}

// ---- the shuffle and the start of a puzzle

bool cCapOJoePuzzleRoom::HandleOnGenerateRoom(const GUI::EventArgs&) {
    // Each work of the shuffle starts another test, drawn by gennewrandval from the count of tests
    // with the current one passed.
    StartTest(gennewrandval<int>(static_cast<int>(m_tests.size()), m_currentTest));
    return true;
}

bool cCapOJoePuzzleRoom::HandleOnEndGeneratingRoom(const GUI::EventArgs&) {
    // At the end the target test, when one is set and valid, replaces whatever was last drawn.
    if (m_targetTest != -1 && m_targetTest >= 0 && static_cast<size_t>(m_targetTest) < m_tests.size())
        StartTest(m_targetTest);
    m_messages.menu.ClearItems();
    if (m_messages.freeLetters != nullptr) m_messages.menu.AddItem(m_messages.freeLetters);
    m_messages.menu.Show();
    m_soundFreeLetters.Play();
    return true;
}

void cCapOJoePuzzleRoom::StartTest(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_tests.size()) {
        a_log("cCapOJoePuzzleRoom : Cann't start test π %d", index);
        return;
    }
    m_soundShuffling.Play();
    // Only set after the index check, so m_currentTest is always -1 or a valid test.
    m_currentTest = static_cast<int16_t>(index);
    TASK& test = m_tests[static_cast<size_t>(index)];
    auto word = test.words.begin();
    for (auto name = m_groupNames.begin(); name != m_groupNames.end() && word != test.words.end(); ++name, ++word) {
        // Every letter becomes '#' and spaces stay, so "TEA CUP" shows as "### ###".
        word->mask = word->word;
        for (char& c : word->mask)
            if (c != ' ') c = '#';
        m_slots.SetMaskForGroup(*name, word->mask);
    }
    m_slots.SetMaskForGroup(mChars, m_alphabet);
    m_slots.SetGroupGrayed(mChars, true);
    m_slots.SetGroupGrayed(m_themeGroupName, true);
    for (const std::string& name : m_groupNames) m_slots.SetGroupGrayed(name, true);

    // Free letters: the listed ones first, then drawn at random.
    int budget = m_freeLettersAtStart;
    const std::string& disabled = test.disabledStartGenWords;
    m_slots.SetActiveGroup(mChars);
    // Each listed letter is pressed once on its first slot in the alphabet; only one that shows in
    // the words uses up the budget, and disabled letters are skipped.
    for (char c : test.autoshowwords) {
        if (budget <= 0) break;
        if (disabled.find(c) != std::string::npos) continue;
        const int at = m_slots.GetFirstIndexOfChar(mChars, c);
        bool notFound = true;
        if (at >= 0 && OnPressWord(at, notFound, false, false) && !notFound) --budget;
    }
    // Random draws fill what the listed letters left of the budget.
    if (budget > 0) {
        m_slots.SetActiveGroup(mChars);
        const int count = m_slots.GetCount();
        int eligible = 0;
        // Eligible slots are the alphabet slots whose letter is not disabled; the draw ends once
        // each has been tried at least once.
        for (int i = 0; i < count; ++i)
            if (disabled.find(m_slots.GetCharForItem(i)) == std::string::npos) ++eligible;
        // Data may ask for more free letters than the words hold: the draw
        // ends once every letter that may be given has been tried.
        std::vector<bool> tried(static_cast<size_t>(count), false);
        int triedCount = 0;
        int previous = 0;
        while (budget > 0) {
            if (triedCount >= eligible) {
                // The shuffle starts tests over and over: one line a test.
                if (m_shortTestsLogged.insert(index).second)
                    a_log("cCapOJoePuzzleRoom : %s: test %d gives only %d of %d free letters", m_name.c_str(),
                          index + 1, m_freeLettersAtStart - budget, int(m_freeLettersAtStart));
                break;
            }
            // A slot already tried may be drawn again; it only costs budget if it reveals
            // something, and a used slot is refused by OnPressWord.
            const int at = gennewrandval<int>(count, previous);
            previous = at;
            m_slots.SetActiveGroup(mChars);
            if (disabled.find(m_slots.GetCharForItem(at)) != std::string::npos) continue;
            if (!tried[static_cast<size_t>(at)]) {
                tried[static_cast<size_t>(at)] = true;
                ++triedCount;
            }
            bool notFound = true;
            if (OnPressWord(at, notFound, false, false) && !notFound) --budget;
        }
    }
    // The free letters neither flash as finds nor count toward a coin, and no letter has been paid
    // for yet.
    m_highlights.clear();
    m_foundLetters = 0;
    m_paidLetters = 0;
    m_solutionMode = false;
}

// ---- letters

bool cCapOJoePuzzleRoom::OnPressWord(int index, bool& notFound, bool showMessage, bool alwaysDisable) {
    notFound = true;
    m_slots.SetActiveGroup(mChars);
    // An index off the alphabet row, or a letter already used, does nothing and returns false, so
    // the caller neither counts nor charges it.
    if (index < 0 || index >= m_slots.GetCount() || !m_slots.IsEnabledSymbol(index)) return false;
    ShowCharForTest(m_slots.GetCharForItem(index), notFound, false);
    if (showMessage && notFound) ShowMessage("MSG_NotFindSymbols");
    // A found letter is used up; a miss is disabled only when asked, so free draws leave misses
    // open for later and paid clicks spend them.
    if (!notFound || alwaysDisable) {
        m_slots.SetActiveGroup(mChars);
        m_slots.SetEnabledSymbol(index, false);
    }
    return true;
}

void cCapOJoePuzzleRoom::ShowCharForTest(char letter, bool& notFound, bool all) {
    if (!TestStarted()) return;
    const TASK& test = m_tests[static_cast<size_t>(m_currentTest)];
    const auto upper = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    int count = 0;
    auto word = test.words.begin();
    for (auto name = m_groupNames.begin(); name != m_groupNames.end() && word != test.words.end(); ++name, ++word) {
        if (!m_slots.SetActiveGroup(*name)) continue;
        const int slots = m_slots.GetCount();
        // Positions past the row's slots are not shown, and a mask shorter than the word is
        // treated as hidden letters with spaces kept.
        for (size_t i = 0; i < word->word.size() && static_cast<int>(i) < slots; ++i) {
            const char c = word->word[i];
            // The mask holds '#' for letters and ' ' for spaces, so mask equal to the word's
            // character marks a space.
            const char mask = i < word->mask.size() ? word->mask[i] : (c == ' ' ? ' ' : '#');
            if (mask == c) continue;  // not a letter position
            if (!all && upper(c) != upper(letter)) continue;
            const int at = static_cast<int>(i);
            // Only letters not shown yet are counted and highlighted; a letter shown again is
            // simply written once more.
            if (m_slots.GetCharForItem(at) != c) {
                ++count;
                m_highlights.push_back(FINDED_SMBL{m_slots.GetItemCoord(at), 0});
            }
            m_slots.SetCharForItem(c, at, true);
        }
    }
    // With all set every letter is shown and the result is never a miss.
    notFound = count == 0 && !all;
}

bool cCapOJoePuzzleRoom::CheckEndOfGame() {
    UpdateCountText();
    if (m_won) return true;
    // Without a started test there is no theme word to match.
    if (TestStarted() && compare(m_slots.GetMaskForGroup(m_themeGroupName),
                                 m_tests[static_cast<size_t>(m_currentTest)].words.back().word)) {
        OnGameVin();
        return true;
    }
    // Example with m_lettersPerCoin 3: the third found letter resets the count to 0 and pays one
    // coin back.
    if (m_foundLetters >= m_lettersPerCoin) {
        m_foundLetters = 0;
        OnWinMoney();
    }
    return false;
}

// Expands the first %d, %i or %u of the count text with n, always printed as %d; other % runs are
// copied as they are and the text stops at kCountTextMax.
std::wstring cCapOJoePuzzleRoom::FormatCount(const std::wstring& format, int n) {
    std::wstring out;
    bool used = false;
    size_t i = 0;
    while (i < format.size() && out.size() < kCountTextMax) {
        if (format[i] != L'%') {
            out += format[i++];
            continue;
        }
        // %, flags, width, then the conversion character.
        size_t j = i + 1;
        while (j < format.size() && std::wstring(L"-+ #0").find(format[j]) != std::wstring::npos) ++j;
        while (j < format.size() && format[j] >= L'0' && format[j] <= L'9') ++j;
        // j stands on the character after the flags and width; anything else there is not a number
        // conversion.
        const bool conversion = j < format.size() && (format[j] == L'd' || format[j] == L'i' || format[j] == L'u');
        const size_t end = std::min(format.size(), j + 1);
        // Example: "%03d found" with n = 7 gives "007 found"; a second conversion, or one with 16
        // or more characters of flags and width, is copied as text.
        if (conversion && !used && j - i < 16) {
            used = true;
            char spec[20];
            size_t k = 0;
            // Copies % with its flags and width, then ends with 'd': at most 15 characters plus
            // 'd' and the terminator fit in 20.
            for (size_t p = i; p < j; ++p) spec[k++] = static_cast<char>(format[p]);
            spec[k++] = 'd';
            spec[k] = 0;
            char number[64];
            // The conversion is made only of flags, digits and d.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            std::snprintf(number, sizeof number, spec, n);
#pragma GCC diagnostic pop
            for (const char* c = number; *c != 0; ++c) out += static_cast<wchar_t>(*c);
        } else {
            // end is at most the text's size, so a lone % at the end copies only itself.
            out.append(format, i, end - i);
        }
        i = end;
    }
    // The loop stops at the limit only between steps, so one expanded number or copied run may
    // pass it.
    if (out.size() > kCountTextMax) out.resize(kCountTextMax);
    return out;
}

void cCapOJoePuzzleRoom::UpdateCountText() {
    if (m_countText == nullptr || m_res == nullptr) return;
    // At the threshold the coin has been paid, so the count shows 0 until CheckEndOfGame resets
    // it.
    const int n = m_foundLetters < m_lettersPerCoin ? m_foundLetters : 0;
    m_countText->SetText(FormatCount(m_res->GetString(m_name + ":COUNTINFO", ""), n));
}

void cCapOJoePuzzleRoom::OnCanUseABC() {
    m_slots.SetGroupGrayed(mChars, false);
    ++m_paidLetters;
    StartAnimatedTODO(false);
}

void cCapOJoePuzzleRoom::OnCanntUseABC() { m_slots.SetGroupGrayed(mChars, true); }

void cCapOJoePuzzleRoom::StartAnimatedTODO(bool all) {
    // Without all, the words hint flashes while guessing letters, the theme hint while in the
    // entry, and the buy hint while paid letters remain; all flashes every hint.
    flash(m_textWords, all || !m_solutionMode);
    flash(m_textCommonTheme, all || m_solutionMode);
    flash(m_textBuyALetter, all || m_paidLetters > 0);
}

// ---- the solution entry, win and loss

void cCapOJoePuzzleRoom::OnSolve() {
    m_soundSolve.Play();
    // Read before the toggle: entering the entry ungrays the theme row, leaving it grays it.
    m_slots.SetGroupGrayed(m_themeGroupName, m_solutionMode);
    m_solutionMode = !m_solutionMode;
    for (const std::string& name : m_groupNames)
        if (name != m_themeGroupName) m_slots.SetGroupGrayed(name, true);
    StartAnimatedTODO(false);
    m_entryMenu.SetVisible(m_solutionMode);
    m_slots.SetGroupCoord(m_themeGroupName, m_solutionMode ? m_themeEntry : m_themeHome);
    if (m_solutionMode) {
        // The theme row's mask before typing, put back if the entry is closed without a win.
        m_savedThemeMask = m_slots.GetMaskForGroup(m_themeGroupName);
    } else {
        // Letters typed in the entry are dropped.
        if (!m_won) m_slots.SetMaskForGroup(m_themeGroupName, m_savedThemeMask);
        m_slots.SetGroupGrayed(m_themeGroupName, true);
    }
}

bool cCapOJoePuzzleRoom::HandleOnEnter(const GUI::EventArgs& args) {
    m_messages.menu.Hide();
    m_soundCloseMsg.Play();
    // CheckEndOfGame wins when the typed theme matches; OnSolve then closes the entry and keeps
    // the typed word because m_won is set.
    CheckEndOfGame();
    OnSolve();
    if (m_won) return true;
    ShowMessage("MSG_WRONGANSWER");
    // Out of tokens, a wrong answer is the loss, as pressing Concede would be.
    if (m_outOfTokens) HandleOnCancel(args);
    return true;
}

bool cCapOJoePuzzleRoom::HandleOnCancel(const GUI::EventArgs&) {
    if (!m_outOfTokens) {
        m_messages.menu.Hide();
        m_soundCloseMsg.Play();
        OnSolve();
        return true;
    }
    // The loss: a fresh machine at the same place, and five coins back.
    const D3DXVECTOR2 zoom = m_zoom;
    const D3DXVECTOR2 position = m_position;
    Reset();
    SetZoom(zoom, false);
    SetScrCoord(position, nullptr);
    Entry(m_investigationName, nullptr);
    CInventory* inventory = CurrentInventory();
    // Up to kFreeCoinsOnLoss coins leave the machine from its front into the inventory, fewer if
    // the machine holds fewer.
    for (int i = 0; i < kFreeCoinsOnLoss && !m_coinsInMachine.empty(); ++i) {
        CSpyItem* coin = m_coinsInMachine.front();
        m_coinsInMachine.pop_front();
        if (inventory != nullptr) inventory->AddItem(coin);
    }
    ShowMessage("MSG_LOST");
    m_soundLost.Play();
    return true;
}

void cCapOJoePuzzleRoom::OnGameVin() {
    if (m_won) return;
    m_soundWon.Play();
    m_slots.Reset();
    m_shuffle.Stop();
    bool notFound = true;
    ShowCharForTest(' ', notFound, true);
    m_won = true;
    m_wave1.Start();
    m_wave2.Start();
    show(m_ticket, true);
    m_ticketRising = true;
    flash(m_caption, true);
    StartAnimatedTODO(true);
    if (CInventory* inventory = CurrentInventory()) {
        // Every coin and token the player still holds, numbered 1 to kMaxNumberedItem, is taken
        // back on a win.
        for (const char* prefix : {"MONEY", "TOKEN"})
            for (int n = 1; n <= kMaxNumberedItem; ++n) {
                const std::string name = prefix + std::to_string(n);
                if (inventory->IsItemExist(name)) inventory->PopItem(name);
            }
    }
}

void cCapOJoePuzzleRoom::OnGameFailed(bool) {
    bool hasToken = false;
    if (CInventory* inventory = CurrentInventory())
        for (int n = 1; n <= kCountedTokens && !hasToken; ++n)
            hasToken = inventory->IsItemExist("TOKEN" + std::to_string(n));
    // The player is out of means only when all hold: fewer than two paid letters left, no coin
    // owed, no counted token held, all kCoins coins inside the machine, not in the entry and not
    // shuffling.
    if (m_paidLetters >= 2 || m_foundLetters > m_lettersPerCoin || hasToken ||
        m_coinsInMachine.size() < static_cast<size_t>(kCoins) || m_solutionMode || m_shuffle.Running())
        return;
    m_outOfTokens = true;
    m_messages.menu.ClearItems();
    if (m_messages.menu.m_background != nullptr) m_messages.menu.m_background->SetColor(0xFFFF0000);
    if (m_messages.outOfTokens != nullptr) m_messages.menu.AddItem(m_messages.outOfTokens);
    m_messages.menu.Show();
    m_soundOutOfTokens.Play();
    // The first entry button becomes Concede, and the entry opens for a last guess at the theme.
    m_entryMenu.ChangeButtonItem(nullptr, m_concede, m_concedePressed);
    OnSolve();
}

// ---- the frame and the clicks

CRoomBase::STATE cCapOJoePuzzleRoom::FrameMove(float dt, bool paused) {
    if (m_usable) {
        // Remembered before this frame's work so the click that closes a message is not taken
        // again by the click handlers.
        m_messageAtFrameStart = MessageShown();
        Action(dt);
    }
    return CRoomBase::FrameMove(dt, paused);
}

size_t cCapOJoePuzzleRoom::RenderLights(const cAnimatedLights& lights, size_t lamp) {
    // The first lamp of each wave starts at this colour, and each next one adds 32 to every
    // channel modulo 256: the second is 31, 134, 66.
    uint32_t red = 255, green = 102, blue = 34;
    for (int i = 0; i < lights.GetLightsCount() && lamp < m_sideLamps.size(); ++i, ++lamp) {
        m_sideLamps[lamp]->SetColor(SETA((red << 16) | (green << 8) | blue, alphaOf(lights.GetLightValue(i))));
        red = (red + 32) & 0xFF;
        green = (green + 32) & 0xFF;
        blue = (blue + 32) & 0xFF;
    }
    return lamp;
}

void cCapOJoePuzzleRoom::Action(float dt) {
    // The ticket and a rolling coin move even while a message is shown.
    if (m_won) DoTicketAnimation(dt);
    if (m_coinInFlight != nullptr) DoMoneyAnimation(dt);
    if (m_entryMenu.IsVisible()) m_entryMenu.UserUpdateItems(kPi * dt);
    // A message freezes the rest of the frame; a fresh click with nothing held closes it.
    if (MessageShown()) {
        if (m_messages.menu.m_background != nullptr) m_messages.menu.m_background->FrameMove(kPi * dt);
        if (m_cursorItem == nullptr && buttonDownNow()) {
            m_messages.menu.Hide();
            m_soundCloseMsg.Play();
        }
        return;
    }
    // While a coin rolls, the lights, shuffle and highlight fading wait for it.
    if (m_coinInFlight != nullptr) return;
    m_wave1.Update(2 * dt);
    m_wave2.Update(2 * dt);
    m_tokenLights.Update(6 * dt);
    m_shuffle.Update(dt);
    // Each highlight ages by dt and is dropped once older than m_highlightTime, so a time of 0
    // drops it on the next frame.
    for (auto it = m_highlights.begin(); it != m_highlights.end();) {
        it->time += dt;
        it = it->time > m_highlightTime ? m_highlights.erase(it) : std::next(it);
    }
    RenderLights(m_wave2, RenderLights(m_wave1, 0));
    for (int i = 0; i < m_tokenLights.GetLightsCount(); ++i) {
        // Token lamps keep white and change only their alpha, left and right of each light alike.
        const uint32_t colour = SETA(0xFFFFFFu, alphaOf(m_tokenLights.GetLightValue(i)));
        const size_t at = static_cast<size_t>(i);
        if (at < m_tokenLamps.left.size() && m_tokenLamps.left[at] != nullptr) m_tokenLamps.left[at]->SetColor(colour);
        if (at < m_tokenLamps.right.size() && m_tokenLamps.right[at] != nullptr)
            m_tokenLamps.right[at]->SetColor(colour);
    }
}

void cCapOJoePuzzleRoom::MoveToFront(CSpyItem* item) {
    if (item != nullptr) m_items.MoveToFrontItem(item->GetName());
}

void cCapOJoePuzzleRoom::MoveAnimToFront(bool fromRight) {
    if (fromRight) {
        MoveToFront(m_tokenLamps.enterToken);
        for (CSpyItem* lamp : m_tokenLamps.left) MoveToFront(lamp);
    } else {
        // The loop runs over the right lamps, bounded by both sides' counts.
        for (size_t i = 0; i < m_tokenLamps.left.size() && i < m_tokenLamps.right.size(); ++i)
            MoveToFront(m_tokenLamps.right[i]);
    }
}

bool cCapOJoePuzzleRoom::TakesCoin(const CSpyItem* item) const {
    if (item == nullptr) return false;
    // The slot takes the machine's own coin clones and any TOKEN item, whatever its number.
    return std::find(m_coins.begin(), m_coins.end(), item) != m_coins.end() || isToken(item);
}

CSpyItem* cCapOJoePuzzleRoom::RollingImage() const { return isToken(m_coinInFlight) ? m_firstCoin : m_coinInFlight; }

void cCapOJoePuzzleRoom::PutCoinIntoMachine(CSpyItem* coin) {
    // A coin already inside is not added twice.
    if (std::find(m_coinsInMachine.begin(), m_coinsInMachine.end(), coin) != m_coinsInMachine.end()) return;
    // In the order of the coins list; a coin the list has not goes last.
    auto at = m_coinsInMachine.begin();
    const auto listed = std::find(m_coins.begin(), m_coins.end(), coin);
    if (listed == m_coins.end()) {
        at = m_coinsInMachine.end();
    } else {
        // The coin goes in before the first coin whose place in m_coins is later: coins [M2, M3,
        // M4] with M2 and M4 inside put M3 between them.
        const auto position = std::distance(m_coins.begin(), listed);
        while (at != m_coinsInMachine.end()) {
            const auto other = std::find(m_coins.begin(), m_coins.end(), *at);
            if (other == m_coins.end() || std::distance(m_coins.begin(), other) > position) break;
            ++at;
        }
    }
    m_coinsInMachine.insert(at, coin);
}

void cCapOJoePuzzleRoom::ActionWithItemOnCursor(float dt) {
    if (!m_usable) {
        CRoomBase::ActionWithItemOnCursor(dt);
        return;
    }
    if (m_coinInFlight != nullptr || MessageShown() || m_messageAtFrameStart) return;
    CSpyItem* held = m_cursorItem;
    // A coin is taken only on a fresh click over a shown slot with both sides present, with the
    // game not won and not shuffling.
    bool accepted = !m_won && !m_shuffle.Running() && buttonDownNow() && visible(m_slot) && m_slotLeft != nullptr &&
                    m_slotRight != nullptr && held != nullptr;
    if (accepted) {
        const D3DXVECTOR2 c = held->GetCoord();
        const float cw = held->GetWidth(), ch = held->GetHeight();
        const D3DXVECTOR2 slot = m_slot->GetCoord();
        // The held item must touch the slot's box: its top from the item's height above the slot
        // to the slot's foot, its left from its width left of the left side to the right side's
        // right edge.
        accepted = c.y >= slot.y - ch && c.y <= slot.y + m_slot->GetHeight() && c.x >= itemX(m_slotLeft) - cw &&
                   c.x <= itemX(m_slotRight) + itemW(m_slotRight);
    }
    accepted = accepted && TakesCoin(held);
    // A token rolls as the first coin's image; without that image a token falls back to the base
    // handling.
    CSpyItem* image = isToken(held) ? m_firstCoin : held;
    if (!accepted || image == nullptr) {
        CRoomBase::ActionWithItemOnCursor(dt);
        return;
    }
    m_movingIn = true;
    m_coinInFlight = held;
    // Dropped over the left side, or centred left of the slot's centre, the coin rolls in from the
    // left.
    m_fromLeft = m_mouseOverItem == m_slotLeft || GetCenter(*held).x <= GetCenter(*m_slot).x;
    const float y = GetCenter(*m_slot).y - image->GetHeight() * 0.5f;
    MoveToFront(image);
    float x = 0;
    if (m_fromLeft) {
        // The image starts no nearer the slot than one coin width outside it, and the opposite
        // side and lamps are drawn over it.
        x = std::min(held->GetCoord().x, m_slot->GetCoord().x - image->GetWidth());
        MoveToFront(m_slotRight);
        MoveAnimToFront(false);
    } else {
        x = std::max(held->GetCoord().x, m_slot->GetCoord().x + image->GetWidth());
        MoveToFront(m_slotLeft);
        MoveAnimToFront(true);
    }
    image->SetCoord(D3DXVECTOR2(x, y));
    // The cursor lets go and the held item is not returned to the inventory.
    SetItemOnCursor(nullptr, nullptr, nullptr);
    image->SetVisible(true);
    held->SetPlaceInInventory(false);
}

void cCapOJoePuzzleRoom::DoMoneyAnimation(float dt) {
    CSpyItem* image = RollingImage();
    if (image == nullptr) {
        m_coinInFlight = nullptr;
        return;
    }
    const D3DXVECTOR2 at = image->GetCoord();
    const float w = image->GetWidth();
    // Paying out, m_fromLeft is true and m_movingIn false, so dx is negative and the coin rolls
    // left until it has fully passed the left side.
    if (!m_movingIn) {
        if (at.x <= itemX(m_slotLeft) - w) {
            // Paid out: it lies there for the player to pick up.
            m_coinInFlight = nullptr;
            return;
        }
    } else {
        const float slotX = itemX(m_slot);
        // Rolling in ends past half a coin width right of the slot's x from the left, or past w /
        // 2.5 left of it from the right.
        if ((m_fromLeft && at.x > slotX + w / 2) || (!m_fromLeft && at.x < slotX - w / 2.5f)) {
            CSpyItem* coin = m_coinInFlight;
            // A token is spent; only the machine's own coins return to its store.
            if (!isToken(coin)) PutCoinIntoMachine(coin);
            image->SetVisible(false);
            coin->SetVisible(false);
            m_coinInFlight = nullptr;
            OnPushMoney();
            return;
        }
    }
    // Speed in pixels a second, signed by direction: in from the left moves right, in from the
    // right and paying out move left.
    const float dx = m_coinSpeed * dt * (m_movingIn ? 1.0f : -1.0f) * (m_fromLeft ? 1.0f : -1.0f);
    const float h = image->GetHeight();
    // Turning by 2 dx / h rolls the coin as a wheel of radius h / 2: dx = 10 on a 40 pixel coin
    // turns it by -0.5 radians.
    if (h > 0) image->SetRotate(image->GetRotate() - 2 * dx / h);
    image->SetCoord(D3DXVECTOR2(at.x + dx, at.y));
}

void cCapOJoePuzzleRoom::OnPushMoney() {
    m_soundTokenPutting.Play();
    OnCanUseABC();
}

void cCapOJoePuzzleRoom::OnWinMoney() {
    if (m_coinsInMachine.empty()) {
        ShowMessage("MSG_NoManey");
        return;
    }
    // The front coin rolls out from the right side of the slot toward the left, where the player
    // picks it up.
    m_movingIn = false;
    CSpyItem* coin = m_coinsInMachine.front();
    m_coinsInMachine.pop_front();
    m_coinInFlight = coin;
    m_fromLeft = true;
    const float slotY = m_slot != nullptr ? GetCenter(*m_slot).y : 0.0f;
    // Set at the right side's x, vertically centred on the slot.
    coin->SetCoord(D3DXVECTOR2(itemX(m_slotRight), slotY - coin->GetHeight() * 0.5f));
    MoveToFront(coin);
    MoveToFront(m_slotRight);
    MoveAnimToFront(false);
    coin->SetVisible(true);
    m_messages.menu.Hide();
    m_messages.menu.ClearItems();
    if (m_messages.tokenBonus != nullptr) m_messages.menu.AddItem(m_messages.tokenBonus);
    m_messages.menu.Show();
    m_soundTokenBonus.Play();
}

void cCapOJoePuzzleRoom::DoTicketAnimation(float dt) {
    if (!m_ticketRising || m_ticket == nullptr) return;
    // The ticket's start is its original picture place in screen terms, so a moved or zoomed room
    // still measures the rise from there.
    const float startY = m_adapter.ToScreen(m_ticket->GetOrigCoord()).y;
    const D3DXVECTOR2 at = m_ticket->GetCoord();
    // The ticket stops once it has risen more than its width above its start, and then says the
    // cap is won.
    if (startY - at.y > m_ticket->GetWidth()) {
        m_ticketRising = false;
        ShowMessage("MSG_HaveACap");
        return;
    }
    m_ticket->SetCoord(D3DXVECTOR2(at.x, at.y - m_ticketSpeed * dt));
}

void cCapOJoePuzzleRoom::ActionWithoutItemOnCursor(float dt) {
    if (!m_usable) {
        CRoomBase::ActionWithoutItemOnCursor(dt);
        return;
    }
    // The click that closed a message does nothing else.
    if (m_coinInFlight != nullptr || MessageShown() || m_messageAtFrameStart) return;
    cInputSymbolsManager::ItemID typed;
    m_slots.Update(dt, typed);
    CRoomBase::ActionWithoutItemOnCursor(dt);
    // The base handling may have left play, and then nothing else of this frame runs.
    if (m_state != kPlaying) return;
    // Return sends the entry as its ENTER plate does.
    if (m_entryMenu.IsVisible() && input() != nullptr && input()->isKeyDownNow(KeyCode::Return, KeyCode::KeypadEnter)) {
        HandleOnEnter(GUI::EventArgs());
        return;
    }

    const bool downNow = buttonDownNow();
    // While won, shuffling or in the entry, Solve shows its disabled image; only the entry goes on
    // to handle its own clicks below.
    const bool busy = m_won || m_shuffle.Running() || m_entryMenu.IsVisible();
    if (busy) {
        if (m_solveDisabled != nullptr && !m_solveDisabled->IsVisible()) {
            show(m_solveDisabled, true);
            show(m_solve, false);
            show(m_solvePushed, false);
        }
        if (!m_entryMenu.IsVisible()) return;
    } else {
        show(m_solveDisabled, false);
        // Solve shows pressed while the button is held over it, and a fresh click on the pressed
        // image opens the entry.
        const bool pressed = m_mouseOverItem != nullptr &&
                             (m_mouseOverItem == m_solve || m_mouseOverItem == m_solvePushed) && buttonHeld();
        show(m_solvePushed, pressed);
        show(m_solve, !pressed);
        if (visible(m_solvePushed) && downNow) OnSolve();
    }

    if (downNow && !m_entryMenu.IsVisible()) {
        // A click on the alphabet only counts while a paid letter is left.
        if (m_paidLetters > 0) {
            int x = 0, y = 0;
            if (input() != nullptr) input()->getMouseCursorPos(x, y);
            m_slots.SetActiveGroup(mChars);
            const int index = m_slots.GetItem(static_cast<float>(x), static_cast<float>(y));
            bool notFound = true;
            // A valid letter always spends a paid letter, found or not; a click off the row or on
            // a used letter spends nothing.
            if (OnPressWord(index, notFound, true, true)) {
                if (!notFound) {
                    ++m_foundLetters;
                    CheckEndOfGame();
                }
                if (!m_won) OnGameFailed(notFound);
                // Guarded because a win or OnGameFailed may already have changed the paid count.
                if (m_paidLetters > 0) --m_paidLetters;
            }
        }
        // With no paid letter left, the alphabet grays and the hints follow.
        if (m_paidLetters == 0) {
            OnCanntUseABC();
            StartAnimatedTODO(false);
        }
    }
    m_entryMenu.Update(m_mouseOverItem);
    m_messages.menu.Update(m_mouseOverItem);
}

// ---- drawing

void cCapOJoePuzzleRoom::RenderAllItems() {
    CRoomBase::RenderAllItems();
    if (!m_usable) return;
    for (const FINDED_SMBL& highlight : m_highlights) {
        // Highlights fade from full to none over m_highlightTime; a time of 0 draws them fully
        // transparent.
        const float left = m_highlightTime > 0 ? 1.0f - highlight.time / m_highlightTime : 0.0f;
        m_slots.AddRect(highlight.position, SETA(0x00FF00u, alphaOf(left)));
    }
    m_slots.RenderRects();
    m_slots.Render();
    if (m_entryMenu.IsVisible()) {
        m_entryMenu.UserRenderAll();
        m_slots.RenderGroup(m_themeGroupName);
    }
    if (MessageShown()) m_messages.menu.UserRenderAll();
    // The screen cover is shown only for its own draw, above the rows, so the base pass never
    // draws it.
    if (m_screenCover != nullptr) {
        m_screenCover->SetVisible(true);
        m_screenCover->Render();
        m_screenCover->SetVisible(false);
    }
    // The ticket and its hole are drawn last, over the screen cover.
    if (visible(m_ticket)) {
        m_ticket->Render();
        if (m_ticketHole != nullptr) m_ticketHole->Render();
    }
}

// ---- the record

namespace {

// Reads a count then that many names; the list is replaced only when every name was read.
bool readNames(SaveReader& in, std::list<std::string>& names) {
    uint32_t count = 0;
    if (!in.getCount(count, 1)) return false;
    std::list<std::string> read;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        if (!GetValue(in, name)) return false;
        read.push_back(std::move(name));
    }
    names.swap(read);
    return true;
}

}  // namespace

bool cCapOJoePuzzleRoom::ReadRecord(SaveReader& in, size_t groups, Record& record, size_t entryButtons) {
    // Read into a local record so the caller's record changes only when the whole part is read and
    // checked.
    Record r;
    if (!cInputSymbolsManager::ReadRecord(in, groups, r.slots)) return false;
    if (!GetValue(in, r.alphabet) || !GetValue(in, r.currentTest) || !GetValue(in, r.themeGroup) ||
        !GetValue(in, r.foundLetters) || !GetValue(in, r.targetTest) || !GetValue(in, r.paidLetters) ||
        !GetValue(in, r.freeLettersAtStart) || !GetValue(in, r.lettersPerCoin) || !GetValue(in, r.solutionMode) ||
        !GetValue(in, r.savedThemeMask) || !GetValue(in, r.won) || !cSimpleTimer::ReadRecord(in, r.shuffle) ||
        !GetValue(in, r.slot) || !GetValue(in, r.slotLeft) || !GetValue(in, r.slotRight) ||
        !GetValue(in, r.coinInFlight) || !GetValue(in, r.fromLeft) || !GetValue(in, r.coinSpeed) ||
        !GetValue(in, r.movingIn) || !readNames(in, r.coinsInMachine) || !readNames(in, r.coins) ||
        !GetValue(in, r.ticket) || !GetValue(in, r.ticketHole) || !GetValue(in, r.ticketSpeed) ||
        !GetValue(in, r.ticketRising))
        return false;
    uint32_t count = 0;
    if (!in.getCount(count, 12)) return false;
    // Each highlight needs at least 12 bytes, which the count is checked against before the
    // resize.
    r.highlights.resize(count);
    for (FINDED_SMBL& highlight : r.highlights)
        if (!GetValue(in, highlight.position) || !GetValue(in, highlight.time)) return false;
    if (!GetValue(in, r.highlightTime) || !cAnimatedLightsWave::ReadRecord(in, r.wave1) ||
        !cAnimatedLightsWave::ReadRecord(in, r.wave2) || !cAnimatedLights::ReadRecord(in, r.tokenLights) ||
        !_cMenu::ReadRecord(in, entryButtons, r.entryMenu) ||
        !GetValue(in, r.themeEntry) || !GetValue(in, r.themeHome) || !_cMenu::ReadRecord(in, 0, r.messageMenu) ||
        !GetValue(in, r.lightRadius) || !GetValue(in, r.spareColour) || !GetValue(in, r.firstCoin) ||
        !GetValue(in, r.countText) || !GetValue(in, r.outOfTokens) || !GetValue(in, r.messageAtFrameStart))
        return false;
    // A test is at least its word count and two empty texts.
    if (!in.getCount(count, 6)) return false;
    r.tests.resize(count);
    for (TASK& test : r.tests) {
        uint32_t words = 0;
        if (!in.getCount(words, 2)) return false;
        test.words.resize(words);
        for (TASK_INFO& word : test.words)
            if (!GetValue(in, word.word) || !GetValue(in, word.mask)) return false;
        if (!GetValue(in, test.autoshowwords) || !GetValue(in, test.disabledStartGenWords)) return false;
    }
    // Times and speeds that are no numbers would stop or run away the rolls.
    bool ok = kit::finite(r.coinSpeed) && kit::finite(r.ticketSpeed) && kit::finite(r.highlightTime) &&
              kit::finite(r.slots.blinkTime) && kit::finite(r.themeEntry) && kit::finite(r.themeHome);
    for (const FINDED_SMBL& highlight : r.highlights)
        ok = ok && kit::finite(highlight.time) && kit::finite(highlight.position);
    if (!ok) {
        in.fail("a word machine's speed, time or position is not a finite number");
        return false;
    }
    // -1 is no test yet; any other value must name one of the record's own tests.
    if (r.currentTest != -1 && (r.currentTest < 0 || static_cast<size_t>(r.currentTest) >= r.tests.size())) {
        in.fail("a word machine's current test " + std::to_string(r.currentTest) + " is not one of its " +
                std::to_string(r.tests.size()) + " tests");
        return false;
    }
    record = std::move(r);
    return true;
}

// The order of fields here is the order ReadRecord reads; a field added or moved must change both.
void cCapOJoePuzzleRoom::SaveSelf(SaveLoadSystem* system, SaveWriter& out) {
    CRoomBase::SaveSelf(system, out);
    const cItemsSaver saver(m_rooms);
    m_slots.SaveSelf(out, saver);
    saver.PutValue(out, m_alphabet);
    saver.PutValue(out, m_currentTest);
    saver.PutValue(out, m_themeGroupName);
    saver.PutValue(out, m_foundLetters);
    saver.PutValue(out, m_targetTest);
    saver.PutValue(out, m_paidLetters);
    saver.PutValue(out, m_freeLettersAtStart);
    saver.PutValue(out, m_lettersPerCoin);
    saver.PutValue(out, m_solutionMode);
    saver.PutValue(out, m_savedThemeMask);
    saver.PutValue(out, m_won);
    m_shuffle.SaveSelf(out, saver);
    saver.PutValue(out, m_slot);
    saver.PutValue(out, m_slotLeft);
    saver.PutValue(out, m_slotRight);
    saver.PutValue(out, m_coinInFlight);
    saver.PutValue(out, m_fromLeft);
    saver.PutValue(out, m_coinSpeed);
    saver.PutValue(out, m_movingIn);
    saver.PutValue(out, m_coinsInMachine);
    saver.PutValue(out, m_coins);
    saver.PutValue(out, m_ticket);
    saver.PutValue(out, m_ticketHole);
    saver.PutValue(out, m_ticketSpeed);
    saver.PutValue(out, m_ticketRising);
    // Highlights are saved as a count followed by each position and age.
    saver.PutValue(out, static_cast<uint32_t>(m_highlights.size()));
    for (const FINDED_SMBL& highlight : m_highlights) {
        saver.PutValue(out, highlight.position);
        saver.PutValue(out, highlight.time);
    }
    saver.PutValue(out, m_highlightTime);
    m_wave1.SaveSelf(out, saver);
    m_wave2.SaveSelf(out, saver);
    m_tokenLights.SaveSelf(out, saver);
    m_entryMenu.SaveSelf(out, saver);
    saver.PutValue(out, m_themeEntry);
    saver.PutValue(out, m_themeHome);
    m_messages.menu.SaveSelf(out, saver);
    saver.PutValue(out, m_lightRadius);
    saver.PutValue(out, m_spareGDI.GetColor());
    saver.PutValue(out, m_firstCoin);
    saver.PutValue(out, m_countText);
    saver.PutValue(out, m_outOfTokens);
    saver.PutValue(out, m_messageAtFrameStart);
    saver.PutValue(out, static_cast<uint32_t>(m_tests.size()));
    for (const TASK& test : m_tests) {
        saver.PutValue(out, static_cast<uint32_t>(test.words.size()));
        for (const TASK_INFO& word : test.words) {
            saver.PutValue(out, word.word);
            saver.PutValue(out, word.mask);
        }
        saver.PutValue(out, test.autoshowwords);
        saver.PutValue(out, test.disabledStartGenWords);
    }
}

std::string cCapOJoePuzzleRoom::CheckRecord(const Record& record) const {
    // The rows a record holds must match, in number and name one by one, the rows this build made.
    const std::vector<std::string>& built = m_builtGroups;
    if (record.slots.groups.size() != built.size() || record.slots.groups.size() != m_slots.GetGroupCount())
        return "holds " + std::to_string(record.slots.groups.size()) + " letter rows, the machine " +
               std::to_string(built.size());
    for (size_t i = 0; i < record.slots.groups.size(); ++i)
        if (record.slots.groups[i].name != built[i])
            return "holds the letter row \"" + record.slots.groups[i].name + "\" that the machine did not build";
    // Every test must give one word for each row name, as StartTest and ShowCharForTest pair them.
    const size_t rows = m_groupNames.size();
    for (const TASK& test : record.tests)
        if (test.words.size() != rows)
            return "holds a test of " + std::to_string(test.words.size()) + " words for " + std::to_string(rows) +
                   " rows";
    // Light counts must match the built waves and token lights, since lamps are driven by index.
    if (record.wave1.row.lights.size() != m_wave1.GetLightsCount() ||
        record.wave2.row.lights.size() != m_wave2.GetLightsCount() ||
        record.tokenLights.lights.size() != m_tokenLights.GetLightsCount())
        return "holds other lights than the machine's lamps";

    // The slot, the ticket and the count text are the items the machine
    // found when it was built; a record naming others would roll coins
    // through, raise or write on what the machine does not own.
    const cItemsLoader loader(m_rooms);
    const std::pair<const std::string*, const CSpyItem*> own[] = {
        {&record.slot, m_slot},       {&record.slotLeft, m_slotLeft},     {&record.slotRight, m_slotRight},
        {&record.ticket, m_ticket},   {&record.ticketHole, m_ticketHole}, {&record.firstCoin, m_firstCoin},
        {&record.countText, m_countText}};
    for (const auto& [name, item] : own)
        if (loader.Find(*name) != item) return "names \"" + *name + "\" where the machine has an item of its own";
    // The coins are the machine's clones, each in the machine at most once.
    std::list<CSpyItem*> coins;
    // Missing coins come out as null and make the list differ from m_coins.
    for (const std::string& name : record.coins) coins.push_back(loader.Find(name));
    if (coins != m_coins) return "holds coins that are not the machine's own";
    // A coin named twice in the machine would be paid out twice.
    std::set<const CSpyItem*> inMachine;
    for (const std::string& name : record.coinsInMachine) {
        const CSpyItem* coin = loader.Find(name);
        if (coin == nullptr || std::find(m_coins.begin(), m_coins.end(), coin) == m_coins.end() ||
            !inMachine.insert(coin).second)
            return "names a coin \"" + name + "\" in the machine that is not there, not its own or there twice";
    }
    // A coin in flight is one the slot takes: anything else would roll into
    // the machine and be kept among its coins.
    if (!record.coinInFlight.empty() && !TakesCoin(loader.Find(record.coinInFlight)))
        return "names a coin in flight \"" + record.coinInFlight +
               "\" that is not there, no coin of its own and no token";
    // The menus are the machine's: their background and buttons as built,
    // the entry menu's decorations too; the message panel shows one of the
    // machine's messages at a time.
    const std::set<const CSpyItem*> messages = {m_messages.freeLetters, m_messages.outOfTokens,
                                                m_messages.tokenBonus};
    // The message panel may show any of the three messages; the entry menu must hold exactly its
    // built decorations in order.
    const auto sameMenu = [&](const _cMenu::Record& r, const _cMenu& menu) {
        if (loader.Find(r.background) != menu.m_background) return false;
        std::list<CSpyItem*> items;
        for (const std::string& name : r.decorations)
            if (CSpyItem* item = loader.Find(name)) items.push_back(item);
        // A decoration that names no item is left out of the list, so only items found are
        // checked.
        if (&menu == &m_messages.menu) {
            for (const CSpyItem* item : items)
                if (item == nullptr || messages.count(item) == 0) return false;
        } else if (items != menu.GetItems()) {
            return false;
        }
        if (r.buttons.size() != menu.GetButtons().size()) return false;
        for (size_t i = 0; i < r.buttons.size(); ++i) {
            const CSpyItem* button = loader.Find(r.buttons[i].first);
            const CSpyItem* pressed = loader.Find(r.buttons[i].second);
            if (button == menu.GetButtons()[i].button && pressed == menu.GetButtons()[i].pressed) continue;
            // The entry menu's first button is Cancel, or Concede once the
            // machine is out of tokens.
            const bool swapped = &menu == &m_entryMenu && i == 0 &&
                                 ((button == m_cancel && pressed == m_cancelPressed) ||
                                  (button == m_concede && pressed == m_concedePressed));
            if (!swapped) return false;
        }
        return true;
    };
    if (!sameMenu(record.entryMenu, m_entryMenu) || !sameMenu(record.messageMenu, m_messages.menu))
        return "holds a menu of items that are not the machine's own";
    return "";
}

// Falls back to the machine's own speed, with a log line, when a usable machine loads a speed
// outside (0, kMaxSpeed].
float cCapOJoePuzzleRoom::HeldSpeed(const char* key, float saved, float own) const {
    // A machine that does not run rolls nothing: its record keeps what it
    // read.
    if (!m_usable || (saved > 0 && saved <= kMaxSpeed)) return saved;
    a_log("cCapOJoePuzzleRoom : %s: the saved [Options] \"%s\" %g is not above 0 and at most %g; the machine's own "
          "%g is taken",
          m_name.c_str(), key, static_cast<double>(saved), static_cast<double>(kMaxSpeed), static_cast<double>(own));
    return own;
}

void cCapOJoePuzzleRoom::LoadSelf(SaveLoadSystem* system, SaveReader& in) {
    // Read on a copy first, by the reader the save inspector uses too, then
    // checked against the machine as built: a refused part leaves the room
    // as it was, base part and all.
    SaveReader probe = in;
    if (!ReadBaseOnCopy(in, probe)) return;
    const auto refuse = [&](const std::string& why) {
        in.fail(m_name + ": the word machine's part of the record " + why);
    };
    Record record;
    // The counts of built rows and entry buttons bound what the record may hold.
    if (!ReadRecord(probe, m_builtGroups.size(), record, m_entryMenu.GetButtons().size())) {
        refuse("does not fit (" + probe.error() + ")");
        return;
    }
    const std::string wrong = CheckRecord(record);
    if (!wrong.empty()) {
        refuse(wrong);
        return;
    }
    const cItemsLoader loader(m_rooms);
    // Timers, lights and menus take the record on copies; the room's own change only after every
    // part has fitted.
    cSimpleTimer shuffle = m_shuffle;
    cAnimatedLightsWave wave1 = m_wave1, wave2 = m_wave2;
    cAnimatedLights tokenLights = m_tokenLights;
    _cMenu entryMenu = m_entryMenu, messageMenu = m_messages.menu;
    if (!shuffle.TakeRecord(record.shuffle, loader, probe) || !wave1.TakeRecord(record.wave1, loader, probe) ||
        !wave2.TakeRecord(record.wave2, loader, probe) || !tokenLights.TakeRecord(record.tokenLights, loader, probe) ||
        !entryMenu.TakeRecord(record.entryMenu, loader, probe) ||
        !messageMenu.TakeRecord(record.messageMenu, loader, probe)) {
        refuse("does not fit (" + probe.error() + ")");
        return;
    }
    // The base part is read on the real reader only after the word machine's part has been
    // accepted.
    CRoomBase::LoadSelf(system, in);
    if (in.failed()) return;
    // The rows were checked against the machine's: taking them cannot fail.
    if (!m_slots.TakeRecord(record.slots, loader, probe)) {
        in = probe;
        return;
    }
    in = probe;
    // Every name here was checked by CheckRecord, so each finds the item the machine already
    // holds.
    const auto find = [&](const std::string& name) { return loader.Find(name); };
    m_alphabet = record.alphabet;
    m_currentTest = record.currentTest;
    m_themeGroupName = record.themeGroup;
    m_foundLetters = record.foundLetters;
    // The test the machine settles on, the free letters a test starts with
    // and the letters a coin costs are the settings' as read now, whatever
    // the game that saved it read.
    m_paidLetters = record.paidLetters;
    m_solutionMode = record.solutionMode;
    m_savedThemeMask = record.savedThemeMask;
    m_won = record.won;
    m_shuffle = shuffle;
    // An empty coin in flight finds no item, leaving the slot idle.
    m_slot = find(record.slot);
    m_slotLeft = find(record.slotLeft);
    m_slotRight = find(record.slotRight);
    m_coinInFlight = find(record.coinInFlight);
    m_fromLeft = record.fromLeft;
    m_coinSpeed = HeldSpeed("MoneyHole.moveSpeed", record.coinSpeed, m_coinSpeed);
    m_movingIn = record.movingIn;
    m_coinsInMachine.clear();
    // Coins in the machine are rebuilt in the record's order, which OnWinMoney pays from the
    // front.
    for (const std::string& name : record.coinsInMachine) m_coinsInMachine.push_back(find(name));
    m_ticket = find(record.ticket);
    m_ticketHole = find(record.ticketHole);
    m_ticketSpeed = HeldSpeed("TicketHole.moveSpeed", record.ticketSpeed, m_ticketSpeed);
    m_ticketRising = record.ticketRising;
    m_highlights.assign(record.highlights.begin(), record.highlights.end());
    m_highlightTime = record.highlightTime;
    m_wave1 = wave1;
    m_wave2 = wave2;
    m_tokenLights = tokenLights;
    m_entryMenu = entryMenu;
    m_themeEntry = record.themeEntry;
    m_themeHome = record.themeHome;
    m_messages.menu = messageMenu;
    m_lightRadius = record.lightRadius;
    m_spareGDI.SetColor(record.spareColour);
    m_firstCoin = find(record.firstCoin);
    m_countText = find(record.countText);
    m_outOfTokens = record.outOfTokens;
    m_messageAtFrameStart = record.messageAtFrameStart;
    // Tests come from the record, so a loaded game keeps the words it was started with.
    m_tests = record.tests;
    // The count's record holds the text of the game that saved it.
    UpdateCountText();
}
