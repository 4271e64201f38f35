/*
 * Reads an EventForComics event: a required comic name and optional music. The music is split into
 * group and name once here, so the getters hand back ready strings.
 */
#include "game/events/EEventForComics.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void EEventForComics::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    m_data.comicsName = ReadValueFromIni(file, "ComicsName", CEventProperty::kRequired, "");
    m_data.comicsMusic = ReadValueFromIni(file, "ComicsMusic", CEventProperty::kOptional, "");
    // "town:rain" gives group town and name rain. "rain" gives an empty group and name rain. An
    // empty value leaves both empty.
    const size_t colon = m_data.comicsMusic.find(':');
    if (colon == std::string::npos) {
        m_musicGroup.clear();
        m_musicName = m_data.comicsMusic;
    } else {
        m_musicGroup = m_data.comicsMusic.substr(0, colon);
        m_musicName = m_data.comicsMusic.substr(colon + 1);
    }
}

}  // namespace SpyEvents
