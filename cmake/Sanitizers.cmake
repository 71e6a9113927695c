# ASan + UBSan for the test build; every target links orv_sanitizers.
add_library(orv_sanitizers INTERFACE)
if(ORV_SANITIZE)
  target_compile_options(orv_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(orv_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
