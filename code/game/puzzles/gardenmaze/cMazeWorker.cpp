/*
 * Runs the maze's path searches one at a time on two cMazeTask threads, one for the planner and
 * one for the player, and hands room data over through the busy flag. Start sets busy before the
 * thread exists, and each body clears it as its last step. Stop and the destructor raise the stop
 * flag and then join. BeginFrame and EndFrame bracket a frame so that, with a fixed frame time, a
 * task started in the frame also ends in it.
 */
#include "game/puzzles/gardenmaze/cMazeWorker.h"

#include <ctime>
#include <utility>

namespace {

// CPU time of the calling thread alone, in ms: 2 s and 500000000 ns give 2500.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

cMazeWorker::~cMazeWorker() {
    // Raised before joining, so that a body whose loops read the flag ends early rather than
    // blocking the join.
    m_stop.store(true, std::memory_order_release);
    m_planner.Join();
    m_player.Join();
}

bool cMazeWorker::Start(Kind kind, std::function<void()> body) {
    if (IsBusy()) return false;
    m_planner.Join();
    m_player.Join();
    // Cleared only after both joins, so a stop raised for an earlier run cannot reach the new one.
    m_stop.store(false, std::memory_order_release);
    // Set before the thread starts, so IsBusy is already true when Start returns.
    m_busy.store(true, std::memory_order_release);
    cMazeTask& task = kind == kPlanner ? m_planner : m_player;
    m_lastStarted = &task;
    m_startedThisFrame = true;
    if (kind == kPlanner) {
        task.Start([this, body = std::move(body)] {
            const double start = threadCpuMs();
            body();
            // Written before busy is released, so a reader that sees busy clear also sees this
            // time.
            m_lastPlanCpuMs = threadCpuMs() - start;
            m_busy.store(false, std::memory_order_release);
        });
    } else {
        task.Start([this, body = std::move(body)] {
            body();
            m_busy.store(false, std::memory_order_release);
        });
    }
    return true;
}

void cMazeWorker::Stop() {
    if (IsBusy()) {
        m_stop.store(true, std::memory_order_release);
        if (m_lastStarted != nullptr) m_lastStarted->Join();
    }
    m_planner.Join();
    m_player.Join();
    m_lastStarted = nullptr;
    m_busy.store(false, std::memory_order_release);
}

void cMazeWorker::BeginFrame(bool fixedFrameTime) {
    // Once a fixed frame time is seen, join-in-frame stays on until SetJoinInFrame(false).
    m_joinInFrame = m_joinInFrame || fixedFrameTime;
    m_startedThisFrame = false;
}

void cMazeWorker::EndFrame() {
    if (m_joinInFrame && m_startedThisFrame && m_lastStarted != nullptr) {
        // Recorded runs count frames: the task ends in the frame that
        // started it, whatever the machine.
        m_lastStarted->Join();
        ++m_frameWaits;
    }
}
