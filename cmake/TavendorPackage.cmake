# The libraries as a product: `cmake --install` puts them, their headers and a CMake package
# under the prefix, so that a program of one's own says find_package(Tavendor) and links
# Tavendor::Controls (the control library with the class library and the SDL2 driver under it).
set(TAV_PACKAGE_LIBRARIES tav_rtl tav_gfx tav_win tav_vcl tav_drv_sdl2 tav_drv_headless tav_components)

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

# tavendor-formcheck is the build-time check tavendor_embed_forms runs (Tavendor::formcheck).
install(TARGETS ${TAV_PACKAGE_LIBRARIES} tav_controls tavendor-formcheck EXPORT TavendorTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The version information generator, Tavendor::make_version, run by tavendor_add_version_info
# at a program's build time (not a command for the user's path).
install(TARGETS tav_make_version EXPORT TavendorTargets
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tavendor)
# The headers a program of one's own includes, and those they include. Left out: what only the
# libraries' own sources share (the GDI sources' helpers, the image decoders' DIB reader, the
# run-time loaded libraries' calls, the font raster cache's file format, whole-file I/O, text
# formatting, the SDL2 driver's X11 and compose-cache helpers).
set(TAV_PUBLIC_HEADERS
  components/AnimatedLabel.h
  components/ButtonGlyph.h
  components/FancyButton.h
  components/NumberEdit.h
  components/Register.h
  components/URLStatic.h
  components/UnitEdit.h
  components/Version.h
  platform/base/strconsts.h
  platform/drivers/driver.h
  platform/drivers/headless/headless_driver.h
  platform/drivers/sdl2/sdl2_driver.h
  platform/drivers/sdl2/sdl2_start.h
  platform/drivers/sdl2/start_environment.h
  platform/drivers/sdl2/x11_clipboard.h
  platform/gfx/image.h
  platform/gfx/raster.h
  platform/gfx/surface.h
  platform/gfx/text.h
  platform/rtl/classes.h
  platform/rtl/sets.h
  platform/rtl/streaming.h
  platform/rtl/sysutils.h
  platform/rtl/typinfo.h
  platform/rtl/typinfo_impl.h
  platform/vcl/actnlist.h
  platform/vcl/bitmap.h
  platform/vcl/buttons.h
  platform/vcl/comctrls.h
  platform/vcl/controls.h
  platform/vcl/edit_model.h
  platform/vcl/extctrls.h
  platform/vcl/forms.h
  platform/vcl/graphics.h
  platform/vcl/hintwindow.h
  platform/vcl/imglist.h
  platform/vcl/menus.h
  platform/vcl/messages.h
  platform/vcl/listparts.h
  platform/vcl/popupwindow.h
  platform/vcl/screen.h
  platform/vcl/register.h
  platform/vcl/stdctrls.h
  platform/win/commctrl.h
  platform/win/shellapi.h
  platform/win/windows.h
  platform/win/winuser.h
  platform/win/winver.h
)
foreach(header ${TAV_PUBLIC_HEADERS})
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${CMAKE_SOURCE_DIR}/${header} DESTINATION ${TAV_INCLUDE_DIR}/${dir})
endforeach()
install(EXPORT TavendorTargets NAMESPACE Tavendor:: DESTINATION ${TAV_PACKAGE_DIR})

# What the exported targets need from outside: the SDL2 driver links SDL2, and X11 where it was
# found at build time; the package asks for them, and for nothing else (FreeType, fontconfig and
# libpng are opened at run time).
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
              ${CMAKE_SOURCE_DIR}/tools/embed_forms.cmake ${CMAKE_SOURCE_DIR}/cmake/TavendorVersionInfo.cmake
        DESTINATION ${TAV_PACKAGE_DIR})
