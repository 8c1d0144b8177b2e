/* The floor of the short-name lookup: what reading a folder's names once takes, with nothing
 * else done with them. bench/short_name_lookup.sh builds it with the system's C compiler.
 * usage: folder_read_floor FOLDER   (prints the number of names, so that none is skipped) */
#include <dirent.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: folder_read_floor FOLDER\n");
    return 2;
  }
  DIR* folder = opendir(argv[1]);
  if (folder == NULL) {
    perror(argv[1]);
    return 1;
  }
  unsigned long names = 0, bytes = 0;
  for (struct dirent* entry; (entry = readdir(folder)) != NULL;) {
    ++names;
    bytes += strlen(entry->d_name);
  }
  closedir(folder);
  printf("%lu names, %lu bytes\n", names, bytes);
  return 0;
}
