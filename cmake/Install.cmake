# What `cmake --install` lays out under the prefix:
#   bin/quorvane, bin/quorvane-save
#   share/quorvane/                  the designer's data (the game looks for ../share/quorvane
#                                    beside its binary, so these two places are fixed)
#   share/applications/quorvane.desktop
#   share/icons/hicolor/NxN/apps/quorvane.png
#   share/man/man6/quorvane.6.gz, share/man/man1/quorvane-save.1.gz

install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/quorvane)

find_program(GZIP_PROGRAM gzip REQUIRED)

# quorvane_man_page(SOURCE.in SECTION) — a manual page with the project's version filled in,
# compressed as Debian keeps them (gzip -9n: no name or time stamp, so builds repeat).
function(quorvane_man_page source section)
  get_filename_component(page ${source} NAME_WLE)
  set(configured ${CMAKE_CURRENT_BINARY_DIR}/${page})
  configure_file(${source} ${configured} @ONLY)
  add_custom_command(OUTPUT ${configured}.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${configured} > ${configured}.gz
    DEPENDS ${configured}
    COMMENT "Compressing the manual page ${page}")
  add_custom_target(man_${page} ALL DEPENDS ${configured}.gz)
  install(FILES ${configured}.gz DESTINATION share/man/man${section})
endfunction()
