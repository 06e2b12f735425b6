// The box the closing curtain leaves on the screen: a request for a
// voluntary payment, and where to learn how to support the project.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/runtime/cp866.h"

namespace reformatter {

inline constexpr int payment_box_left = 20, payment_box_top = 8;
inline constexpr std::size_t payment_box_width = 41;
inline constexpr std::uint8_t payment_box_colour = 0x0E;  // yellow on black

inline constexpr std::array<std::string_view, 11> payment_box_rows = {
    "┌───────────────────────────────────────╖"_cp866,
    "│ Если Вам понравилась работа программы,║"_cp866,
    "│ пожалуйста, перечислите 50.000 рублей ║"_cp866,
    "│                автору:                ║"_cp866,
    "│     проекта QAX_TEXT (исходный код    ║"_cp866,
    "│ и история изменений - в репозитории). ║"_cp866,
    "│   Как поддержать проект и связаться   ║"_cp866,
    "│     с его разработчиками, написано    ║"_cp866,
    "│  в файле README в корне репозитория.  ║"_cp866,
    "│                Спасибо!               ║"_cp866,
    "╘═══════════════════════════════════════╝"_cp866,
};

static_assert([] {
  for (const auto row : payment_box_rows)
    if (row.size() != payment_box_width) return false;
  return true;
}());

}  // namespace reformatter
