# The page's executable: the window driver on SDL's browser backend. Included from app/.
add_executable(vantile-web ${CMAKE_SOURCE_DIR}/app/vantile-web.cpp ${CMAKE_SOURCE_DIR}/app/WebPlatform.cpp
  ${CMAKE_SOURCE_DIR}/app/SdlPlatform.cpp)
set_target_properties(vantile-web PROPERTIES OUTPUT_NAME vantile SUFFIX ".js")
target_link_libraries(vantile-web PRIVATE vantile_driver platform_sdl)
set(_fonts /usr/share/fonts/truetype/dejavu)
target_link_options(vantile-web PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
  # The JavaScript helpers SDL's audio calls; in a file, as their names start with a dollar sign.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-funcs.json
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ENV,addRunDependency,removeRunDependency]"
  -lidbfs.js -lGL
  "SHELL:--post-js ${CMAKE_CURRENT_LIST_DIR}/fs-rename-fix.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${_fonts}/DejaVuSans.ttf@${_fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${_fonts}/DejaVuSans-Bold.ttf@${_fonts}/DejaVuSans-Bold.ttf")
set_property(TARGET vantile-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fs-rename-fix.js)
