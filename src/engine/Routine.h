#pragma once
// Resumable routines: C++ coroutines that a component starts and the frame loop resumes.
//
//   Routine ShowText() {
//       for (char c : fullText) { shown += c; co_await WaitSeconds{0.1}; }
//       co_await NextFrame{};
//   }
//   ... startRoutine(ShowText());
//
// A routine may wait for game time (scaled frame time), for the next frame, or for a
// file request to complete. It must not throw.

#include <coroutine>
#include <memory>
#include <utility>

namespace engine {

class FileRequest;

/// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, File };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::shared_ptr<const FileRequest> file;
};

/// The return type of a resumable routine. Move-only; owns the coroutine frame.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    /// Runs the routine up to its next wait.
    void resume();
    const RoutineWait& wait() const { return handle_.promise().wait; }

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

namespace detail {
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().wait = wait;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of game time, resuming in the first frame at or after that time.
struct WaitSeconds {
    double seconds;
    detail::RoutineAwait operator co_await() const {
        return {{RoutineWait::Kind::Seconds, seconds, nullptr}};
    }
};

/// Waits for the next frame's routine step.
struct NextFrame {
    detail::RoutineAwait operator co_await() const {
        return {{RoutineWait::Kind::NextFrame, 0.0, nullptr}};
    }
};

/// Waits until a file request has completed (done or failed).
detail::RoutineAwait operator co_await(const std::shared_ptr<FileRequest>& request);

}  // namespace engine
