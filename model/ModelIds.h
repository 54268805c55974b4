// The resource ids of the data model: the icons of the event types and of
// links, and the program's own bitmaps that picture records show instead of
// a file.
#pragma once

#include <cstdint>

namespace Tolvhus {

// Icons of the event types.
inline constexpr uint32_t IDI_EVENT_ADOPTION = 276;
inline constexpr uint32_t IDI_EVENT_BURIAL = 174;
inline constexpr uint32_t IDI_EVENT_BIRTH = 258;
inline constexpr uint32_t IDI_EVENT_CHRISTENING = 244;
inline constexpr uint32_t IDI_EVENT_CONFIRMATION = 259;
inline constexpr uint32_t IDI_EVENT_DEATH = 168;
inline constexpr uint32_t IDI_EVENT_DIVORCE = 239;
inline constexpr uint32_t IDI_EVENT_EDUCATION = 415;
inline constexpr uint32_t IDI_EVENT_EMIGRATION = 261;
inline constexpr uint32_t IDI_EVENT_ENGAGEMENT = 192;
inline constexpr uint32_t IDI_EVENT_GRADUATION = 359;
inline constexpr uint32_t IDI_EVENT_IMMIGRATION = 260;
inline constexpr uint32_t IDI_EVENT_MARRIAGE = 180;
inline constexpr uint32_t IDI_EVENT_MARRIAGE_BANNS = 265;
inline constexpr uint32_t IDI_EVENT_PROBATE = 636;
inline constexpr uint32_t IDI_EVENT_WILL = 188;
inline constexpr uint32_t IDI_EVENT_RESIDENCE = 257;
inline constexpr uint32_t IDI_EVENT_RETIREMENT = 358;
inline constexpr uint32_t IDI_EVENT_OWN_PERSONAL = 500;
inline constexpr uint32_t IDI_EVENT_OWN_FAMILY = 501;
inline constexpr uint32_t IDI_EVENT_OTHER = 181; // every type without a name

// A document link whose file cannot be read.
inline constexpr uint32_t IDI_DOCUMENT_NOT_FOUND = 357;

// Bitmaps (the numbered resource type 2) that picture records show instead
// of a file: the sample portrait of previews and the diagrams' sex symbols.
inline constexpr uint32_t IDB_SAMPLE_PORTRAIT = 456;
inline constexpr uint32_t IDB_WOMAN_SYMBOL = 878;
inline constexpr uint32_t IDB_MAN_SYMBOL = 879;

} // namespace Tolvhus
