/* Runs two commands in turn, A B A B ..., RUNS times each after one warm-up of each, and prints
 * the median wall time of each in milliseconds and their ratio: "A_MS B_MS RATIO". Each run is
 * timed from before it is started to after it has ended, its output thrown away. With --fresh,
 * the folders named are made anew, empty, (untimed) before every run.
 *   alternate RUNS [--fresh DIR_A DIR_B] -- COMMAND_A... -- COMMAND_B... */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void remove_folder(const char *path) {
  if (!path) return;
  pid_t pid;
  char *argv[] = {"rm", "-rf", "--", (char *)path, NULL};
  if (posix_spawnp(&pid, "rm", NULL, NULL, argv, environ) == 0) waitpid(pid, NULL, 0);
  mkdir(path, 0777);
}

static double run(char **argv) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  double start = now_ms();
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], &actions, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(1);
  }
  int status;
  waitpid(pid, &status, 0);
  double end = now_ms();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "alternate: %s failed\n", argv[0]);
    exit(1);
  }
  return end - start;
}

static int by_value(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

static double median(double *values, int count) {
  qsort(values, (size_t)count, sizeof *values, by_value);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char **argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: alternate RUNS [--fresh DIR_A DIR_B] -- A... -- B...\n");
    return 2;
  }
  int runs = atoi(argv[1]), at = 2;
  const char *fresh_a = NULL, *fresh_b = NULL;
  if (strcmp(argv[at], "--fresh") == 0) fresh_a = argv[at + 1], fresh_b = argv[at + 2], at += 3;
  if (runs < 1 || at >= argc || strcmp(argv[at], "--") != 0) return 2;
  char **a = argv + at + 1, **b = NULL;
  for (int i = at + 1; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;
      b = argv + i + 1;
      break;
    }
  }
  if (!b || !*b || !*a) return 2;
  double *ta = malloc(sizeof(double) * runs), *tb = malloc(sizeof(double) * runs);
  for (int i = -1; i < runs; ++i) {
    remove_folder(fresh_a);
    double x = run(a);
    remove_folder(fresh_b);
    double y = run(b);
    if (i >= 0) ta[i] = x, tb[i] = y;
  }
  double ma = median(ta, runs), mb = median(tb, runs);
  printf("%.3f %.3f %.3f\n", ma, mb, ma / mb);
  return 0;
}
