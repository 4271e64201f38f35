#pragma once

#include <functional>
#include <thread>

// One worker thread of the garden maze: started with a body, ended by
// joining it. A task that has run is joined before it starts again, so at
// most one thread per task exists, and a task left running is joined when
// the task object goes.
//
// Whoever starts a task hands it the data it works on by a flag of its
// own (the room's busy flag); the task only runs and is joined.
class cMazeTask {
public:
    cMazeTask() = default;
    ~cMazeTask();
    cMazeTask(const cMazeTask&) = delete;
    cMazeTask& operator=(const cMazeTask&) = delete;

    // Joins the run before, then runs the body on a new thread.
    void Start(std::function<void()> body);
    // Waits until the body has returned; at once when nothing was started
    // since the last join.
    void Join();
    // A thread was started and not yet joined.
    bool IsStarted() const { return m_thread.joinable(); }
    // How many times the task was started.
    unsigned GetStarts() const { return m_starts; }

private:
    std::thread m_thread;
    unsigned m_starts = 0;
};
