# The folder rule: a folder (and its tests in tests/<folder>/) uses only the
# folders before it in building order, never one after it, whatever form
# the include takes; and the record folders (dates/, model/) use no window
# classes (no Qt Widgets header). Run as
#   cmake -DROOT=<tree> -DFOLDERS=<dirs in building order> -DWIDGET_HEADERS=<dir> -P CheckFolderRule.cmake
# program/ is the composition root and may include every folder.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "ROOT and FOLDERS are required")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")

set(widget_names "")
if(WIDGET_HEADERS AND IS_DIRECTORY "${WIDGET_HEADERS}")
  file(GLOB widget_files RELATIVE "${WIDGET_HEADERS}" "${WIDGET_HEADERS}/Q*")
  foreach(f IN LISTS widget_files)
    if(NOT f MATCHES "\\.")
      list(APPEND widget_names "${f}")
    endif()
  endforeach()
endif()
list(APPEND widget_names QtWidgets)

# The index of the folder that holds a path: the longest folder that is a
# prefix of it (app/controls before app).
function(folder_index path out)
  set(best -1)
  set(best_length 0)
  set(i 0)
  foreach(dir IN LISTS FOLDERS)
    string(LENGTH "${dir}/" len)
    string(SUBSTRING "${path}" 0 ${len} head)
    if(head STREQUAL "${dir}/" AND len GREATER best_length)
      set(best ${i})
      set(best_length ${len})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# The folder an include names: "app/Doc.h", <app/Doc.h>, a path relative
# to the including file ("../app/Doc.h"), or a test helper of a folder
# ("tests/app/AppTestSupport.h" counts as app/). -1 for anything else.
function(include_index source target out)
  set(path "${target}")
  if(path MATCHES "^\\.\\.?/")
    get_filename_component(here "${ROOT}/${source}" DIRECTORY)
    get_filename_component(full "${here}/${path}" ABSOLUTE)
    file(RELATIVE_PATH path "${ROOT}" "${full}")
  endif()
  if(path MATCHES "^tests/(.*)$")
    set(path "${CMAKE_MATCH_1}")
  endif()
  folder_index("${path}" j)
  set(${out} ${j} PARENT_SCOPE)
endfunction()

# Checks the includes of the files of one folder against its place `i`;
# `label` names the folder in the report; `windows` says whether the window
# headers count (the folder's own sources, not its tests).
function(check_files files i label windows)
  set(found "")
  foreach(source IN LISTS files)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      set(target "")
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(target "${CMAKE_MATCH_1}")
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(target "${CMAKE_MATCH_1}")
        if(target MATCHES "^([^/]+)")
          set(header "${CMAKE_MATCH_1}")
          if(windows AND (label STREQUAL "dates" OR label STREQUAL "model") AND header IN_LIST widget_names)
            list(APPEND found "${source}: includes the window header <${header}>")
          endif()
        endif()
      endif()
      if(target STREQUAL "")
        continue()
      endif()
      include_index("${source}" "${target}" j)
      if(j GREATER i)
        list(GET FOLDERS ${j} later)
        list(APPEND found "${source}: includes ${target} of ${later}/, which is built after ${label}/")
      endif()
    endforeach()
  endforeach()
  set(faults ${faults} ${found} PARENT_SCOPE)
endfunction()

set(faults "")
set(i 0)
foreach(dir IN LISTS FOLDERS)
  file(GLOB sources RELATIVE "${ROOT}" "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.c")
  check_files("${sources}" ${i} ${dir} TRUE)
  # The tests of a folder use that folder and the ones before it.
  file(GLOB tests RELATIVE "${ROOT}" "${ROOT}/tests/${dir}/*.h" "${ROOT}/tests/${dir}/*.cpp")
  check_files("${tests}" ${i} ${dir} FALSE)
  math(EXPR i "${i} + 1")
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The folder rule is broken:\n  ${text}")
endif()
message(STATUS "The folder rule holds.")
