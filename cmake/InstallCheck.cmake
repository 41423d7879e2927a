# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallCheck.cmake: installs the build into a scratch
# prefix and starts the installed game headless for a few frames.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE result
                OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result})")
endif()
foreach(file games/velocitra bin/velocitra-rooms share/applications/velocitra.desktop
             share/icons/hicolor/48x48/apps/velocitra.png share/icons/hicolor/256x256/apps/velocitra.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/256x256/apps/velocitra.png signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the icon is not a PNG")
endif()

# The installed programs run from the prefix alone: the game in a folder of its own.
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_CONFIG_HOME=${PREFIX}/config XDG_DATA_HOME=${PREFIX}/data
                        SDL_AUDIODRIVER=dummy ${PREFIX}/games/velocitra --headless --frames 5
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 240)
if(NOT result EQUAL 0 OR NOT output MATCHES "stopped after 5 frames")
  message(FATAL_ERROR "the installed game did not run 5 frames (${result}):\n${output}")
endif()
execute_process(COMMAND ${PREFIX}/bin/velocitra-rooms --help RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output MATCHES "usage: velocitra-rooms")
  message(FATAL_ERROR "the installed room server did not answer --help (${result}):\n${output}")
endif()
file(REMOVE_RECURSE ${PREFIX})
message(STATUS "installed into ${PREFIX}; the installed game ran 5 frames")
