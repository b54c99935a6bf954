#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class Space { Self, World };

// Told when a transform's world pose may have changed, by its own move or an ancestor's, so that a
// follower can wait for the moves instead of looking at every transform.
class TransformFollower {
public:
    virtual void transformMoved() = 0;

protected:
    ~TransformFollower() = default;
};

// Position, quaternion rotation and scale relative to a parent, with the world forms
// computed through the parent chain.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) { assign(localPosition_, p, kPlaced); }
    void setLocalRotation(const glm::quat& q) { assign(localRotation_, glm::normalize(q)); }
    void setLocalScale(const glm::vec3& s) { assign(localScale_, s); }
    void setLocalEulerAngles(const glm::vec3& degrees);
    // Grows (or, with a negative delta, shrinks) the local x and y scale alike; returns the new scale.
    glm::vec3 growScale(float delta);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void setPosition(const glm::vec3& world);
    void setRotation(const glm::quat& world);
    void setEulerAngles(const glm::vec3& degrees);

    // The object's own axes in world space.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    // The same with the turn already made: a caller turning by the same angle each frame keeps it.
    void rotateAround(const glm::vec3& point, const glm::quat& turn);

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::mat4 localToWorld() const;
    // Changes whenever the world matrix is worked out again: a cheap "has it moved" for followers.
    std::uint64_t worldStamp() const
    {
        if (!(cached_ & kMatrix)) localToWorld();
        return worldStamp_;
    }

    // One follower at a time (the object's physics body); null stops it. It is told once a move
    // loses the world matrix, and again only after someone has worked the matrix out since.
    void follow(TransformFollower* follower) { follower_ = follower; }
    TransformFollower* follower() const { return follower_; }

    Transform* parent() const { return parent_; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(const std::string& childName) const;

private:
    // The world forms as last worked out, each valid while its bit is set. A transform without its
    // matrix has descendants without theirs (an inverse goes only with a matrix), and one without
    // its rotation has descendants without theirs: each form is worked out from the parent's.
    enum Cached : unsigned char { kMatrix = 1, kRotation = 2, kInverse = 4 };
    static constexpr unsigned char kEverything = kMatrix | kRotation | kInverse;
    // What a move of the position alone changes: no world rotation below it turns.
    static constexpr unsigned char kPlaced = kMatrix | kInverse;

    // The local pose changed: this and every descendant work out these world forms again.
    void moved(unsigned char forms = kEverything);
    // Sets a part of the local pose. Game code writes the same pose frame after frame: a value
    // identical to the bit keeps the world forms (and what follows them, like physics bodies) as they are.
    template <class V>
    void assign(V& part, const V& value, unsigned char forms = kEverything)
    {
        if (sameBits(part, value)) return;
        part = value;
        moved(forms);
    }
    // Word by word, which the compiler keeps inline (memcmp became a library call).
    template <class V>
    static bool sameBits(const V& a, const V& b)
    {
        static_assert(sizeof(V) % sizeof(std::uint32_t) == 0);
        constexpr std::size_t n = sizeof(V) / sizeof(std::uint32_t);
        std::uint32_t x[n];
        std::uint32_t y[n];
        std::memcpy(x, &a, sizeof(V));
        std::memcpy(y, &b, sizeof(V));
        std::uint32_t differ = 0;
        for (std::size_t i = 0; i < n; ++i) differ |= x[i] ^ y[i];
        return differ == 0;
    }

    GameObject& owner_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformFollower* follower_ = nullptr;
    mutable unsigned char cached_ = 0;
    mutable glm::mat4 world_{1.0f};
    mutable std::uint64_t worldStamp_ = 0;
    mutable glm::mat4 inverse_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Euler angles in degrees, applied z, then x, then y (the usual order for 2-D games).
glm::quat quatFromEuler(const glm::vec3& degrees);
glm::vec3 eulerFromQuat(const glm::quat& q);

glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
float lerp(float a, float b, float t);

} // namespace engine
