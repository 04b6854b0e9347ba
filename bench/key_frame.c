/* Input-to-frame time of Tobrix's table in Poker Square, seen from outside: the program is
 * started, a new game begun with Ctrl+U, and each card drawn (a click on the table) and placed
 * (a click on the next free cell) through the XTEST extension, as the player's mouse would.
 * After each click a small area of the screen is read over and over until it changes: the
 * waiting card on the deck after a draw, the cell after a placement. With -a the Ratgeber is
 * opened first (Ctrl+H), so that its adviser works on every card while the player plays on.
 *
 * usage: key_frame [-a] [-g GAMES] [-t THINK_MS] -- program [args...]
 *   prints one line per click: "<draw|place> <milliseconds>"
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { client_width = 640, client_height = 420, give_up_ms = 30000, frame_give_up_ms = 2000 };

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void sleep_ms(double ms)
{
    struct timespec t = {(time_t)(ms / 1000), (long)((ms - 1000 * (long)(ms / 1000)) * 1e6)};
    nanosleep(&t, NULL);
}

static int ignore_error(Display* d, XErrorEvent* e)
{
    (void)d;
    (void)e;
    return 0;
}

static long window_pid(Display* d, Window w, Atom pid_atom)
{
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && count == 1 && format == 32)
        pid = (long)*(unsigned long*)data;
    if (data) XFree(data);
    return pid;
}

/* The program's main window: the mapped top-level one at least as tall as the table. */
static Window find_window(Display* d, pid_t pid, Atom pid_atom)
{
    Window root_ret, parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width < client_width || a.height < client_height) continue;
        if (window_pid(d, children[i], pid_atom) == pid) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

/* The table's origin on the screen: the window's bottom 640 x 420, below the menu bar. */
static int table_x, table_y;

static uint64_t area_sum(Display* d, int x, int y, int w, int h)
{
    XImage* img = XGetImage(d, DefaultRootWindow(d), table_x + x, table_y + y, (unsigned)w, (unsigned)h,
                            AllPlanes, ZPixmap);
    if (!img) return 0;
    uint64_t sum = 1469598103934665603ull;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            sum = (sum ^ (XGetPixel(img, i, j) & 0xFFFFFF)) * 1099511628211ull;
    XDestroyImage(img);
    return sum;
}

static void click(Display* d, int x, int y)
{
    XTestFakeMotionEvent(d, DefaultScreen(d), table_x + x, table_y + y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

static void ctrl_key(Display* d, KeySym key)
{
    const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L), k = XKeysymToKeycode(d, key);
    XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(d, k, True, CurrentTime);
    XTestFakeKeyEvent(d, k, False, CurrentTime);
    XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
    XFlush(d);
}

/* Clicks and waits until the area shows something else; the milliseconds, or -1. */
static double click_to_frame(Display* d, int cx, int cy, int x, int y, int w, int h)
{
    const uint64_t before = area_sum(d, x, y, w, h);
    const double start = now_ms();
    click(d, cx, cy);
    for (;;) {
        const double t = now_ms() - start;
        if (area_sum(d, x, y, w, h) != before) return t;
        if (t > frame_give_up_ms) return -1;
    }
}

int main(int argc, char** argv)
{
    int advisor = 0, games = 2, think_ms = 200, opt;
    while ((opt = getopt(argc, argv, "ag:t:")) != -1) {
        switch (opt) {
        case 'a': advisor = 1; break;
        case 'g': games = atoi(optarg); break;
        case 't': think_ms = atoi(optarg); break;
        default: goto usage;
        }
    }
    if (optind >= argc) {
    usage:
        fprintf(stderr, "usage: %s [-a] [-g GAMES] [-t THINK_MS] -- program [args...]\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "key_frame: cannot open display\n");
        return 1;
    }
    int event, error, major, minor;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
        fprintf(stderr, "key_frame: the X server has no XTEST extension\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        execvp(argv[optind], argv + optind);
        perror("key_frame: exec");
        _exit(127);
    }
    Window w = 0;
    for (const double start = now_ms(); !w; sleep_ms(10)) {
        if (now_ms() - start > give_up_ms || waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "key_frame: no window of %s\n", argv[optind]);
            kill(pid, SIGKILL);
            return 1;
        }
        w = find_window(d, pid, pid_atom);
    }
    sleep_ms(1000); /* the first frames and the start-up's files */
    XWindowAttributes a;
    Window child;
    XGetWindowAttributes(d, w, &a);
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, a.height - client_height, &table_x, &table_y, &child);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    if (advisor) ctrl_key(d, XK_h);
    sleep_ms(500);

    int failed = 0;
    srand(7);
    for (int g = 0; g < games && !failed; ++g) {
        XSetInputFocus(d, w, RevertToParent, CurrentTime);
        ctrl_key(d, XK_u);
        sleep_ms(500);
        for (int cell = 0; cell < 25 && !failed; ++cell) {
            const int cx = 120 + 70 * (cell % 5), cy = 23 + 79 * (cell / 5);
            const double drawn = click_to_frame(d, 300, 200, 552, 152, 62, 96);
            sleep_ms(think_ms / 2 + rand() % (think_ms + 1));
            const double placed = click_to_frame(d, cx + 31, cy + 39, cx, cy, 62, 75);
            sleep_ms(think_ms / 2 + rand() % (think_ms + 1));
            if (drawn < 0 || placed < 0) failed = 1;
            printf("draw %.2f\nplace %.2f\n", drawn, placed);
        }
    }
    fflush(stdout);
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    if (failed) fprintf(stderr, "key_frame: a click changed nothing within %d ms\n", frame_give_up_ms);
    return failed;
}
