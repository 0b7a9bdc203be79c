#pragma once
#include "Framework/Behaviours/BehaviourComponent.h"

namespace App
{
    // How much of a layer shows for a current page: 1 over [first, last],
    // rising over the page before first and falling over the page after
    // last, unless it switches off at once at that end.
    struct PageShownAmount
    {
        float pageFirst = -999.0f;
        float pageLast = 999.0f;
        bool instantOffFirst = false;
        bool instantOffLast = false;

        template <class Behaviour>
        void Read(const Behaviour& behaviour)
        {
            pageFirst = behaviour.GetFloatProperty("pageFirst", -999.0f);
            pageLast = behaviour.GetFloatProperty("pageLast", 999.0f);
            instantOffFirst = behaviour.GetBoolProperty("instantOffFirst", false);
            instantOffLast = behaviour.GetBoolProperty("instantOffLast", false);
        }

        float At(float c) const
        {
            if (c <= pageFirst)
            {
                if (instantOffFirst)
                    return 0.0f;
                const float t = c - (pageFirst - 1.0f);
                return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : t);
            }
            if (c >= pageLast)
            {
                if (instantOffLast)
                    return 0.0f;
                const float t = c - pageLast;
                return t <= 0.0f ? 1.0f : (t >= 1.0f ? 0.0f : 1.0f - t);
            }
            return 1.0f;
        }
    };
}
