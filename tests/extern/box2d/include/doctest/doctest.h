#pragma once
// Box2D's unit tests include <doctest/doctest.h> (Debian's layout); this is
// the doctest they ship beside them. Its POSIX signal handling sizes a stack
// with SIGSTKSZ, which is no longer a constant since glibc 2.34: the tests do
// without it.
#ifndef DOCTEST_CONFIG_NO_POSIX_SIGNALS
#define DOCTEST_CONFIG_NO_POSIX_SIGNALS
#endif
#include <doctest.h>
