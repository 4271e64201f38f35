#include "game/rooms/CEvidenceBox.h"

CEvidenceBox::CEvidenceBox() { m_properties.m_inventoryEnabled = false; }

void CEvidenceBox::AddNewEvidence(const std::string&) {}
