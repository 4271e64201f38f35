#include "game/puzzles/microfiche/cMicroficheSearch.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "game/puzzles/kit/common/PuzzleHelpers.h"
#include "game/save/SaveReader.h"
#include "game/save/SaveValues.h"
#include "game/save/SaveWriter.h"
#include "game/scene/CSpyItem.h"
#include "vorn/gfx/aFont.h"

void cMicroficheSearch::Build(const std::vector<CSpyItem*>& boxes, CSpyItem* results, CSpyItem* submit, aSound* typing,
                              std::vector<std::wstring> wrongResults, std::list<std::string> trueAnswers,
                              int extraSets) {
    for (CSpyItem* box : boxes)
        if (box != nullptr) m_boxes.Add(box, true)->SetColor(0xFF000000);
    // In the manager's order, the order of its record.
    m_boxItems.clear();
    for (const cEditBox& box : m_boxes.Get()) m_boxItems.push_back(box.GetItem());
    m_boxes.SetSoundOnClick(typing);
    m_results = results;
    m_submit = submit;
    m_wrongResults = std::move(wrongResults);
    m_trueAnswers = std::move(trueAnswers);
    m_extraSets = extraSets;
}

void cMicroficheSearch::Reset() {
    m_boxes.Reset();
    ApplyBoxLength();
    m_searched = false;
    m_noSearchShown = false;
    if (m_submit != nullptr) m_submit->SetHardLock(true);
}

bool cMicroficheSearch::Check(const std::function<std::string(const std::string&)>& text, bool& almost) {
    std::list<std::string> typed;
    for (cEditBox& box : m_boxes.Get()) typed.push_back(box.GetText());
    // An empty answer list would take any words at all.
    if (!m_trueAnswers.empty() && CheckStrings(typed, m_trueAnswers, nullptr, &almost)) return true;
    for (int n = 1; n <= m_extraSets; ++n) {
        const std::list<std::string> answers = ExtraSet(text, n);
        if (!answers.empty() && CheckStrings(typed, answers, nullptr, &almost)) return true;
    }
    return false;
}

std::list<std::string> cMicroficheSearch::ExtraSet(const std::function<std::string(const std::string&)>& text, int n) {
    std::list<std::string> answers;
    for (const char* key : {"TRUE_ANSWER1_", "TRUE_ANSWER2_"}) {
        const std::string answer = text(key + itos(n));
        if (!answer.empty()) answers.push_back(answer);
    }
    return answers;
}

size_t cMicroficheSearch::LongestAnswer(const std::function<std::string(const std::string&)>& text) const {
    const auto typed = [](const std::list<std::string>& words) {
        size_t length = 0;
        for (const std::string& word : words) length += (length > 0 ? 1 : 0) + word.size();
        return length;
    };
    size_t longest = typed(m_trueAnswers);
    for (int n = 1; n <= m_extraSets; ++n) longest = std::max(longest, typed(ExtraSet(text, n)));
    return longest;
}

void cMicroficheSearch::SetBoxLength(uint16_t length) {
    m_boxLength = length;
    ApplyBoxLength();
}

void cMicroficheSearch::ApplyBoxLength() {
    if (m_boxLength == 0) return;
    for (cEditBox& box : m_boxes.Get()) box.SetMaxLength(m_boxLength);
}

std::wstring cMicroficheSearch::WrongText() const {
    std::wstring text;
    if (m_wrongResults.empty()) return text;
    int lines = 0;
    const aFont* font = m_results != nullptr ? m_results->GetFont() : nullptr;
    if (font != nullptr && font->getFontHeight() > 0)
        lines = static_cast<int>(0.555f + static_cast<float>(m_results->GetHeight()) / font->getFontHeight());
    // Each line is one not yet on the screen while there are such, so a
    // list no longer than the results shows no find twice; after that each
    // only differs from the line above it.
    std::vector<size_t> unused(m_wrongResults.size());
    for (size_t n = 0; n < unused.size(); ++n) unused[n] = n;
    size_t previous = 0;
    for (int i = 0; i <= lines; ++i) {
        if (!unused.empty()) {
            const size_t pick = a_rand(static_cast<unsigned>(unused.size()));
            previous = unused[pick];
            unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(pick));
        } else if (m_wrongResults.size() > 1) {
            previous = gennewrandval(m_wrongResults.size(), previous);
        }
        text += m_wrongResults[previous] + L"\n";
    }
    return text;
}

bool cMicroficheSearch::FirstNoSearchNote() {
    if (m_noSearchShown) return false;
    m_noSearchShown = true;
    return true;
}

// ---- the record

void cMicroficheSearch::SaveSelf(SaveWriter& out, const cItemsSaver& saver) const {
    m_boxes.SaveSelf(out, saver);
    saver.PutValue(out, m_results);
    saver.PutValue(out, m_submit);
    saver.PutValue(out, m_wrongResults);
    saver.PutValue(out, m_trueAnswers);
    saver.PutValue(out, m_searched);
    saver.PutValue(out, m_noSearchShown);
    saver.PutValue(out, static_cast<int32_t>(m_extraSets));
}

bool cMicroficheSearch::ReadRecord(SaveReader& in, size_t boxes, int maxSets, Record& record) {
    Record r;
    if (!cEditBoxManager::ReadRecord(in, boxes, r.boxes) || !GetValue(in, r.results) || !GetValue(in, r.submit) ||
        !GetListValues(in, r.wrongResults) || !GetListValues(in, r.trueAnswers) || !GetValue(in, r.searched) ||
        !GetValue(in, r.noSearchShown) || !GetValue(in, r.extraSets))
        return false;
    // The search looks up as many texts of each extra set.
    if (r.extraSets < 0 || r.extraSets > maxSets) {
        in.fail("extra answer sets " + std::to_string(r.extraSets) + " outside 0 to " + std::to_string(maxSets));
        return false;
    }
    record = std::move(r);
    return true;
}

std::string cMicroficheSearch::CheckRecord(const Record& record, const cItemsLoader& loader) const {
    const auto same = [&](const std::string& name, const CSpyItem* item) {
        return item == nullptr ? name.empty() : loader.Find(name) == item;
    };
    if (record.boxes.boxes.size() != m_boxItems.size())
        return "holds " + std::to_string(record.boxes.boxes.size()) + " typing boxes, the room " +
               std::to_string(m_boxItems.size());
    // A box that types into another item would write over it.
    for (size_t i = 0; i < m_boxItems.size(); ++i)
        if (!same(record.boxes.boxes[i].item, m_boxItems[i]))
            return "types into \"" + record.boxes.boxes[i].item + "\", no typing box of the room";
    if (!same(record.results, m_results) || !same(record.submit, m_submit))
        return "names a results screen or submit button not the room's own";
    return "";
}

bool cMicroficheSearch::TakeRecord(const Record& record, const cItemsLoader& loader, SaveReader& in) {
    if (!m_boxes.TakeRecord(record.boxes, loader, in)) return false;
    ApplyBoxLength();
    // The wrong results, the true answers and the count of extra sets are
    // the room's texts and settings as built now: a game saved under another
    // language, or before a text was mended, goes on with the words of this
    // one. Only what play changed is taken.
    m_searched = record.searched;
    m_noSearchShown = record.noSearchShown;
    return true;
}
