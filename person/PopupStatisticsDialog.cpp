/*
 * Fills a popup with a person's counts of relatives and ancestors, then a table with one row per
 * ancestor generation. SetContent has to run before OnInitDialog, which fetches the totals through
 * the statistics hooks and passes WriteAndPlace a writer built on WriteStatistics. The rows of
 * relatives go by an index that RelativeCount and kRelativeWords share, so both must keep the same
 * order. Without a person or hooks the writer adds nothing.
 */
#include "person/PopupStatisticsDialog.h"

#include "app/controls/StaticRichEdit.h"
#include "foundation/TextHelpers.h"
#include "foundation/WaitCursor.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "model/PersonStatisticsHooks.h"
#include "model/Persons.h"
#include "person/PersonIds.h"
#include "platform/Theme.h"

#include <algorithm>
#include <memory>

namespace Tolvhus {

namespace {

// A tab stop's alignment in bits 24 to 27 of its position.
constexpr int kRightTab = 2 << 24;

struct CountWords {
    const char16_t* singular;
    const char16_t* plural;
};

// The words of the relative counts, in the order of the counts.
const CountWords kRelativeWords[] = {
    {u"syskon", u"syskon"},
    {u"halvsyskon", u"halvsyskon"},
    {u"kusin", u"kusiner"},
    {u"halvkusin", u"halvkusiner"},
    {u"syssling (tremänning)", u"sysslingar (tremänningar)"},
    {u"halvsyssling (halv tremänning)", u"halvsysslingar (halvtremänningar)"},
    {u"brylling (fyrmänning)", u"bryllingar (fyrmänningar)"},
    {u"halvbrylling (halv fyrmänning)", u"halvbryllingar (halvfyrmänningar)"},
    {u"pyssling (femmänning)", u"pysslingar (femmänningar)"},
    {u"halvpyssling (halv femmänning)", u"halvpysslingar (halvfemmänningar)"},
    {u"barn", u"barn"},
    {u"barnbarn", u"barnbarn"},
    {u"barnbarnsbarn", u"barnbarnsbarn"},
    {u"ättling", u"ättlingar"},
    {u"generation ättlingar", u"generationer ättlingar"},
};
const CountWords kAncestorWords[] = {
    {u"anfader", u"anfäder"},
    {u"anmoder", u"anmödrar"},
};

// The index is not checked and must lie in 0 to 14; 2 picks m_nFirstCousins, which goes with
// "kusin" in kRelativeWords.
uint32_t RelativeCount(const RelativeStatisticsType& r, int index)
{
    const uint32_t counts[] = {
        r.m_nSiblings,       r.m_nHalfSiblings,       r.m_nFirstCousins,        r.m_nHalfFirstCousins,
        r.m_nSecondCousins,  r.m_nHalfSecondCousins,  r.m_nThirdCousins,        r.m_nHalfThirdCousins,
        r.m_nFourthCousins,  r.m_nHalfFourthCousins,  r.m_nChildren,            r.m_nGrandchildren,
        r.m_nGreatGrandchildren, r.m_nDescendants,    r.m_nDescendantGenerations,
    };
    return counts[index];
}

void WriteRelative(CStaticRichEdit& control, const RelativeStatisticsType& relatives, int index)
{
    WriteCountLine(control, RelativeCount(relatives, index), QString::fromUtf16(kRelativeWords[index].singular),
                   QString::fromUtf16(kRelativeWords[index].plural));
}

} // namespace

CPopupStatisticsDialog::CPopupStatisticsDialog(QWidget* parent)
    : CPopupRichTextDialog(IDD_POPUP_STATISTICS, parent, 2)
{
}

CPopupStatisticsDialog::~CPopupStatisticsDialog() = default;

void CPopupStatisticsDialog::SetContent(int x, int y, CPerson* person)
{
    m_nX = x;
    m_nY = y;
    // A plain pointer that this class does not free: the person must stay alive until OnInitDialog
    // has written the content.
    m_pPerson = person;
}

bool CPopupStatisticsDialog::OnInitDialog()
{
    CWaitCursor wait;
    CPopupRichTextDialog::OnInitDialog();
    InitControls(Platform::COLOR_WINDOW);
    CPersonStatisticsHooks* counting = GetPersonStatisticsHooks();
    CPerson* person = m_pPerson;
    RelativeStatisticsType relatives;
    AncestorStatisticsType ancestors;
    if (person && counting) {
        relatives = counting->GetRelativeStatistics(person);
        ancestors = counting->GetAncestorStatistics(person);
    }
    // The writer runs for the measuring control and again for the display, so it must write the
    // same content both times. The totals fetched above serve both runs; the counts per generation
    // are asked for anew in each.
    WriteAndPlace(m_nX, m_nY, kWidthLimit, [&](CStaticRichEdit& control) {
        if (person && counting)
            WriteStatistics(control, person, relatives, ancestors, *counting);
    });
    return true;
}

void WriteCountLine(CStaticRichEdit& control, uint32_t count, const QString& singular, const QString& plural)
{
    control.AppendLine(u'\t' + QString::number(count) + u'\t' + (count == 1 ? singular : plural));
}

void WriteStatistics(CStaticRichEdit& control, CPerson* person, const RelativeStatisticsType& relatives,
                     const AncestorStatisticsType& ancestors, CPersonStatisticsHooks& counting)
{
    control.SetBold(true);
    control.SetItalic(false);
    control.AppendLine(person->GetTitleAndName().ToString());
    control.AppendNewLines(1);
    control.SetBold(false);

    // The number column widens with the digits of the largest count.
    uint32_t largest = std::max(ancestors.m_nMaleAncestors, ancestors.m_nFemaleAncestors);
    // The 15 must match the entries in RelativeCount and kRelativeWords.
    for (int i = 0; i < 15; ++i)
        largest = std::max(largest, RelativeCount(relatives, i));
    // Zero has no logarithm, so it is kept away from IntLog10. With digits at 2 the stops are 290
    // for the right-aligned number and 350 for the word; the gap stays 60.
    const int digits = largest == 0 ? 0 : int(IntLog10(largest));
    const int numberStops[] = {(230 + 30 * digits) | kRightTab, 290 + 30 * digits};
    control.SetTabStops(2, numberStops);

    // An even index is the full kind and the next odd one its half kind: pair 2 writes cousins,
    // then half cousins.
    for (int pair = 0; pair < 10; pair += 2) {
        WriteRelative(control, relatives, pair);
        WriteRelative(control, relatives, pair + 1);
        control.AppendNewLines(1);
    }
    WriteRelative(control, relatives, 10);
    // Later descendants are listed only when the generation before has members: with children but
    // no grandchildren, row 11 shows 0 and rows 12 to 14 are left out.
    if (relatives.m_nChildren != 0) {
        WriteRelative(control, relatives, 11);
        if (relatives.m_nGrandchildren != 0) {
            for (int i = 12; i <= 14; ++i)
                WriteRelative(control, relatives, i);
        }
    }
    control.AppendNewLines(1);
    WriteCountLine(control, ancestors.m_nMaleAncestors, QString::fromUtf16(kAncestorWords[0].singular),
                   QString::fromUtf16(kAncestorWords[0].plural));
    WriteCountLine(control, ancestors.m_nFemaleAncestors, QString::fromUtf16(kAncestorWords[1].singular),
                   QString::fromUtf16(kAncestorWords[1].plural));
    control.AppendNewLines(1);

    const uint32_t generations = ancestors.m_nAncestorGenerations;
    if (generations == 0)
        return;
    control.SetBold(true);
    control.AppendLine(QStringLiteral("Anor per generation:"));
    control.SetBold(false);
    control.AppendNewLines(1);
    // The columns after the first shift right by 20 per generation, which leaves room for the
    // possible number as it doubles from row to row. Ten generations give a base of 1200 and stops
    // at 300, 1200, 1800, 2400 and 3200.
    const int base = int(20 * generations + 1000);
    const int tableStops[] = {300 | kRightTab, base | kRightTab, (base + 600) | kRightTab, (base + 1200) | kRightTab,
                              (base + 2000) | kRightTab};
    control.SetTabStops(5, tableStops);
    control.AppendLine(QStringLiteral("\tGen\tMöjliga\tAntal\tUnika\tAnförlust"));

    // The distinct ancestors are counted among the archive's persons.
    CPersons* persons = GetArchivePersons();
    // Declared outside the if because persons may point to it throughout the loop.
    std::unique_ptr<CPersons> none;
    if (!persons) {
        none = std::make_unique<CPersons>();
        persons = none.get();
    }
    for (uint32_t g = 1; g <= generations; ++g) {
        // Generation 3 has room for 8 ancestors. Shifting a 64-bit value by 64 or more is
        // undefined, so from generation 64 on the column shows 0.
        const uint64_t possible = g < 64 ? uint64_t(1) << g : 0;
        const uint32_t filled = counting.CountAncestorsInGeneration(person, g);
        const uint32_t distinct = counting.CountDistinctAncestorsInGeneration(person, *persons, g);
        // The percentage of filled places that add no new person: 8 filled with 6 distinct gives
        // 25. A generation with nothing filled gives 0 instead of dividing by zero.
        const double collapse = filled == 0 ? 0.0 : 100.0 - double(distinct) / double(filled) * 100.0;
        control.AppendLine(u'\t' + QString::number(g) + u'\t' + FormatInteger64(possible, 0, 0, false) + u'\t'
                           + QString::number(filled) + u'\t' + QString::number(distinct) + QStringLiteral("\t  ")
                           + FormatDouble(collapse, 4, 1) + QStringLiteral(" %"));
    }
}

} // namespace Tolvhus
