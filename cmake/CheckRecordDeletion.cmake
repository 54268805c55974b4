# Only the archive frees records: no person, family, place or source is
# deleted outside model/FamilyArchive.cpp. A source line is refused when it
#  - deletes a name that the same file declares as a pointer to a person,
#    family, place or source (CPerson* p, const CFamily *f, ...; a source
#    file also knows its header's members), or a name
#    that ends in person, family, place or source (any case);
#  - deletes the element (declared auto) of a loop over a collection of
#    records (for (auto* p : persons) delete p;) or over a call that lists them
#    (GetOwnFamilies(), GetChildren(), ...);
#  - frees a collection of records with DeleteAll or RemoveAndDelete: one
#    that the file declares (CPersons list, CFamilies* own, ...) or whose
#    name ends in persons, families, places or sources.
# Run as
#   cmake -DROOT=<tree> -DFOLDERS=<dirs in building order> -P CheckRecordDeletion.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT FOLDERS)
  message(FATAL_ERROR "ROOT and FOLDERS are required")
endif()
string(REPLACE "," ";" FOLDERS "${FOLDERS}")

set(id "[A-Za-z_][A-Za-z_0-9]*")
set(recordType "C(Person|Family|Place|Source)")
set(collectionType "C(Persons|Families|Places|Sources)")
set(recordName "[A-Za-z_0-9]*([Pp]erson|[Ff]amily|[Pp]lace|[Ss]ource)")
set(collectionName "[A-Za-z_0-9]*([Pp]ersons|[Ff]amilies|[Pp]laces|[Ss]ources)(\\(\\))?")
# Calls that list records of the archive.
set(listingCall "(Persons|Families|Places|Sources|GetOwnFamilies|GetChildren|GetAllSiblings|GetBookmarks|GetSearchResult)[ \t]*\\([ \t]*\\)")

# The names a file declares with the given type pattern: `Type* name`,
# `Type const* name`, `Type& name`, `Type name` (a collection).
function(declared_names content type out)
  set(names "")
  string(REGEX MATCHALL "(^|[^A-Za-z_0-9])${type}[ \t]*(const[ \t]*)?[*&]*[ \t]*(const[ \t]+)?${id}" found "${content}")
  foreach(match IN LISTS found)
    string(REGEX MATCH "${id}$" name "${match}")
    if(NOT name STREQUAL "const")
      list(APPEND names "${name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(dir IN LISTS FOLDERS)
  file(GLOB sources RELATIVE "${ROOT}" "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(source IN LISTS sources)
    if(source STREQUAL "model/FamilyArchive.cpp")
      continue()
    endif()
    file(STRINGS "${ROOT}/${source}" lines)
    # The file without its comments, on one line per source line.
    set(code_lines "")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "//.*$" "" code "${line}")
      # A semicolon would split the lists.
      string(REPLACE ";" "," code "${code}")
      # Never empty: an empty element would be lost from the list.
      list(APPEND code_lines " ${code}")
    endforeach()
    list(JOIN code_lines "\n" content)

    # A source file also knows the members its header declares.
    set(declarations "${content}")
    string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
    if(NOT header STREQUAL source AND EXISTS "${ROOT}/${header}")
      file(READ "${ROOT}/${header}" header_content)
      string(REGEX REPLACE "//[^\n]*" "" header_content "${header_content}")
      string(REPLACE ";" "," header_content "${header_content}")
      string(APPEND declarations "\n${header_content}")
    endif()
    declared_names("${declarations}" "${recordType}" records)
    declared_names("${declarations}" "${collectionType}" collections)
    # Elements (declared auto) of loops over a collection of records.
    string(REGEX MATCHALL "for[ \t]*\\([ \t]*(const[ \t]+)?auto[ \t*&]+(${id})[ \t]*:[^\n]*" loops "${content}")
    foreach(loop IN LISTS loops)
      string(REGEX MATCH "^for[ \t]*\\([^:]*[ \t*&](${id})[ \t]*:(.*)$" parts "${loop}")
      set(element "${CMAKE_MATCH_1}")
      set(range "${CMAKE_MATCH_2}")
      set(over FALSE)
      # The range ends at the loop's closing parenthesis.
      string(REGEX REPLACE "\\)[ \t]*[{]?[ \t]*$" "" range "${range}")
      if(range MATCHES "${listingCall}[ \t]*$" OR range MATCHES "(^|[^A-Za-z_0-9])${collectionName}[ \t]*$")
        set(over TRUE)
      else()
        foreach(name IN LISTS collections)
          if(range MATCHES "(^|[^A-Za-z_0-9.>])\\*?${name}[ \t]*$")
            set(over TRUE)
          endif()
        endforeach()
      endif()
      if(over)
        list(APPEND records "${element}")
      endif()
    endforeach()

    set(patterns
      "delete[ \t]+(std::exchange\\()?${recordName}[ \t]*[,)]"
      "${collectionName}[ \t]*(\\.|->)[ \t]*(DeleteAll|RemoveAndDelete)[ \t]*\\("
      "RemoveAndDelete[ \t]*\\([ \t]*${recordName}[ \t]*\\)")
    if(records)
      list(REMOVE_DUPLICATES records)
      list(JOIN records "|" alternatives)
      list(APPEND patterns
        "delete[ \t]+(std::exchange\\()?(${alternatives})[ \t]*[,)]"
        "RemoveAndDelete[ \t]*\\([ \t]*(${alternatives})[ \t]*\\)")
    endif()
    if(collections)
      list(JOIN collections "|" alternatives)
      list(APPEND patterns "(^|[^A-Za-z_0-9])(${alternatives})[ \t]*(\\.|->)[ \t]*(DeleteAll|RemoveAndDelete)[ \t]*\\(")
    endif()

    set(number 0)
    foreach(code IN LISTS code_lines)
      math(EXPR number "${number} + 1")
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
