# Configures and builds the libFuzzer targets, and gives every target an empty scratch corpus folder,
# so each bounded run starts from the committed corpus alone.
# cmake -DSOURCE=<fuzz/engine> -DBINARY=<dir> -DCXX=<clang++> -DTARGETS=<a;b;...> [-DWARNINGS_AS_ERRORS=1]
#       -P BuildEngine.cmake
foreach(variable SOURCE BINARY CXX TARGETS)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "BuildEngine.cmake needs -D${variable}=...")
    endif()
endforeach()

if(NOT DEFINED WARNINGS_AS_ERRORS)
    set(WARNINGS_AS_ERRORS OFF)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_CXX_COMPILER=${CXX}
                        -DCMAKE_COMPILE_WARNING_AS_ERROR=${WARNINGS_AS_ERRORS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the fuzz targets failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} -j 2 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the fuzz targets failed")
endif()

file(REMOVE_RECURSE ${BINARY}/work)
foreach(target ${TARGETS})
    file(MAKE_DIRECTORY ${BINARY}/work/${target})
endforeach()
