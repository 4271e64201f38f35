#pragma once

#include <list>
#include <string>
#include <vector>

#include "game/events/CEventPersonage.h"
#include "game/save/SaveLoadEntity.h"

class aOptionsFile;
class CEventsContext;
class CRoomItemsFinder;
class CSpyEventsManager;
class CSpyItem;

// One scripted event of an investigation: a section of its events file,
// whose name is the event's kind and whose keys are the conditions under
// which it fires. The base reads the condition keys every kind shares,
// tests them (CheckEvent) and keeps the past flag, set once the event has
// fired and saved with the game. A section named "EventBase" is a plain
// event: a named milestone for the AfterEvents and BeforeEvents of others.
class CSpyEventBase : public SaveLoadEntity {
public:
    // How each condition key is read and tested: one value per key.
    class CEventProperty {
    public:
        enum CONDITION {
            kNotUsed = 0,   // a present key is warned about and never tested
            kOptional = 1,  // a missing key takes its default silently
            kRequired = 2,  // a missing key is logged and takes its default
        };

        CONDITION location = kOptional;
        CONDITION notInCloseUp = kOptional;
        CONDITION afterEvents = kOptional;
        CONDITION beforeEvents = kOptional;
        CONDITION winItemsList = kOptional;
        CONDITION waitCloseMessage = kOptional;
        CONDITION itemInInventory = kOptional;
        CONDITION visibilityItems = kOptional;
        CONDITION personage = kOptional;
    };
    using CONDITION = CEventProperty::CONDITION;
    using StringList = std::list<std::string>;

    CSpyEventBase() = default;
    ~CSpyEventBase() override = default;
    CSpyEventBase(const CSpyEventBase&) = delete;
    CSpyEventBase& operator=(const CSpyEventBase&) = delete;

    static std::string GetClassStaticName() { return "EventBase"; }
    virtual std::string GetClassName() const { return GetClassStaticName(); }

    // Keeps both; a kind sets its key conditions here after calling this.
    virtual void OneTimeInit(CEventsContext* context, CSpyEventsManager* manager);
    // Reads the shared keys from the file's current section; nothing while
    // the event has no context.
    virtual void ReadFromIniFile(aOptionsFile& file);

    // The personage last looked up by a win item: the entries mostly name
    // the same one, and none can change during one walk of the events.
    struct PersonageFound {
        const std::string* name = nullptr;
        const CEventPersonage* personage = nullptr;
    };
    // Whether every condition holds now. A walk over the events may hand
    // each the same `found`, kept for that walk only.
    bool CheckEvent(PersonageFound* found = nullptr);
    // Asks the processor for what CheckEvent reads, ahead of the call: the
    // object's own lines (Fetch), then, once those are in, the lists it
    // walks (FetchLists). A walk over many events would otherwise wait on
    // memory at each one, their data lying apart on the heap, and cost more
    // an event the more events there are.
    void Fetch() const;
    void FetchLists() const;
    void MarkPast() { m_past = true; }
    bool IsPast() const { return m_past; }
    void Reset() { m_past = false; }
    std::string GetName() const { return m_eventName; }
    // The names the event waits after and is held before, as read.
    const StringList& GetAfterEvents() const { return m_afterEvents; }
    const StringList& GetBeforeEvents() const { return m_beforeEvents; }
    // What the event waits on in the rooms and of the personages, as read:
    // its win items and its visibility items.
    const StringList& GetWinItemsList() const { return m_winItemsList; }
    const StringList& GetVisibilityItems() const { return m_visibilityItems; }
    // The event waits for the message box to be closed (its kind uses the
    // key, and the key is set).
    bool WaitsForClosedMessage() const {
        return m_property.waitCloseMessage != CEventProperty::kNotUsed && m_waitCloseMessage;
    }

