#include "vorn/gui/HistoryInsertTextEvent.h"

#include <algorithm>

#include "vorn/gui/Memo.h"

namespace GUI {

void HistoryInsertTextEvent::Undo() {
    std::wstring text = memo->GetText();
    // A text replaced from outside may have left the record's place behind:
    // the record applies at the nearest place that exists.
    const unsigned long at = std::min<unsigned long>(position, text.size());
    if (present) {
        text.erase(at, this->text.size());
        memo->StoreText(text);
        memo->RebuildLayout();
        memo->SetSelection(at, at);
        memo->SetCursorPos(at);
    } else {
        text.insert(at, this->text);
        memo->StoreText(text);
        memo->RebuildLayout();
        const unsigned long end = at + this->text.size();
        if (selectOnRestore)
            memo->SetSelection(at, end);
        else
            memo->SetSelection(end, end);
        memo->SetCursorPos(end);
    }
    present = !present;
    // The text-changed event without marking the layout stale.
    WidgetEventArgs args(memo);
    memo->Editbox::OnTextChanged(args);
}

}  // namespace GUI
