# The version and its date, read from the top entry of debian/changelog, the one place either is set: the
# Debian package takes them from there, and so does everything else that is built. MOSTKRAN_VERSION is the
# whole version ("1.0.0", or "1.0.0+local1" for a rebuild that must stand above the release it rebuilds),
# MOSTKRAN_VERSION_NUMBER its numeric release (what the project and Windows' version fields hold), and
# MOSTKRAN_RELEASE_DATE the entry's date, as YYYY-MM-DD.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog changelog_lines)
list(GET changelog_lines 0 changelog_top)
if(NOT changelog_top MATCHES "^mostkran \\(([0-9]+\\.[0-9]+\\.[0-9]+)([^)]*)\\)")
  message(FATAL_ERROR "debian/changelog: its first line names no version of mostkran: ${changelog_top}")
endif()
set(MOSTKRAN_VERSION_NUMBER ${CMAKE_MATCH_1})
set(MOSTKRAN_VERSION ${CMAKE_MATCH_1}${CMAKE_MATCH_2})
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
    string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
    set(MOSTKRAN_RELEASE_DATE ${year}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT MOSTKRAN_RELEASE_DATE)
  message(FATAL_ERROR "debian/changelog: its top entry has no trailer line with a date")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
