# The page's executable: the window driver on SDL's browser backend. Included from app/.
add_executable(vantile-web ${CMAKE_SOURCE_DIR}/app/vantile-web.cpp ${CMAKE_SOURCE_DIR}/app/WebPlatform.cpp
  ${CMAKE_SOURCE_DIR}/app/SdlPlatform.cpp)
set_target_properties(vantile-web PROPERTIES OUTPUT_NAME vantile SUFFIX ".js")
target_link_libraries(vantile-web PRIVATE vantile_driver platform_sdl)
set(_fonts /usr/share/fonts/truetype/dejavu)
# The fonts cut down to the characters the game shows, found in the page at the path of the whole
# ones, where the renderer looks.
set(_subset ${CMAKE_CURRENT_BINARY_DIR}/web-fonts)
file(GLOB_RECURSE _texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json ${CMAKE_SOURCE_DIR}/assets/*.txt)
add_custom_command(OUTPUT ${_subset}/DejaVuSans.ttf ${_subset}/DejaVuSans-Bold.ttf
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/subset-fonts.py ${CMAKE_SOURCE_DIR}/assets ${_fonts} ${_subset}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/subset-fonts.py ${_texts} ${_fonts}/DejaVuSans.ttf ${_fonts}/DejaVuSans-Bold.ttf
  COMMENT "Cutting the fonts down to the game's characters")
add_custom_target(vantile-web-fonts DEPENDS ${_subset}/DejaVuSans.ttf ${_subset}/DejaVuSans-Bold.ttf)
add_dependencies(vantile-web vantile-web-fonts)
# The frame loop hands control to the browser by unwinding the stack (ASYNCIFY). Only the driver
# and the window backends are ever on the stack then (the web backend keeps SDL from sleeping
# after drawing, and fs-sync.js keeps fsync from waiting), so only they are instrumented: the
# engine, the game and the libraries are left as they are, a smaller and faster program. "whole"
# instruments every function that might be on the stack, as a measure to compare with.
set(VANTILE_WEB_ASYNCIFY limited CACHE STRING "Functions the browser build can unwind through: limited or whole")
set_property(CACHE VANTILE_WEB_ASYNCIFY PROPERTY STRINGS limited whole)
if(VANTILE_WEB_ASYNCIFY STREQUAL "limited")
  # Names as in the program's name section; '*' matches anything, '?' stands for a comma.
  set(_unwinding "-sASYNCIFY_ONLY=[main,dynCall_*,*driver::*,WebPlatform::*,SdlPlatform::*]")
else()
  set(_unwinding)
endif()
target_link_options(vantile-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 ${_unwinding}
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  # The JavaScript helpers SDL's audio calls; in a file, as their names start with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ENV,addRunDependency,removeRunDependency]"
  -lidbfs.js -lGL
  "SHELL:--post-js ${CMAKE_CURRENT_LIST_DIR}/fs-rename-fix.js"
  "SHELL:--js-library ${CMAKE_CURRENT_LIST_DIR}/fs-sync.js"
  # The notes beside the data are for whoever edits it, not for the game.
  "SHELL:--exclude-file */README.md"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_subset}/DejaVuSans.ttf@${_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${_subset}/DejaVuSans-Bold.ttf@${_fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET vantile-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fs-rename-fix.js ${CMAKE_CURRENT_LIST_DIR}/fs-sync.js
  ${_subset}/DejaVuSans.ttf ${_subset}/DejaVuSans-Bold.ttf ${_texts})
