// The one table that turns host errno values into DOS error numbers.
#pragma once

namespace dos {

int from_errno(int host_errno);
// The DOS error for the errno the last failed host call left.
int last_error();

}  // namespace dos
