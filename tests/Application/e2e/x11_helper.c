/* What the end-to-end tests ask of the X server beyond xdotool:
 *   close <window>        asks the window to close as a window manager does
 *                         (a WM_DELETE_WINDOW client message); xdotool's
 *                         windowclose destroys the window instead.
 *   pixel <window> <x> <y> prints the pixel's red, green and blue (0-255).
 *   png <window> <file>   writes the window's contents as an RGB PNG file
 *                         and prints how many different colours it holds.
 * Exit status 0 on success, 1 with a message on stderr otherwise. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <zlib.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Counts the zero bits below the lowest set bit of a colour mask, for example 8 for 0xFF00. A mask
   of 0 gives 0 instead of looping forever. */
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

/* Scales one colour field of a pixel to 0-255 whatever its width. For a 5-bit mask 0xF800, a field
   of 31 gives 31 * 255 / 31 = 255 and a field of 16 gives 131. An empty mask gives 0 rather than
   dividing by zero. */
static unsigned Channel(unsigned long pixel, unsigned long mask)
{
    const unsigned long value = (pixel & mask) >> ShiftOf(mask);
    const unsigned long max = mask >> ShiftOf(mask);
    return max == 0 ? 0 : (unsigned)(value * 255 / max);
}

/* Builds the ClientMessage a window manager sends for a close: type WM_PROTOCOLS, 32-bit format,
   with WM_DELETE_WINDOW and a timestamp in the data. With no event mask, Xlib delivers it to the
   client that created the window, so the program decides for itself how to close. */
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
    /* Waits until the server has taken the request, so the message is not lost when the display
       closes right after. */
    XSync(display, False);
    return 0;
}

/* Prints one pixel's colour, scaled through the window visual's masks to 0-255 per channel. */
static int Pixel(Display* display, Window window, int x, int y)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
    {
        fprintf(stderr, "pixel: no such window\n");
        return 1;
    }
    /* The point is checked against the window's size first, so a bad coordinate gets this message
       instead of an X protocol error from XGetImage. */
    if (x < 0 || y < 0 || x >= attributes.width || y >= attributes.height)
    {
        fprintf(stderr, "pixel: %d,%d lies outside the %dx%d window\n", x, y, attributes.width, attributes.height);
        return 1;
    }
    /* Reads a 1x1 image, so the pixel is at 0,0 within it. */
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

/* PNG stores lengths, sizes and CRCs as big-endian 32-bit values; 13 becomes the bytes 00 00 00
   0D. */
static void PutBig32(unsigned char* out, unsigned long value)
{
    out[0] = (unsigned char)(value >> 24);
    out[1] = (unsigned char)(value >> 16);
    out[2] = (unsigned char)(value >> 8);
    out[3] = (unsigned char)value;
}

/* One PNG chunk: length, type, data, CRC over type and data. */
static int WriteChunk(FILE* file, const char* type, const unsigned char* data, unsigned long size)
{
    unsigned char head[8];
    PutBig32(head, size);
    memcpy(head + 4, type, 4);
    /* The CRC covers the four type bytes and the data but not the length, so it starts from the
       type. */
    unsigned long crc = crc32(0L, head + 4, 4);
    /* A chunk with no data, as IEND is written with NULL, adds nothing to the CRC and writes no
       data bytes. */
    if (size > 0)
        crc = crc32(crc, data, (uInt)size);
    unsigned char tail[4];
    PutBig32(tail, crc);
    /* Gives 1 only when the length, type, data and CRC were all written in full. */
    return fwrite(head, 1, 8, file) == 8 && (size == 0 || fwrite(data, 1, size, file) == size) &&
           fwrite(tail, 1, 4, file) == 4;
}

/* qsort comparator that returns -1, 0 or 1 by comparing, since subtracting two unsigned values
   could wrap. */
static int CompareColours(const void* a, const void* b)
{
    const unsigned x = *(const unsigned*)a, y = *(const unsigned*)b;
    return x < y ? -1 : x > y;
}

/* Reads the whole window into one XImage and builds every PNG row from it while collecting each
   pixel as 0xRRGGBB. It counts the distinct colours, deflates the rows with zlib level 9 and
   writes the signature, IHDR, IDAT and IEND chunks. It prints the colour count only when the file
   was written and closed without error. */
