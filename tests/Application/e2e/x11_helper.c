/* What the end-to-end tests ask of the X server beyond xdotool:
 *   close <window>        asks the window to close as a window manager does
 *                         (a WM_DELETE_WINDOW client message); xdotool's
 *                         windowclose destroys the window instead.
 *   pixel <window> <x> <y> prints the pixel's red, green and blue (0-255).
 * Exit status 0 on success, 1 with a message on stderr otherwise. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int ShiftOf(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

static unsigned Channel(unsigned long pixel, unsigned long mask)
{
    const unsigned long value = (pixel & mask) >> ShiftOf(mask);
    const unsigned long max = mask >> ShiftOf(mask);
    return max == 0 ? 0 : (unsigned)(value * 255 / max);
}

static int Close(Display* display, Window window)
{
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event))
    {
        fprintf(stderr, "close: the message could not be sent\n");
        return 1;
    }
    XSync(display, False);
    return 0;
}

static int Pixel(Display* display, Window window, int x, int y)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
    {
        fprintf(stderr, "pixel: no such window\n");
        return 1;
    }
    if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height)
    {
        fprintf(stderr, "pixel: %d,%d lies outside the %dx%d window\n", x, y, attributes.width, attributes.height);
        return 1;
    }
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "pixel: the window's contents could not be read\n");
        return 1;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const Visual* visual = attributes.visual;
    printf("%u %u %u\n", Channel(pixel, visual->red_mask), Channel(pixel, visual->green_mask),
           Channel(pixel, visual->blue_mask));
    XDestroyImage(image);
    return 0;
}

/* A server under load now and then refuses a new connection for a moment. */
static Display* OpenDisplayPatiently(void)
{
    for (int attempt = 0;; ++attempt)
    {
        errno = 0;
        Display* display = XOpenDisplay(NULL);
        if (display != NULL || (errno != EAGAIN && errno != ECONNRESET) || attempt == 200)
            return display;
        const struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
}

int main(int argc, char** argv)
{
    if (argc < 3 || (strcmp(argv[1], "close") != 0 && strcmp(argv[1], "pixel") != 0) ||
        (strcmp(argv[1], "pixel") == 0 && argc != 5))
    {
        fprintf(stderr, "usage: %s close <window> | pixel <window> <x> <y>\n", argv[0]);
        return 1;
    }
    Display* display = OpenDisplayPatiently();
    if (display == NULL)
    {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const Window window = (Window)strtoul(argv[2], NULL, 0);
    const int status = strcmp(argv[1], "close") == 0 ? Close(display, window)
                                                     : Pixel(display, window, atoi(argv[3]), atoi(argv[4]));
    XCloseDisplay(display);
    return status;
}
