#include "game/rooms/CGlobalMap.h"

void CGlobalMap::DisableLocationForCurrPersonage(const std::string&, bool) {}
