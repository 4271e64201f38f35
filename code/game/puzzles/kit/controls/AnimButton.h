#pragma once

class CSpyItem;

// A button made of one scene item that can be switched to another item (a
// submit button that turns into a continue button). It reacts only while
// its item is shown.
class AnimButton {
public:
    // Hides the current item, if any, and makes `item` current, shown when
    // it is not null.
    void Start(CSpyItem* item);
    // A current item, shown, under the mouse.
    bool IsMouseOwer() const;

    CSpyItem* GetItem() const { return m_item; }

private:
    CSpyItem* m_item = nullptr;
};
