// Loads the module holding stock Box2D and its copy of the scenes. It is
// opened with RTLD_LOCAL and exports nothing but its one entry, so its Box2D
// never meets the game's.
#include "Box2DScenes.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#ifndef FENMOOR_STOCK_BOX2D_MODULE
#error "FENMOOR_STOCK_BOX2D_MODULE must give the stock module's path"
#endif

namespace FenmoorTest
{
    const FenmoorBox2DScenes& StockBox2DScenes()
    {
        static const FenmoorBox2DScenes* scenes = []
        {
            void* module = ::dlopen(FENMOOR_STOCK_BOX2D_MODULE, RTLD_NOW | RTLD_LOCAL);
            if (!module)
                throw std::runtime_error(std::string("cannot load stock Box2D: ") + ::dlerror());
            // Never closed: the tables stay valid for the life of the process.
            auto entry = reinterpret_cast<FenmoorBox2DScenesEntry>(::dlsym(module, "fenmoor_stock_box2d_scenes"));
            if (!entry)
                throw std::runtime_error(std::string("stock Box2D module has no scene table: ") + ::dlerror());
            return entry();
        }();
        return *scenes;
    }
}
