// Resource ids of the GEDCOM folder.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Marks of the line stream and the reader, as the import logs print them.
inline constexpr uint32_t IDS_GEDCOM_ERROR_CONTEXT = 43054;
inline constexpr uint32_t IDS_GEDCOM_ERROR_LEVEL = 43055;
inline constexpr uint32_t IDS_GEDCOM_ERROR_SYNTAX = 43056;
inline constexpr uint32_t IDS_GEDCOM_ERROR_ONLY_ONCE = 43057;
inline constexpr uint32_t IDS_GEDCOM_ERROR_VALUE = 43058;
inline constexpr uint32_t IDS_GEDCOM_ERROR_ALREADY_DEFINED = 43059;
inline constexpr uint32_t IDS_GEDCOM_ERROR_UNDEFINED_REFERENCE = 43061;
inline constexpr uint32_t IDS_GEDCOM_NOTICE_NONSTANDARD_TAG = 43063;
inline constexpr uint32_t IDS_GEDCOM_NOTICE_NONSTANDARD_VALUE = 43064;
inline constexpr uint32_t IDS_GEDCOM_NOTICE_UNKNOWN_CHARACTERS = 43066;
inline constexpr uint32_t IDS_GEDCOM_WARNING_NONSTANDARD_TAG = 43068;
inline constexpr uint32_t IDS_GEDCOM_WARNING_SKIPPED = 43069;
inline constexpr uint32_t IDS_GEDCOM_WARNING_UNSUPPORTED_HERE = 43070;
inline constexpr uint32_t IDS_GEDCOM_WARNING_UNSUPPORTED_VALUE = 43071;
inline constexpr uint32_t IDS_GEDCOM_WARNING_ONLY_ONE_SUPPORTED = 43072;

// Messages of the reader.
inline constexpr uint32_t IDS_GEDCOM_ASSUMED_CHARACTER_SET = 43050;
inline constexpr uint32_t IDS_GEDCOM_IMPORTED_AS_TEXT = 43051;
inline constexpr uint32_t IDS_GEDCOM_INTERPRETED_AS = 43052;

// "Namnlös", the name of a source without abbreviation and title.
inline constexpr uint32_t IDS_UNTITLED = 61443;

// Progress steps.
inline constexpr uint32_t IDS_GEDCOM_CLEANING_UP = 43271;
inline constexpr uint32_t IDS_GEDCOM_CREATING_LOGS = 43272;
inline constexpr uint32_t IDS_GEDCOM_READING_FAMILIES = 43273;
inline constexpr uint32_t IDS_GEDCOM_INITIALIZING = 43274;
inline constexpr uint32_t IDS_GEDCOM_READING_PERSONS = 43276;
inline constexpr uint32_t IDS_GEDCOM_READING_SOURCES_AND_NOTES = 43277;
inline constexpr uint32_t IDS_GEDCOM_EXPORTING_FAMILIES = 43243;
inline constexpr uint32_t IDS_GEDCOM_PREPARING_EXPORT = 43244;
inline constexpr uint32_t IDS_GEDCOM_EXPORTING_PERSONS = 43245;
inline constexpr uint32_t IDS_GEDCOM_EXPORTING_SOURCES = 43246;
inline constexpr uint32_t IDS_GEDCOM_CHECKING_SYNTAX = 43275;

// The export could not write every character in the chosen set.
inline constexpr uint32_t IDS_GEDCOM_CHARACTERS_LOST = 40064;

} // namespace Tolvhus
