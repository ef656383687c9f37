# Version information for an executable: a Windows-format version block in its ELF section
# ".tavver", which GetFileVersionInfoA reads back and a TVersionLabel on its forms shows as
# "Version <VERSION>". Used by the project's own programs and, installed with the package, by
# programs of one's own; the generator is the executable target Tavendor::make_version.
#
#   tavendor_add_version_info(<target> VERSION <a.b.c.d> [COMPANY <text>] [DESCRIPTION <text>]
#                             [COPYRIGHT <text>] [PRODUCT <text>] [LANGUAGE <hex>])
#
# VERSION is four numbers from 0 to 65535; it is both FileVersion and ProductVersion. The texts
# become CompanyName, FileDescription, LegalCopyright and ProductName (left out when not given;
# UTF-8, stored as Windows-1252); InternalName and OriginalFilename name the executable. LANGUAGE
# is the table's language identifier (default 0409, US English), under code page 1252.
# The block is an object library <target>_version linked into <target>; a test executable that
# links it too reads the same block.
function(tavendor_add_version_info target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "VERSION;COMPANY;DESCRIPTION;COPYRIGHT;PRODUCT;LANGUAGE" "")
  set(where "tavendor_add_version_info(${target})")
  if(ARG_UNPARSED_ARGUMENTS)
    message(SEND_ERROR "${where}: unexpected arguments: ${ARG_UNPARSED_ARGUMENTS}")
    return()
  endif()
  if(NOT TARGET ${target})
    message(SEND_ERROR "${where}: no target of that name (add the executable first)")
    return()
  endif()
  # Each part fits the 16 bits the block's fixed file version gives it.
  set(valid FALSE)
  if(ARG_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
    set(valid TRUE)
    foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      string(LENGTH "${part}" digits)
      if(digits GREATER 5 OR part GREATER 65535)
        set(valid FALSE)
      endif()
    endforeach()
  endif()
  if(NOT valid)
    message(SEND_ERROR "${where}: VERSION '${ARG_VERSION}' is not four numbers from 0 to 65535 (a.b.c.d)")
    return()
  endif()
  if(NOT DEFINED ARG_LANGUAGE)
    set(ARG_LANGUAGE 0409)
  elseif(NOT ARG_LANGUAGE MATCHES "^[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
    message(SEND_ERROR "${where}: LANGUAGE '${ARG_LANGUAGE}' is not a language identifier of four hex digits (0409)")
    return()
  endif()

  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(strings "")
  if(DEFINED ARG_COMPANY)
    list(APPEND strings "CompanyName=${ARG_COMPANY}")
  endif()
  if(DEFINED ARG_DESCRIPTION)
    list(APPEND strings "FileDescription=${ARG_DESCRIPTION}")
  endif()
  list(APPEND strings "FileVersion=${ARG_VERSION}" "InternalName=${name}")
  if(DEFINED ARG_COPYRIGHT)
    list(APPEND strings "LegalCopyright=${ARG_COPYRIGHT}")
  endif()
  list(APPEND strings "OriginalFilename=${name}${CMAKE_EXECUTABLE_SUFFIX}")
  if(DEFINED ARG_PRODUCT)
    list(APPEND strings "ProductName=${ARG_PRODUCT}")
  endif()
  list(APPEND strings "ProductVersion=${ARG_VERSION}")

  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND Tavendor::make_version ${out} ${ARG_LANGUAGE} 04E4 ${strings}
    DEPENDS Tavendor::make_version
    COMMENT "Writing the version information of ${target}"
    VERBATIM)
  # An object library: its object is linked whole, so no link drops the unreferenced block.
  add_library(${target}_version OBJECT ${out})
  target_link_libraries(${target} PRIVATE ${target}_version)
endfunction()
