#pragma once

#include <cstddef>
#include <list>

namespace GUI {

// The undo and redo lists of an editing widget, the newest event at the
// front of each. The history owns its events. Undoing moves an event from
// the undo list to the redo list (and redoing back), calling its Undo,
// which toggles the edit; any new edit ends the redo chain.
class History {
public:
    // An undoable edit: the same Undo undoes it and, called again, redoes it.
    class HistoryEvent {
    public:
        virtual ~HistoryEvent() = default;
        virtual void Undo() = 0;
    };

    History() = default;
    ~History() { Clear(); }
    History(const History&) = delete;
    History& operator=(const History&) = delete;

    // The most events the undo list keeps; the oldest go first.
    void SetHistorySize(unsigned short size) { limit = size; }
    unsigned short GetHistorySize() const { return limit; }
    void PushHistoryEvent(HistoryEvent* event);
    void Undo();
    void Redo();
    void Clear();
    size_t GetUndoCount() const { return undoList.size(); }
    size_t GetRedoCount() const { return redoList.size(); }

private:
    std::list<HistoryEvent*> undoList;
    std::list<HistoryEvent*> redoList;
    unsigned short limit = 64;
};

}  // namespace GUI