static int Png(Display* display, Window window, const char* path)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
    {
        fprintf(stderr, "png: no such window\n");
        return 1;
    }
    const int width = attributes.width, height = attributes.height;
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "png: the window's contents could not be read\n");
        return 1;
    }
    /* Rows of filter byte 0 and RGB pixels; the colours for counting. */
    const unsigned long rowSize = 1 + 3 * (unsigned long)width;
    /* Each row is one filter byte followed by 3 bytes per pixel; a 640-pixel row takes 1 + 1920 =
       1921 bytes. */
    unsigned char* raw = malloc(rowSize * (unsigned long)height);
    unsigned* colours = malloc(sizeof(unsigned) * (unsigned long)width * (unsigned long)height);
    /* compressBound gives the largest size compress2 can produce for this input, so the output
       buffer cannot be too small. */
    const unsigned long packedSize = compressBound(rowSize * (unsigned long)height);
    unsigned char* packed = malloc(packedSize);
    /* Stays 1 unless every step, including the close, succeeds. */
    int status = 1;
    if (raw != NULL && colours != NULL && packed != NULL)
    {
        const Visual* visual = attributes.visual;
        unsigned long n = 0;
        for (int y = 0; y < height; ++y)
        {
            unsigned char* row = raw + rowSize * (unsigned long)y;
            row[0] = 0;
            for (int x = 0; x < width; ++x)
            {
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned r = Channel(pixel, visual->red_mask), g = Channel(pixel, visual->green_mask),
                               b = Channel(pixel, visual->blue_mask);
                row[1 + 3 * x] = (unsigned char)r;
                row[2 + 3 * x] = (unsigned char)g;
                row[3 + 3 * x] = (unsigned char)b;
                /* Packing the three channels into one unsigned value lets equal colours compare
                   equal as plain numbers. */
                colours[n++] = (r << 16) | (g << 8) | b;
            }
        }
        /* After sorting, equal colours sit next to each other, so each change between neighbours
           is one more colour: 1, 1, 2 gives 2. */
        qsort(colours, n, sizeof(unsigned), CompareColours);
        unsigned long distinct = n > 0 ? 1 : 0;
        for (unsigned long i = 1; i < n; ++i)
            distinct += colours[i] != colours[i - 1];

        /* compress2 reads this as the buffer's size and leaves the compressed length in it. */
        uLongf packedLength = packedSize;
        unsigned char header[13];
        PutBig32(header, (unsigned long)width);
        PutBig32(header + 4, (unsigned long)height);
        header[8] = 8;  /* bits per channel */
        header[9] = 2;  /* RGB */
        header[10] = 0; /* deflate */
        header[11] = 0; /* adaptive filtering */
        header[12] = 0; /* not interlaced */
        /* The fixed eight bytes every PNG file begins with. */
        static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        FILE* file = NULL;
        /* Each step runs only when the one before it succeeded, and its own message tells which
           step failed. */
        if (compress2(packed, &packedLength, raw, rowSize * (unsigned long)height, 9) != Z_OK)
            fprintf(stderr, "png: the pixels could not be compressed\n");
        else if ((file = fopen(path, "wb")) == NULL)
            fprintf(stderr, "png: %s cannot be written: %s\n", path, strerror(errno));
        else if (fwrite(signature, 1, 8, file) != 8 || !WriteChunk(file, "IHDR", header, 13) ||
                 !WriteChunk(file, "IDAT", packed, packedLength) || !WriteChunk(file, "IEND", NULL, 0))
            fprintf(stderr, "png: writing %s failed\n", path);
        else
        {
            printf("%lu\n", distinct);
            status = 0;
        }
        /* The file is closed on every path that opened it; a close that fails after a full write
           still turns success into failure. */
        if (file != NULL && fclose(file) != 0 && status == 0)
        {
            fprintf(stderr, "png: writing %s failed\n", path);
            status = 1;
        }
    }
    else
        fprintf(stderr, "png: out of memory\n");
    /* Each buffer is freed even when its allocation failed, since free ignores NULL. */
    free(raw);
    free(colours);
    free(packed);
    XDestroyImage(image);
    return status;
}

/* A server under load now and then refuses a new connection for a moment. */
static Display* OpenDisplayPatiently(void)
{
    /* Retries only when the connection failed with EAGAIN or ECONNRESET. It makes 201 attempts 10
       ms apart, about two seconds, then returns NULL. Any other failure returns NULL at once. */
    for (int attempt = 0;; ++attempt)
    {
        /* errno is cleared before each attempt, so a value left from earlier cannot cause a retry. */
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
    /* Each command is matched only with its exact argument count, so a missing or extra argument
       gets the usage message. */
    const int close = argc == 3 && strcmp(argv[1], "close") == 0;
    const int pixel = argc == 5 && strcmp(argv[1], "pixel") == 0;
    const int png = argc == 4 && strcmp(argv[1], "png") == 0;
    if (!close && !pixel && !png)
    {
        fprintf(stderr, "usage: %s close <window> | pixel <window> <x> <y> | png <window> <file>\n", argv[0]);
        return 1;
    }
    Display* display = OpenDisplayPatiently();
    if (display == NULL)
    {
        fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    /* Base 0 lets the window id be given in decimal or as 0x hexadecimal. */
    const Window window = (Window)strtoul(argv[2], NULL, 0);
    const int status = close   ? Close(display, window)
                       : pixel ? Pixel(display, window, atoi(argv[3]), atoi(argv[4]))
                               : Png(display, window, argv[3]);
    XCloseDisplay(display);
    return status;
}
