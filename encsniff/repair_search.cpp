#include "encsniff/repair_search.h"

#include <algorithm>
#include <vector>

#include "encsniff/internal/russian_model.h"
#include "encsniff/text_code.h"

namespace encsniff {

namespace {

// What a chain costs beside the text as it stands, in the model's
// hundredths of a nat: about the odds of meeting it at all, and the margin
// that keeps a right text from being "repaired" into a likelier one.
constexpr std::int64_t one_step_cost = 1400, two_step_cost = 2600, preferred_cost = 400;
// A character a step could not give back weighs as a most unlikely one.
constexpr std::int64_t lost_cost = 2000;

bool is_original(step_code code) { return static_cast<int>(code) < original_code_count; }
bool both_latin(step_code a, step_code b) { return !is_original(a) && !is_original(b); }

// Every wrong step, those from the codes a Russian text is written in first.
std::vector<wrong_step> all_steps() {
  std::vector<wrong_step> steps;
  for (int written = 0; written < step_code_count; ++written)
    for (int read = 0; read < step_code_count; ++read) {
      const auto w = static_cast<step_code>(written), r = static_cast<step_code>(read);
      if (w != r && !both_latin(w, r)) steps.push_back({w, r});
    }
  return steps;
}

const std::vector<wrong_step>& wrong_steps() {
  static const std::vector<wrong_step> steps = all_steps();
  return steps;
}

class search {
 public:
  search(std::u32string_view text, const text_cost& as_it_stands, const chain* preferred, std::size_t give_up_after)
      : preferred_(preferred), give_up_after_(give_up_after) {
    best_.repaired.text = text;
    best_.cost = as_it_stands.total();
  }

  // Gives whether the undone text reads as Russian beyond doubt.
  bool consider(const chain& candidate, undone_text&& undone) {
    if (undone.lost > give_up_after_) return false;
    const std::int64_t fixed =
        lost_cost * static_cast<std::int64_t>(undone.lost) + (preferred_ && *preferred_ == candidate ? preferred_cost
                                                              : candidate.length == 1                ? one_step_cost
                                                                                                     : two_step_cost);
    // A reading already costlier than the best is weighed no further.
    const text_cost weight = weighed(undone.text, best_.cost - fixed);
    const std::int64_t cost = weight.total() + fixed;
    const bool right = undone.lost == 0 && cost < best_.cost && weight.looks_right();
    if (cost < best_.cost) best_ = {candidate, std::move(undone), cost};
    return right;
  }

  stretch_verdict& best() { return best_; }
  std::size_t give_up_after() const { return give_up_after_; }

 private:
  const chain* preferred_;
  std::size_t give_up_after_;
  stretch_verdict best_;
};

}  // namespace

// A text that reads right as it stands is not searched, and neither are
// chains of two steps once the chain found before or one of one step
// gives a text that reads right, or when the text has only a few odd
// characters: most lines of a text, right or garbled, are settled so at
// the cost of a few readings.
stretch_verdict judge_stretch(std::u32string_view text, const chain* preferred, int longest_chain) {
  const text_cost as_it_stands = weighed(text);
  // Lost characters are looked for only where the text shows it lost some:
  // elsewhere a step that loses one is simply not what happened.
  const auto replaced = static_cast<std::size_t>(std::count(text.begin(), text.end(), replacement_character));
  search best(text, as_it_stands, preferred, replaced == 0 ? 0 : 2 * replaced + 1);
  if (replaced == 0 && as_it_stands.looks_right()) return std::move(best.best());
  if (preferred && preferred->length > 0 &&
      best.consider(*preferred, undo_chain(*preferred, text, best.give_up_after())) && best.best().found == *preferred)
    return std::move(best.best());
  std::vector<undone_text> before_last(wrong_steps().size());
  bool settled = false;
  for (std::size_t i = 0; i < wrong_steps().size(); ++i) {
    const wrong_step& last = wrong_steps()[i];
    before_last[i] = undo_chain({{last, {}}, 1}, text, best.give_up_after());
    if (is_original(last.written) && before_last[i].lost <= best.give_up_after())
      settled |= best.consider({{last, {}}, 1}, undone_text(before_last[i]));
  }
  if (settled || longest_chain < 2 || as_it_stands.mostly_right()) return std::move(best.best());
  for (std::size_t i = 0; i < wrong_steps().size(); ++i) {
    const wrong_step& last = wrong_steps()[i];
    if (before_last[i].lost > best.give_up_after()) continue;
    for (const wrong_step& first : wrong_steps()) {
      if (!is_original(first.written) || first.read == last.written) continue;
      undone_text undone =
          undo_chain({{first, {}}, 1}, before_last[i].text, best.give_up_after() - before_last[i].lost);
      undone.lost += before_last[i].lost;
      best.consider({{first, last}, 2}, std::move(undone));
    }
  }
  return std::move(best.best());
}

}  // namespace encsniff
