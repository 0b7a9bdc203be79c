#pragma once
#include <string>

namespace ZUtil
{
    // A failed assertion is logged at level 3 with the tag "Assertion Failed: "
    // and the expression as the message; execution always goes on.
    void Assert(bool condition, const char* expression);
    // As Assert, followed by a second level-3 line with an empty tag holding
    // the message.
    void AssertMessage(bool condition, const char* expression, const std::string& message);
}

// The expression's own text becomes the logged expression.
#define ZUTIL_ASSERT(condition) ::ZUtil::Assert(static_cast<bool>(condition), #condition)
#define ZUTIL_ASSERT_MESSAGE(condition, message) \
    ::ZUtil::AssertMessage(static_cast<bool>(condition), #condition, (message))
