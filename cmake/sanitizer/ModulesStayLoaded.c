/* Compiled only into the sanitizer build's executables (the game, every test
 * program, benchmark, fuzz target and helper program): there no shared
 * library is ever unloaded.
 *
 * LeakSanitizer checks for leaks at exit, by scanning the memory of the
 * modules still loaded. A library unloaded before then (a GL driver closed
 * with its display: Mesa's *_dri.so) takes along the static data that held
 * its blocks, and what it kept for its whole life is reported as a leak
 * whose frames have no module to name, so no suppression can match it.
 * Whether a driver makes such a block depends on the driver and on the
 * processor, so the only sound cure is that nothing is unloaded.
 *
 * The sanitizer runtime linked into the executable defines its dlclose
 * interceptor as a weak symbol, exported from the executable; this strong
 * definition takes its place, and every library's call to dlclose (libGLX
 * closing the driver, OpenAL its back ends) resolves here. A library opened
 * again is found still loaded, as with RTLD_NODELETE. */
#include <dlfcn.h>

int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
