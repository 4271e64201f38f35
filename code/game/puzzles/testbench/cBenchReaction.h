#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/animation/cAnimValueChanger.h"
#include "game/puzzles/testbench/cTestBenchRecord.h"
#include "vorn/gfx/aFont.h"

class aSound;
class CSpyItem;
class CSpyItemManager;

// The test bench's bottles, pipette and dish. A click on a shelf bottle
// puts it on the table as the big bottle (the bottle there goes back to the
// shelf); the table pipette, taken up while a bottle stands on the table,
// fills from it, and its drop into the dish tests that bottle's identity
// when it is the next one of the required order. The test shows the
// bottle's reaction: the dish takes its colour, the effect shows with its
// sound looped, and the reaction's name grows and fades over the dish.
//
// The bench builds it (the items it found, the dish looks by colour), deals
// the required order and the identities on each reset, sets each bottle's
// reaction, and hears through its Owner what the part cannot do alone.
class cBenchReaction {
public:
    enum Effects : uint32_t { kNone = 0, kFizz = 1, kBoil = 2, kSmoke = 3 };
    using Reaction = std::pair<std::string, Effects>;

    // The bottle on the table: the big bottle and the shelf bottle it shows.
    struct ACTIVE_BUTTLE {
        CSpyItem* table = nullptr;
        CSpyItem* shelf = nullptr;
        void Set(CSpyItem* t, CSpyItem* s) {
            table = t;
            shelf = s;
        }
        void Clear() { table = shelf = nullptr; }
        bool IsInited() const { return table != shelf; }
        bool IsOnTable() const;
        bool IsOnPolka() const;
    };
    struct PIPETKA {
        CSpyItem* empty = nullptr;
        CSpyItem* full = nullptr;
        CSpyItem* table = nullptr;
        CSpyItem* onCursor = nullptr;
        // The shelf bottle whose liquid the pipette holds.
        CSpyItem* source = nullptr;
        D3DXVECTOR2 takeUp{0, 0};
        bool inHand = false;
    };
    struct TARELKA {
        CSpyItem* dish = nullptr;
        // The identities, in the order tested.
        std::list<CSpyItem*> tested;
    };
    struct ShowEffectData {
        Reaction reaction{"", kNone};
        float timer = 0;
    };
    // The items of a record that are this part's, resolved in the bench's
    // room and checked there.
    struct Items {
        TARELKA tarelka;
        PIPETKA pipetka;
        std::map<CSpyItem*, CSpyItem*> identities;
        CSpyItem* colorImage = nullptr;
        ACTIVE_BUTTLE active;
        CSpyItem* effectItem = nullptr;
    };

    // What the part asks of the bench it lies in.
    class Owner {
    public:
        // A sound of the bench's room; null when it has none of that name.
        virtual aSound* BenchSound(const std::string& name) const = 0;
        // Puts the item on the cursor as the bench holds it; null takes it
        // off.
        virtual void HoldOnCursor(CSpyItem* item) = 0;
        // Whether the cursor shows over the bench (not while a pipette is
        // held).
        virtual void SetCursorInside(bool inside) = 0;
        virtual void ShowBenchMessage(const std::string& id) = 0;
        virtual std::wstring BenchText(const std::string& key) const = 0;
        // The bottle of that name has just been tested, its reaction not yet
        // shown.
        virtual void OnBottleTested(const std::string& name) = 0;

    protected:
        ~Owner() = default;
    };

    static constexpr const char* kFontFile = "fonts:system_ui_big.ini";

    cBenchReaction(CSpyItemManager& items, Owner& owner);
    cBenchReaction(const cBenchReaction&) = delete;
    cBenchReaction& operator=(const cBenchReaction&) = delete;

    // Case-blind: "FIZZ" 1, "BOIL" 2, "SMOKE" 3, anything else none.
    static Effects AsEffect(const std::string& name);

    // Everything an earlier build made forgotten: reactions, dish looks,
    // identities, the required order, the tested list and the table bottle.
    void Clear();
    // The items the bench found (any may be null) and the dish's looks, one
    // item name per colour name; the caption's animator set up afresh.
    void Build(CSpyItem* empty, CSpyItem* full, CSpyItem* table, CSpyItem* bigButtle,
               std::map<std::string, std::string> colorImages);
    // A new test: the dish in its "NONE" look, the pipette empty and out of
    // hand with the table pipette locked, nothing tested or on show, no
    // bottle on the table.
    void Reset();
    // The required order (shelf item names) and what each shelf bottle is.
    void Deal(std::list<std::string> requiredOrder, std::map<CSpyItem*, CSpyItem*> identities);
    void SetReaction(const std::string& bottle, const Reaction& reaction);
    void SetDish(CSpyItem* dish) { m_tarelka.dish = dish; }
    // Every bottle of the required order tested, as a solve does.
    void TestAll();

