#pragma once

#include <string>

#include "vorn/gui/History.h"

namespace GUI {

class Memo;

// A text that was inserted into a memo or erased from it, at a position.
// An insertion is recorded after the fact, with the text present; an
// erasure is recorded present and made absent at once by one Undo, which
// performs it. Each Undo toggles the text in or out of the memo.
class HistoryInsertTextEvent : public History::HistoryEvent {
public:
    // With selectOnRestore the text comes back selected.
    HistoryInsertTextEvent(unsigned long position, const std::wstring& text, Memo* memo, bool selectOnRestore)
        : position(position), text(text), memo(memo), selectOnRestore(selectOnRestore) {}

    void Undo() override;

    bool IsPresent() const { return present; }

private:
    unsigned long position;
    std::wstring text;
    Memo* memo;
    bool selectOnRestore;
    bool present = true;
};

}  // namespace GUI
