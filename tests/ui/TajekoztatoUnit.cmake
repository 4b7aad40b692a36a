add_ui_test(tajekoztato_tests TajekoztatoUnitTest.cpp)
# The shipped guide is read from the source tree.
target_compile_definitions(tajekoztato_tests PRIVATE TITKOSITAS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
