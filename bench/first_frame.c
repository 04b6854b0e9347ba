/* Time from starting a program to its first painted frame, seen from outside: the program
 * is forked and exec'd, its top-level window is found by _NET_WM_PID, and one pixel of its
 * client area is read from the screen about every millisecond until it shows the expected
 * colour. The client area is taken as the window's bottom 640 x 420 (below the menu bar).
 *
 * usage: first_frame [-k] -x X -y Y -c RRGGBB -- program [args...]
 *   prints "<milliseconds> <pid>"; with -k the program is ended afterwards, else left running.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { client_height = 420, give_up_ms = 30000 };

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Windows come and go while we look at them. */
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

/* The program's mapped top-level window; no window manager, so a child of the root. */
static Window find_window(Display* d, pid_t pid, Atom pid_atom)
{
    Window root_ret, parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
        if (a.width < 100 || a.height < client_height) continue;
        if (window_pid(d, children[i], pid_atom) == pid) found = children[i];
    }
    if (children) XFree(children);
    return found;
}

int main(int argc, char** argv)
{
    int x = -1, y = -1, kill_after = 0, opt;
    unsigned long want = 0;
    int have_colour = 0;
    while ((opt = getopt(argc, argv, "kx:y:c:")) != -1) {
        switch (opt) {
        case 'k': kill_after = 1; break;
        case 'x': x = atoi(optarg); break;
        case 'y': y = atoi(optarg); break;
        case 'c':
            want = strtoul(optarg, NULL, 16);
            have_colour = 1;
            break;
        default: goto usage;
        }
    }
    if (optind >= argc || x < 0 || y < 0 || !have_colour) {
    usage:
        fprintf(stderr, "usage: %s [-k] -x X -y Y -c RRGGBB -- program [args...]\n", argv[0]);
        return 2;
    }

    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "first_frame: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignore_error);
    Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
        execvp(argv[optind], argv + optind);
        perror("first_frame: exec");
        _exit(127);
    }

    Window w = 0;
    const struct timespec tick = {0, 1000000};
    for (;;) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            fprintf(stderr, "first_frame: %s ended before its first frame\n", argv[optind]);
            return 1;
        }
        if (now_ms() - start > give_up_ms) {
            fprintf(stderr, "first_frame: no frame within %d ms\n", give_up_ms);
            kill(pid, SIGKILL);
            return 1;
        }
        if (!w) w = find_window(d, pid, pid_atom);
        if (w) {
            XWindowAttributes a;
            Window child;
            int wx, wy;
            if (XGetWindowAttributes(d, w, &a) &&
                XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &wx, &wy, &child)) {
                XImage* img = XGetImage(d, DefaultRootWindow(d), wx + x, wy + a.height - client_height + y, 1,
                                        1, AllPlanes, ZPixmap);
                if (img) {
                    const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
                    XDestroyImage(img);
                    if (p == want) break;
                }
            }
        }
        nanosleep(&tick, NULL);
    }
    const double elapsed = now_ms() - start;
    printf("%.1f %ld\n", elapsed, (long)pid);
    fflush(stdout);
    if (kill_after) {
        kill(pid, SIGTERM);
        waitpid(pid, NULL, 0);
    }
    XCloseDisplay(d);
    return 0;
}
