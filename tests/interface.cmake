# Tests of the library as a caller sees it: the header compiled as C against the shared
# library, and the list of exported symbols against the header's prototypes.
add_executable(c_api_test ${CMAKE_CURRENT_SOURCE_DIR}/c_api_test.c)
target_link_libraries(c_api_test PRIVATE aquaprop m)
target_compile_options(c_api_test PRIVATE -Wall -Wextra $<$<BOOL:${AQ_WERROR}>:-Werror> -pedantic)
set_target_properties(c_api_test PROPERTIES LINKER_LANGUAGE C)
add_test(NAME c_api_test COMMAND c_api_test)

if(Python3_FOUND)
  add_test(NAME exported_symbols_match_header
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/exported_symbols.py
                   $<TARGET_FILE:aquaprop> ${PROJECT_SOURCE_DIR}/include/aquaprop.h)
  add_test(NAME cli_test
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cli_test.py $<TARGET_FILE:aquaprop_cli>)
  # One source of the error texts: the header's STM_ERR_* lines, copied into the library's table
  # by tools/gen_error_table.py; StmErrorText, the Python package and the command-line tool agree.
  add_test(NAME error_table_matches_header
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/gen_error_table.py --check)
  # The Python side loads the library through ctypes, which a sanitizer build's library refuses
  # (its runtime must come first in the process); the release build runs it.
  if(NOT AQ_SANITIZE)
    add_test(NAME error_texts_agree
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/error_texts_agree.py
                     ${PROJECT_SOURCE_DIR}/include/aquaprop.h $<TARGET_FILE:aquaprop> $<TARGET_FILE:aquaprop_cli>)
    # Every command and snippet of the README against this build, once per test run. The
    # doctests need numpy, which the distribution's Python has (python3-numpy).
    if(EXISTS /usr/bin/python3)
      set(AQ_DOCTEST_PYTHON /usr/bin/python3)
    else()
      set(AQ_DOCTEST_PYTHON ${Python3_EXECUTABLE})
    endif()
    add_test(NAME readme_test
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/readme_test.py --python ${AQ_DOCTEST_PYTHON}
                     ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  endif()
endif()
