#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/animation/cAutoRepeater.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/puzzles/kit/records/cItemsSaver.h"
#include "game/puzzles/wordmachine/cInputSymbol.h"
#include "vorn/gfx/aFont.h"
#include "vorn/gfx/aGDI.h"

class aSound;
class cReSizeAndZoomAdapter;

// Named rows ("groups") of one-letter slots. A mask fills a row: "#" is an
// empty slot the player types into, any other character a fixed letter.
// The player picks a slot with the mouse or walks a row with the arrow
// keys, and types A to Z or a space into it; each typed letter is reported
// with its row and slot. Rows are kept by name, so they are always walked
// in ascending byte order of their names.
//
// Index operations (GetCount, GetCharForItem, ...) address the active row;
// without one, or with an index outside it, they give their neutral result
// and change nothing.
class cInputSymbolsManager {
public:
    static constexpr float FontWidthKf = 0.7f;  // slot pitch, of the letter height
    static constexpr float WidthKff = 0.65f;    // slot box width, of the letter height
    static constexpr float kBlinkSeconds = 0.7f;
    static constexpr float kArrowDelay = 0.7f;

    struct GroupInfo {
        D3DXVECTOR2 position{0, 0};
        std::vector<cInputSymbol*> symbols;
        std::string mask;
        bool alphabet = false;
    };
    using Groups = std::map<std::string, GroupInfo*>;

    struct ItemID {
        std::string group;
        int index = -1;
        char character = 0;
    };

    struct SEL_ITEM {
        GroupInfo* group = nullptr;
        cInputSymbol* symbol = nullptr;
        Groups::iterator groupIt;
        std::vector<cInputSymbol*>::iterator symbolIt;
    };

    // The record as stored, for the save inspector. It holds no row count:
    // the reader is told how many rows the owner builds.
    struct SlotRecord {
        char character = ' ';
        uint8_t flags = cInputSymbol::kEnabled;
    };
    struct GroupRecord {
        std::string name;
        D3DXVECTOR2 position{0, 0};
        std::vector<SlotRecord> slots;
        uint32_t selected = 0;  // 1-based, 0 when the selected slot is elsewhere
        uint32_t keyboard = 0;  // likewise for the keyboard slot
        std::string mask;
        bool alphabet = false;
    };
    struct Record {
        uint32_t fontColour = 0;
        float fontSize = 0;
        uint32_t gdiColour = 0;
        std::vector<GroupRecord> groups;
        float blinkTime = 0;
        bool blinkPhase = false;
        uint32_t active = 0;  // 1-based place among the rows, 0 for none
        uint32_t keyboardGroup = 0;
        cAutoRepeater::Record arrows;
    };
    // False, with the reader failed, when the record is cut short, a slot
    // count does not fit what is left, a selected or keyboard index lies
    // beyond its row's slots, a row place beyond the rows, or the letters'
    // size or a row's place is no finite number (a size below 0 neither).
    static bool ReadRecord(SaveReader& in, size_t groupCount, Record& record);

    cInputSymbolsManager(const std::string& fontFile, cReSizeAndZoomAdapter& adapter);
    ~cInputSymbolsManager();
    cInputSymbolsManager(const cInputSymbolsManager&) = delete;
    cInputSymbolsManager& operator=(const cInputSymbolsManager&) = delete;

    void Reset();
    void AddGroup(const std::string& name, const D3DXVECTOR2& position, const std::string& text, bool alphabet);
    void SetMaskForGroup(const std::string& name, const std::string& mask);
    std::string GetMaskForGroup(const std::string& name) const;
    void ClearGroup(const std::string& name);
    void ClearAll();
    void SetGroupGrayed(const std::string& name, bool grayed);
    void SetGroupCoord(const std::string& name, const D3DXVECTOR2& position);
    D3DXVECTOR2 GetGroupCoord(const std::string& name) const;

    bool SetActiveGroup(const std::string& name);
    uint16_t GetCount() const;
    size_t GetGroupCount() const { return m_groups.size(); }
    bool IsEnabledSymbol(int index) const;
    void SetEnabledSymbol(int index, bool enabled);
    char GetCharForItem(int index) const;
    void SetCharForItem(char c, int index, bool readOnly);
    // The slot of the active row under the screen point: -1 none, -2 no row.
    int GetItem(float x, float y) const;
    D3DXVECTOR2 GetItemCoord(int index) const;

    int GetCharForIndex(const std::string& name, int index) const;
    int GetFirstIndexOfChar(const std::string& name, char c) const;
    cInputSymbol* GetSelected() const { return m_selected; }
    void GetSelectedInfo(ItemID& out) const;

