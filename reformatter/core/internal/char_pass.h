// Every character-wise operation has one shape: the source goes by in
// blocks, up to its end or a Ctrl-Z; a step turns each block into the text
// that goes to the target, and the progress bar follows every block. After
// the last block the step is called once more, with no bytes and `last`
// set, for what it still holds back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "reformatter/core/code_page_maps.h"
#include "reformatter/core/text_job.h"

namespace reformatter {

// Appends to `out` what `block` becomes.
using block_step = std::function<void(std::string_view block, bool last, std::string& out)>;

// Runs `step` over the whole source of a standard job and closes the target
// once all of it is written.
void for_each_source_block(text_job& job, const block_step& step);

// The direction follows the menu's page: foreign to CP866 on the first,
// back on the second.
void convert_code_page(text_job& job, const byte_map& to_dos, const byte_map& from_dos);

}  // namespace reformatter
