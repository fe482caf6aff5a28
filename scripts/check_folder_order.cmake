# Fails when a game folder includes a folder above it in the game's order, so
# the folders depend on one another in one direction and no include circle can
# form. Run as: cmake -DSRC=<src folder> -P check_folder_order.cmake
# The order, from the top (may include every folder after it) to the bottom;
# the README's layout shows the same.
set(order level obstacles player ui fx audio tween run util)
string(REPLACE ";" " " shownOrder "${order}")

if(NOT SRC)
  message(FATAL_ERROR "check_folder_order: pass -DSRC=<src folder>")
endif()
set(faults 0)
list(LENGTH order count)
foreach(folder ${order})
  list(FIND order ${folder} rank)
  file(GLOB files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(file ${files})
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" target "${line}")
      list(FIND order ${target} targetRank)
      if(targetRank GREATER_EQUAL 0 AND targetRank LESS rank)
        file(RELATIVE_PATH shown "${SRC}" "${file}")
        string(STRIP "${line}" line)
        message(SEND_ERROR "src/${shown}: ${line}: ${folder}/ may only include folders below it "
                           "(order from the top: ${shownOrder})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults EQUAL 0)
  message(STATUS "game folders include one another in one direction: ${shownOrder}")
endif()
