#pragma once

namespace ZRenderer
{
    // A material's own value of one script parameter. Set only stores the
    // value; it reaches GL at the next draw with the material.
    template <class T>
    class IMaterialParameter
    {
    public:
        virtual ~IMaterialParameter() = default;
        virtual const T& Get() const = 0;
        virtual void Set(const T& value) = 0;
    };
}
