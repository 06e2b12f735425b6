// The recoder's recoding pass without a screen: loads FILE into the text
// slot and writes FILE's name with the mode's extension beside it.
// Usage: recoder_pass_bench MODE FILE (mode 12 uses the Koi to Alt table as
// its user table).
#include <cstdio>
#include <cstdlib>

#include "platform/dos/dos.h"
#include "recoder/core/code_modes.h"
#include "recoder/core/recoding_pass.h"
#include "recoder/core/slots.h"
#include "recoder/core/tables.h"
#include "recoder/core/text_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s MODE FILE\n", argv[0]);
    return 2;
  }
  using namespace recoder;
  reset_state();
  if (!reserve_slot_buffers()) return 1;
  program_state& s = state();
  if (load_text_slot(dos::from_host_argument(argv[2]))) {
    std::fprintf(stderr, "cannot load %s\n", argv[2]);
    return 1;
  }
  s.work_mode = work_kind::recode_mode;
  s.code_mode = std::atoi(argv[1]);
  s.table_state = state_for_mode(s.code_mode);
  s.user_table = built_in_table(4);
  s.user_table_loaded = true;
  const outcome failed = run_recoding_pass({[] {}, [](const failure&) {}});
  if (failed) std::fprintf(stderr, "pass failed: box %d, code %lld\n", static_cast<int>(failed->box),
                           static_cast<long long>(failed->number));
  close_all_slots();
  free_slot_buffers();
  return failed ? 1 : 0;
}
