// The run-time's guess of a text's encoding, naming UTF-8 by the program's
// own index for it.
#pragma once

#include "encsniff/guess_utf8.h"
#include "encsniff/registry.h"
#include "platform/runtime/text_guess.h"

namespace encsniff {

class guesser : public text_guess::guesser {
 public:
  int guessed_encoding(bool plain, bool whole_text = true) const {
    const int guessed = text_guess::guesser::guessed_encoding(plain, whole_text);
    return guessed == text_guess::utf8_guess ? utf8_index : guessed;
  }
};

}  // namespace encsniff
