// The family page: the nuclear family of the current person; it rebuilds
// on changed texts too.
#pragma once

#include "diagrams/TabPageDiagram.h"

namespace Tolvhus {

class CDiagramFamily;

class CTabPageFamily : public CTabPageDiagram {
    Q_OBJECT
public:
    explicit CTabPageFamily(QWidget* parent = nullptr);
    ~CTabPageFamily() override;

    CDiagramFamily* GetDiagram() const;
};

} // namespace Tolvhus
