/*
 * Reads the test bench's saved record field by field into a scratch record, then judges how its
 * fields agree with one another. Read must follow the exact order in which the fields were
 * written. The number of tick rows is not stored: it is taken from the colour and effect cells
 * read just before them. CheckShape runs its checks one after another and returns the text of the
 * first fault it finds.
 */
#include "game/puzzles/testbench/cTestBenchRecord.h"

#include <algorithm>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/puzzles/kit/records/cItemsLoader.h"
#include "game/save/SaveReader.h"

bool cTestBenchRecord::Read(SaveReader& in, cTestBenchRecord& record) {
    const cItemsLoader loader(nullptr);
    // The scratch record is moved into record only once every field has been read, so a read that
    // stops early leaves the caller's record unchanged.
    cTestBenchRecord r;
    // Because the reads are joined with &&, the first failed read stops every later one.
    bool read = loader.GetValue(in, r.dish) && loader.GetValue(in, r.tested) && loader.GetValue(in, r.onCursor) &&
                loader.GetValue(in, r.full) && loader.GetValue(in, r.empty) && loader.GetValue(in, r.table) &&
                loader.GetValue(in, r.source) && loader.GetValue(in, r.takeUp) && loader.GetValue(in, r.inHand) &&
                loader.GetValue(in, r.identities) && loader.GetValue(in, r.requiredOrder) &&
                loader.GetValue(in, r.order) && loader.GetValue(in, r.colorImage) &&
                loader.GetValue(in, r.activeShelf) && loader.GetValue(in, r.activeTable) &&
                loader.GetValue(in, r.shown) && loader.GetValue(in, r.timer) && loader.GetValue(in, r.monitor) &&
                loader.GetValue(in, r.cell) && loader.GetValue(in, r.bigButtle) &&
                loader.GetValue(in, r.colorTickNames) && loader.GetValue(in, r.effectTickNames) &&
                loader.GetValue(in, r.screenOrder) && loader.GetValue(in, r.names) &&
                loader.GetValue(in, r.descriptions) && loader.GetValue(in, r.titles) && loader.GetValue(in, r.colors) &&
                loader.GetValue(in, r.effects) && loader.GetValue(in, r.colorCells) &&
                loader.GetValue(in, r.effectCells);
    if (!read) return false;
    // Example: 5 rows of colour cells mean 5 colour rows are read, each as its tick name followed
    // by its column.
    r.colorRows.resize(r.colorCells.size());
    r.effectRows.resize(r.effectCells.size());
    for (std::vector<Row>* rows : {&r.colorRows, &r.effectRows})
        for (Row& row : *rows)
            if (!loader.GetValue(in, row.tick) || !loader.GetValue(in, row.column)) return false;
    read = loader.GetValue(in, r.answerPending) && loader.GetValue(in, r.won) && loader.GetValue(in, r.incomplete) &&
           loader.GetValue(in, r.selection) && loader.GetValue(in, r.selectionLift) &&
           loader.GetValue(in, r.caption) && loader.GetValue(in, r.effectItem) &&
           r.captionAnim.LoadSelf(in, loader) && loader.GetValue(in, r.reserved) &&
           loader.GetValue(in, r.finished) && loader.GetValue(in, r.unprepared) &&
           loader.GetValue(in, r.errorColor) && loader.GetValue(in, r.errorEffect) &&
           r.description.LoadSelf(in, loader) && loader.GetValue(in, r.submit) && loader.GetValue(in, r.reshuffle) &&
           loader.GetValue(in, r.reactions) && loader.GetValue(in, r.loopSound);
    if (!read) return false;
    record = std::move(r);
    return true;
}

namespace {

// The item's own name: the text after the first ":" of its full name.
std::string itemPart(const std::string& fullName) {
    // Example: "room:ITEM" gives "ITEM", "a:b:c" gives "b:c", and a name with no colon is returned
    // whole.
    const size_t colon = fullName.find(':');
    return colon == std::string::npos ? fullName : fullName.substr(colon + 1);
}

}  // namespace

