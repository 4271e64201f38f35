/*
 * Reads a ShowMessage event: the base keys, then the required text key it shows.
 */
#include "game/events/EShowMessage.h"

#include "vorn/file/aOptionsFile.h"

namespace SpyEvents {

void EShowMessage::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    m_textId = ReadValueFromIni(file, "TextId", CEventProperty::kRequired, "");
}

}  // namespace SpyEvents
