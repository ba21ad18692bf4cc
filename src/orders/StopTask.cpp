#include "orders/StopTask.h"

#include "orders/Humain.h"

namespace orders {

// Only the member's flag: the Go/Stop button keeps offering Stop until it is pressed.
void StopTask::update() {
    humain.executeAction = false;
    isDone = true;
}

}  // namespace orders
