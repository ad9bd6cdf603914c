# Writes OUTPUT, a header defining ORVI_BUILD_ID: the commit of the checkout at SOURCE_DIR (with
# "+" when tracked files differ from it), else FALLBACK (the project's version) where the sources
# are no checkout of their own. The file is rewritten only when the text changes, so that an
# unchanged identifier rebuilds nothing.
set(id "${FALLBACK}")
find_program(GIT git)
if(GIT)
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel --short=12 HEAD
                  OUTPUT_VARIABLE answer RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed)
    string(REPLACE "\n" ";" answer "${answer}")
    list(GET answer 0 top)
    list(GET answer 1 commit)
    file(REAL_PATH "${SOURCE_DIR}" source)
    file(REAL_PATH "${top}" top)
    # Sources unpacked inside some other checkout are not that checkout's commit.
    if(top STREQUAL source)
      set(id "${commit}")
      execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" diff-index --quiet HEAD --
                      RESULT_VARIABLE changed OUTPUT_QUIET ERROR_QUIET)
      if(changed)
        string(APPEND id "+")
      endif()
    endif()
  endif()
endif()
set(text "#pragma once\n#define ORVI_BUILD_ID \"${id}\"\n")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
