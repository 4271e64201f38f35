/*
 * Both lists work as stacks with the newest event at the front. Pushing trims the undo list from
 * its back down to the limit and deletes the whole redo list. Undo and Redo each take one front
 * event, call its Undo and push it onto the other list.
 */
#include "vorn/gui/History.h"

namespace GUI {

void History::PushHistoryEvent(HistoryEvent* event) {
    undoList.push_front(event);
    // A limit lowered since the last edit is reached at once.
    while (undoList.size() > limit) {
        delete undoList.back();
        undoList.pop_back();
    }
    for (HistoryEvent* e : redoList) delete e;
    redoList.clear();
}

void History::Undo() {
    if (undoList.empty()) return;
    HistoryEvent* event = undoList.front();
    undoList.pop_front();
    event->Undo();
    redoList.push_front(event);
}

void History::Redo() {
    if (redoList.empty()) return;
    HistoryEvent* event = redoList.front();
    redoList.pop_front();
    event->Undo();
    undoList.push_front(event);
}

void History::Clear() {
    for (HistoryEvent* e : redoList) delete e;
    redoList.clear();
    for (HistoryEvent* e : undoList) delete e;
    undoList.clear();
}

}  // namespace GUI
