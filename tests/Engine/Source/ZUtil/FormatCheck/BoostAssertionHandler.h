#pragma once
#include <stdexcept>

namespace FormatCheckTest
{
    // A failed assertion of Boost's (BoostAssertionHandler.cpp).
    struct BoostAssertion : std::logic_error
    {
        using std::logic_error::logic_error;
    };
}
