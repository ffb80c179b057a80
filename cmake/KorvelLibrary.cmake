# korvel_add_calc_library(<target> EXPORTS <version-script> SOURCES <files...> [LINKS <targets...>])
#
# Builds one of the shared calculation libraries the same way every time:
# hidden visibility, the exports named in its version script and nothing else,
# the common records and helpers linked in statically, output into the program folder.
function(korvel_add_calc_library target)
  cmake_parse_arguments(ARG "" "EXPORTS" "SOURCES;LINKS;DEFINITIONS" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${ARG_EXPORTS})
  target_compile_definitions(${target} PRIVATE KORVEL_BUILDING_LIBRARY ${ARG_DEFINITIONS})
  target_link_options(${target} PRIVATE
    -Wl,--version-script=${ARG_EXPORTS} -Wl,--no-undefined -Wl,--exclude-libs,ALL)
  target_link_libraries(${target} PRIVATE korvel_common ${ARG_LINKS})
  # The declarations of the library's exports, for the program and the tests.
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  set_property(GLOBAL APPEND PROPERTY KORVEL_CALC_LIBRARIES ${target})
  set_property(TARGET ${target} PROPERTY KORVEL_EXPORTS_FILE ${ARG_EXPORTS})
endfunction()

# korvel_add_module(<target> LINKS <targets...> [EXCLUDE <subfolders...>]): a
# static library of the program made of every .cpp below the current folder
# but the excluded subfolders (modules of their own); its headers are
# included as "<folder>/<file>.h" from app/.
function(korvel_add_module target)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(folder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/app)
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/app)
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# korvel_component_table_source(<output-var> CSV <file> HEADER <header> ROW <type> TABLE <qualified-name>)
#
# Generates, at build time, a C++ source that defines the constant component
# table <qualified-name> (rows of <type>, declared in <header>) from a data file
# under data/, and stores the source's path in <output-var>.
function(korvel_component_table_source output)
  cmake_parse_arguments(ARG "" "CSV;HEADER;ROW;TABLE" "" ${ARGN})
  get_filename_component(stem ${ARG_CSV} NAME_WE)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${stem}.cpp)
  add_custom_command(OUTPUT ${source}
    COMMAND korvel_component_table_gen ${ARG_CSV} ${source} ${ARG_HEADER} ${ARG_ROW} ${ARG_TABLE}
    DEPENDS korvel_component_table_gen ${ARG_CSV}
    COMMENT "Generating ${stem}.cpp from ${stem}.csv"
    VERBATIM)
  set(${output} ${source} PARENT_SCOPE)
endfunction()
