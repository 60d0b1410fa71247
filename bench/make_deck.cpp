// ruven-bench-deck POINTS [SEED]: writes a maximal deck to standard output.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "deck_generator.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: ruven-bench-deck POINTS [SEED] > DECK.DAT\n");
    return 2;
  }
  // Text without leading digits, such as "abc", becomes 0 here and is refused by the check below.
  int points = std::atoi(argv[1]);
  // An omitted SEED means 1, so repeated runs with equal POINTS write the same deck.
  unsigned seed = argc == 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
  if (points < 1) {
    std::fprintf(stderr, "ruven-bench-deck: POINTS must be 1 or more\n");
    return 2;
  }
  std::string deck = ruven::bench::maximal_deck(points, seed);
  std::fwrite(deck.data(), 1, deck.size(), stdout);
  return 0;
}
