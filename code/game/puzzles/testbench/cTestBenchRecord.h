#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "device/D3DXVECTOR2.h"
#include "game/puzzles/kit/animation/cAnimValueChanger.h"
#include "game/puzzles/kit/records/cParametricString.h"

class SaveReader;

// The test bench's part of its saved record as read, before anything is
// checked against a room: an item is its full name (room, ":", item; "" for
// none). The bench writes it after the room's fields; the game and the save
// inspector both read it here, and judge here what can be judged of it
// without the room it belongs to.
struct cTestBenchRecord {
    // A table of tick cells: one row per bottle, one place per column.
    using Cells = std::vector<std::vector<D3DXVECTOR2>>;
    // The caption of a reaction grows from kCaptionFrom to kCaptionTo times
    // its glyph size in kCaptionTime seconds.
    static constexpr float kCaptionFrom = 1.3f;
    static constexpr float kCaptionTo = 9.0f;
    static constexpr float kCaptionTime = 6.0f;
    // The effects are 0 (none) to this (smoke).
    static constexpr uint32_t kLastEffect = 3;

    struct Row {
        std::string tick;
        int32_t column = -1;
    };
    std::string dish;
    std::vector<std::string> tested;
    std::string onCursor, full, empty, table, source;
    D3DXVECTOR2 takeUp{0, 0};
    bool inHand = false;
    std::vector<std::pair<std::string, std::string>> identities;
    std::vector<std::string> requiredOrder;
    std::vector<uint16_t> order;
    std::string colorImage, activeShelf, activeTable;
    std::pair<std::string, uint32_t> shown{"", 0};
    float timer = 0;
    std::string monitor, cell, bigButtle;
    std::vector<std::string> colorTickNames, effectTickNames, screenOrder, names;
    std::vector<std::wstring> descriptions, titles;
    std::vector<std::string> colors, effects;
    Cells colorCells, effectCells;
    // As many rows as the cells have (the record does not count them).
    std::vector<Row> colorRows, effectRows;
    bool answerPending = false, won = false, incomplete = false;
    std::string selection;
    float selectionLift = 0;
    std::wstring caption;
    std::string effectItem;
    cAnimValueChanger captionAnim;
    bool reserved = false, finished = false, unprepared = false;
    std::string errorColor, errorEffect;
    cParametricWString description;
    std::string submit;
    bool reshuffle = false;
    std::map<std::string, std::pair<std::string, uint32_t>> reactions;
    std::string loopSound;

    // Reads a whole record; false, with the reader failed, when it is cut
    // short. `record` changes only when the whole was read.
    static bool Read(SaveReader& in, cTestBenchRecord& record);
    // What can be judged without the room: the order a permutation of the
    // bottles, the required order and identities following it, one text
    // per bottle, the tested bottles a start of the required order, columns
    // inside their rows, the reactions' effects of a kind, the caption's
    // animator the bench's, every number finite and every place one a
    // scene can hold. The fault, or "" when none.
    std::string CheckShape() const;
};
