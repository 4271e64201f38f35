#pragma once

#include <map>
#include <string>

#include "vorn/gui/Property.h"
#include "vorn/kernel/a_types.h"

namespace GUI {

// The settings of an object that GUI scripts configure. The derived object
// keeps one Property member per setting and registers it by name in its
// constructor; names match without regard to case. A fill stores a script
// section's entries: BeginFillProperties, any number of SetProperty calls,
// then EndFillProperties, where the owner applies every property that was
// set during the fill. The set does not own the properties.
class PropertySet {
public:
    PropertySet() = default;
    virtual ~PropertySet() = default;
    PropertySet(const PropertySet&) = delete;
    PropertySet& operator=(const PropertySet&) = delete;

    // Clears the modified flag of every property.
    virtual void BeginFillProperties();
    // Applies the properties set since BeginFillProperties; the set itself
    // has nothing to apply. Owners call their base class's version first.
    virtual void EndFillProperties() {}

    // A null property is ignored; a name already taken (in any case) keeps
    // its property and is logged.
    void AddProperty(const std::string& name, Property* property);
    // An unknown name is logged and changes nothing.
    void SetProperty(const std::string& name, const std::string& value);
    // The property's text; "" (logged) for an unknown name.
    std::string GetProperty(const std::string& name) const;

private:
    std::map<std::string, Property*, map_nocase_compare> properties;
};

}  // namespace GUI
