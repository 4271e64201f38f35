#include "game/rooms/CInvCards.h"

CInvCards::CInvCards() { m_properties.m_inventoryEnabled = false; }

bool CInvCards::OpenNewCard(const std::string&, const std::string&) { return false; }
