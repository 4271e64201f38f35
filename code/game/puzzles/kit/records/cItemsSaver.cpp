/*
 * Stores a scene item reference as its full name string.
 */
#include "game/puzzles/kit/records/cItemsSaver.h"

#include "game/scene/CSpyItem.h"

// Null writes the empty string, which the loader reads back as null.
void cItemsSaver::PutItem(SaveWriter& out, const CSpyItem* item) {
    ::PutValue(out, item != nullptr ? item->GetFullName() : std::string());
}