    // The glass the rows show on, a rectangle of the picture: only the
    // slots that reach into it are drawn, however long a row is. Without
    // one every slot is drawn.
    void SetGlass(const D3DXVECTOR2& topLeft, const D3DXVECTOR2& size);
    // How many slots a row at the picture point shows whole on the glass,
    // at the letters' present size: none when its first slot is not; SIZE_MAX
    // without a glass or without letters of a size.
    size_t SlotsThatFit(const D3DXVECTOR2& at);

    // The input step, once a frame. A letter typed into a slot moves the
    // selection on to the next free slot of its row, over the fixed
    // letters between, so that a word is typed in one go; typing a fixed
    // letter that was just passed over (those after the row's last free
    // slot too) confirms it and changes nothing. A click on a fixed letter
    // of a row open to typing selects the next free slot after it (or the
    // last one before it), the letters from the clicked one on passed over.
    void Update(float dt, ItemID& out);
    // The rows' letters go to the sprite batch first, their underlines
    // after them in a few draws, then the keyboard slot's box: the slots
    // never overlap, so the picture is that of drawing slot by slot.
    void Render();
    void RenderGroup(const std::string& name);
    void RenderRect(const D3DXVECTOR2& position, uint32_t colour);
    // Filled boxes as RenderRect draws them, gathered by AddRect and drawn
    // together by RenderRects.
    void AddRect(const D3DXVECTOR2& position, uint32_t colour);
    void RenderRects();
    void SetColor(uint32_t colour);

    void SetFontScale(float scale) { m_fontScale = scale; }
    void SetSound(aSound* sound) { m_sound = sound; }
    aFont& GetFont() { return m_font; }
    aGDI& GetGDI() { return m_gdi; }
    const SEL_ITEM& GetKeyboardPosition() const { return m_keyboard; }
    float GetBlinkTime() const { return m_blinkTime; }
    bool GetBlinkPhase() const { return m_blinkPhase; }

    void SaveSelf(SaveWriter& out, const cItemsSaver& saver) const;
    // False, and nothing changed, when the record is refused.
    bool LoadSelf(SaveReader& in, const cItemsLoader& loader);
    // LoadSelf's second step, for an owner that reads its whole record
    // first (ReadRecord with this manager's row count): the rows read
    // replace the rows; false, and nothing changed, when the record holds
    // other than this manager's rows count.
    bool TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in);

private:
    static bool readOwnPart(SaveReader& in, size_t groupCount, Record& record);
    float letterHeight() const { return m_font.getSize() * m_font.getFontHeight(); }
    GroupInfo* find(const std::string& name) const;
    void renderGroup(const GroupInfo& group);
    // The underlines and the keyboard box gathered by renderGroup.
    void finishRows();
    // The colour a slot is drawn in.
    uint32_t colourOf(const cInputSymbol* symbol) const;
    cInputSymbol* activeSymbol(int index) const;
    static void deleteSymbols(GroupInfo& group);
    void forgetSlots();
    void SelectItem(Groups::iterator groupIt, std::vector<cInputSymbol*>::iterator symbolIt, ItemID& out, bool forced);
    bool MoveByItems(int step, ItemID& out);
    // After a letter typed into the selected slot: the next free slot of
    // its row selected, the fixed letters passed kept in m_passedFixed.
    void moveOnAfterTyping(ItemID& out);

    uint32_t m_colorNormal = 0xFF00FF00;
    uint32_t m_colorDisabled = 0xFFD0D0D0;
    uint32_t m_colorSelected = 0xFFFF0000;
    uint32_t m_colorReadOnly = 0xFF00A000;
    uint32_t m_colorGrayed = 0xFF808080;
    float m_fontScale = 1.0f;
    aSound* m_sound = nullptr;
    aFont m_font;
    aGDI m_gdi;
    cReSizeAndZoomAdapter& m_adapter;
    Groups m_groups;
    cInputSymbol* m_selected = nullptr;
    float m_blinkTime = 0;
    bool m_blinkPhase = false;
    GroupInfo* m_active = nullptr;
    SEL_ITEM m_keyboard;
    // The fixed letters, upper case, that the selection last passed over
    // after a typed letter, in order: typed next they are taken as typed.
    std::string m_passedFixed;
    cAutoRepeater m_arrows{kArrowDelay};
    bool m_hasGlass = false;
    D3DXVECTOR2 m_glassAt{0, 0};
    D3DXVECTOR2 m_glassSize{0, 0};
    // Gathered while drawing; both keep their room from frame to frame.
    std::vector<aGDI::FilledRect> m_underlines;
    std::vector<aGDI::FilledRect> m_boxes;
    bool m_outlineWanted = false;
    D3DXVECTOR2 m_outlineAt{0, 0};
    uint32_t m_outlineColour = 0;
};
