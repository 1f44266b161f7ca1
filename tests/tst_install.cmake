# Installs the build into a fresh temporary prefix and checks that every file lands
# where the desktop and the launcher look for it.
# cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -P tst_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(failures "")
macro(expect condition what)
  if(NOT (${condition}))
    string(APPEND failures "  ${what}\n")
  endif()
endmacro()

foreach(program bin/mirabanto bin/mirabanto-launcher)
  expect("EXISTS \"${PREFIX}/${program}\"" "${program} is missing")
  if(EXISTS "${PREFIX}/${program}")
    execute_process(COMMAND test -x "${PREFIX}/${program}" RESULT_VARIABLE not_executable)
    expect("not_executable EQUAL 0" "${program} is not executable")
  endif()
endforeach()
file(READ "${PREFIX}/bin/mirabanto" magic LIMIT 4 HEX)
expect("magic STREQUAL \"7f454c46\"" "bin/mirabanto is not a program")

# The launcher finds the demo beside it, whatever the prefix.
file(READ "${PREFIX}/bin/mirabanto-launcher" launcher)
expect("launcher MATCHES \"[$]here/../share/mirabanto/demo/[.]\"" "the launcher does not point at share/mirabanto/demo")

set(desktop "${PREFIX}/share/applications/mirabanto.desktop")
expect("EXISTS \"${desktop}\"" "the desktop entry is missing")
if(EXISTS "${desktop}")
  file(READ "${desktop}" entry)
  foreach(line "Name=Mirabanto" "Exec=mirabanto-launcher" "Icon=mirabanto" "Categories=Education;Languages;")
    string(FIND "${entry}" "\n${line}\n" at)
    expect("NOT at EQUAL -1" "the desktop entry lacks ${line}")
  endforeach()
endif()

expect("EXISTS \"${PREFIX}/share/icons/hicolor/scalable/apps/mirabanto.svg\"" "the SVG icon is missing")
set(png "${PREFIX}/share/icons/hicolor/256x256/apps/mirabanto.png")
expect("EXISTS \"${png}\"" "the PNG icon is missing")
if(EXISTS "${png}")
  # Width and height of the PNG header, big-endian at bytes 16 and 20.
  file(READ "${png}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 size)
  expect("size STREQUAL \"0000010000000100\"" "the PNG icon is not 256 x 256")
endif()

# Every file of the demo, and nothing else, under share/mirabanto/demo.
file(GLOB_RECURSE shipped RELATIVE "${SOURCE_DIR}/demo" "${SOURCE_DIR}/demo/*")
file(GLOB_RECURSE installed RELATIVE "${PREFIX}/share/mirabanto/demo" "${PREFIX}/share/mirabanto/demo/*")
list(SORT shipped)
list(SORT installed)
list(LENGTH shipped count)
expect("count GREATER 100" "the demo holds only ${count} files")
expect("shipped STREQUAL installed" "the installed demo differs from demo/")
foreach(name IN LISTS shipped)
  file(SHA256 "${SOURCE_DIR}/demo/${name}" want)
  file(SHA256 "${PREFIX}/share/mirabanto/demo/${name}" got)
  expect("want STREQUAL got" "share/mirabanto/demo/${name} differs from demo/${name}")
endforeach()

if(failures)
  message(FATAL_ERROR "install into ${PREFIX}:\n${failures}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed ${count} demo files, the program, its launcher, desktop entry and icons")
