#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/AnimatorController.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SpriteRenderer;

// Plays an animator resource on its object: shows the current state's sprite frames through the
// object's SpriteRenderer and applies its transform tracks, and follows the transitions whose
// boolean conditions and exit times are met. Disabled, it holds still where it is.
class Animator : public Component {
public:
    std::string controller; // resource path of "<path>.anim.json"

    // Jumps to a state at its start.
    void Play(const std::string& stateName);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Empty while no animator resource is loaded.
    const std::string& currentStateName() const;
    // How much of the current state has played: 1 at the end of one play-through.
    float normalizedTime() const;

    // Loads another animator resource, with its own starting values, and starts its first state.
    void setController(const std::string& path);

    void declareFields(Fields& fields) override;
    void Awake() override;
    void Update() override;

private:
    void refresh();
    void load();
    void enter(int state);
    void leaveTracks();
    void applyPose();
    const AnimationTransition* readyTransition() const;
    const AnimationState* current() const;
    void report(const std::string& problem);

    std::string loadedPath_;
    std::shared_ptr<const AnimatorController> loaded_;
    std::map<std::string, bool> parameters_; // data may set starting values
    // Each transition's conditions as the parameter's value (an entry of `parameters_`, which
    // only a load changes in shape) and the value wanted: the frame's check looks nothing up by name.
    std::vector<std::vector<std::pair<const bool*, bool>>> conditions_;
    // The SpriteRenderer the frames go to, looked for again only once it has gone.
    Ref<SpriteRenderer> renderer_;
    int state_ = -1;
    float time_ = 0.0f;
    glm::vec3 appliedOffset_{0.0f};
    std::set<std::string> reported_;
};

// Parameter values in data: {"isFly": true}.
template <>
struct FieldCodec<std::map<std::string, bool>> {
    static std::string load(const nlohmann::json& j, std::map<std::string, bool>& v, const LoadContext& c);
    static nlohmann::json dump(const std::map<std::string, bool>& v) { return nlohmann::json(v); }
};

} // namespace engine
