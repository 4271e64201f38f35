#pragma once

#include <atomic>
#include <functional>

#include "game/puzzles/gardenmaze/cMazeTask.h"

// The worker side of the garden maze: every path search of play runs on a
// task, the escape planner or Tovah's walk after a click, one at a time.
// The busy flag hands the room's grid, figures and gates to the running
// task, which clears it (release) as its last act; the main thread reads
// it (acquire) and touches none of them while it is set. The stop flag asks
// a running task to end early. With tasks joined in the frame that started
// them (recorded runs, fixed frame time) runs repeat whatever the machine.
class cMazeWorker {
public:
    enum Kind { kPlanner, kPlayer };

    cMazeWorker() = default;
    // Asks a task left running to stop and joins it: it owns the room's
    // data until it returns.
    ~cMazeWorker();
    cMazeWorker(const cMazeWorker&) = delete;
    cMazeWorker& operator=(const cMazeWorker&) = delete;

    bool IsBusy() const { return m_busy.load(std::memory_order_acquire); }
    bool IsStopRequested() const { return m_stop.load(std::memory_order_acquire); }
    // The flag a task's long loops read.
    const std::atomic<bool>& StopFlag() const { return m_stop; }

    // Nothing while a task runs (false). Otherwise joins the tasks that
    // ran, sets busy and runs the body on the kind's task; busy clears as
    // the body returns. The planner's CPU time is measured on its thread.
    bool Start(Kind kind, std::function<void()> body);
    // Stops and joins a running task, then every task; busy is clear after.
    void Stop();
    // A record loaded: no task runs.
    void ClearBusy() { m_busy.store(false, std::memory_order_release); }

    // The frame's bounds: whether tasks are joined in the frame that starts
    // them follows the run's fixed frame time (or SetJoinInFrame).
    void BeginFrame(bool fixedFrameTime);
    bool StartedThisFrame() const { return m_startedThisFrame; }
    void EndFrame();

    // Tasks started since the worker was made, of each kind.
    unsigned GetPlannerStarts() const { return m_planner.GetStarts(); }
    unsigned GetPlayerTaskStarts() const { return m_player.GetStarts(); }
    // Frames in which the main thread waited for a task (fixed frame time).
    unsigned GetFrameWaits() const { return m_frameWaits; }
    void SetJoinInFrame(bool join) { m_joinInFrame = join; }
    // The CPU time of the planner's last run on its thread, in ms; read
    // once busy has cleared.
    double GetLastPlanCpuMs() const { return m_lastPlanCpuMs; }
    // A room set up again: no task counts as started in this frame.
    void Forget() { m_lastStarted = nullptr; }

private:
    cMazeTask m_planner;
    cMazeTask m_player;
    cMazeTask* m_lastStarted = nullptr;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_stop{false};
    bool m_joinInFrame = false;
    bool m_startedThisFrame = false;
    unsigned m_frameWaits = 0;
    double m_lastPlanCpuMs = 0;
};
