/* Times a window from outside, as its user sees it: the X server's own account of when the
 * picture arrives (a Damage report), measured from the key the X server was handed (XTest) or
 * from the program's start.
 *   window_probe keys WINDOW ROUNDS KEY [KEY...]  presses the keys in turn, ROUNDS times in all; prints
 *                                                 the milliseconds from each press to its picture
 *   window_probe start COMMAND [ARG...]           starts COMMAND; prints the milliseconds to its
 *                                                 first picture on the screen, then ends it
 * A picture is the last drawing before 40 ms without any; a key that draws nothing in 2 s fails. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int damage_event;

/* Waits for drawing; returns the time of the last Damage report before a quiet gap, or -1 when
 * nothing was drawn within `first_ms`. */
static double last_drawing(Display *display, double first_ms, double quiet_ms) {
  double last = -1, deadline = now_ms() + first_ms;
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damage_event + XDamageNotify) {
        last = now_ms();
        XDamageSubtract(display, ((XDamageNotifyEvent *)&event)->damage, None, None);
        deadline = last + quiet_ms;
      }
    }
    double left = deadline - now_ms();
    if (left <= 0) return last;
    struct pollfd fd = {ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, (int)left + 1);
  }
}

static int keys(Display *display, Window window, int rounds, char **names, int count) {
  Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  (void)damage;
  XSync(display, False);
  last_drawing(display, 200, 40); /* whatever was still being drawn */
  for (int round = 0; round < rounds; ++round) {
    KeyCode code = XKeysymToKeycode(display, XStringToKeysym(names[round % count]));
    if (code == 0) {
      fprintf(stderr, "window_probe: no key %s\n", names[round % count]);
      return 2;
    }
    double start = now_ms();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    double drawn = last_drawing(display, 2000, 40);
    if (drawn < 0) {
      fprintf(stderr, "window_probe: %s drew nothing\n", names[round % count]);
      return 1;
    }
    printf("%.3f\n", drawn - start);
  }
  return 0;
}

static int start(Display *display, char **command) {
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  /* Drawing on any window shows on the root's Damage too. */
  XDamageCreate(display, root, XDamageReportNonEmpty);
  XSync(display, False);
  last_drawing(display, 100, 20);
  double begun = now_ms();
  pid_t child = fork();
  if (child == 0) {
    execvp(command[0], command);
    _exit(127);
  }
  int mapped = 0;
  for (double deadline = begun + 20000; now_ms() < deadline;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify) mapped = 1;
    if (mapped && event.type == damage_event + XDamageNotify) {
      printf("%.3f\n", now_ms() - begun);
      fflush(stdout);
      kill(child, SIGTERM);
      waitpid(child, NULL, 0);
      return 0;
    }
    if (event.type == damage_event + XDamageNotify)
      XDamageSubtract(display, ((XDamageNotifyEvent *)&event)->damage, None, None);
  }
  fprintf(stderr, "window_probe: no picture in 20 s\n");
  return 1;
}

int main(int argc, char **argv) {
  Display *display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "window_probe: no display\n");
    return 2;
  }
  int error_base, major, minor;
  if (!XDamageQueryExtension(display, &damage_event, &error_base) ||
      !XTestQueryExtension(display, &error_base, &error_base, &major, &minor)) {
    fprintf(stderr, "window_probe: the X server lacks Damage or XTest\n");
    return 2;
  }
  setvbuf(stdout, NULL, _IOLBF, 0);
  if (argc >= 5 && strcmp(argv[1], "keys") == 0)
    return keys(display, (Window)strtoul(argv[2], NULL, 0), atoi(argv[3]), argv + 4, argc - 4);
  if (argc >= 3 && strcmp(argv[1], "start") == 0) return start(display, argv + 2);
  fprintf(stderr, "usage: window_probe keys WINDOW ROUNDS KEY... | start COMMAND...\n");
  return 2;
}
