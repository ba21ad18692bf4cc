#pragma once
// One entry of a guard's order queue: a kind, how long it holds the queue once executed,
// and for text entries the words of the speech bubble.

#include <string>

#include "guards/GuardCommandTaskType.h"

namespace guards {

class CommandedTask {
public:
    /// `now` is the engine fixed time of creation.
    CommandedTask(GuardCommandTaskType type, double now) : m_type(type), m_taskCreated(now) {}

    GuardCommandTaskType m_type;
    /// Seconds the entry holds the queue after it was executed.
    double m_taskDelay = 0.0;
    double m_taskCreated = 0.0;
    /// Engine fixed time of execution; 0 until then.
    double m_taskExecuteStarted = 0.0;
    std::string m_text;
    bool m_executed = false;

    void SetTaskExecuteStarted(double now) {
        if (m_taskExecuteStarted == 0.0) {
            m_taskExecuteStarted = now;
        }
    }
    void SetExecuted() { m_executed = true; }
    bool IsExecuted() const { return m_executed; }
};

}  // namespace guards
