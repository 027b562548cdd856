#include "platform/sdl/x11_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

#if defined(SDL_VIDEO_DRIVER_X11) && defined(MARELLE_HAVE_X11)
#include <X11/Xlib.h>
#define MARELLE_X11_WATCH 1
#endif

namespace plat::x11 {

#ifdef MARELLE_X11_WATCH

namespace {

XErrorHandler previous = nullptr;
XIOErrorHandler previous_io = nullptr;
bool installed = false, gone = false;
unsigned long watched = 0;
Display* display = nullptr;
std::function<void()>* lost = nullptr;

// The first error code of the display's GLX extension (-1: none), whose
// requests about a destroyed window fail with errors of its own.
int glx_errors = -1;
// GLX's errors about a drawable (GL/glxproto.h): GLXBadDrawable,
// GLXBadCurrentWindow, GLXBadCurrentDrawable, GLXBadWindow.
constexpr int glx_drawable_errors[] = {2, 5, 11, 12};

bool names_a_gone_window(const XErrorEvent& e) {
    if (e.error_code == BadWindow || e.error_code == BadDrawable || e.error_code == BadMatch) return true;
    if (glx_errors < 0) return false;
    for (int code : glx_drawable_errors)
        if (e.error_code == glx_errors + code) return true;
    return false;
}

// Requests about the window after it was destroyed fail with BadWindow or
// BadDrawable naming it, or GLXBadDrawable when the frame's swap was under
// way: the window is gone, which is no fault of the game. Every other error
// goes where it went before.
int on_error(Display* d, XErrorEvent* e) {
    if (watched != 0 && e->resourceid == watched && names_a_gone_window(*e)) {
        gone = true;
        return 0;
    }
    return previous ? previous(d, e) : 0;
}

// The connection is lost (the display closed, or the desktop killed the
// game's connection): Xlib cannot go on, so the game ends here.
int on_io_error(Display*) {
    if (lost && *lost) (*lost)();
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

void watch(SDL_Window* w, std::function<void()> on_lost) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return;
    static std::function<void()> kept;
    kept = std::move(on_lost);
    lost = &kept;
    watched = info.info.x11.window;
    display = info.info.x11.display;
    int opcode = 0, first_event = 0, first_error = 0;
    glx_errors = XQueryExtension(display, "GLX", &opcode, &first_event, &first_error) ? first_error : -1;
    if (!installed) {
        previous = XSetErrorHandler(on_error);
        previous_io = XSetIOErrorHandler(on_io_error);
        installed = true;
    }
}

bool window_gone() { return gone; }

bool window_alive() {
    if (!installed || !display || watched == 0) return true;
    if (gone) return false;
    // Asked of the server itself: a window destroyed from outside answers
    // BadWindow, which on_error turns into `gone`.
    XSync(display, False);
    XWindowAttributes a{};
    XGetWindowAttributes(display, watched, &a);
    XSync(display, False);
    return !gone;
}

void sync() {
    if (installed && display) XSync(display, False);
}

void unwatch() {
    if (!installed) return;
    XSetErrorHandler(previous);
    XSetIOErrorHandler(previous_io);
    installed = false;
    watched = 0;
    display = nullptr;
    lost = nullptr;
}

#else

void watch(SDL_Window*, std::function<void()>) {}
bool window_gone() { return false; }
bool window_alive() { return true; }
void sync() {}
void unwatch() {}

#endif

}  // namespace plat::x11
