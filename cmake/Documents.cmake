# The manual page, the lower-case command name, and the copyright and changelog
# files that a Debian package carries. The version and release date come from
# the top-level project; the maintainer from VEMTARO_MAINTAINER.
include(GNUInstallDirs)

set(VEMTARO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vemtaro)
set(documents_dir ${PROJECT_BINARY_DIR}/documents)

# VEMTARO_RELEASE_DATE (YYYY-MM-DD) as an RFC 5322 date at midnight UTC, which
# is what a Debian changelog's trailer line holds.
function(vemtaro_rfc5322_date iso_date out_var)
  if(NOT iso_date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "VEMTARO_RELEASE_DATE must be YYYY-MM-DD, not '${iso_date}'")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(month_text ${CMAKE_MATCH_2})
  set(day_text ${CMAKE_MATCH_3})
  math(EXPR month "${month_text}")

  # The weekday by Sakamoto's method, 0 for Sunday.
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR month_index "${month} - 1")
  list(GET month_offsets ${month_index} month_offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${month_offset} + ${day_text}) % 7")

  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month_index} month_name)
  set(${out_var} "${weekday_name}, ${day_text} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Files installed gzipped, as Debian wants documentation: -n leaves out the
# time stamp and name, so the same text always gives the same package.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(compressed_documents)
function(vemtaro_gzip source out_var)
  get_filename_component(name ${source} NAME)
  set(compressed ${documents_dir}/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${source} > ${compressed}
    DEPENDS ${source}
    VERBATIM)
  set(compressed_documents ${compressed_documents} ${compressed} PARENT_SCOPE)
  set(${out_var} ${compressed} PARENT_SCOPE)
endfunction()

vemtaro_rfc5322_date(${VEMTARO_RELEASE_DATE} VEMTARO_RELEASE_DATE_RFC5322)

configure_file(docs/Vemtaro.1.in ${documents_dir}/${VEMTARO_EXECUTABLE}.1 @ONLY)
# The changelog of a package without a Debian revision (a native one) is
# changelog.gz, not changelog.Debian.gz.
configure_file(docs/changelog.in ${documents_dir}/changelog @ONLY)
vemtaro_gzip(${documents_dir}/${VEMTARO_EXECUTABLE}.1 man_page)
vemtaro_gzip(${documents_dir}/changelog changelog)
add_custom_target(documents ALL DEPENDS ${compressed_documents})

# `vemtaro` starts the program too. It is a symbolic link, so the program still
# sees its own file name, from which the message boxes take their title.
set(lower_case_name vemtaro)
file(CREATE_LINK ${VEMTARO_EXECUTABLE} ${documents_dir}/${lower_case_name} SYMBOLIC)
file(CREATE_LINK ${VEMTARO_EXECUTABLE}.1.gz ${documents_dir}/${lower_case_name}.1.gz SYMBOLIC)

install(FILES ${documents_dir}/${lower_case_name} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${man_page} ${documents_dir}/${lower_case_name}.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES docs/copyright ${changelog} DESTINATION ${VEMTARO_DOC_DIR})
