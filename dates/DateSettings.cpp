// The date settings in the section "Date" of the program settings.
#include "dates/Date.h"

#include "foundation/Registry.h"

namespace Tolvhus {

namespace {

constexpr RegName s_section = MakeStringType(u"Date");

} // namespace

void LoadDateSettings()
{
    // A missing or unreadable value keeps what the program has (the default
    // until something else is loaded or set); a number out of range
    // becomes 0.
    g_nDateInputFormat = ToDateInputFormat(RegReadInt(s_section, MakeStringType(u"Format"), g_nDateInputFormat));
    g_bDateLeadingZeroes = RegReadBool(s_section, MakeStringType(u"LeadingZeroes"), g_bDateLeadingZeroes);
    g_nDateOutputFormat = CDate::ToKind(RegReadInt(s_section, MakeStringType(u"OutputFormat"), g_nDateOutputFormat));
    g_bDateOutputLeadingZeroes =
        RegReadBool(s_section, MakeStringType(u"OutputLeadingZeroes"), g_bDateOutputLeadingZeroes);
}

void SaveDateSettings()
{
    RegWriteInt(s_section, MakeStringType(u"Format"), ToDateInputFormat(g_nDateInputFormat));
    RegWriteInt(s_section, MakeStringType(u"OutputFormat"), CDate::ToKind(g_nDateOutputFormat));
    RegWriteBool(s_section, MakeStringType(u"LeadingZeroes"), g_bDateLeadingZeroes);
    RegWriteBool(s_section, MakeStringType(u"OutputLeadingZeroes"), g_bDateOutputLeadingZeroes);
}

void ResetDateSettings()
{
    g_nDateInputFormat = kDefaultDateInputFormat;
    g_bDateLeadingZeroes = kDefaultDateLeadingZeroes;
    g_nDateOutputFormat = kDefaultDateOutputFormat;
    g_bDateOutputLeadingZeroes = kDefaultDateOutputLeadingZeroes;
}

} // namespace Tolvhus
