/*
 * Holds the fixed texts of the Swedish almanac as four arrays of CAlmanacDay records: fixed days
 * by calendar slot, month headings, weekday names and movable feasts by code. A filled record
 * joins a note, often empty, to a list of entries, and an entry ties a span of years to a name
 * number and, where needed, the spelling of that period. The position of a record in its array is
 * its key, so order matters as much as content. The arrays sit in local structs and are reached
 * through four accessor functions, which build a table on the first call and afterwards hand out
 * the same read-only data.
 */
#include "almanac/AlmanacTables.h"

#include <cstddef>

namespace Tolvhus {

namespace {

using B = CAlmanacSwedishBlackName;
using R = CAlmanacSwedishRedName;

// Turns a char16_t literal into a StringType. The parameter is a reference to an array, so N is
// deduced from the literal and counts the closing null: u"Maj" gives N = 4. A plain pointer, or a
// literal without the u prefix, does not match and fails to compile. Letters such as å, ö and æ
// stand directly in the literals, so this source must be saved in the encoding the compiler
// expects, or the texts come out garbled.
template <std::size_t N>
constexpr StringType<char16_t> S(const char16_t (&text)[N])
{
    // The array is passed on by reference and has not decayed to a pointer, so its length is still
    // known to the callee. A string literal lasts as long as the program, so the result may refer
    // to the characters without a copy of them.
    return MakeStringType(text);
}

// A heading entry: the text in its period form, black, name number 0.
CAlmanacName H(int16_t firstYear, int16_t lastYear, StringType<char16_t> text)
{
    // The B object is converted to a plain CAlmanacName on return, just as the B and R objects in
    // the entry lists below are when they fill an array of CAlmanacName. Whatever tells the two
    // kinds apart must therefore be carried by CAlmanacName itself. With name number 0 there is no
    // name to look up, which is why text has no default here: a heading without a spelling does
    // not compile.
    return B(firstYear, lastYear, 0, text);
}

// Names of feasts and other marked days that keep the same date every year. Unlike the other three
// tables this one is sparse, so it is filled by assignments in a constructor and not by one long
// initialiser, in which every unused day would need a placeholder.
struct FixedDaysTable {
    // Starts as default-constructed records with no entries, and a slot that no Set call below
    // touches stays that way. 1 January and 25 December, for example, are not set here, so a
    // reader must expect empty records in the middle of this array and cannot take one as its end.
    CAlmanacDay m_days[AlmanacFixedDayCount];

    // Runs once, for the single static table. The calls may stand in any order because each one
    // writes its own slot; calendar order is kept for the reader. A second Set for the same date
    // would replace the whole record, not add to it, so all the periods of a day belong in one
    // call.
    FixedDaysTable()
    {
        // The arguments of an entry are first year, last year, name number and optional spelling.
        // Many name numbers look like years: here 1585 and 2026 bound the period, while 1622 is
        // the name. The span covers the whole almanac, so 5 January has this name in every year.
        Set(1, 5, {}, {B(1585, 2026, 1622)});
        // The entry begins in 1993. For an earlier year the record exists but none of its entries
        // fits, a case that a lookup has to allow for on top of the empty record.
        Set(1, 6, {}, {R(1993, 2026, 1621)});
        // The third value, 1585, is the name number and has nothing to do with the first year of
        // the almanac. Both periods share it: 2000 falls in the first entry, which carries the
        // number alone, and 2001 in the second, which adds its own spelling. Years before 1700
        // match neither.
        Set(1, 13, {}, {B(1700, 2000, 1585), B(2001, 2026, 1585, S(u"Tjugondedag jul"))});
        // First and last year are both inclusive, so 1753 to 1753 is a span of exactly one year.
        // Name number 964 is also that of movable feast 7, whose note names 1752 and 1753 as the
        // years when the day was moved away from 2 February.
        Set(1, 31, {}, {R(1753, 1753, 964, S(u"Mar. Kyrk."))});
        // The other of the two moved years: in 1752 the same feast, number 964, stands on 1
        // February. The spelling differs from that of 1753, so the two dates cannot share one
        // text.
        Set(2, 1, {}, {R(1752, 1752, 964, S(u"M. Kyrkog."))});
        // Number 964 again, now as a B entry on the old fixed date. Movable feast 7 has an R entry
        // with the same number for these years, so from 1993 one name number can turn up on two
        // dates of a year, and a search by number alone may find either.
        Set(2, 2, {}, {B(1993, 2026, 964)});
        Set(2, 14, {}, {B(1960, 2026, 75)});
        // Paired with movable feast 8 in the same way: both use number 1082, here as a B entry on
        // 25 March from 1993, there as R entries from 1687 onwards.
        Set(3, 25, {}, {B(1993, 2026, 1082)});
        Set(4, 30, {}, {B(1921, 2026, 1646)});
        // An R entry for a single open period. The year 1938 has no match and 1939 is the first
        // that does. The end year 2026 is the last year of the almanac, so extending the almanac
        // means raising this bound here and in the other entries that end with it.
        Set(5, 1, {}, {R(1939, 2026, 566)});
        // Three periods in which two things change at different times. The name number goes from
        // 1541 to 1542 in 1983, and the entry kind goes from B to R in 2005 while the number stays
        // 1542. So 1980 gives 1541 as B, 1990 gives 1542 as B, and 2010 gives 1542 as R with its
        // own spelling.
        Set(6, 6, {}, {B(1916, 1982, 1541), B(1983, 2004, 1542), R(2005, 2026, 1542, S(u"Sveriges nationaldag"))});
        // Shares number 74 with movable feast 77. The text spelled out here keeps 1 November apart
        // from that feast, which has the wording "Alla Helgons dag" in the same years.
        Set(11, 1, {}, {B(1993, 2026, 74, S(u"Allhelgonadagen"))});
        // The one fixed day with a note; the other calls pass an empty one. The note speaks of a
        // custom begun in the first half of the 1800s, but the years of the entry decide where the
        // name applies, and they start at 1900.
        Set(11, 6, S(u"Började firas under förra hälften av 1800-t."), {B(1900, 2026, 680)});
        Set(11, 10, {}, {B(1645, 2026, 1102)});
        Set(12, 10, {}, {B(1901, 2026, 1190)});
        // The period starts at 1500, before the almanac's first year. The surplus years do no
        // harm, as the span still takes in 1585 to 2026 in full. Movable feasts 22 and 37 open
        // with the same early bound, so a first year must not be read as the start of the almanac.
        Set(12, 13, {}, {B(1500, 2026, 1022)});
        Set(12, 24, {}, {B(1585, 2026, 902)});
        // One name number, 123, throughout. Only the middle period overrides the wording: 1928 and
        // 1999 carry the number alone, while 1929 to 1998 have the longer text. The first and
        // third entries differ in nothing but their years, yet they cannot be merged, since the
        // joined span would overlap the middle one.
        Set(12, 26, {}, {R(1901, 1928, 123), R(1929, 1998, 123, S(u"Den helige Stefanus dag el. Annandag Jul")),
                         R(1999, 2026, 123)});
        // The number stays 1130 and the spelling is added from 2001. The two spans meet without a
        // gap, 2000 in the first and 2001 in the second, and no year before 1993 is covered.
        Set(12, 28, {}, {B(1993, 2000, 1130), B(2001, 2026, 1130, S(u"Värnlösa barns dag"))});
        // Older spellings come first and the entry without text last: 1699 gives "Nyåhrsaffton",
        // 1750 gives "Nyåhrsafton", and from 1751 number 1193 stands alone. The years run on
        // without a break from 1585 to 2026.
        Set(12, 31, {}, {B(1585, 1699, 1193, S(u"Nyåhrsaffton")), B(1700, 1750, 1193, S(u"Nyåhrsafton")),
                         B(1751, 2026, 1193)});
    }

