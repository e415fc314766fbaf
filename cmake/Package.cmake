# The Debian package, built by scripts/package: what `cmake --install` lays out, under /usr.

# The README's first paragraph describes the game; its first sentence is the synopsis.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
file(STRINGS ${PROJECT_SOURCE_DIR}/README.md readme_lines ENCODING UTF-8)
set(readme_paragraph "")
foreach(line IN LISTS readme_lines)
  if(line MATCHES "^#")
    continue()
  endif()
  if(line STREQUAL "")
    if(readme_paragraph)
      break()
    endif()
    continue()
  endif()
  string(APPEND readme_paragraph "${line}\n")
endforeach()
string(STRIP "${readme_paragraph}" readme_paragraph)
string(REGEX MATCH "^[^.]+" readme_sentence "${readme_paragraph}")
string(REGEX REPLACE "^(A|An|The) " "" readme_sentence "${readme_sentence}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${readme_sentence}")
set(CPACK_PACKAGE_DESCRIPTION "${readme_paragraph}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(QUORVANE_PACKAGE_MAINTAINER "Quorvane developers <maintainers@quorvane.invalid>"
    CACHE STRING "The Debian package's Maintainer field")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVANE_PACKAGE_MAINTAINER}")
# The libraries the programs link come from dpkg-shlibdeps. Two needs it cannot see: the
# font is a file the game opens, and OpenGL is loaded at run time by libepoxy and SDL.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
