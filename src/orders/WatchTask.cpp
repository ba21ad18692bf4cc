/*
 * Hands the point to the member, whose own update turns it.
 */
#include "orders/WatchTask.h"

#include "orders/Humain.h"

namespace orders {

void WatchTask::update() {
    humain.watchPoint = target;
    humain.watchPointFlag = true;
    isDone = true;
}

}  // namespace orders
