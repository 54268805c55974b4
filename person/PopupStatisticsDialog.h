// The popup that counts a person's relatives and ancestors in two
// tab-aligned tables.
#pragma once

#include "person/PopupRichTextDialog.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CPerson;
class CPersonStatisticsHooks;
class CStaticRichEdit;
struct AncestorStatisticsType;
struct RelativeStatisticsType;

class CPopupStatisticsDialog : public CPopupRichTextDialog {
    Q_OBJECT
public:
    // The widest the content gets before it wraps.
    static constexpr uint32_t kWidthLimit = 1800;

    explicit CPopupStatisticsDialog(QWidget* parent = nullptr);
    ~CPopupStatisticsDialog() override;

    void SetContent(int x, int y, CPerson* person);

protected:
    bool OnInitDialog() override;

private:
    int m_nX = 0;
    int m_nY = 0;
    CPerson* m_pPerson = nullptr;
};

// The content: the counts of relatives and ancestors, then the ancestors of
// each generation, counted through the hooks.
void WriteStatistics(CStaticRichEdit& control, CPerson* person, const RelativeStatisticsType& relatives,
                     const AncestorStatisticsType& ancestors, CPersonStatisticsHooks& counting);
// A tab, the count, a tab and the word: the singular only for exactly 1.
void WriteCountLine(CStaticRichEdit& control, uint32_t count, const QString& singular, const QString& plural);

} // namespace Tolvhus
