/*
 * Keeps a case-insensitive map from setting names to Property members owned by the derived object,
 * and routes script text to them by name.
 */
#include "vorn/gui/PropertySet.h"

#include "vorn/kernel/aLog.h"

namespace GUI {

void PropertySet::BeginFillProperties() {
    // Clearing every flag first lets EndFillProperties see only what this fill set, not what
    // earlier fills set.
    for (auto& [name, property] : properties) property->SetModified(false);
}

void PropertySet::AddProperty(const std::string& name, Property* property) {
    if (property == nullptr) return;
    // On a duplicate name, emplace keeps the first entry, so a base class's registration outlives
    // a later one of the same name.
    if (!properties.emplace(name, property).second)
        a_log("PropertySet::AddProperty - property '%s' already exists", name.c_str());
}

void PropertySet::SetProperty(const std::string& name, const std::string& value) {
    const auto found = properties.find(name);
    if (found == properties.end()) {
        a_log("PropertySet::Set - property '%s' not found", name.c_str());
        return;
    }
    found->second->Set(value);
}

std::string PropertySet::GetProperty(const std::string& name) const {
    const auto found = properties.find(name);
    if (found == properties.end()) {
        a_log("PropertySet::Get - property '%s' not found", name.c_str());
        return std::string();
    }
    return found->second->Get();
}

}  // namespace GUI
