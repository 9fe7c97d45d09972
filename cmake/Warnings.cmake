# One place for the flags every target of ours gets.
add_library(busride_options INTERFACE)
target_compile_options(busride_options INTERFACE -Wall -Wextra -Wpedantic)
if(BUSRIDE_WERROR)
  target_compile_options(busride_options INTERFACE -Werror)
endif()
if(BUSRIDE_SANITIZE)
  # gcc's undefined-behaviour set leaves out float-to-integer overflow: ask for it by name.
  target_compile_options(busride_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(busride_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
