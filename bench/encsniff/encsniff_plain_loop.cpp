// The plain read-table-write loop through encsniff's cp1251 to koi8-r
// table. Usage: encsniff_plain_loop IN OUT.
#include "bench/plain_loop.h"
#include "encsniff/registry.h"

int main(int argc, char** argv) {
  return bench::run_plain_loop(argc, argv, encsniff::make_table(encsniff::cp1251_index, encsniff::koi8r_index));
}
