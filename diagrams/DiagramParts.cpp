#include "diagrams/DiagramParts.h"

#include "diagrams/AncestorCounting.h"
#include "diagrams/Kinship.h"
#include "model/KinshipHooks.h"
#include "model/PersonStatisticsHooks.h"

#include <memory>

namespace Tolvhus {

namespace {

class CDiagramKinshipHooks : public CKinshipHooks {
public:
    std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budgetMilliseconds) override
    {
        return std::make_unique<CKinship>(budgetMilliseconds);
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
