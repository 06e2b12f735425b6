# The batch forms over many small files next to iconv, dos2unix and fmt, and
# over one large file next to the screen forms (batch.sh runs them).
add_executable(batch_vs_screen_bench ${CMAKE_CURRENT_LIST_DIR}/batch_vs_screen_bench.cpp)
target_link_libraries(batch_vs_screen_bench PRIVATE recoder_app reformatter_app test_support)
