/* A stand-in libGL.so.1 for the tests: GLX that offers the display's own
 * visual and makes contexts that never become current, as an indirect
 * display whose server answers garbage keeps its client in glXMakeCurrent.
 * Every process that calls it there first writes its pid, one line, to the
 * file VORLUMEN_HANGING_GL_LOG names, so that a test tells the game's own
 * process from the children it asks. Put first on LD_LIBRARY_PATH, it is
 * what SDL loads for OpenGL. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* SDL only hands the context back: any address that is not null will do. */
static int TheContext;

Bool glXQueryExtension(Display* display, int* errorBase, int* eventBase) {
  (void)display;
  if (errorBase) *errorBase = 0;
  if (eventBase) *eventBase = 0;
  return True;
}

Bool glXQueryVersion(Display* display, int* major, int* minor) {
  (void)display;
  if (major) *major = 1;
  if (minor) *minor = 4;
  return True;
}

const char* glXQueryExtensionsString(Display* display, int screen) {
  (void)display;
  (void)screen;
  return "";
}

/* The screen's default visual, allocated by Xlib as the caller frees it. */
XVisualInfo* glXChooseVisual(Display* display, int screen, int* attributes) {
  (void)attributes;
  XVisualInfo wanted;
  memset(&wanted, 0, sizeof wanted);
  wanted.visualid = XVisualIDFromVisual(DefaultVisual(display, screen));
  wanted.screen = screen;
  int count = 0;
  return XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &wanted, &count);
}

void* glXCreateContext(Display* display, XVisualInfo* visual, void* shared, Bool direct) {
  (void)display;
  (void)visual;
  (void)shared;
  (void)direct;
  return &TheContext;
}

void glXDestroyContext(Display* display, void* context) {
  (void)display;
  (void)context;
}

void* glXGetCurrentContext(void) { return NULL; }

XID glXGetCurrentDrawable(void) { return 0; }

void glXSwapBuffers(Display* display, XID drawable) {
  (void)display;
  (void)drawable;
}

void glXQueryDrawable(Display* display, XID drawable, int attribute, unsigned int* value) {
  (void)display;
  (void)drawable;
  (void)attribute;
  if (value) *value = 0;
}

/* Letting go of a context returns; making one current never does. */
Bool glXMakeCurrent(Display* display, XID drawable, void* context) {
  (void)display;
  (void)drawable;
  if (!context) return True;
  const char* log = getenv("VORLUMEN_HANGING_GL_LOG");
  if (log && *log) {
    const int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (out >= 0) {
      char line[32];
      const int length = snprintf(line, sizeof line, "%ld\n", (long)getpid());
      if (write(out, line, (size_t)length) != length) {
        /* The test then sees no caller and says so. */
      }
      close(out);
    }
  }
  for (;;) pause();
}

typedef void (*Function)(void);

Function glXGetProcAddressARB(const unsigned char* name) {
  static const struct {
    const char* Name;
    Function Address;
  } functions[] = {
      {"glXQueryExtension", (Function)glXQueryExtension},
      {"glXQueryVersion", (Function)glXQueryVersion},
      {"glXQueryExtensionsString", (Function)glXQueryExtensionsString},
      {"glXChooseVisual", (Function)glXChooseVisual},
      {"glXCreateContext", (Function)glXCreateContext},
      {"glXDestroyContext", (Function)glXDestroyContext},
      {"glXGetCurrentContext", (Function)glXGetCurrentContext},
      {"glXGetCurrentDrawable", (Function)glXGetCurrentDrawable},
      {"glXSwapBuffers", (Function)glXSwapBuffers},
      {"glXQueryDrawable", (Function)glXQueryDrawable},
      {"glXMakeCurrent", (Function)glXMakeCurrent},
  };
  for (size_t i = 0; name && i < sizeof functions / sizeof functions[0]; ++i)
    if (strcmp((const char*)name, functions[i].Name) == 0) return functions[i].Address;
  return NULL;
}

Function glXGetProcAddress(const unsigned char* name) { return glXGetProcAddressARB(name); }
