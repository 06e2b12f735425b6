// The plain read-table-write loop through the recoder's KOI8-R to CP866
// table. Usage: recoder_plain_loop IN OUT.
#include "bench/plain_loop.h"
#include "recoder/core/tables.h"

int main(int argc, char** argv) { return bench::run_plain_loop(argc, argv, recoder::built_in_table(4)); }
