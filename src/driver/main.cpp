// ruven: design flood runoff for every calculation point of a river basin.
#include <cstdio>

#include "driver/run.h"

int main() {
  ruven::Console console(stdin, stdout);
  return ruven::run(console, ruven::RunOptions{});
}
