#pragma once
#include <cstdint>

namespace App
{
    class InputAction;
    class PropertySet;

    // The "index" of a controls-screen slot. An index that is not one of the
    // action's rebindable slots is kept as it is (it shows "None" and binds
    // nothing) and named in one warning, so that a slot pointing past them
    // at a fixed key is found in the log.
    int32_t ReadControlsKeyIndex(const PropertySet& properties, const InputAction& action);
}
