# QAX_TEXT's menu on a pseudo-terminal: key latency while the flag waves and
# the cost of waving it (menu.sh runs it).
add_executable(menu_keys_bench ${CMAKE_CURRENT_LIST_DIR}/menu_keys_bench.cpp)
