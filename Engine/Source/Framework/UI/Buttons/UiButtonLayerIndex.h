#pragma once
#include "Framework/Runtime/ComponentBase.h"
#include "Framework/Runtime/MemObject.h"

#include <unordered_map>
#include <vector>

namespace App
{
    class InstanceEntity;
    class LevelLayerEntity;
    class LevelRuntime;

    // The objects of each layer that carry a button, in the order they were
    // made: automatic focus search walks these instead of every object of
    // the layer and its components, which would make setting up a menu of n
    // buttons cost n² component casts. One per level, made by the first
    // button; it lives as long as the level.
    class UiButtonLayerIndex : public ComponentBase, public MemObject
    {
    public:
        // The level's index, made when it has none yet.
        static UiButtonLayerIndex* Get(LevelRuntime* level);

        explicit UiButtonLayerIndex(LevelRuntime* level);

        std::string GetDebugName() const override { return "UiButtonLayerIndex"; }

        // Files the object under its layer unless it is filed already.
        void Add(InstanceEntity* instance);
        // Null-safe: no layer or no buttons give an empty list.
        const std::vector<InstanceEntity*>& GetButtonsOnLayer(const LevelLayerEntity* layer) const;

    private:
        std::unordered_map<const LevelLayerEntity*, std::vector<InstanceEntity*>> m_ByLayer;
    };
}
