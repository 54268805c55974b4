// The date settings in the section "Date" of the program settings.
#include "dates/Date.h"

#include "foundation/Registry.h"

namespace Tolvhus {

namespace {

constexpr RegName s_section = MakeStringType(u"Date");

} // namespace

void LoadDateSettings()
{
    // A missing or unreadable value takes its default, never what is in
    // memory (a reload after the settings sheet tried a format must not keep
    // it); a number out of range becomes 0.
    g_nDateInputFormat =
        ToDateInputFormat(RegReadInt(s_section, MakeStringType(u"Format"), kDefaultDateInputFormat));
    g_bDateLeadingZeroes = RegReadBool(s_section, MakeStringType(u"LeadingZeroes"), kDefaultDateLeadingZeroes);
    g_nDateOutputFormat =
        CDate::ToKind(RegReadInt(s_section, MakeStringType(u"OutputFormat"), kDefaultDateOutputFormat));
    g_bDateOutputLeadingZeroes =
        RegReadBool(s_section, MakeStringType(u"OutputLeadingZeroes"), kDefaultDateOutputLeadingZeroes);
}

void SaveDateSettings()
{
    RegWriteInt(s_section, MakeStringType(u"Format"), ToDateInputFormat(g_nDateInputFormat));
    RegWriteInt(s_section, MakeStringType(u"OutputFormat"), CDate::ToKind(g_nDateOutputFormat));
    RegWriteBool(s_section, MakeStringType(u"LeadingZeroes"), g_bDateLeadingZeroes);
    RegWriteBool(s_section, MakeStringType(u"OutputLeadingZeroes"), g_bDateOutputLeadingZeroes);
}

} // namespace Tolvhus
