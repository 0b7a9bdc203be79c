/*
 * Reads a controls slot's index from its properties and checks it against the input action's
 * rebindable slots.
 */
#include "Framework/UI/Controls/ControlsKeySlot.h"

#include "Framework/Behaviours/InputAction.h"
#include "Framework/Entities/PropertySet.h"
#include "ZLog/Log.h"

#include <string>

namespace App
{
    int32_t ReadControlsKeyIndex(const PropertySet& properties, const InputAction& action)
    {
        const int32_t index = properties.GetInt32("index", 0);
        if (action.IsSlot(index))
            return index;
        ZLog::Log::GetInstance()->Write(
            ZLog::LOG_WARNING, "",
            "The " + properties.DescribeOwner() + " gives \"index\" as " + std::to_string(index) +
                ", which is not a rebindable slot of the input action \"" + action.GetName() +
                "\" (it has " + std::to_string(action.GetSlotCount()) +
                "); the slot shows \"None\" and binds nothing.");
        // The bad index is still returned, so the caller keeps pointing at it; a missing property
        // reads as 0 and goes through the same check.
        return index;
    }
}