    // Stores one day's record. N is deduced from the braced list at the call, so the number of
    // entries never has to be written out; an empty list gives no valid N and does not compile.
    // The list becomes a temporary array that ends with the calling statement, so a record must
    // not be left pointing into it. Passing {} as the note makes a default-constructed string.
    template <uint32_t N>
    void Set(uint32_t month, uint32_t day, StringType<char16_t> note, const CAlmanacName (&entries)[N])
    {
        // FixedDaySlot turns month and day into the array index, and whoever reads the table must
        // use the same mapping or land on another day. No range check is made here, so the date
        // has to be one whose slot lies below AlmanacFixedDayCount.
        m_days[FixedDaySlot(month, day)] = CAlmanacDay(note, entries);
    }
};

// Headings for the twelve months, each usually the Latin or Swedish month name followed by an
// older Swedish one. The periods follow changes of spelling and so differ from month to month:
// October has eleven, February six. Two dates are common to them all: a new form starts in 1929,
// and from 1974 the old month name is dropped.
struct MonthHeadingsTable {
    // January is element 0 and December element 11, so a month counted from 1 needs 1 subtracted
    // before it is used as an index. The initialisers must stay in calendar order, as nothing in a
    // record says which month it belongs to.
    CAlmanacDay m_days[12]{
        // Within a month each entry starts the year after the previous one ends, from 1585 to
        // 2026, so every almanac year has exactly one heading. January in 1750 falls in 1724 to
        // 1879 and reads "Januarius - Thors:Månad"; in 1974 it is plain "Januari". When a period
        // is split or moved, change both neighbouring bounds together, or a year will end up with
        // two headings or none.
        CAlmanacDay({}, {H(1585, 1626, S(u"Ianuarius - Toorsmånat")), H(1627, 1699, S(u"Januarius - Tordzmånat")),
                         H(1700, 1723, S(u"Januarius - Thorsmånad")), H(1724, 1879, S(u"Januarius - Thors:Månad")),
                         H(1880, 1928, S(u"Januari - Torsmånad")), H(1929, 1973, S(u"Januari - Torsmånad")),
                         H(1974, 2026, S(u"Januari"))}),
        CAlmanacDay({}, {H(1585, 1699, S(u"Februarius - Göyemånat")), H(1700, 1723, S(u"Februarius - Göjemånad")),
                         H(1724, 1879, S(u"Februarius - Göje:Månad")), H(1880, 1928, S(u"Februari - Göje:Månad")),
                         H(1929, 1973, S(u"Februari - Göjemånad")), H(1974, 2026, S(u"Februari"))}),
        CAlmanacDay({}, {H(1585, 1699, S(u"Martius - Marsmånat")), H(1700, 1747, S(u"Martius - Marsmånad")),
                         H(1748, 1879, S(u"Martius - Wår:Månad")), H(1880, 1928, S(u"Mars - Wår:Månad")),
                         H(1929, 1973, S(u"Mars - Vårmånad")), H(1974, 2026, S(u"Mars"))}),
        CAlmanacDay({}, {H(1585, 1699, S(u"Aprilis - Aprilsmånat")), H(1700, 1747, S(u"Aprilis - Aprilmånad")),
                         H(1748, 1879, S(u"Aprilis - Gräs:Månad")), H(1880, 1928, S(u"April - Gräs:Månad")),
                         H(1929, 1973, S(u"April - Gräsmånad")), H(1974, 2026, S(u"April"))}),
        CAlmanacDay({}, {H(1585, 1597, S(u"Maius - Maymånat")), H(1598, 1699, S(u"Majus - Maymånat")),
                         H(1700, 1702, S(u"Majus - Majmånad")), H(1703, 1750, S(u"Majus - Majemånad")),
                         H(1751, 1879, S(u"Majus - Blomster:Månad")), H(1880, 1928, S(u"Maj - Blomster:Månad")),
                         H(1929, 1973, S(u"Maj - Blomstermånad")), H(1974, 2026, S(u"Maj"))}),
        CAlmanacDay({}, {H(1585, 1626, S(u"Iunius - Midsommersmånat")), H(1627, 1699, S(u"Junius - Midsommarsmånat")),
                         H(1700, 1723, S(u"Junius - Midsommarsmånad")), H(1724, 1750, S(u"Junius - Midsommars:Månad")),
                         H(1751, 1879, S(u"Junius - Sommar:Månad")), H(1880, 1928, S(u"Juni - Sommar:Månad")),
                         H(1929, 1973, S(u"Juni - Sommarmånad")), H(1974, 2026, S(u"Juni"))}),
        CAlmanacDay({}, {H(1585, 1626, S(u"Iulius - Hömånat")), H(1627, 1699, S(u"Julius - Höömånat")),
                         H(1700, 1723, S(u"Julius - Hömånad")), H(1724, 1879, S(u"Julius - Hö:Månad")),
                         H(1880, 1928, S(u"Juli - Hö:Månad")), H(1929, 1973, S(u"Juli - Hömånad")),
                         H(1974, 2026, S(u"Juli"))}),
        CAlmanacDay({}, {H(1585, 1699, S(u"Augustus - Skördemånat")), H(1700, 1717, S(u"Augustus - Skiördemånad")),
                         H(1718, 1723, S(u"Augustus - Skördemånad")), H(1724, 1879, S(u"Augustus - Skörde:Månad")),
                         H(1880, 1928, S(u"Augusti - Skörde:Månad")), H(1929, 1973, S(u"Augusti - Skördemånad")),
                         H(1974, 2026, S(u"Augusti"))}),
        CAlmanacDay({}, {H(1585, 1699, S(u"September - Höstmånat")), H(1700, 1723, S(u"September - Höstmånad")),
                         H(1724, 1928, S(u"September - Höst:Månad")), H(1929, 1973, S(u"September - Höstmånad")),
                         H(1974, 2026, S(u"September "))}),
        CAlmanacDay({}, {H(1585, 1626, S(u"October - Wijnmånat")), H(1627, 1651, S(u"October - Slachtemånat")),
                         H(1652, 1702, S(u"October - Slachtmånadt")), H(1703, 1723, S(u"October - Slachtmånad")),
                         H(1724, 1747, S(u"October - Slacht:Månad")), H(1748, 1757, S(u"October - Slagt:Månad")),
                         H(1758, 1779, S(u"October - Slakt:Månad")), H(1780, 1879, S(u"October - Slagt:Månad")),
                         H(1880, 1928, S(u"Oktober - Slagt:Månad")), H(1929, 1973, S(u"Oktober - Slaktmånad")),
                         H(1974, 2026, S(u"Oktober"))}),
        CAlmanacDay({}, {H(1585, 1599, S(u"Nouember - Wintermånat")), H(1600, 1699, S(u"November - Wintermånat")),
                         H(1700, 1723, S(u"November - Wintermånad")), H(1724, 1899, S(u"November - Winter:Månad")),
                         H(1900, 1928, S(u"November - Vinter:Månad")), H(1929, 1973, S(u"November - Vintermånad")),
                         H(1974, 2026, S(u"November"))}),
        CAlmanacDay({}, {H(1585, 1657, S(u"December - Christmånat")), H(1658, 1699, S(u"December - Julemånadt")),
                         H(1700, 1723, S(u"December - Julemånad")), H(1724, 1779, S(u"December - Jule:Månad")),
                         H(1780, 1928, S(u"December - Jul:Månad")), H(1929, 1973, S(u"December - Julmånad")),
                         H(1974, 2026, S(u"December"))}),
    };
};

// Weekday names in the spelling of each period. These are built with H like the month headings and
// so have name number 0; the text is all they offer.
struct WeekdayNamesTable {
    // The week starts with Sunday at element 0 and ends with Saturday at element 6. A weekday
    // counted from Monday, as in ISO 8601, has to be converted before it is used as an index.
    CAlmanacDay m_days[7]{
        // All seven days change spelling in 1670, and five of them keep that form to the end.
        // Wednesday changes again in 1700 and Saturday in 1750, so these two have three entries:
        // Wednesday is "Odensdagh" in 1669, "Onszdag" in 1699 and "Onsdag" in 1700.
        CAlmanacDay({}, {H(1585, 1669, S(u"Söndagh")), H(1670, 2026, S(u"Söndag"))}),
        CAlmanacDay({}, {H(1585, 1669, S(u"Måndagh")), H(1670, 2026, S(u"Måndag"))}),
        CAlmanacDay({}, {H(1585, 1669, S(u"Tisdagh")), H(1670, 2026, S(u"Tisdag"))}),
        CAlmanacDay({}, {H(1585, 1669, S(u"Odensdagh")), H(1670, 1699, S(u"Onszdag")), H(1700, 2026, S(u"Onsdag"))}),
        CAlmanacDay({}, {H(1585, 1669, S(u"Torsdagh")), H(1670, 2026, S(u"Torsdag"))}),
        CAlmanacDay({}, {H(1585, 1669, S(u"Fredagh")), H(1670, 2026, S(u"Fredag"))}),
        CAlmanacDay({}, {H(1585, 1669, S(u"Lögerdagh")), H(1670, 1749, S(u"Lögerdag")), H(1750, 2026, S(u"Lördag"))}),
    };
};

// Record k is feast code k; the text is the rule note. Record 95 has no
// entries: the walks over the table end there.
struct MovableFeastsTable {
    // The feast code is purely the position, so inserting or removing a record shifts every later
    // code. A new feast belongs just before the closing empty record, with
    // AlmanacMovableFeastCount large enough for it; an empty record further up would end the walks
    // early. Records hold wording and no dates. Years outside all entries mean the feast has no
    // name then: code 10 has nothing from 1744 to 1986, and code 25 ends in 1772. The kind may
    // change too: code 39 is R in 2004 and B in 2005.
    CAlmanacDay m_days[AlmanacMovableFeastCount]{
        // 0
        CAlmanacDay(S(u"Första söndagen efter nyår. Utgår dock om Nyårsdagen infaller på en söndag."), {
            R(1585, 1701, 1510, S(u"S. e Nyåhr")),
            R(1702, 1900, 1510, S(u"S. e. Nyåhrsdag")),
            R(1901, 1999, 1510, S(u"Sönd. e. Nyår")),
            R(2001, 2026, 1510, S(u"Sönd. e. nyår")),
        }),
        // 1
        CAlmanacDay(S(u"Första söndagen efter Trettondagen."), {
            R(1585, 1699, 1462, S(u"1. Epiph")),
            R(1700, 1717, 1462, S(u"1 Sönd. e. Trett.")),
            R(1718, 1747, 1462, S(u"1 Sönd. e. 13 d.")),
            R(1748, 1794, 1462, S(u"S. 1 e. Trett. D.")),
            R(1795, 1900, 1462, S(u"1 e. Trett. D.")),
            R(1901, 1970, 1462, S(u"1 e. Trett.-d.")),
            R(1971, 2026, 1462, S(u"1 e. Trettondedagen")),
        }),
        // 2
        CAlmanacDay(S(u"Andra söndagen efter Trettondagen."), {
            R(1585, 1699, 1467, S(u"2. Epiph")),
            R(1700, 1717, 1467, S(u"2 Sönd. e. Trett.")),
            R(1718, 1747, 1467, S(u"2 Sönd. e. 13 d.")),
            R(1748, 1794, 1467, S(u"S. 2 e. Trett. D.")),
            R(1795, 1900, 1467, S(u"2 e. Trett. D.")),
            R(1901, 1970, 1467, S(u"2 e. Trett.-d.")),
            R(1971, 2026, 1467, S(u"2 e. Trettondedagen")),
        }),
        // 3
        CAlmanacDay(S(u"Tredje söndagen efter Trettondagen."), {
            R(1585, 1699, 1472, S(u"3. Epiph")),
            R(1700, 1717, 1472, S(u"3 Sönd. e. Trett.")),
            R(1718, 1747, 1472, S(u"3 Sönd. e. 13 d.")),
            R(1748, 1794, 1472, S(u"S. 3 e. Trett. D.")),
            R(1795, 1900, 1472, S(u"3 e. Trett. D.")),
            R(1901, 1970, 1472, S(u"3 e. Trett.-d.")),
            R(1971, 2026, 1472, S(u"3 e. Trettondedagen")),
        }),
        // 4
        CAlmanacDay(S(u"Fjärde söndagen efter Trettondagen."), {
            R(1585, 1699, 1477, S(u"4. Epiph")),
            R(1700, 1717, 1477, S(u"4 Sönd. e. Trett.")),
            R(1718, 1747, 1477, S(u"4 Sönd. e. 13 d.")),
            R(1748, 1794, 1477, S(u"S. 4 e. Trett. D.")),
            R(1795, 1900, 1477, S(u"4 e. Trett. D.")),
            R(1901, 1970, 1477, S(u"4 e. Trett.-d.")),
            R(1971, 2026, 1477, S(u"4 e. Trettondedagen")),
        }),
        // 5
        CAlmanacDay(S(u"Femte söndagen efter Trettondagen."), {
            R(1585, 1699, 1480, S(u"5. Epiph")),
            R(1700, 1717, 1480, S(u"5 Sönd. e. Trett.")),
            R(1718, 1747, 1480, S(u"5 Sönd. e. 13 d.")),
            R(1748, 1794, 1480, S(u"S. 5 e. Trett. D.")),
            R(1795, 1900, 1480, S(u"5 e. Trett. D.")),
            R(1901, 1970, 1480, S(u"5 e. Trett.-d.")),
            R(1971, 2026, 1480, S(u"5 e. Trettondedagen")),
        }),
        // 6
        CAlmanacDay(S(u"Sjätte söndagen efter Trettondagen."), {
            R(1585, 1699, 1484, S(u"6. Epiph")),
            R(1700, 1717, 1484, S(u"6 Sönd. e. Trett.")),
            R(1718, 1747, 1484, S(u"6 Sönd. e. 13 d.")),
            R(1748, 1794, 1484, S(u"S. 6 e. Trett. D.")),
            R(1795, 1900, 1484, S(u"6 e. Trett. D.")),
            R(1901, 1970, 1484, S(u"6 e. Trett.-d.")),
            R(1971, 2026, 1484, S(u"6 e. Trettondedagen")),
        }),
        // 7
        CAlmanacDay(S(u"Fram t.o.m. 1772 firades dagen den 2 februari. Undantag är 1752 och 1753 då dagen tillfälligt flyttdes. Efter 1772 firas dagen nästföljande söndag. Men då Fastlagssöndagen infaller 2-8 febr, flyttas Kyndelsmässodagen till söndagen 26 jan - 1 febr."), {
            R(1773, 1900, 964, S(u"Mar. Kyrkog.")),
            R(1901, 2026, 964),
        }),
        // 8
        CAlmanacDay(S(u"Fast helgdag 25 mars tom 1686"), {
            R(1687, 1764, 1082, S(u"Mariæ Beb.")),
            R(1765, 1900, 1082, S(u"Mar. Beb. D.")),
            R(1901, 1970, 1082, S(u"Marie bebådelsed.")),
            R(1971, 2026, 1082, S(u"Jungfru Marie Bebådelsedag")),
        }),
        // 9
        CAlmanacDay(S(u"Ursprungligen \"tisdagen före askonsdagen\". Har senare felaktigt kommit att förväxlas med påskveckans tisdag."), {
            R(1585, 1686, 543, S(u"Fastelagen")),
            B(1687, 1900, 543, S(u"Fetetisdag")),
            B(1901, 2026, 543, S(u"Fettisdagen")),
        }),
        // 10
        CAlmanacDay(S(u"Avskaffades under reformationen. Återinfördes 1987"), {
            R(1585, 1651, 171, S(u"Aska odhensdagh")),
            B(1652, 1686, 171, S(u"Askeonszdagh")),
            B(1687, 1743, 171, S(u"Askeonsdag")),
            B(1987, 2026, 171, S(u"Askonsdagen")),
        }),
        // 11
        CAlmanacDay(S(u"9:e söndagen före påsk."), {
            R(1585, 2026, 1400),
        }),
        // 12
        CAlmanacDay(S(u"8:e söndagen före påsk."), {
            R(1585, 2026, 1411),
        }),
        // 13
        CAlmanacDay(S(u"7:e söndagen före påsk."), {
            R(1585, 1588, 531, S(u"Esto mihi")),
            R(1589, 1729, 531, S(u"Quinquagesimæ")),
            R(1730, 1900, 531, S(u"Fastlags Sönd.")),
            R(1901, 2026, 531, S(u"Fastlagssöndagen")),
        }),
        // 14
        CAlmanacDay(S(u"6:e söndagen före påsk."), {
            R(1585, 1588, 1464, S(u"Invocavit")),
            R(1589, 1597, 1464, S(u"Quadragesimæ")),
            R(1598, 1700, 1464, S(u"Invocavit")),
            R(1701, 1750, 1464, S(u"1 S. i Fastan")),
            R(1751, 2026, 1464, S(u"1 i Fastan")),
        }),
        // 15
        CAlmanacDay(S(u"5:e söndagen före påsk."), {
            R(1585, 1700, 1469, S(u"Reminiscere")),
            R(1701, 1750, 1469, S(u"2 S. i Fastan")),
            R(1751, 2026, 1469, S(u"2 i Fastan")),
        }),
        // 16
        CAlmanacDay(S(u"4:e söndagen före påsk"), {
            R(1585, 1700, 1474, S(u"Oculi")),
            R(1701, 1750, 1474, S(u"3 S. i Fastan")),
            R(1751, 2026, 1474, S(u"3 i Fastan")),
        }),
        // 17
        CAlmanacDay(S(u"3:e söndagen före påsk."), {
            R(1585, 1700, 1137, S(u"Lætare")),
            R(1701, 1900, 1137, S(u"Mindfasto Söndagen")),
            R(1901, 2026, 1137, S(u"Midfastosöndagen")),
        }),
        // 18
        CAlmanacDay(S(u"2:e söndagen före påsk."), {
            R(1585, 1700, 1481, S(u"Judica")),
            R(1701, 1750, 1481, S(u"5 S. i Fastan")),
            R(1751, 2026, 1481, S(u"5 i Fastan")),
        }),
        // 19
        CAlmanacDay(S(u"Söndagen före påsk."), {
            R(1585, 1657, 1230, S(u"Palmdagh")),
            R(1658, 1699, 1230, S(u"Palmsöndagh")),
            R(1700, 1900, 1230, S(u"Palm Söndag")),
            R(1901, 2026, 1230),
        }),
        // 20
        CAlmanacDay(S(u"Torsdagen före Påskdagen."), {
            B(1585, 1657, 1452, S(u"Skärtorsdagh")),
            R(1658, 1701, 1452),
            R(1702, 1742, 1452, S(u"Skiärtorsdag")),
            B(1743, 2026, 1452),
        }),
        // 21
        CAlmanacDay(S(u"Fredagen före Påskdagen."), {
            R(1585, 1651, 969, S(u"Lång Fredag")),
            R(1652, 1699, 969, S(u"Långfredagh")),
            R(1700, 1900, 969, S(u"Långfredag")),
            R(1901, 2026, 969, S(u"Långfredagen")),
        }),
        // 22
        CAlmanacDay(S(u"Lördagen före Påskdagen."), {
            B(1500, 1588, 1234, S(u"Pasche affton")),
            B(1589, 1626, 1234, S(u"Påsche affton")),
            B(1627, 1699, 1234, S(u"Påske affton")),
            B(1700, 2026, 1234),
        }),
        // 23
        CAlmanacDay(S(u"Påskdagen infaller första söndagen efter första, av kyrkan bestämda, fullmånen efter den 20:e mars."), {
            R(1585, 1588, 1235, S(u"Paschedagh")),
            R(1589, 1626, 1235, S(u"Påschedagh")),
            R(1627, 1700, 1235, S(u"Påskedagh")),
            R(1701, 1771, 1235, S(u"Påskedag")),
            R(1772, 1779, 1235, S(u"Påske Dag")),
            R(1780, 1900, 1235, S(u"Påsk Dag")),
            R(1901, 2026, 1235),
        }),
        // 24
        CAlmanacDay(S(u"Måndagen efter Påskdagen."), {
            R(1585, 1657, 124, S(u"Annan dagh påscha")),
            R(1658, 1679, 124, S(u"2. Påskedagh")),
            R(1680, 1735, 124, S(u"2 Påskedag")),
            R(1736, 1900, 124, S(u"2 Dag Påsk")),
            R(1901, 2026, 124, S(u"Annandag Påsk")),
        }),
        // 25
        CAlmanacDay(S(u"Tisdagen efter Påskdagen."), {
            R(1585, 1657, 1619, S(u"Tridhie dagh påscha")),
            R(1658, 1679, 1619, S(u"3. Påskedagh")),
            R(1680, 1735, 1619, S(u"3 Påskedag")),
            R(1736, 1772, 1619, S(u"3 Dag Påsk")),
        }),
        // 26
        CAlmanacDay(S(u"Onsdagen efter Påskdagen."), {
            R(1585, 1657, 553, S(u"Fierde dagh påscha")),
            R(1658, 1697, 553, S(u"4. Påskedagh")),
            R(1680, 1735, 553, S(u"4 Påskedag")),
            R(1736, 1772, 553, S(u"4 Dag Påsk")),
        }),
        // 27
        CAlmanacDay({}, {
            R(1585, 1597, 1460, S(u"Quasimodo geniti")),
            R(1598, 1700, 1460, S(u"Quasimodo")),
            R(1701, 1751, 1460, S(u"1 S. e. Påsk")),
            R(1752, 2003, 1460, S(u"1 e. Påsk")),
            R(2004, 2026, 1460, S(u"2 i påsktiden")),
        }),
        // 28
        CAlmanacDay({}, {
            R(1585, 1626, 1465, S(u"Misericordia")),
            R(1627, 1700, 1465, S(u"Misericordia Domine")),
            R(1701, 1751, 1465, S(u"2 S. e. Påsk")),
            R(1752, 2003, 1465, S(u"2 e. Påsk")),
            R(2004, 2026, 1465, S(u"3 i påsktiden")),
        }),
        // 29
        CAlmanacDay({}, {
            R(1585, 1700, 1470, S(u"Jubilate")),
            R(1701, 1751, 1470, S(u"3 S. e. Påsk")),
            R(1752, 2003, 1470, S(u"3 e. Påsk")),
            R(2004, 2026, 1470, S(u"4 i påsktiden")),
        }),
        // 30
        CAlmanacDay({}, {
            R(1585, 1700, 1475, S(u"Cantate")),
            R(1701, 1751, 1475, S(u"4 S. e. Påsk")),
            R(1752, 2003, 1475, S(u"4 e. Påsk")),
            R(2004, 2026, 1475, S(u"5 i påsktiden")),
        }),
        // 31
        CAlmanacDay(S(u"5:e söndagen efter påsk."), {
            R(1585, 1599, 259, S(u"Vocem iocunditatis")),
            R(1600, 1700, 259, S(u"Rogate")),
            R(1701, 1900, 259, S(u"Böne Söndagen")),
            R(1901, 2026, 259),
        }),
        // 32
        CAlmanacDay({}, {
            R(1585, 1700, 1482, S(u"Exaudi")),
            R(1701, 1751, 1482, S(u"6 S. e. Påsk")),
            R(1752, 2003, 1482, S(u"6 e. Påsk")),
            R(2004, 2026, 1482, S(u"Söndagen före pingst")),
        }),
        // 33
        CAlmanacDay(S(u"Måndagen efter Bönsöndagen"), {
            R(1691, 1723, 565, S(u"Gångedag")),
            R(1724, 1772, 565, S(u"1. Gångedag")),
        }),
        // 34
        CAlmanacDay(S(u"Tisdagen efter Bönsöndagen"), {
            R(1724, 1772, 110, S(u"2. Gångedag")),
        }),
        // 35
        CAlmanacDay(S(u"Mors dag firas sista söndagen i maj"), {
            B(1919, 2026, 1155),
        }),
        // 36
        CAlmanacDay(S(u"Dagen firas 10 dagar före Pingst."), {
            R(1585, 1587, 955, S(u"Christi himmelsfärd")),
            R(1588, 1597, 955, S(u"Helghe Toorsdagh")),
            R(1598, 1900, 955, S(u"Christi himmelsfärd")),
            R(1901, 2026, 955, S(u"Kristi Himmelsfärds dag")),
        }),
        // 37
        CAlmanacDay(S(u"Lördagen före Pingstdagen."), {
            B(1500, 1699, 1271, S(u"Pinges affton")),
            B(1700, 1785, 1271, S(u"Pinges afton")),
            B(1786, 2026, 1271),
        }),
        // 38
        CAlmanacDay(S(u"Pingstdagen firas 7:e söndagen efter Påsk."), {
            R(1585, 1700, 1272, S(u"Pingesdagh")),
            R(1701, 1764, 1272, S(u"Pingesdag")),
            R(1765, 1785, 1272, S(u"Pinges Dag")),
            R(1786, 1900, 1272, S(u"Pingst Dag")),
            R(1901, 2026, 1272),
        }),
        // 39
        CAlmanacDay(S(u"Måndagen efter Pingstdagen."), {
            R(1585, 1657, 125, S(u"Annan dagh")),
            R(1658, 1700, 125, S(u"2. Pingesdagh")),
            R(1701, 1723, 125, S(u"2 Pingesdag")),
            R(1724, 1900, 125, S(u"2 Dag Pingst")),
            R(1901, 2004, 125, S(u"Annandag Pingst")),
            B(2005, 2026, 125, S(u"Annandag Pingst")),
        }),
        // 40
        CAlmanacDay(S(u"Tisdagen efter Pingstdagen."), {
            R(1585, 1657, 1620, S(u"Tridie dagh")),
            R(1658, 1700, 1620, S(u"3. Pingesdagh")),
            R(1701, 1723, 1620, S(u"3 Pingesdag")),
            R(1724, 1772, 1620, S(u"3 Dag Pingst")),
        }),
        // 41
        CAlmanacDay(S(u"Onsdagen efter Pingstdagen."), {
            R(1585, 1657, 554, S(u"Fierde dagh")),
            R(1658, 1700, 554, S(u"4. Pingesdagh")),
            R(1701, 1723, 554, S(u"4 Pingesdag")),
            R(1724, 1772, 554, S(u"4 Dag Pingst")),
        }),
        // 42
        CAlmanacDay(S(u"Söndagen efter Pingst."), {
            R(1585, 1587, 723, S(u"H. Trefold.")),
            R(1588, 1626, 723, S(u"H: Trefaldigheet")),
            R(1627, 1690, 723, S(u"Trinitatis")),
            R(1691, 1700, 723, S(u"H. Trefald.")),
            R(1701, 1779, 723, S(u"H. Trefalldighets Söndag")),
            R(1780, 1928, 723, S(u"Trefaldighets Söndagen")),
            R(1929, 2026, 723),
        }),
        // 43
        CAlmanacDay(S(u"Torsdagen efter Heliga Trefaldighets dag. Avskaffades 1571 men fanns kvar i almanackan en tid."), {
            R(1585, 1587, 721, S(u"Helga Leka.")),
            R(1588, 1597, 721, S(u"H: Lekamens dagh")),
            R(1598, 1599, 721, S(u"H: Lec:")),
            R(1600, 1626, 721, S(u"Helg: Lek.")),
            R(1627, 1627, 721, S(u"Corp. Chri.")),
        }),
        // 44
        CAlmanacDay({}, {
            R(1585, 1690, 1461, S(u"1. Trinitatis")),
            R(1691, 1726, 1461, S(u"1 Tref. S.")),
            R(1727, 1794, 1461, S(u"1 S. e. Tref.")),
            R(1795, 2026, 1461, S(u"1 e. Tref.")),
        }),
        // 45
        CAlmanacDay({}, {
            R(1585, 1690, 1466, S(u"2. Trinitatis")),
            R(1691, 1726, 1466, S(u"2 Tref. S.")),
            R(1727, 1794, 1466, S(u"2 S. e. Tref.")),
            R(1795, 2026, 1466, S(u"2 e. Tref.")),
        }),
        // 46
        CAlmanacDay({}, {
            R(1585, 1690, 1471, S(u"3. Trinitatis")),
            R(1691, 1726, 1471, S(u"3 Tref. S.")),
            R(1727, 1794, 1471, S(u"3 S. e. Tref.")),
            R(1795, 2026, 1471, S(u"3 e. Tref.")),
        }),
        // 47
        CAlmanacDay({}, {
            R(1585, 1690, 1476, S(u"4. Trinitatis")),
            R(1691, 1726, 1476, S(u"4 Tref. S.")),
            R(1727, 1794, 1476, S(u"4 S. e. Tref.")),
            R(1795, 2026, 1476, S(u"4 e. Tref.")),
        }),
        // 48
        CAlmanacDay({}, {
            R(1585, 1690, 1479, S(u"5. Trinitatis")),
            R(1691, 1726, 1479, S(u"5 Tref. S.")),
            R(1727, 1794, 1479, S(u"5 S. e. Tref.")),
            R(1795, 1983, 1479, S(u"5 e. Tref.")),
            R(1984, 2026, 1479, S(u"Apostladagen")),
        }),
        // 49
        CAlmanacDay({}, {
            R(1585, 1690, 1483, S(u"6. Trinitatis")),
            R(1691, 1726, 1483, S(u"6 Tref. S.")),
            R(1727, 1794, 1483, S(u"6 S. e. Tref.")),
            R(1795, 2026, 1483, S(u"6 e. Tref.")),
        }),
        // 50
        CAlmanacDay({}, {
            R(1585, 1690, 1485, S(u"7. Trinitatis")),
            R(1691, 1726, 1485, S(u"7 Tref. S.")),
            R(1727, 1794, 1485, S(u"7 S. e. Tref.")),
            R(1795, 1928, 1485, S(u"7 e. Tref.")),
            R(1929, 2026, 1485, S(u"Kristi Förklarings dag")),
        }),
        // 51
        CAlmanacDay({}, {
            R(1585, 1690, 1486, S(u"8. Trinitatis")),
            R(1691, 1726, 1486, S(u"8 Tref. S.")),
            R(1727, 1794, 1486, S(u"8 S. e. Tref.")),
            R(1795, 2026, 1486, S(u"8 e. Tref.")),
        }),
        // 52
        CAlmanacDay({}, {
            R(1585, 1690, 1487, S(u"9. Trinitatis")),
            R(1691, 1726, 1487, S(u"9 Tref. S.")),
            R(1727, 1794, 1487, S(u"9 S. e. Tref.")),
            R(1795, 2026, 1487, S(u"9 e. Tref.")),
        }),
        // 53
        CAlmanacDay({}, {
            R(1585, 1690, 1488, S(u"10. Trinitatis")),
            R(1691, 1726, 1488, S(u"10 Tref. S.")),
            R(1727, 1794, 1488, S(u"10 S. e. Tref.")),
            R(1795, 2026, 1488, S(u"10 e. Tref.")),
        }),
        // 54
        CAlmanacDay({}, {
            R(1585, 1690, 1489, S(u"11. Trinitatis")),
            R(1691, 1726, 1489, S(u"11 Tref. S.")),
            R(1727, 1794, 1489, S(u"11 S. e. Tref.")),
            R(1795, 2026, 1489, S(u"11 e. Tref.")),
        }),
        // 55
        CAlmanacDay({}, {
            R(1585, 1690, 1490, S(u"12. Trinitatis")),
            R(1691, 1726, 1490, S(u"12 Tref. S.")),
            R(1727, 1794, 1490, S(u"12 S. e. Tref.")),
            R(1795, 2026, 1490, S(u"12 e. Tref.")),
        }),
        // 56
        CAlmanacDay({}, {
            R(1585, 1690, 1491, S(u"13. Trinitatis")),
            R(1691, 1726, 1491, S(u"13 Tref. S.")),
            R(1727, 1794, 1491, S(u"13 S. e. Tref.")),
            R(1795, 2026, 1491, S(u"13 e. Tref.")),
        }),
        // 57
        CAlmanacDay({}, {
            R(1585, 1690, 1492, S(u"14. Trinitatis")),
            R(1691, 1726, 1492, S(u"14 Tref. S.")),
            R(1727, 1794, 1492, S(u"14 S. e. Tref.")),
            R(1795, 2026, 1492, S(u"14 e. Tref.")),
        }),
        // 58
        CAlmanacDay({}, {
            R(1585, 1690, 1493, S(u"15. Trinitatis")),
            R(1691, 1726, 1493, S(u"15 Tref. S.")),
            R(1727, 1794, 1493, S(u"15 S. e. Tref.")),
            R(1795, 2026, 1493, S(u"15 e. Tref.")),
        }),
        // 59
        CAlmanacDay({}, {
            R(1585, 1690, 1494, S(u"16. Trinitatis")),
            R(1691, 1726, 1494, S(u"16 Tref. S.")),
            R(1727, 1794, 1494, S(u"16 S. e. Tref.")),
            R(1795, 2026, 1494, S(u"16 e. Tref.")),
        }),
        // 60
        CAlmanacDay({}, {
            R(1585, 1690, 1495, S(u"17. Trinitatis")),
            R(1691, 1726, 1495, S(u"17 Tref. S.")),
            R(1727, 1794, 1495, S(u"17 S. e. Tref.")),
            R(1795, 2026, 1495, S(u"17 e. Tref.")),
        }),
        // 61
        CAlmanacDay({}, {
            R(1585, 1690, 1496, S(u"18. Trinitatis")),
            R(1691, 1726, 1496, S(u"18 Tref. S.")),
            R(1727, 1794, 1496, S(u"18 S. e. Tref.")),
            R(1795, 2026, 1496, S(u"18 e. Tref.")),
        }),
        // 62
        CAlmanacDay({}, {
            R(1585, 1690, 1497, S(u"19. Trinitatis")),
            R(1691, 1726, 1497, S(u"19 Tref. S.")),
            R(1727, 1794, 1497, S(u"19 S. e. Tref.")),
            R(1795, 2026, 1497, S(u"19 e. Tref.")),
        }),
        // 63
        CAlmanacDay({}, {
            R(1585, 1690, 1498, S(u"20. Trinitatis")),
            R(1691, 1726, 1498, S(u"20 Tref. S.")),
            R(1727, 1794, 1498, S(u"20 S. e. Tref.")),
            R(1795, 2026, 1498, S(u"20 e. Tref.")),
        }),
        // 64
        CAlmanacDay({}, {
            R(1585, 1690, 1499, S(u"21. Trinitatis")),
            R(1691, 1726, 1499, S(u"21 Tref. S.")),
            R(1727, 1794, 1499, S(u"21 S. e. Tref.")),
            R(1795, 2026, 1499, S(u"21 e. Tref.")),
        }),
        // 65
        CAlmanacDay({}, {
            R(1585, 1690, 1500, S(u"22. Trinitatis")),
            R(1691, 1726, 1500, S(u"22 Tref. S.")),
            R(1727, 1794, 1500, S(u"22 S. e. Tref.")),
            R(1795, 2026, 1500, S(u"22 e. Tref.")),
        }),
        // 66
        CAlmanacDay({}, {
            R(1585, 1690, 1501, S(u"23. Trinitatis")),
            R(1691, 1726, 1501, S(u"23 Tref. S.")),
            R(1727, 1794, 1501, S(u"23 S. e. Tref.")),
            R(1795, 2026, 1501, S(u"23 e. Tref.")),
        }),
        // 67
        CAlmanacDay({}, {
            R(1585, 1690, 1502, S(u"24. Trinitatis")),
            R(1691, 1726, 1502, S(u"24 Tref. S.")),
            R(1727, 1794, 1502, S(u"24 S. e. Tref.")),
            R(1795, 2026, 1502, S(u"24 e. Tref.")),
        }),
        // 68
        CAlmanacDay({}, {
            R(1585, 1690, 1503, S(u"25. Trinitatis")),
            R(1691, 1726, 1503, S(u"25 Tref. S.")),
            R(1727, 1794, 1503, S(u"25 S. e. Tref.")),
            R(1795, 2026, 1503, S(u"25 e. Tref.")),
        }),
        // 69
        CAlmanacDay({}, {
            R(1585, 1690, 1504, S(u"26. Trinitatis")),
            R(1691, 1726, 1504, S(u"26 Tref. S.")),
            R(1727, 1794, 1504, S(u"26 S. e. Tref.")),
            R(1795, 2026, 1504, S(u"26 e. Tref.")),
        }),
        // 70
        CAlmanacDay({}, {
            R(1585, 1690, 1505, S(u"27. Trinitatis")),
            R(1691, 1726, 1505, S(u"27 Tref. S.")),
            R(1727, 1794, 1505, S(u"27 S. e. Tref.")),
            R(1795, 2026, 1505, S(u"27 e. Tref.")),
        }),
        // 71
        CAlmanacDay({}, {
            R(1585, 1690, 1506, S(u"28. Trinitatis")),
            R(1691, 1726, 1506, S(u"28 Tref. S.")),
            R(1727, 1794, 1506, S(u"28 S. e. Tref.")),
            R(1795, 2026, 1506, S(u"28 e. Tref.")),
        }),
        // 72
        CAlmanacDay({}, {
            B(1953, 2026, 1138),
        }),
        // 73
        CAlmanacDay({}, {
            R(1953, 2026, 1139),
        }),
        // 74
        CAlmanacDay({}, {
            R(2005, 2026, 1509),
        }),
        // 75
        CAlmanacDay(S(u"Firades fram till 1772 den 29 sept, därefter första söndagen efter 29 sept."), {
            R(1773, 1900, 1141, S(u"Michaels Dag")),
            R(1901, 1928, 1141, S(u"Mikaelssöndagen")),
            R(1929, 2026, 1141, S(u"Den helige Mikaels dag")),
        }),
        // 76
        CAlmanacDay({}, {
            R(1984, 2026, 1552),
        }),
        // 77
        CAlmanacDay(S(u"Fast helgdag fram t.o.m. 1772. Därefter fram till 1953 nästföljande söndag. Fr.o.m. 1953 den lördag som infaller 31 okt - den 6 nov."), {
            R(1773, 1900, 74, S(u"Alla Helgons Dag")),
            R(1901, 1928, 74, S(u"Allhelgonasöndagen")),
            R(1929, 2026, 74, S(u"Alla Helgons dag")),
        }),
        // 78
        CAlmanacDay({}, {
            R(1987, 2026, 1507, S(u"Söndagen e. Alla Helgons dag")),
        }),
        // 79
        CAlmanacDay(S(u"Andra söndagen i november. Infördes efter amerikansk förebild i Sverige 1931."), {
            B(1931, 2026, 530),
        }),
        // 80
        CAlmanacDay({}, {
            R(1942, 2026, 1511, S(u"Söndagen f. Domssöndagen")),
        }),
        // 81
        CAlmanacDay(S(u"Söndagen före 1:e Advent."), {
            R(1921, 2026, 380),
        }),
        // 82
        CAlmanacDay({}, {
            R(1585, 1599, 1463, S(u"1. Adventh")),
            R(1600, 1704, 1463, S(u"1 Advent")),
            R(1705, 1751, 1463, S(u"1 Advent Söndagen")),
            R(1752, 2026, 1463, S(u"1 i Advent")),
        }),
        // 83
        CAlmanacDay({}, {
            R(1585, 1599, 1468, S(u"2. Adventh")),
            R(1600, 1704, 1468, S(u"2 Advent")),
            R(1705, 1751, 1468, S(u"2 Advent Söndagen")),
            R(1752, 2026, 1468, S(u"2 i Advent")),
        }),
        // 84
        CAlmanacDay({}, {
            R(1585, 1599, 1473, S(u"3. Adventh")),
            R(1600, 1704, 1473, S(u"3 Advent")),
            R(1705, 1751, 1473, S(u"3 Advent Söndagen")),
            R(1752, 2026, 1473, S(u"3 i Advent")),
        }),
        // 85
        CAlmanacDay({}, {
            R(1585, 1599, 1478, S(u"4. Adventh")),
            R(1600, 1704, 1478, S(u"4 Advent")),
            R(1705, 1751, 1478, S(u"4 Advent Söndagen")),
            R(1752, 2026, 1478, S(u"4 i Advent")),
        }),
        // 86
        CAlmanacDay({}, {
            R(1691, 1704, 1508, S(u"S.e.Juul")),
            R(1705, 1751, 1508, S(u"Sönd. e. Jul.")),
            R(1752, 1776, 1508, S(u"S. Näst e. Jul")),
            R(1777, 1900, 1508, S(u"näst e. Jul")),
            R(1901, 2026, 1508, S(u"Sönd. e. Jul")),
        }),
        // 87
        CAlmanacDay({}, {
            R(1585, 1799, 254, S(u"1 St. Böned.")),
            R(1800, 1947, 254, S(u"1 Böndagen")),
            R(1948, 1983, 254, S(u"Botdagen {1 Böndagen}")),
        }),
        // 88
        CAlmanacDay({}, {
            R(1585, 1799, 255, S(u"2 St. Böned.")),
            R(1800, 1947, 255, S(u"2 Böndagen")),
            R(1948, 1983, 255, S(u"Reformationsdagen {2 Böndagen}")),
        }),
        // 89
        CAlmanacDay({}, {
            R(1585, 1799, 256, S(u"3 St. Böned.")),
            R(1800, 1947, 256, S(u"3 Böndagen")),
            R(1948, 1983, 256, S(u"Missionsdagen {3 Böndagen}")),
        }),
        // 90
        CAlmanacDay({}, {
            R(1585, 1799, 257, S(u"4 St. Böned.")),
            R(1800, 1947, 257, S(u"4 Böndagen")),
            R(1948, 1983, 257, S(u"Tacksägelsedagen {4 Böndagen}")),
        }),
        // 91
        CAlmanacDay({}, {
            B(1585, 1587, 1659, S(u"Ta. och na. li")),
            B(1588, 1597, 1659, S(u"Dagh och natt lijke långe")),
            B(1598, 1669, 1659, S(u"Dag och nat lijke")),
            B(1670, 1701, 1659, S(u"Wåren begynnes Dag och Natt lika")),
            B(1702, 1765, 1659, S(u"Wåren begyns Dagjämning")),
            B(1765, 1830, 1659, S(u"Wårdagjämning")),
            B(1831, 1883, 1659, S(u"Wårdagjemning")),
            B(1884, 1900, 1659, S(u"Vårdagjemning")),
            B(1901, 2026, 1659, S(u"Vårdagjämningen")),
        }),
        // 92
        CAlmanacDay({}, {
            B(1585, 1587, 1459, S(u"Dag. leng.")),
            B(1588, 1597, 1459, S(u"Daghen längst")),
            B(1598, 1669, 1459, S(u"Lengste dagis")),
            B(1670, 1701, 1459, S(u"Sommaren begynnes längste Dagh")),
            B(1702, 1765, 1459, S(u"Sommaren begyns längste dag")),
            B(1765, 1830, 1459, S(u"Sommar Solstånd")),
            B(1831, 1883, 1459, S(u"Sommar Solstånd")),
            B(1884, 1900, 1459, S(u"Sommarstolstånd")),
            B(1901, 2026, 1459),
        }),
        // 93
        CAlmanacDay({}, {
            B(1585, 1587, 782, S(u"nat och da. li.")),
            B(1588, 1597, 782, S(u"Dagh och natt lijke")),
            B(1598, 1669, 782, S(u"Dag och natt lijke")),
            B(1670, 1701, 782, S(u"Hösten begynnes Dagh och Natt lijka")),
            B(1702, 1765, 782, S(u"Hösten begyns dagjämning")),
            B(1765, 1830, 782, S(u"Höstdagjämn.")),
            B(1831, 1883, 782, S(u"Höst:Dagjemn.")),
            B(1884, 1900, 782, S(u"Höstdagjemningen")),
            B(1901, 2026, 782),
        }),
        // 94
        CAlmanacDay({}, {
            B(1585, 1587, 1694, S(u"Kortest. dag.")),
            B(1588, 1597, 1694, S(u"Natten längst")),
            B(1598, 1669, 1694, S(u"Kortaste dag")),
            B(1670, 1701, 1694, S(u"Winteren begynnes")),
            B(1702, 1765, 1694, S(u"Winteren begyns kortaste dag")),
            B(1765, 1830, 1694, S(u"Winter:Solst.")),
            B(1831, 1883, 1694, S(u"Winter:Solst.")),
            B(1884, 1900, 1694, S(u"Vintersolst.")),
            B(1901, 2026, 1694),
        }),
        CAlmanacDay(),
    };
};

} // namespace

// Gives the fixed days as a pointer to the first of AlmanacFixedDayCount records, to be indexed
// with FixedDaySlot. A record may be empty, or filled but without an entry for the year in
// question.
const CAlmanacDay* AlmanacFixedDays()
{
    // Built when control first gets here, not at program start, so other static objects may call
    // this during their own construction. Since C++11 the language makes simultaneous first calls
    // wait until one of them has finished the table.
    static const FixedDaysTable table;
    // The array decays to a pointer and its length is lost, so the caller must keep to the bound
    // itself. The table remains the owner: the pointer is not to be freed, and it stays valid
    // until static objects are destroyed at program exit.
    return table.m_days;
}

// Gives the month headings, twelve records with January first. To find a heading, take the record
// of the month and then the entry whose years include the one wanted: element 4 in 1700 leads to
// "Majus - Majmånad".
const CAlmanacDay* AlmanacMonthHeadings()
{
    // The struct has no constructor of its own; the initialiser of m_days does the work when this
    // object is first created. Later calls pay only for the check that it exists.
    static const MonthHeadingsTable table;
    // Points into the shared table, so every caller sees the same records, and const keeps them
    // from changing one. There is no end marker here: the caller must stop after element 11.
    return table.m_days;
}

// Gives the weekday names, seven records with Sunday first. Element 6 in 1749 leads to "Lögerdag"
// and in 1750 to "Lördag".
const CAlmanacDay* AlmanacWeekdayNames()
{
    // If building the table throws, for instance for want of memory, the object counts as not yet
    // made and the next call tries again, so a half-filled table is never handed out.
    static const WeekdayNamesTable table;
    // As with the months there is no closing empty record, and an index of 7 or more reads past
    // the array.
    return table.m_days;
}

// Gives the movable feasts, indexed by feast code: element 23 is Easter Sunday and element 19 Palm
// Sunday. An entry without text, such as the one for code 23 from 1901, carries only its name
// number, here 1235. The note belongs to the record as a whole and is the same for all years, even
// where it tells of rules that changed.
const CAlmanacDay* AlmanacMovableFeasts()
{
    // The largest of the four tables, with 95 filled records. The first caller bears the cost of
    // building them, so a first call from time-critical code may be noticeably slower than the
    // ones that follow.
    static const MovableFeastsTable table;
    // A walk from this pointer can stop at the first record without entries, which is element 95.
    // Direct access by code gets no such help and must keep the code below
    // AlmanacMovableFeastCount.
    return table.m_days;
}

} // namespace Tolvhus
