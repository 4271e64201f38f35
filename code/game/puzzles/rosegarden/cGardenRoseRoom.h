#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "game/puzzles/kit/animation/cItemsAsOne.h"
#include "game/puzzles/kit/physics/cPhysicsManager.h"
#include "game/puzzles/kit/common/cPuzzleSound.h"
#include "game/puzzles/kit/common/cReSizeAndZoomAdapter.h"
#include "game/rooms/CRoomBase.h"

class CSpyItem;
class SaveReader;

// A leaf ("LEAF") hangs over a rose ("ROSE"). Each insect the player sets
// on the leaf (a click on it with the insect held) takes its place there
// (the item "LIST" + the insect's name), weighs the leaf 2 picture units
// down and stays with it. With the last insect set, the leaf and what
// rides on it are blown away by the physics engine; once the leaf has
// dropped below the mark "CENTER", the rose is hidden and its pieces fall
// too. When every body is below the room, the stain "BLOOD" flashes and
// "MSG_BLOOD" is shown. The swab "TAMPON" is drawn at the mouse in its
// scene form, in place of the system cursor. Solve sets every insect, hides
// the rose, frees its pieces and shows the stain.
//
// room.ini: [BugsSettings] "Items" (the insects; one without a place on the
// leaf is left out, with a line); [Rose] "Items" (the rose's
// pieces, each a body); [Animation] "speed" (the factor on the frame time of
// the steps, 0.05 to 5, 1 when missing), "Items" (the flying items, each a
// body); [PhysEngine] (cPhysicsManager::ReadEngine); a section per body,
// named as its item, where a friction law the step cannot integrate reads
// as LINE. A value outside its range is held to it, with one line naming
// the room, the section and the key. "LEAF_SHADOW" is hidden when the leaf
// flies. Sound "leaves_bug_put".
//
// A body the engine holds (at the edge of the scene, or a step run away)
// flies no further and counts as gone; a held leaf hides the rose as if it
// had passed the mark.
//
// Without [Rose] or any of "LEAF", "ROSE", "CENTER" and "BLOOD" the room
// logs it when it is built and plays as an ordinary room.
class cGardenRoseRoom : public CRoomBase {
public:
    // The insect places on the leaf are this followed by the insect's name.
    static const std::string mBagPreffix;
    // The range of [Animation] "speed".
    static constexpr float kMinSpeed = 0.05f;
    static constexpr float kMaxSpeed = 5.0f;

    struct LEAF {
        explicit LEAF(cReSizeAndZoomAdapter& adapter) : group(adapter) {}
        CSpyItem* leaf = nullptr;
        int placed = 0;
        // The leaf, the insect places and the insects set on it.
        cItemsAsOne group;
        std::list<std::string> bugs;
    };
    struct ANIM_INFO {
        bool animating = false;
        float time = 0;
        float speed = 1;
        // Each also a body of the engine.
        std::list<std::string> items;
        PHYSICS::cPhysicsManager physics;
    };
    struct ROSE {
        CSpyItem* rose = nullptr;
        CSpyItem* center = nullptr;
        CSpyItem* blood = nullptr;
        // Bodies held until the leaf passes the mark.
        std::list<std::string> pieces;
    };

    // The room's own part of a record, item references as full names.
    struct Record {
        std::string leaf;
        int32_t placed = 0;
        std::list<std::string> group;
        bool animating = false;
        float time = 0;
        float speed = 0;
        PHYSICS::cPhysicsManager::Record physics;
    };
    // False, with the reader failed, when it is cut short, the time or the
    // speed is not finite or the engine's part is refused.
    static bool ReadRecord(SaveReader& in, Record& record);

    cGardenRoseRoom();
    ~cGardenRoseRoom() override;

    static std::string GetClassStaticName() { return "GardenRoseRoom"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    // A record whose part is refused changes nothing of the room: insects
    // placed outside 0 to twice their number (Solve counts them again), a
    // leaf or a leaf group naming items of another room, or bodies that are
    // not exactly the room's.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;
    void AfterLoadInit() override;
    void Reset() override;
    STATE FrameMove(float dt, bool paused) override;
    void SetItemOnCursor(CSpyItem* item, CSpyItem* shownItem, const D3DXVECTOR2* offset) override;
    void ExecuteAllAccessibleActions() override;
    void ActionWithItemOnCursor(float dt) override;

    // Sets the insect on its place on the leaf; an insect without a place
    // is passed over (the cursor keeps it).
    void AddBugToLeaf(CSpyItem* insect);
    // Starts the flight once every insect is on the leaf.
    void CheckNeedInAnimation();
    void DoGameAnimation(float dt);

    bool IsUsable() const { return m_usable; }
    // Won once the rose is gone, blown off or by Solve; a room that plays as
    // an ordinary one is won as one.
    bool IsWon() const override;
    bool IsAnimating() const { return m_anim.animating; }
    float GetAnimationTime() const { return m_anim.time; }
    float GetSpeed() const { return m_anim.speed; }
    int GetPlacedCount() const { return m_leaf.placed; }
    const LEAF& GetLeaf() const { return m_leaf; }
    const ROSE& GetRose() const { return m_rose; }
    const std::list<std::string>& GetAnimatedNames() const { return m_anim.items; }
    const PHYSICS::cPhysicsManager& GetPhysics() const { return m_anim.physics; }
    bool IsSystemCursorOverRoom() const { return m_cursorInside; }
    CSpyItem* GetCursorPicture() const { return m_shownItem; }

private:
    // Enters the body of an item of the room; false (logged) for a name no
    // item has.
    bool AddBody(const std::string& name);
    // Whether every body has left the room at the bottom, or been held.
    bool IsFlightOver() const;
    // The item of a full name, or null.
    CSpyItem* Resolve(const std::string& fullName) const;
    // Why a record ReadRecord read cannot be this room's, or "": insects
    // placed outside 0 to twice their number (Solve counts them again), a
    // leaf other than the room's, a leaf group item not the room's own (or
    // none), bodies that are not exactly the room's, or one drawn outside
    // the scene.
    std::string CheckRecord(const Record& record) const;
    bool IsOwn(const CSpyItem* item) const;

    cReSizeAndZoomAdapter m_adapter;
    LEAF m_leaf;
    ANIM_INFO m_anim;
    ROSE m_rose;
    // A flying item with its body's name and, looked up once the bodies
    // are entered or replaced by a record, its body: the flight moves every
    // item in every frame, and a look-up by name each time cost more than
    // the step of the bodies.
    struct Flying {
        CSpyItem* item = nullptr;
        std::string name;
        const PHYSICS::cPhysicsManager::ITEM_INFO* body = nullptr;
    };
    // Looks each flying item's body up again; after every change to the
    // engine's bodies, whose replacing frees the earlier ones.
    void FindBodies();

    std::vector<Flying> m_flying;
    // As the room was built, restored by every Reset.
    float m_builtSpeed = 1;
    PHYSICS::cPhysicsManager::Record m_builtBodies;
    CSpyItem* m_shadow = nullptr;
    cPuzzleSound m_putSound;
    bool m_usable = false;
};
