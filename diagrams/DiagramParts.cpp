#include "diagrams/DiagramParts.h"

#include "diagrams/AncestorCounting.h"
#include "diagrams/Kinship.h"
#include "model/PersonPopups.h"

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
}

} // namespace Tolvhus