std::string cTestBenchRecord::CheckShape() const {
    const cTestBenchRecord& r = *this;
    const size_t count = r.names.size();
    std::vector<bool> seen(count, false);
    // An empty order passes. Otherwise it needs one entry per name, each below count and each used
    // once. With 3 names, {2,0,1} passes, {0,0,1} fails on the second 0, and {0,3,1} fails because
    // 3 is not below 3.
    bool permutation = r.order.empty() || r.order.size() == count;
    for (uint16_t index : r.order) {
        permutation = permutation && index < count && !seen[index];
        // seen is marked only for in-range indices, so a bad index is never used to index it.
        if (index < count) seen[index] = true;
    }
    if (!permutation) return "its bottle order is not an order of the bottles";
    // An empty order requires an empty required order and no identities; a non-empty order
    // requires exactly one of each per name.
    bool matching = r.order.empty() ? r.requiredOrder.empty() && r.identities.empty()
                                    : r.requiredOrder.size() == count && r.identities.size() == count;
    for (size_t i = 0; matching && !r.order.empty() && i < count; ++i) {
        // Example: names {A,B,C} with order {2,0,1} need a required order of {C,A,B}, as compared
        // by compare.
        matching = compare(r.requiredOrder[i], r.names[r.order[i]]);
        // The shelf bottle of the i-th name stands for the order[i]-th.
        const auto identity = std::find_if(r.identities.begin(), r.identities.end(), [&](const auto& pair) {
            return compare(itemPart(pair.first), r.names[i]);
        });
        matching = matching && identity != r.identities.end() &&
                   compare(itemPart(identity->second), r.names[r.order[i]]);
    }
    if (!matching) return "its required order or identities do not match its bottle order";
    if (r.descriptions.size() != count || r.titles.size() != count)
        return "its descriptions or titles are not one per bottle";
    // Example: with required order {C,A,B}, tested {"r:C","r:A"} passes, while {"r:A"} fails
    // because A is not the first entry.
    bool prefix = r.tested.size() <= r.requiredOrder.size();
    for (size_t i = 0; prefix && i < r.tested.size(); ++i) prefix = compare(itemPart(r.tested[i]), r.requiredOrder[i]);
    if (!prefix) return "its tested bottles are not the first ones of its required order";
    // -1 means no column was chosen; any other column must be below the number of cells in its
    // row. cells is indexed by the row's number, which relies on there being as many rows as cell
    // rows, as Read sizes them.
    const auto columnsFit = [](const std::vector<Row>& rows, const Cells& cells) {
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].column < -1 || rows[r].column >= static_cast<int32_t>(cells[r].size())) return false;
        return true;
    };
    if (!columnsFit(r.colorRows, r.colorCells) || !columnsFit(r.effectRows, r.effectCells))
        return "a chosen column lies outside its table";
    // Both the shown effect and each reaction's effect must be in the range 0 to kLastEffect.
    bool kinds = r.shown.second <= kLastEffect;
    for (const auto& [name, reaction] : r.reactions) kinds = kinds && reaction.second <= kLastEffect;
    if (!kinds) return "an effect in it is none of 0 to 3";
    bool finiteAll = kit::finite(r.takeUp) && kit::finite(r.timer) && kit::finite(r.selectionLift);
    for (const Cells* cells : {&r.colorCells, &r.effectCells})
        for (const auto& row : *cells)
            for (const D3DXVECTOR2& p : row) finiteAll = finiteAll && kit::finite(p);
    if (!finiteAll) return "a place or time in it is not a finite number";
    // Only finite places reach this scene-range check, because the finiteness check above returns
    // first.
    bool placed = kit::inScene(r.takeUp) && kit::inScene(r.selectionLift);
    for (const Cells* cells : {&r.colorCells, &r.effectCells})
        for (const auto& row : *cells)
            for (const D3DXVECTOR2& p : row) placed = placed && kit::inScene(p);
    if (!placed) return "a place in it lies outside what a scene can hold";
    // The caption's size and fading are worked out from these: the bench
    // runs it from its own values, never from before its start.
    const cAnimValueChanger& anim = r.captionAnim;
    // The animator must match the bench's constants exactly and must not have a negative time.
    if (anim.GetMin() != kCaptionFrom || anim.GetMax() != kCaptionTo || anim.GetDuration() != kCaptionTime ||
        anim.GetTime() < 0)
        return "its caption's animator is not the bench's";
    // An empty string means no fault was found.
    return "";
}
