/*
 * Carries out a component's enabling, failure handling and field dump, and passes its timed
 * routines to the world of the object that owns it. Apart from setEnabled on a component not yet
 * awoken, these calls that reach the owner need one to be set.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled)
{
    if (enabled == enabled_) return;
    // Changed before the handlers run, so they see the new state and a repeated call from inside
    // one returns at once.
    enabled_ = enabled;
    if (owner_ != nullptr) owner_->world().enablingChanged();
    // Before Awake, or on an inactive object, only the flag changes. Testing awoken_ first also
    // keeps a component without an owner from reaching owner_.
    if (!awoken_ || !owner_->activeInHierarchy()) return;
    if (enabled) runHandler("OnEnable", [this] { OnEnable(); });
    else runHandler("OnDisable", [this] { OnDisable(); });
}

void Component::failed(const char* handler, const char* message)
{
    // Disabled without its disable handler: the component is already in a broken state.
    enabled_ = false;
    // Later failures still disable the component but add no further log lines.
    if (failed_) return;
    failed_ = true;
    Log::line("object '" + owner_->name() + "' component '" + ComponentRegistry::nameOf(*this) + "': " + handler +
              " failed: " + message + "; component disabled");
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

nlohmann::json Component::dumpFields()
{
    Fields fields;
    declareFields(fields);
    nlohmann::json out = nlohmann::json::object();
    for (const Fields::Entry& e : fields.entries()) out[e.name] = e.dump();
    return out;
}

RoutineHandle Component::StartCoroutine(Routine routine) { return owner_->world().startRoutine(*this, std::move(routine)); }

void Component::StopCoroutine(const RoutineHandle& handle) { owner_->world().stopRoutine(handle); }

void Component::StopAllCoroutines() { owner_->world().stopRoutines(*this); }

} // namespace engine
