/*
 * Keeps a local pose per node and works out its world forms only when asked. Setters go through
 * assign(), which calls moved() to drop the cached forms here and below; localToWorld(),
 * rotation() and inverseTransformPoint() then rebuild them from the parent's. World setters first
 * turn their argument into the parent's space, so the local values stay the only stored truth.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Brings an angle into 0 up to but not including 360: -30 becomes 330, and 359.99995 becomes 0, so
// rounding does not show a zero angle as nearly a full turn.
float normalizeDegrees(float d)
{
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
} // namespace

glm::quat quatFromEuler(const glm::vec3& degrees)
{
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 eulerFromQuat(const glm::quat& q)
{
    // Inverse of quatFromEuler (y * x * z): read x from the rotated forward axis's pitch.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the element slightly past 1, where asin would give NaN.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x near 90 or -90, y and z turn about the same line and only their combination can
        // be read. z is set to 0 and y takes it all: (90, 50, 20) comes back as about (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {normalizeDegrees(glm::degrees(x)), normalizeDegrees(glm::degrees(y)), normalizeDegrees(glm::degrees(z))};
}

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

void Transform::moved(unsigned char forms)
{
    if ((cached_ & forms) == 0) return;
    // The bits go before the follower is told, so a follower that asks for the pose at once gets
    // the new one.
    cached_ &= static_cast<unsigned char>(~forms);
    if (follower_ != nullptr) follower_->transformMoved();
    for (Transform* child : children_) child->moved(forms);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) { assign(localRotation_, quatFromEuler(degrees)); }

glm::vec3 Transform::growScale(float delta)
{
    assign(localScale_, glm::vec3(localScale_.x + delta, localScale_.y + delta, localScale_.z));
    return localScale_;
}

glm::mat4 Transform::localToWorld() const
{
    if (!(cached_ & kMatrix)) {
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * m : m;
        cached_ |= kMatrix;
        ++worldStamp_;
    }
    return world_;
}

glm::vec3 Transform::position() const
{
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const
{
    if (!(cached_ & kRotation)) {
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        cached_ |= kRotation;
    }
    return worldRotation_;
}

// A product per axis that leaves rotation out, so it is only approximate for a turned child of an
// unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }

void Transform::setPosition(const glm::vec3& world)
{
    assign(localPosition_, parent_ ? parent_->inverseTransformPoint(world) : world, kPlaced);
}

void Transform::setRotation(const glm::quat& world)
{
    assign(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : glm::normalize(world));
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }

glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::translate(const glm::vec3& delta, Space space)
{
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space)
{
    const glm::quat q = quatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        assign(localRotation_, glm::normalize(localRotation_ * q));
    } else {
        setRotation(q * rotation());
    }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees)
{
    // angleAxis needs a unit axis, so the axis may have any length but zero.
    rotateAround(point, glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

void Transform::rotateAround(const glm::vec3& point, const glm::quat& turn)
{
    // Turning 90 degrees about z around (1, 0, 0) takes an object from (3, 0, 0) to (1, 2, 0).
    setPosition(point + turn * (position() - point));
    setRotation(turn * rotation());
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const
{
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const
{
    if (!(cached_ & kInverse)) {
        inverse_ = glm::inverse(localToWorld());
        cached_ |= kInverse;
    }
    return glm::vec3(inverse_ * glm::vec4(world, 1.0f));
}

void Transform::setParent(Transform* parent, bool worldPositionStays)
{
    if (parent == parent_ || parent == this) return;
    // The world pose is read before the links change, while it still goes through the old parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);
    // Whether an object is active depends on its ancestors, so the world's cached lookups may no
    // longer hold.
    owner_.world().activityChanged();
    moved();
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. The write bypasses
        // assign(), hence the moved() after it.
        localScale_ = worldScale / parentScale;
        moved();
    }
}

// Looks at direct children only and returns the first match, or null.
Transform* Transform::find(const std::string& childName) const
{
    for (Transform* child : children_) {
        if (child->gameObject().name() == childName) return child;
    }
    return nullptr;
}

} // namespace engine
