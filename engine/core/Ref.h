#pragma once

#include <cstddef>
#include <memory>

namespace engine {

// Base of everything the world owns. Its life token lets a Ref see that it is gone.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// A non-owning reference that reads as empty once its object has been destroyed,
// the way the game tests "does it still exist".
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object)
    {
        if (object != nullptr) token_ = object->lifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get()))
    {
    }

    T* get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> token_;
};

} // namespace engine
