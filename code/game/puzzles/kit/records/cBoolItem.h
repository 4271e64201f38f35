#pragma once

#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"

// A flag with the item that marks it on screen (a tick) and the item it
// belongs to (a button). The mark shows the flag only when told to (Show),
// so setting the flag alone changes nothing on screen.
template <typename ItemT, typename DataT>
class cBoolItem {
public:
    void Init(ItemT* item, DataT* data, bool flag) {
        m_item = item;
        m_data = data;
        m_flag = flag;
    }
    // The mark visible exactly when the flag is set; nothing without a mark.
    void Show() {
        if (m_item) m_item->SetVisible(m_flag);
    }
    ItemT* GetItem() const { return m_item; }
    DataT* GetData() const { return m_data; }
    bool operator()() const { return m_flag; }
    bool operator=(bool flag) { return m_flag = flag; }

    // The mark's reference, the data's reference, the flag (one byte).
    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
        saver.PutValue(out, m_item);
        saver.PutValue(out, m_data);
        saver.PutValue(out, m_flag);
    }
    // False, and nothing changed, when the record ends first.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader) {
        ItemT* item = nullptr;
        DataT* data = nullptr;
        bool flag = false;
        if (!loader.GetValue(in, item) || !loader.GetValue(in, data) || !loader.GetValue(in, flag)) return false;
        m_item = item;
        m_data = data;
        m_flag = flag;
        return true;
    }

private:
    ItemT* m_item = nullptr;
    bool m_flag = false;
    DataT* m_data = nullptr;
};