    // The caption's growth, every frame.
    void AnimateCaption(float dt) { m_captionAnim.Update(dt); }
    // The caption of the reaction on show grows over the dish again.
    void FireCaption() { m_captionAnim.Fire(); }
    // The time the reaction has been on show, every playing frame.
    void CountDown(float dt);
    // The caption growing and fading over the dish; nothing without a dish.
    void Render();
    // Shows or hides the bottles of the required order with their captions;
    // hiding also hides the big bottle; the table pipette takes the same
    // visibility.
    void ShowBottles(bool show);
    // What a click on `clicked` does to the bottles and the pipette; the
    // bottle that moved (the big one onto the table, a shelf one back), or
    // null.
    CSpyItem* OnClick(CSpyItem* clicked);
    // The big bottle and its tag read as the shelf bottle it stands for
    // reads now: the room of labelled bottles rewrites the shelf's tags (its
    // sort) while a bottle may stand on the table.
    void ShowShelfTexts();
    // A bottle moved by a click: its sound, and the table pipette unlocked
    // only while a bottle stands on the table.
    void OnBottleMoved();
    // A mouse button down in a frame with the pipette or another item held
    // over `over`: a left click fills the pipette from the table bottle or
    // drops it into the dish, a right click puts it back. False when the
    // click was the part's and the room's own handling must not follow.
    bool OnClickWithItem(CSpyItem* over, bool left, bool right);
    void LockPipette(bool locked);

    // The item and its caption, which goes onto it when shown.
    void SetButtleVisible(CSpyItem* item, bool visible);
    // The caption of a bottle item ("T" + its name), or null (nothing
    // logged).
    CSpyItem* CaptionOf(const CSpyItem* item) const;
    // Stops the reaction loops and plays the effect's, looped.
    void RunEffectSound(Effects effect);
    // Plays a loop a saved game named; false when the room has no such
    // sound.
    bool ResumeLoop(const std::string& name);
    // The dish's colour, the effect with its loop and, with `caption`, the
    // reaction's name growing over the dish.
    void StartEffect(const Reaction& reaction, bool caption);
    void Pipetka_Show();
    void Pipetka_Hide();
    // The drop: the held liquid's bottle is tested when it is the next one
    // of the required order.
    void OnAddFromPipetkaToTarelka();

    bool IsSmallButtle(const CSpyItem* item) const;
    bool IsBigButtle(const CSpyItem* item) const { return item != nullptr && item == m_bigButtle; }
    bool CanUseToTest(const CSpyItem* item) const { return IsSmallButtle(item) || IsBigButtle(item); }
    // One of the dish's looks (a "ColorImages" item).
    bool IsSubstance(const CSpyItem* item) const;
    bool IsPipette(const CSpyItem* item) const {
        return item != nullptr && (item == m_pipetka.empty || item == m_pipetka.full);
    }

    // Takes the part of a record the bench checked, with its items
    // resolved; the saved loop plays again (a sound the room lacks is
    // logged and left silent).
    void TakeRecord(const cTestBenchRecord& record, const Items& items, const std::string& roomName);

    const std::map<std::string, Reaction>& GetReactions() const { return m_reactions; }
    const std::map<std::string, std::string>& GetColorImages() const { return m_colorImages; }
    const std::list<std::string>& GetRequiredOrder() const { return m_requiredOrder; }
    const std::map<CSpyItem*, CSpyItem*>& GetIdentities() const { return m_identities; }
    const TARELKA& GetTarelka() const { return m_tarelka; }
    const PIPETKA& GetPipetka() const { return m_pipetka; }
    const ACTIVE_BUTTLE& GetActiveButtle() const { return m_active; }
    const ShowEffectData& GetShowEffect() const { return m_showEffect; }
    CSpyItem* GetBigButtle() const { return m_bigButtle; }
    CSpyItem* GetColorImage() const { return m_colorImage; }
    CSpyItem* GetEffectItem() const { return m_effectItem; }
    const std::string& GetLoopSound() const { return m_loopSound; }
    const cAnimValueChanger& GetCaptionAnimator() const { return m_captionAnim; }
    const std::wstring& GetCaption() const { return m_caption; }
    const aFont& GetCaptionFont() const { return m_font; }

private:
    friend class cBenchReactionProbe;

    // An item that may be missing: null for the empty name, nothing logged.
    CSpyItem* FindOwnItem(const std::string& name) const;
    void PlayOnce(const char* name) const;

    CSpyItemManager& m_items;
    Owner& m_owner;
    TARELKA m_tarelka;
    PIPETKA m_pipetka;
    ACTIVE_BUTTLE m_active;
    CSpyItem* m_bigButtle = nullptr;
    std::map<std::string, Reaction> m_reactions;
    std::map<std::string, std::string> m_colorImages;
    std::map<CSpyItem*, CSpyItem*> m_identities;
    std::list<std::string> m_requiredOrder;
    CSpyItem* m_colorImage = nullptr;
    ShowEffectData m_showEffect;
    CSpyItem* m_effectItem = nullptr;
    std::wstring m_caption;
    cAnimValueChanger m_captionAnim;
    aFont m_font;
    std::string m_loopSound;
};
