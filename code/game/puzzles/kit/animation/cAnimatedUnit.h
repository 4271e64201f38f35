#pragma once

#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

class CSpyItem;

// A figure drawn from several scene items, one per pose or direction (its
// frames), of which one, the active frame, is shown at a time. Switching the
// pose hides every frame and shows the new one where the old one stood.
//
//   unit.AddAnimation(walkLeft);    // once after loading: index 0
//   unit.AddAnimation(walkRight);   // index 1
//   unit.SetActive(1, true);        // turns right, in place
//   unit.Center(); unit.SetCoord(centre); unit.UnCenter();
//
// The frames are not owned.
class cAnimatedUnit {
public:
    void AddAnimation(CSpyItem* frame) { m_frames.push_back(frame); }
    CSpyItem* GetActive() const { return m_active; }
    // The index of the first frame that is the active one; -1 when there is
    // none or it is not among the frames.
    int GetActiveId() const;
    // An index outside the frames hides them all and leaves none active;
    // the active one again changes nothing; another is put where the active
    // one stood ((0, 0) when none was), the rest hidden at (0, 0).
    void SetActive(int index, bool show);
    // Shows the active frame.
    void Show();
    // Hides every frame and moves it to (0, 0); the active frame stays active.
    void Hide();
    void SetCoord(const D3DXVECTOR2& position);
    void SetCoord(int x, int y) { SetCoord(D3DXVECTOR2(static_cast<float>(x), static_cast<float>(y))); }
    // The active frame's top-left corner; (0, 0) when there is none.
    D3DXVECTOR2 GetCoord() const;
    // The active frame's centre; (0, 0) when there is none.
    D3DXVECTOR2 GetCenterCoord() const;
    // Move the active frame by minus and plus half its size, so that a point
    // given for the centre lands on the top-left corner. Half a size is the
    // size shifted right by one, so an odd size loses the same half pixel
    // both ways.
    void Center();
    void UnCenter();
    // The active frame's diagonal; 0 when there is none.
    float GetSize() const;
    const std::vector<CSpyItem*>& GetFrames() const { return m_frames; }

    // The record as stored: the frames' and the active frame's full names
    // ("" for none).
    struct Record {
        std::vector<std::string> frames;
        std::string active;
    };
    static bool ReadRecord(SaveReader& in, Record& record);

    // The frames (a count and each reference), then the active frame.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, the reader failed and the unit unchanged when the record is cut
    // short or TakeRecord refuses it.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: false, the reader failed and the unit unchanged when a frame
    // names no item or the active frame is none of the frames.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    D3DXVECTOR2 HalfSize() const;

    std::vector<CSpyItem*> m_frames;
    CSpyItem* m_active = nullptr;
};
