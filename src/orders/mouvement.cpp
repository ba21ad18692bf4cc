#include "orders/mouvement.h"

#include "engine/Transform.h"
#include "engine/World.h"

namespace orders {

namespace {
// Below this a step is standing still, and the member keeps its facing.
constexpr float kTurnSpeed = 0.01f;
}  // namespace

void mouvement::Move(float MoveSpeed, engine::Vec3 inputDirection) {
    _speed = MoveSpeed;
    engine::Transform& self = transform();
    if (_speed > kTurnSpeed) {
        self.lookAt(inputDirection);
    }
    self.setPosition(self.position() + self.forward() * (_speed * world().time().deltaTime()));
}

}  // namespace orders
