#include "engine/Routine.h"

#include <cstdio>
#include <exception>

#include "engine/Files.h"

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    // The program ends next line whether or not stderr takes the message.
    (void)std::fputs(
        "Routine: an exception escaped a resumable routine; routines must not throw.\n", stderr);
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

void Routine::resume() {
    // Copied first: the routine may move this Routine (its owner's list can grow).
    const std::coroutine_handle<promise_type> h = handle_;
    if (h && !h.done()) {
        h.resume();
    }
}

detail::RoutineAwait operator co_await(const std::shared_ptr<FileRequest>& request) {
    return {{RoutineWait::Kind::File, 0.0, request}};
}

}  // namespace engine
