/*
 * Each accessor passes the call on to that server's own singleton accessor and returns what it
 * gives.
 */
#include "vorn/gui/Context.h"

#include "vorn/gfx/aGraphServer.h"
#include "vorn/input/aInputServer.h"
#include "vorn/locale/aLocaleServer.h"

namespace GUI {

aGraphServer* Context::graphServer() { return aGraphServer::GetInstance(); }

aInputServer* Context::inputServer() { return aInputServer::GetInstance(); }

aLocaleServer* Context::localeServer() { return aLocaleServer::instance(); }

}  // namespace GUI
