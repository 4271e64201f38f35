#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Cycles of a directed graph of `count` nodes numbered from 0, whose edges
// from a node are the indices that `next(node)` returns (a vector). A
// depth-first walk from each node not yet reached, in number order, on a
// stack of its own (a long chain must not exhaust the call stack); each edge
// back to a node on the walk's path calls `found(path)` with the nodes of
// that cycle in order, from the node the edge returns to. A graph with a
// cycle reports at least one; cycles that share nodes may be reported once.
template <class Next, class Found>
void a_findCycles(size_t count, Next next, Found found) {
    enum State : unsigned char { kUnseen, kOnPath, kDone };
    std::vector<State> state(count, kUnseen);
    struct Step {
        size_t node;
        std::vector<size_t> edges;
        size_t at;
    };
    std::vector<Step> path;
    for (size_t root = 0; root < count; ++root) {
        if (state[root] != kUnseen) continue;
        state[root] = kOnPath;
        path.push_back(Step{root, next(root), 0});
        while (!path.empty()) {
            Step& top = path.back();
            if (top.at == top.edges.size()) {
                state[top.node] = kDone;
                path.pop_back();
                continue;
            }
            const size_t target = top.edges[top.at++];
            if (target >= count) continue;
            if (state[target] == kUnseen) {
                state[target] = kOnPath;
                path.push_back(Step{target, next(target), 0});
            } else if (state[target] == kOnPath) {
                size_t from = 0;
                while (path[from].node != target) ++from;
                std::vector<size_t> cycle;
                for (size_t i = from; i < path.size(); ++i) cycle.push_back(path[i].node);
                found(cycle);
            }
        }
    }
}

// A cycle that a_findCycles found, for a log line: "'a' -> 'b' -> 'a'",
// each node as name(node) gives it.
template <class Name>
std::string a_cycleText(const std::vector<size_t>& cycle, Name name) {
    std::string text;
    for (size_t node : cycle) text += "'" + std::string(name(node)) + "' -> ";
    if (!cycle.empty()) text += "'" + std::string(name(cycle.front())) + "'";
    return text;
}
