/*
 * Ties a collider's life to its world's physics: enabling adds it, disabling or destroying removes
 * it, and a change to its trigger flag or offset marks its object for a rebuild. Each of these
 * steps does nothing while the world has no physics.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
std::uint64_t nextSerial = 0;
} // namespace

Collider2D::Collider2D() : serial_(++nextSerial) {}

void Collider2D::setTrigger(bool trigger)
{
    // Setting the same value again costs no rebuild.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider2D::setOffset(const glm::vec2& offset)
{
    offset_ = offset;
    shapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const
{
    Rigidbody2D* rb = gameObject().getComponent<Rigidbody2D>();
    // A disabled body counts as none, so callers see the collider as static.
    return rb != nullptr && rb->enabled() ? rb : nullptr;
}

void Collider2D::declareFields(Fields& fields) { fields("isTrigger", isTrigger_)("offset", offset_); }

void Collider2D::OnEnable()
{
    if (Physics2D* physics = gameObject().world().physics()) physics->add(*this);
}

void Collider2D::OnDisable()
{
    if (Physics2D* physics = gameObject().world().physics()) physics->remove(*this);
}

void Collider2D::OnDestroy() { OnDisable(); }

void Collider2D::shapeChanged()
{
    // The whole object is passed, not just this collider.
    if (Physics2D* physics = gameObject().world().physics()) physics->changed(gameObject());
}

} // namespace engine