    // Each entry "[!][@personage:]room:item"; true when every one holds.
    bool CheckWinItems(const StringList& list) const;
    // Each entry "[!]room:item"; a missing item switches the event off.
    bool CheckVisibilityItems(const StringList& list);

    const CEventProperty& GetProperty() const { return m_property; }

    // The past flag, one byte.
    void LoadSelf(SaveLoadSystem* system, SaveReader& in) override;
    void SaveSelf(SaveLoadSystem* system, SaveWriter& out) override;

protected:
    std::string ReadValueFromIni(aOptionsFile& file, const std::string& key, CONDITION condition,
                                 const std::string& def) const;
    int ReadIntFromIni(aOptionsFile& file, const std::string& key, CONDITION condition, int def) const;
    void ReadListValuesFromIni(aOptionsFile& file, const std::string& key, CONDITION condition, StringList& list) const;
    void WriteToLogErrorKey(const std::string& key, CONDITION condition) const;

    CEventsContext* GetContext() const { return m_context; }
    CSpyEventsManager* GetManager() const { return m_manager; }

    std::string m_eventName;
    bool m_past = false;
    std::string m_location;
    bool m_notInCloseUp = false;
    StringList m_afterEvents;
    StringList m_beforeEvents;
    StringList m_winItemsList;
    bool m_waitCloseMessage = false;
    std::string m_itemInInventory;
    StringList m_visibilityItems;
    std::string m_personage;
    CEventProperty m_property;

private:
    // A win-item entry taken apart once, when it is read.
    struct WinItem {
        bool negated = false;
        // Whether the entry names a personage (cleared for a malformed one).
        bool withPersonage = false;
        // The entry cannot name an item: it passes as a missing item does.
        bool malformed = false;
        std::string personage;
        CEventPersonage::Key key;  // (room, item)
        // With a personage, what the item name asks of it.
        CEventPersonage::WinAsk asks = CEventPersonage::WinAsk::kItemLine;
        // The personage's line found for the entry, with the personage it
        // was found in and the personages generation then (0: none found).
        mutable const CEventPersonage::WinLine* line = nullptr;
        mutable const CEventPersonage* lineOf = nullptr;
        mutable unsigned long lineGeneration = 0;
        // The scene item of the key, found once (see ResolveItems).
        bool found = false;
        const CSpyItem* item = nullptr;
    };
    // A visibility entry: the item's full name and its two halves.
    struct VisibilityItem {
        bool negated = false;
        std::string fullName;
        std::string room;
        std::string item;
        bool found = false;
        const CSpyItem* target = nullptr;
    };

    // The events that AfterEvents and BeforeEvents name, found in the
    // manager again only when its list of events has changed: the names are
    // looked up for every event in every frame otherwise.
    void ResolveEventNames();
    // The scene items that the win items and visibility entries name, found
    // again only when items have been made, destroyed or reordered anywhere
    // (CSpyItem::GetItemsGeneration) or the rooms asked are others.
    void ResolveItems(const CRoomItemsFinder* rooms);

    static WinItem ParseWinItem(const std::string& entry);
    static VisibilityItem ParseVisibilityItem(const std::string& entry);
    bool CheckWinItem(const WinItem& entry, PersonageFound& found) const;
    bool CheckVisibilityItem(const VisibilityItem& entry);

    CEventsContext* m_context = nullptr;
    CSpyEventsManager* m_manager = nullptr;
    std::vector<WinItem> m_winItems;
    std::vector<VisibilityItem> m_visibility;
    // One per name of the lists, null where no event has the name.
    std::vector<const CSpyEventBase*> m_afterFound;
    std::vector<const CSpyEventBase*> m_beforeFound;
    // The manager's generation they were found in; 0 when not yet found.
    unsigned long m_foundGeneration = 0;
    // The items generation and the rooms the entries' items were found in;
    // 0 when not yet found.
    unsigned long m_itemsGeneration = 0;
    const CRoomItemsFinder* m_itemsFrom = nullptr;
};
