# Instructions of single operations, counted under callgrind (the recipe is at the top of each
# driver's source): count_gafferly runs the model's, count_gafferly_tabs a tab switch of the main
# window. bench/count/compare.sh includes this file into an earlier tree to count it alike.
add_executable(count_gafferly ${CMAKE_SOURCE_DIR}/bench/count/CountMain.cpp)
target_link_libraries(count_gafferly PRIVATE gafferly_model)
add_executable(count_gafferly_tabs ${CMAKE_SOURCE_DIR}/bench/count/CountTabs.cpp)
target_link_libraries(count_gafferly_tabs PRIVATE gafferly_ui)
foreach(driver count_gafferly count_gafferly_tabs)
  target_compile_definitions(${driver} PRIVATE GAFFERLY_COUNT_DATA="${CMAKE_SOURCE_DIR}/data")
endforeach()
