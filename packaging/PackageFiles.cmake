# What a distribution package holds besides the program: the copyright file, the
# changelog, the manual pages (English, and French under fr/) and the AppStream
# metadata. The changelog and the manual pages are compressed when the build is
# configured, with "gzip -9n" (no file name, no time stamp), as Debian ships them.
set(package_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
function(mirabanto_gzipped source output)
  configure_file(${source} ${package_dir}/${output} @ONLY)
  execute_process(COMMAND gzip -9nc ${package_dir}/${output}
    OUTPUT_FILE ${package_dir}/${output}.gz COMMAND_ERROR_IS_FATAL ANY)
endfunction()

mirabanto_gzipped(packaging/changelog changelog)
install(FILES packaging/copyright ${package_dir}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mirabanto)
foreach(page mirabanto mirabanto-launcher)
  mirabanto_gzipped(packaging/man/${page}.1 man/${page}.1)
  mirabanto_gzipped(packaging/man/${page}.fr.1 man/fr/${page}.1)
  install(FILES ${package_dir}/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${package_dir}/man/fr/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/fr/man1)
endforeach()
install(FILES packaging/io.github.mirabanto.mirabanto.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
