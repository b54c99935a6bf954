#include "engine/core/ComponentKind.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

int ComponentKind::of(const std::type_info& type)
{
    // Components are added on the game's thread; the lock only keeps a test's own thread honest.
    static std::mutex lock;
    static std::unordered_map<std::type_index, int> kinds;
    const std::lock_guard<std::mutex> held(lock);
    return kinds.try_emplace(type, static_cast<int>(kinds.size())).first->second;
}

} // namespace engine
