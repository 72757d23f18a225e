# Fails when a file of the model library (everything under src/ but main.cpp and the ui/
# folders) includes a header of Qt Widgets or Qt PrintSupport. The model's build already refuses
# the plain names (<QWidget>); this catches <QtWidgets/QWidget> as well.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
list(FILTER sources EXCLUDE REGEX "/ui/|^src/main\\.cpp$")
set(found "")
foreach(source ${sources})
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](QtWidgets|QtPrintSupport)")
  if(lines)
    list(APPEND found "${source}: ${lines}")
  endif()
endforeach()
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "Widget headers in the model:\n${found}")
endif()
