# brenmar_room(NAME [DEPS lib...] [TEST_DEPS lib...])
#
# One static library per room, from every .cpp under the room's folder except
# the unit tests (*_test.cpp), which go into one test program per room,
# discovered by CTest. Include paths are from the repository root:
# #include "platform/engine/Engine.h".
# Float rules held by the compiler: no silent double promotion or narrowing.
set(BRENMAR_TEST_WARNINGS -Wall -Wextra -Werror -Wdouble-promotion -Wfloat-conversion -Wnon-virtual-dtor -Wextra-semi)
# Test programs leave out -Wshadow: GoogleTest's parameterised-test macros
# declare names of their own that every name generator would shadow.
set(BRENMAR_WARNINGS ${BRENMAR_TEST_WARNINGS} -Wshadow)

function(brenmar_room NAME)
    cmake_parse_arguments(R "" "" "DEPS;TEST_DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(tests ${sources})
    list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
    list(FILTER sources EXCLUDE REGEX "/fuzz/")
    list(FILTER tests INCLUDE REGEX "_test\\.cpp$")

    add_library(${NAME} STATIC ${sources})
    target_include_directories(${NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${NAME} PUBLIC ${R_DEPS})
    target_compile_options(${NAME} PRIVATE ${BRENMAR_WARNINGS})

    if(tests)
        add_executable(${NAME}_tests ${tests})
        target_link_libraries(${NAME}_tests PRIVATE ${NAME} ${R_TEST_DEPS} GTest::gmock GTest::gtest_main)
        target_compile_options(${NAME}_tests PRIVATE ${BRENMAR_TEST_WARNINGS})
        target_compile_definitions(${NAME}_tests PRIVATE BRENMAR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
        gtest_discover_tests(${NAME}_tests DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
            PROPERTIES ENVIRONMENT "BRENMAR_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
    endif()
endfunction()

# brenmar_bench(NAME SOURCE DEPS...)
function(brenmar_bench NAME SOURCE)
    add_executable(${NAME} ${SOURCE})
    target_link_libraries(${NAME} PRIVATE ${ARGN} benchmark::benchmark)
    target_compile_options(${NAME} PRIVATE ${BRENMAR_WARNINGS})
endfunction()
