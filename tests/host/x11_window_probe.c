/* Finds a top-level window by its title on the X display and reports its size and minimum
 * size, or asks it to close the way a window manager's close button does.
 *   x11_window_probe TITLE show    -> "WIDTHxHEIGHT min WIDTHxHEIGHT mapped|unmapped"
 *   x11_window_probe TITLE close   -> sends WM_DELETE_WINDOW
 * Exit code 1 when no such window exists (yet). */

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static Window find(Display *display, Window window, const char *title)
{
    char *name = NULL;
    if (XFetchName(display, window, &name) && name) {
        const int match = strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return window;
    }
    Window root, parent, *children = NULL;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = find(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return 2;
    const Window window = find(display, DefaultRootWindow(display), argv[1]);
    if (!window)
        return 1;
    if (strcmp(argv[2], "close") == 0) {
        XEvent event;
        memset(&event, 0, sizeof(event));
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    } else {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        XSizeHints hints;
        long supplied = 0;
        memset(&hints, 0, sizeof(hints));
        XGetWMNormalHints(display, window, &hints, &supplied);
        printf("%dx%d min %dx%d %s\n", attributes.width, attributes.height, hints.min_width,
               hints.min_height, attributes.map_state == IsViewable ? "mapped" : "unmapped");
    }
    XCloseDisplay(display);
    return 0;
}
