#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Plays a comic-strip scene, optionally with its own music.
class EEventForComics : public CSpyEventBase {
public:
    struct EventComicsData {
        std::string comicsName;
        // Written group:name or name; empty keeps the current music.
        std::string comicsMusic;
    };

    static std::string GetClassStaticName() { return "EventForComics"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void ReadFromIniFile(aOptionsFile& file) override;
    const EventComicsData& GetEventComicsData() const { return m_data; }
    // The music's group and name, split at the first ":"; without one the
    // group is empty.
    const std::string& GetMusicGroup() const { return m_musicGroup; }
    const std::string& GetMusicName() const { return m_musicName; }

private:
    EventComicsData m_data;
    std::string m_musicGroup;
    std::string m_musicName;
};

}  // namespace SpyEvents
