# add_ui_test(tajekoztato_tests ...)
