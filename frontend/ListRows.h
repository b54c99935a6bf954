#pragma once

namespace engine {
class GameObject;
}

// The rows of the popups' lists: copies of a template row, stacked downwards from where the
// template stands, each one its own height plus a small gap below the one before.
class ListRows {
public:
    static constexpr float gap = 4.0f;

    // The copy of `row` put at place `index` under `parent`; empty when it can't be made.
    static engine::GameObject* add(const engine::GameObject& row, engine::GameObject& parent, int index);
};
