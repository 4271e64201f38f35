#pragma once

#include <cstdint>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

// A running light over a row of lamp points: one point at a time rises
// from the dark value to full brightness 1 and falls back, at one value
// unit a second, then hands over to the next point. Only brightness is
// computed; the owner draws its lamps at the points with it.
//
//   m_lights.AddLight(D3DXVECTOR2(10, 40));   // once, after loading
//   m_lights.Start();                         // from a random point
//   m_lights.Update(dt);                      // every frame
//   draw(m_lights.GetLightCoord(i), m_lights.GetLightValue(i));
//
// A light's value runs from the minimum to 2 - minimum; its brightness is
// the value up to 1 and 2 - value above.
class cAnimatedLights {
public:
    struct Light {
        D3DXVECTOR2 coord;
        float value;
    };

    // The record as stored.
    struct Record {
        uint32_t current = 0;
        std::vector<Light> lights;
        bool running = false;
        float minimum = 0;
    };
    // False, with the reader failed, when the record is cut short, holds a
    // value that is no finite number, or names a current point its lights
    // have not.
    static bool ReadRecord(SaveReader& in, Record& record);

    cAnimatedLights() { cAnimatedLights::Reset(); }
    virtual ~cAnimatedLights() = default;
    cAnimatedLights(const cAnimatedLights&) = default;
    cAnimatedLights& operator=(const cAnimatedLights&) = default;

    virtual void Update(float dt);
    // Back to the first point, stopped, every light dark.
    virtual void Reset();

    void AddLight(const D3DXVECTOR2& coord) { m_lights.push_back(Light{coord, m_min}); }
    // Reset, then running from a random point.
    void Start();
    // The brightness of light i; the minimum for a light the row has not.
    float GetLightValue(int i) const;
    // (0, 0) for a light the row has not.
    D3DXVECTOR2 GetLightCoord(int i) const;
    uint16_t GetLightsCount() const { return static_cast<uint16_t>(m_lights.size()); }

    uint32_t GetCurrent() const { return m_current; }
    bool IsRunning() const { return m_running; }
    float GetMinimum() const { return m_min; }
    const std::vector<Light>& GetLights() const { return m_lights; }

    // Current point, lights, running, minimum.
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // The lights read replace the row. False, with the reader failed and
    // nothing changed, when ReadRecord refuses the record.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first: a record ReadRecord took is always taken.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

protected:
    void SetAllToMinimum();

    uint32_t m_current = 0;
    std::vector<Light> m_lights;
    bool m_running = false;
    float m_min = 0.2f;
};
