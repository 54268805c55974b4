// The rules of the archive check, without any window: each finding about a
// person becomes a row (the person, the remark, and the event or the picture
// or link it is about). The result page's job calls CheckPerson for every
// person and CheckRelationsToMainPerson once at the end; tests and the
// benchmark call them directly.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace Tolvhus {

class CDate;
class CEvent;
class CEvents;
class CMultimedia;
class CPerson;
class CPersons;
class CWorker;
struct CArchiveConsistencyOptions;

struct CConsistencyRow {
    CPerson* m_pPerson = nullptr;
    QString m_strRemark;
    CEvent* m_pEvent = nullptr;
    CMultimedia* m_pMultimedia = nullptr;
};

using ConsistencyRows = std::vector<CConsistencyRow>;

class CArchiveConsistencyChecker {
public:
    // The person marks of the check: the own-ancestor walk's visited mark,
    // cleared on every person when a run ends, and the reach of the main
    // person, cleared when the main-person check ends.
    enum : uint32_t {
        MarkCheckVisited = 0x800,
        MarkCheckReached = 0x100,
    };

    // Reads the remark texts; the options and the rows stay the caller's.
    CArchiveConsistencyChecker(const CArchiveConsistencyOptions* options, ConsistencyRows* rows);

    // All checks of one person, in their fixed order.
    void CheckPerson(CPerson* person);
    // The whole check: every person of the collection in its order (the
    // cancel test is asked before each one), then the main-person check.
    // The visited mark is cleared on every person afterwards, also after a
    // cancel or an exception (which passes on). True when not cancelled.
    bool CheckArchive(CPersons* persons, CWorker* worker, const std::function<bool()>& cancelled);
    // With the main-person check on and a main person: every person of the
    // archive that the main person's ancestors and their relatives do not
    // reach gets a remark. The worker (may be null) shows the step.
    void CheckRelationsToMainPerson(CWorker* worker);

    // True when the person is among the ancestors reached through the father
    // and the mother, or the line is deeper than 160 generations. Marks the
    // walked ancestors with MarkCheckVisited and skips the marked ones.
    static bool IsOwnAncestor(const CPerson* person, CPerson* father, CPerson* mother, int32_t depth);

    // Clears a mark on every person of the collection.
    static void ClearMark(CPersons* persons, uint32_t mark);

private:
    struct Context;

    void AddRow(CPerson* person, uint32_t remarkId, CEvent* event = nullptr, CMultimedia* multimedia = nullptr);
    void AddRow(CPerson* person, uint32_t remarkId, std::initializer_list<QString> inserts, CEvent* event = nullptr,
                CMultimedia* multimedia = nullptr);
    const QString& Text(uint32_t remarkId) const;

    void CheckNameSlash(Context& c);
    void CheckReasonableDates(Context& c);
    void CheckEventsBeforeBirth(Context& c);
    void CheckStandardEventsBeforeDeath(Context& c);
    void CheckEventsAfterDeath(Context& c, bool userDefined);
    void CheckBirthAfterParentDeath(Context& c);
    void CheckEventsBeforeParentBirth(Context& c);
    void CheckIncest(Context& c);
    void CheckFiles(Context& c);
    void CheckSwedishDates(Context& c);
    void CheckMaxAge(Context& c);
    void CheckAgeAtChristening(Context& c);
    void CheckAgeAtMarriage(Context& c);
    void CheckAgeDifferenceBetweenPartners(Context& c);
    void CheckAgeAtChildbirth(Context& c);
    void CheckDaysBetweenChildbirths(Context& c);
    void CheckDaysBetweenDeathAndBurial(Context& c);
    void CheckYearsBetweenChildbirths(Context& c);
    void CheckYearsBetweenEvents(Context& c);

    const CArchiveConsistencyOptions* m_pOptions;
    ConsistencyRows* m_pRows;
    QHash<uint32_t, QString> m_texts;
};

} // namespace Tolvhus
