#include "game/rooms/CInvCards.h"

CInvCards::CInvCards() { m_properties.m_inventoryEnabled = false; }

bool CInvCards::OpenNewCard(const std::string&, const std::string&) { return false; }

void CInvCards::Reset(bool, const std::string&) { CRoomBase::Reset(); }

std::shared_ptr<aImage> CInvCards::GetInvCardImage(const std::string&) { return nullptr; }
