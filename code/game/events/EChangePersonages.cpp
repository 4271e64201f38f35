/*
 * Reads a ChangePersonages event; every key is optional. It reads who leaves and who joins, then
 * the phone call's text, images and ringtone, and whether the map follows. Last come the items and
 * finished tasks that are handed over. Each SendItemsList entry is split into giver, item and
 * receiver; a malformed entry is logged and skipped, and the rest are still read.
 */
#include "game/events/EChangePersonages.h"

#include "vorn/file/aOptionsFile.h"
#include "vorn/kernel/aLog.h"

namespace SpyEvents {

void EChangePersonages::ReadFromIniFile(aOptionsFile& file) {
    if (GetContext() == nullptr) return;
    CSpyEventBase::ReadFromIniFile(file);
    constexpr CONDITION kOptional = CEventProperty::kOptional;
    ReadListValuesFromIni(file, "QuitPersonages", kOptional, m_data.quitPersonages);
    ReadListValuesFromIni(file, "NewPersonages", kOptional, m_data.newPersonages);
    m_data.textId = ReadValueFromIni(file, "TextId", kOptional, "");
    m_data.leftImage = ReadValueFromIni(file, "LeftPersImage", kOptional, "");
    m_data.rightImage = ReadValueFromIni(file, "RightPersImage", kOptional, "");
    m_data.ringtone = ReadValueFromIni(file, "Ringtone", kOptional, "");
    // A missing key gives 1, so the map follows unless the file says 0; any nonzero value counts
    // as on.
    m_data.goToMap = ReadIntFromIni(file, "IsGoToMap", kOptional, 1) != 0;

    StringList entries;
    ReadListValuesFromIni(file, "SendItemsList", kOptional, entries);
    // Emptied first, so that reading the section a second time does not append to the earlier
    // entries.
    m_data.sendItems.clear();
    for (const std::string& entry : entries) {
        // "Alice:Key>Bob" gives colon 5 and arrow 9, so the giver is Alice, the item is the
        // 9-5-1=3 characters "Key", and the receiver is Bob.
        const size_t arrow = entry.find('>');
        const size_t colon = entry.find(':');
        // The giver ends at the first ":", which must come before the ">":
        // "Alice>Bob:Key" names no giver of its own.
        if (arrow == std::string::npos || colon == std::string::npos || colon > arrow) {
            a_log("EChangePersonages::ReadFromIniFile(). Error in expression: %s", entry.c_str());
            continue;
        }
        ChangePersData::CSendItem item;
        item.giver = entry.substr(0, colon);
        item.item = entry.substr(colon + 1, arrow - colon - 1);
        item.receiver = entry.substr(arrow + 1);
        m_data.sendItems.push_back(item);
    }

    ReadListValuesFromIni(file, "SendFinishedTasks", kOptional, m_data.finishedTasks);
}

}  // namespace SpyEvents
