# add_ui_test(kiertekeles_tests ...)
