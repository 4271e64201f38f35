/*
 * Declares the ShowMessage event, whose static class name is what the manager's kind checks
 * compare against.
 */
#pragma once

#include <string>

#include "game/events/CSpyEventBase.h"

namespace SpyEvents {

// Shows a text in the message box.
class EShowMessage : public CSpyEventBase {
public:
    static std::string GetClassStaticName() { return "ShowMessage"; }
    std::string GetClassName() const override { return GetClassStaticName(); }

    void ReadFromIniFile(aOptionsFile& file) override;
    // A copy of the text key; it stays empty until a section has been read with a context.
    std::string GetShowMessage() const { return m_textId; }

private:
    std::string m_textId;
};

}  // namespace SpyEvents
