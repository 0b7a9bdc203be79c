/*
 * Reads back through libepoxy's GLX calls whether vertical sync is in effect for the current
 * context's drawable.
 */
#include "Platform/SwapInterval.h"

#include <epoxy/glx.h>

namespace Fenmoor::Platform
{
    bool VerticalSyncObtained(bool asked)
    {
        if (!asked)
            return false;
        Display* display = glXGetCurrentDisplay();
        const GLXDrawable drawable = glXGetCurrentDrawable();
        // Without a current display and drawable there is nothing to ask, so the answer is no.
        if (display == nullptr || drawable == 0)
            return false;
        const int screen = DefaultScreen(display);
        if (epoxy_has_glx_extension(display, screen, "GLX_EXT_swap_control"))
        {
            unsigned int interval = 0;
            // interval starts at 0, so a query that writes nothing reads as no vertical sync.
            glXQueryDrawable(display, drawable, GLX_SWAP_INTERVAL_EXT, &interval);
            return interval > 0;
        }
        if (epoxy_has_glx_extension(display, screen, "GLX_MESA_swap_control"))
            return glXGetSwapIntervalMESA() > 0;
        return epoxy_has_glx_extension(display, screen, "GLX_SGI_swap_control");
    }
}
