#include "diagrams/DiagramParts.h"

#include "app/Doc.h"
#include "diagrams/AncestorCounting.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipDialog.h"
#include "foundation/Exception.h"
#include "model/PersonPopups.h"

#include <QApplication>

#include <memory>

namespace Tolvhus {

namespace {

class CDiagramKinshipFactory : public CKinshipFactory {
public:
    std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budgetMilliseconds) override
    {
        return std::make_unique<CKinship>(budgetMilliseconds);
    }
};

} // namespace

void InstallDiagramParts()
{
    static CDiagramKinshipFactory s_kinshipFactory;
    SetKinshipFactory(&s_kinshipFactory);
    SetRelativeCounting(&GetDiagramRelativeCounting());
    CDoc::SetKinshipDialogOpener([](CPerson* mainPerson, CPerson* activePerson) {
        try {
            CKinshipDialog dialog(QApplication::activeWindow());
            dialog.SetPersons(mainPerson, activePerson);
            dialog.DoModal();
        } catch (const CException& e) {
            e.ReportError();
        }
    });
}

} // namespace Tolvhus
