// A program of the build under test that loads the stand-in driver module
// and unloads it, as a GL context's end unloads Mesa's driver; the leak
// check at its exit says whether the build's programs survive that.
//
//   fenmoor-leak-probe unload MODULE           dlclose, as any library calls it
//   fenmoor-leak-probe unload-for-real MODULE  the C library's own dlclose,
//                                              which truly unloads the module
//   fenmoor-leak-probe leak MODULE             as "unload", and the program's
//                                              own code leaks 77 bytes
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
    void* volatile g_Dropped;

    // A block the program loses: the leak check must report it.
    __attribute__((noinline)) void LeakProbeOwnBlock()
    {
        g_Dropped = std::malloc(77);
        g_Dropped = nullptr;
    }
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s unload|unload-for-real|leak MODULE\n", argv[0]);
        return 2;
    }
    const char* mode = argv[1];
    void* module = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        std::fprintf(stderr, "%s: cannot load %s: %s\n", argv[0], argv[2], dlerror());
        return 2;
    }
    if (std::strcmp(mode, "unload-for-real") == 0)
    {
        using Close = int (*)(void*);
        const auto realClose = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "dlclose"));
        if (realClose == nullptr || realClose(module) != 0)
        {
            std::fprintf(stderr, "%s: the C library's dlclose failed\n", argv[0]);
            return 2;
        }
    }
    else if (std::strcmp(mode, "unload") == 0 || std::strcmp(mode, "leak") == 0)
    {
        if (dlclose(module) != 0)
        {
            std::fprintf(stderr, "%s: dlclose failed: %s\n", argv[0], dlerror());
            return 2;
        }
        if (std::strcmp(mode, "leak") == 0)
            LeakProbeOwnBlock();
    }
    else
    {
        std::fprintf(stderr, "%s: unknown mode %s\n", argv[0], mode);
        return 2;
    }
    std::puts("probe: done");
    return 0;
}
