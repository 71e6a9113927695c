# Project-wide warning flags; CI turns them into errors with ORV_WERROR=ON.
add_library(orv_warnings INTERFACE)
target_compile_options(orv_warnings INTERFACE -Wall -Wextra -Wpedantic
  $<$<BOOL:${ORV_WERROR}>:-Werror>)
