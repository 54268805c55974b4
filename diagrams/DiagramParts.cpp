#include "diagrams/DiagramParts.h"

#include "diagrams/AncestorCounting.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipDialog.h"
#include "foundation/Exception.h"
#include "model/KinshipHooks.h"
#include "model/PersonStatisticsHooks.h"

#include <QApplication>

#include <memory>

namespace Tolvhus {

namespace {

class CDiagramKinshipHooks : public CKinshipHooks {
public:
    std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budgetMilliseconds) override
    {
        return std::make_unique<CKinship>(budgetMilliseconds);
    }

    void ShowKinshipDialog(CPerson* mainPerson, CPerson* activePerson) override
    {
        try {
            CKinshipDialog dialog(QApplication::activeWindow());
            dialog.SetPersons(mainPerson, activePerson);
            dialog.DoModal();
        } catch (const CException& e) {
            e.ReportError();
        }
    }
};

} // namespace

void InstallDiagramParts()
{
    static CDiagramKinshipHooks s_kinshipHooks;
    SetKinshipHooks(&s_kinshipHooks);
    SetPersonStatisticsHooks(&GetDiagramPersonStatistics());
}

} // namespace Tolvhus
