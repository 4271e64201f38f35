#pragma once

#include "game/puzzles/kit/animation/cAnimatedLights.h"

// The running light as a wave: the next point starts rising while the
// current one still glows, once the current one has risen by wave length /
// number of lights, so that several points glow at once along the row.
// Every light that is not dark goes on rising and falling on its own.
class cAnimatedLightsWave : public cAnimatedLights {
public:
    // The record as stored: the row's, then the wave's own part.
    struct Record {
        cAnimatedLights::Record row;
        float mark = 0;
        float waveLength = 0;
    };
    // False, with the reader failed, when the row's part is refused or the
    // mark or the wave length is not a finite number.
    static bool ReadRecord(SaveReader& in, Record& record);

    explicit cAnimatedLightsWave(float waveLength) : m_mark(m_min), m_waveLength(waveLength) {}

    void Update(float dt) override;
    void Reset() override;

    float GetMark() const { return m_mark; }
    float GetWaveLength() const { return m_waveLength; }

    // The row's record, then the mark and the wave length.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, with the reader failed and nothing changed, when the record is
    // refused.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: a record ReadRecord took is always taken.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    // The value from which the current light's rise is measured.
    float m_mark;
    float m_waveLength;
};
