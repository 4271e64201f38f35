#include "vorn/gui/Context.h"

#include "vorn/kernel/aApplication.h"
#include "vorn/locale/aLocaleServer.h"

namespace GUI {

aGraphServer* Context::graphServer() {
    const aApplication* application = aApplication::GetInstance();
    return application != nullptr ? application->getGraphServer() : nullptr;
}

aInputServer* Context::inputServer() {
    const aApplication* application = aApplication::GetInstance();
    return application != nullptr ? application->getInputServer() : nullptr;
}

aLocaleServer* Context::localeServer() { return aLocaleServer::instance(); }

}  // namespace GUI
