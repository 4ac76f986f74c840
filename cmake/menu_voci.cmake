# The main menu bar is data: app/menu_voci.tsv, one entry a line, fields
# split by tabs: level, kind (M menu, - separator, V item), component name,
# caption (blanks kept), form class, action; a separator has only its name
# and takes the caption "-". Made here into the entries of
# kVoci_menu (app/menu_voci.cpp includes them), rewritten only on a change.
function(vorn_menu_voci target)
  set(_data ${CMAKE_CURRENT_SOURCE_DIR}/app/menu_voci.tsv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_data})
  file(STRINGS ${_data} _righe ENCODING UTF-8)
  set(_text "// Made by the build from app/menu_voci.tsv.\n")
  set(_n 0)
  foreach(_riga IN LISTS _righe)
    math(EXPR _n "${_n} + 1")
    if(_riga MATCHES "^([0-9]+)\t-\t([^\t]+)$")
      string(APPEND _text "{${CMAKE_MATCH_1}, Voce_menu::Separatore, u\"${CMAKE_MATCH_2}\", u\"-\", u\"\", u\"\"},\n")
    elseif(_riga MATCHES "^([0-9]+)\t([MV])\t([^\t]*)\t([^\t]*)\t([^\t]*)\t([^\t]*)$")
      if(CMAKE_MATCH_2 STREQUAL "M")
        set(_tipo Menu)
      else()
        set(_tipo Voce)
      endif()
      string(APPEND _text "{${CMAKE_MATCH_1}, Voce_menu::${_tipo}, u\"${CMAKE_MATCH_3}\", u\"${CMAKE_MATCH_4}\", "
                          "u\"${CMAKE_MATCH_5}\", u\"${CMAKE_MATCH_6}\"},\n")
    else()
      message(FATAL_ERROR "app/menu_voci.tsv:${_n}: not an entry: ${_riga}")
    endif()
  endforeach()
  set(_dir ${CMAKE_CURRENT_BINARY_DIR}/generated/app)
  file(WRITE ${_dir}/menu_voci_tabella.inc.new "${_text}")
  configure_file(${_dir}/menu_voci_tabella.inc.new ${_dir}/menu_voci_tabella.inc COPYONLY)
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/generated)
endfunction()
