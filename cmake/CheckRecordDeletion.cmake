# Only the archive frees records: no person, family, place or source is
# deleted outside model/FamilyArchive.cpp. A source line is refused when it
# deletes a name that ends in person, family, place or source (any case),
# frees a collection of them with DeleteAll or RemoveAndDelete, or frees a
# record list of the archive. Run as
#   cmake -DROOT=<tree> -DFOLDERS=<dirs in building order> -P CheckRecordDeletion.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "ROOT and FOLDERS are required")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")

set(record "[A-Za-z_0-9]*([Pp]erson|[Ff]amily|[Pp]lace|[Ss]ource)")
set(collection "[A-Za-z_0-9]*([Pp]ersons|[Ff]amilies|[Pp]laces|[Ss]ources)(\\(\\))?")
set(patterns
  "delete[ \t]+(std::exchange\\()?${record}[ \t]*[,)]"
  "${collection}[ \t]*(\\.|->)[ \t]*(DeleteAll|RemoveAndDelete)[ \t]*\\("
  "RemoveAndDelete[ \t]*\\([ \t]*${record}[ \t]*\\)")

set(faults "")
foreach(dir IN LISTS FOLDERS)
  file(GLOB sources RELATIVE "${ROOT}" "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(source IN LISTS sources)
    if(source STREQUAL "model/FamilyArchive.cpp")
      continue()
    endif()
    file(STRINGS "${ROOT}/${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      # Comments say what happens; they free nothing.
      string(REGEX REPLACE "//.*$" "" code "${line}")
      # A semicolon would split the report's list.
      string(REPLACE ";" "," code "${code}")
      foreach(pattern IN LISTS patterns)
        if(code MATCHES "${pattern}")
          string(STRIP "${code}" shown)
          list(APPEND faults "${source}:${number}: frees a record outside the archive: ${shown}")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" report)
  message(FATAL_ERROR "Records are freed only by the archive (model/FamilyArchive.cpp)\n${report}")
endif()
message(STATUS "No record is freed outside model/FamilyArchive.cpp")
