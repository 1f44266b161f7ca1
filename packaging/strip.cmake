# Run by CPack on the staged files before it packs them: strips the program and its
# modules of their debugging symbols, notes and comments, as Debian's packaging helpers do.
file(GLOB_RECURSE programs LIST_DIRECTORIES false
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/lib/*")
foreach(program IN LISTS programs)
  file(READ "${program}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND strip --strip-unneeded --remove-section=.comment
                            --remove-section=.note "${program}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
