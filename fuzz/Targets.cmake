# The fuzz targets and the source of each, shared by the corpus replays (fuzz/CMakeLists.txt) and
# the libFuzzer engine (fuzz/engine).
set(FUZZ_TARGETS text_lines transform cp1250 companion analysis)
set(FUZZ_SOURCES_text_lines TextLinesFuzz.cpp)
set(FUZZ_SOURCES_transform TransformFuzz.cpp)
set(FUZZ_SOURCES_cp1250 Cp1250Fuzz.cpp)
set(FUZZ_SOURCES_companion CompanionFuzz.cpp)
set(FUZZ_SOURCES_analysis AnalysisFuzz.cpp)
