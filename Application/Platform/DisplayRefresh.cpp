/*
 * Finds the display's refresh rate through the X RandR extension, on a connection opened and
 * closed just for the query. It needs RandR 1.3 or later and reads only the current screen
 * resources. It first tries the CRTC that drives the primary output, then each CRTC in turn until
 * one gives a positive rate. A mode's rate is its dot clock over horizontal total times vertical
 * total. No display, no rate, or a rate outside 20 to 1000 Hz gives DefaultRefreshRate.
 */
#include "Platform/DisplayRefresh.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace Fenmoor::Platform
{
    namespace
    {
        double ModeRate(const XRRScreenResources& resources, RRMode id)
        {
            for (int i = 0; i < resources.nmode; ++i)
            {
                const XRRModeInfo& mode = resources.modes[i];
                if (mode.id != id)
                    continue;
                // The totals are multiplied in double, so large totals cannot wrap. For example, a
                // 148500000 Hz dot clock over 2200 by 1125 totals gives 148500000 / 2475000 = 60
                // Hz. Zero totals give 0 instead of a division by zero.
                const double lines = static_cast<double>(mode.hTotal) * mode.vTotal;
                return lines > 0.0 ? static_cast<double>(mode.dotClock) / lines : 0.0;
            }
            return 0.0;
        }

        double CrtcRate(Display* display, const XRRScreenResources& resources, RRCrtc crtc)
        {
            // A CRTC of 0 drives nothing, so it gives 0 and the caller moves on to the next one.
            if (crtc == 0)
                return 0.0;
            XRRCrtcInfo* info = XRRGetCrtcInfo(display, const_cast<XRRScreenResources*>(&resources), crtc);
            if (info == nullptr)
                return 0.0;
            const double rate = info->mode != 0 ? ModeRate(resources, info->mode) : 0.0;
            XRRFreeCrtcInfo(info);
            return rate;
        }

        double QueryRate(Display* display)
        {
            int eventBase = 0, errorBase = 0, major = 0, minor = 0;
            // The current resources and the primary output arrived with RandR 1.3, so an older
            // server gives 0 and the caller uses the default.
            if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
                major < 1 || (major == 1 && minor < 3))
                return 0.0;
            const Window root = DefaultRootWindow(display);
            XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
            if (resources == nullptr)
                return 0.0;
            double rate = 0.0;
            if (const RROutput primary = XRRGetOutputPrimary(display, root))
                if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary))
                {
                    rate = CrtcRate(display, *resources, output->crtc);
                    XRRFreeOutputInfo(output);
                }
            // The scan runs only while no rate is found, so the first CRTC with a positive rate
            // wins. Disabled CRTCs, whose mode is 0, are passed over.
            for (int i = 0; rate <= 0.0 && i < resources->ncrtc; ++i)
                rate = CrtcRate(display, *resources, resources->crtcs[i]);
            XRRFreeScreenResources(resources);
            return rate;
        }
    }

    double QueryRefreshRate()
    {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr)
            return DefaultRefreshRate;
        const double rate = QueryRate(display);
        XCloseDisplay(display);
        // Anything outside what displays do is a made-up mode.
        return rate >= 20.0 && rate <= 1000.0 ? rate : DefaultRefreshRate;
    }
}
