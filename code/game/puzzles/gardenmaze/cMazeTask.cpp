/*
 * Owns one std::thread: each Start joins the previous run first, and destruction joins any still
 * running.
 */
#include "game/puzzles/gardenmaze/cMazeTask.h"

#include <utility>

cMazeTask::~cMazeTask() { Join(); }

void cMazeTask::Start(std::function<void()> body) {
    Join();
    m_thread = std::thread(std::move(body));
    ++m_starts;
}

void cMazeTask::Join() {
    if (m_thread.joinable()) m_thread.join();
}
