# What every target of the project builds with, carried by one INTERFACE target that each library
# links publicly (the executables get it through them): the language standard, the warnings, the Qt
# definitions, and the include root, so headers are named by their folder ("core/LineList.h").
# Included by the project and by the fuzz engine.
include_guard(GLOBAL)

get_filename_component(TITKOSITAS_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CXX_EXTENSIONS OFF)

add_library(titkositas_settings INTERFACE)
target_compile_features(titkositas_settings INTERFACE cxx_std_20)
target_compile_options(titkositas_settings INTERFACE -Wall -Wextra -Wpedantic)
# Qt's stricter forms: no silent conversion between text and 8-bit strings or URLs (text reaching
# Qt says its encoding), no deprecated API.
target_compile_definitions(titkositas_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_BEFORE=0x060400
)
target_include_directories(titkositas_settings INTERFACE ${TITKOSITAS_ROOT})
