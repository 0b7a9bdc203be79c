// Boost's assertions are live in this program and end in an exception
// rather than an abort: a text Boost asserts on is then one more outcome a
// sweep of many thousand texts can note without a process of its own.
#include "BoostAssertionHandler.h"

#include <string>

#ifndef BOOST_ENABLE_ASSERT_HANDLER
#error "Boost's assertions must come to this handler in this program"
#endif

namespace boost
{
    void assertion_failed(char const* expr, char const* function, char const* file, long line)
    {
        throw FormatCheckTest::BoostAssertion(std::string(file) + ":" + std::to_string(line) + ": " + expr + " in " +
                                              function);
    }

    void assertion_failed_msg(char const* expr, char const* msg, char const* function, char const* file, long line)
    {
        throw FormatCheckTest::BoostAssertion(std::string(file) + ":" + std::to_string(line) + ": " + expr + " (" +
                                              msg + ") in " + function);
    }
}
