#include "vorn/gui/Server.h"

#include <vector>

#include "vorn/audio/aSoundManager.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGraphServer.h"
#include "vorn/gui/Context.h"
#include "vorn/gui/Region.h"
#include "vorn/gui/Widget.h"
#include "vorn/gui/WidgetFactory.h"
#include "vorn/kernel/aLog.h"

namespace GUI {

Server::Server(aImageManager* images, aSoundManager* sounds) : imageManager(images), soundManager(sounds) {
    root = WidgetFactory::Instance().NewWidget("Widget", "__root__");
    const aGraphServer* graph = Context::graphServer();
    if (root != nullptr && graph != nullptr)
        root->SetAreaRect(aRect(0, 0, graph->getScreenWidth(), graph->getScreenHeight()));
}

Server::~Server() {
    delete root;
    root = nullptr;
    for (auto& [name, font] : fonts) delete font;
    fonts.clear();
    for (auto& [name, region] : regions) delete region;
    regions.clear();
}

void Server::Render() {
    if (root != nullptr) root->Render();
}

aFont* Server::GetFont(const std::string& name) {
    const auto found = fonts.find(name);
    if (found != fonts.end()) return found->second;
    a_log("Server::GetFont - font '%s' not found!", name.c_str());
    return nullptr;
}

Region* Server::GetRegion(const std::string& name) {
    const auto found = regions.find(name);
    if (found != regions.end()) return found->second;
    a_log("Server::GetRegion - region '%s' not found!", name.c_str());
    return nullptr;
}

aSound* Server::NewSound(const std::string& name) {
    aSound* sound = soundManager != nullptr ? soundManager->GetSound(name, "") : nullptr;
    if (sound == nullptr) {
        a_log("Server::NewSound - sound '%s' not found!", name.c_str());
        return nullptr;
    }
    return soundManager->CloneSound(sound, true);
}

void Server::DeleteSound(aSound* sound) {
    if (sound != nullptr && soundManager != nullptr) soundManager->DeleteClone(sound);
}

void Server::SetActiveCursor(const std::string& name) {
    if (!name.empty()) activeCursor = name;
}

namespace {

// The widget and its ancestors, the root first.
std::vector<Widget*> chainOf(Widget* widget) {
    std::vector<Widget*> chain;
    for (; widget != nullptr; widget = widget->GetParent()) chain.insert(chain.begin(), widget);
    return chain;
}

}  // namespace

void Server::SetActiveWidget(Widget* widget) {
    if (widget == activeWidget) return;
    const std::vector<Widget*> oldChain = chainOf(activeWidget);
    const std::vector<Widget*> newChain = chainOf(widget);
    size_t common = 0;
    while (common < oldChain.size() && common < newChain.size() && oldChain[common] == newChain[common]) ++common;

    // The handlers may delete widgets of either branch: each is checked
    // before it is called.
    std::vector<std::weak_ptr<void>> oldLives, newLives;
    for (Widget* w : oldChain) oldLives.push_back(w->GetLifeToken());
    for (Widget* w : newChain) newLives.push_back(w->GetLifeToken());
    for (size_t i = common; i < oldChain.size(); ++i) {
        if (oldLives[i].expired()) continue;
        WidgetEventArgs args(oldChain[i]);
        oldChain[i]->OnMouseLeave(args);
    }
    for (size_t i = common; i < newChain.size(); ++i) {
        if (newLives[i].expired()) continue;
        WidgetEventArgs args(newChain[i]);
        newChain[i]->OnMouseEnter(args);
    }
    activeWidget = widget != nullptr && !newLives.back().expired() ? widget : nullptr;
}

void Server::SetInputWidget(Widget* widget) {
    if (widget != nullptr && !widget->CanReceiveInputFocus()) return;
    const std::weak_ptr<void> alive = widget != nullptr ? widget->GetLifeToken() : std::weak_ptr<void>();
    if (Widget* old = inputWidget) {
        WidgetEventArgs args(old);
        old->OnFocusLost(args);
    }
    // A focus-lost handler may have deleted the widget that was to get the focus.
    if (widget != nullptr && alive.expired()) return;
    inputWidget = widget;
    if (widget != nullptr) {
        WidgetEventArgs args(widget);
        widget->OnFocusGain(args);
    }
}

void Server::OnWidgetDeleted(Widget*) {
    activeWidget = nullptr;
    inputWidget = nullptr;
}

}  // namespace GUI
