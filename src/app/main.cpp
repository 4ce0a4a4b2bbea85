// Meldora: a four-seat rummy card game.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("meldora %s\n", MELDORA_VERSION);
      return 0;
    }
  }
  std::printf("meldora: the window comes next\n");
  return 0;
}
