# The libraries as a product: `cmake --install` puts them, their headers and a CMake package
# under the prefix, so that a program of one's own says find_package(Tavendor) and links
# Tavendor::Controls (the control library with the class library and the SDL2 driver under it).
set(TAV_PACKAGE_LIBRARIES tav_rtl tav_gfx tav_win tav_vcl tav_drv_sdl2 tav_drv_headless tav_components)
foreach(lib ${TAV_PACKAGE_LIBRARIES})
  if(NOT TARGET ${lib})
    return()
  endif()
endforeach()

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
set(TAV_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tavendor)
set(TAV_INCLUDE_DIR ${CMAKE_INSTALL_INCLUDEDIR}/tavendor)

# Headers are included as "platform/vcl/forms.h", "components/UnitEdit.h": from the source root
# here, from include/tavendor once installed.
foreach(lib ${TAV_PACKAGE_LIBRARIES})
  target_include_directories(${lib} INTERFACE $<INSTALL_INTERFACE:${TAV_INCLUDE_DIR}>)
  string(REGEX REPLACE "^tav_(drv_)?" "" name ${lib})
  set_target_properties(${lib} PROPERTIES EXPORT_NAME ${name} OUTPUT_NAME tavendor_${name})
endforeach()

add_library(tav_controls INTERFACE)
target_link_libraries(tav_controls INTERFACE tav_components tav_drv_sdl2)
set_target_properties(tav_controls PROPERTIES EXPORT_NAME Controls)

install(TARGETS ${TAV_PACKAGE_LIBRARIES} tav_controls EXPORT TavendorTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/components DESTINATION ${TAV_INCLUDE_DIR}
        FILES_MATCHING PATTERN "*.h")
install(EXPORT TavendorTargets NAMESPACE Tavendor:: DESTINATION ${TAV_PACKAGE_DIR})

# The driver links X11 where it was found at build time; the package asks for it then too.
get_target_property(sdl2_links tav_drv_sdl2 LINK_LIBRARIES)
if("PkgConfig::X11" IN_LIST sdl2_links)
  set(TAV_PACKAGE_X11 TRUE)
else()
  set(TAV_PACKAGE_X11 FALSE)
endif()
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/TavendorConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/TavendorConfig.cmake INSTALL_DESTINATION ${TAV_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/TavendorConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/TavendorConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/TavendorConfigVersion.cmake
              ${CMAKE_SOURCE_DIR}/tools/embed_forms.cmake
        DESTINATION ${TAV_PACKAGE_DIR})
