// What the application asks of the diagrams layer (diagrams/): the diagram
// settings values that the program settings load and save, the diagram font
// size that the zoom pane shows and the sample diagram of the settings pages.
// (The diagram tab pages are registered with CTabView::RegisterPage, the
// kinship search and dialog come through model/KinshipHooks.h.) While no
// hooks are installed the diagram settings keep their built-in values, the
// zoom pane is empty and the settings pages show no sample.
#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

class QWidget;

namespace Tolvhus {

class CDiagramHooks {
public:
    virtual ~CDiagramHooks() = default;

    // The values of the registry section "Diagram" that the diagram
    // settings page edits.
    struct DiagramSettingsType {
        bool m_bShowEvents = true;
        bool m_bShowYears = false;
        bool m_bShowDates = true;
        bool m_bShowSymbols = true;
        bool m_bShowPlaces = true;
        bool m_bShowPhoto = true;
        bool m_bShowSex = true;
        bool m_bShowReferenceNo = true;
        bool m_bShowTitle = true;
        bool m_bShowCompactName = false;
        bool m_bShowOccupation = true;
        bool m_bShowAge = true;
        bool m_bShowCauseOfDeath = false;
        QColor m_boxColor = Qt::white;
        QColor m_textColor = Qt::black;
        QString m_strFontFace;
        int32_t m_nFontSize = 0;
        int32_t m_nMaxGenerations = 5;
    };
    virtual DiagramSettingsType GetDiagramSettings() = 0;
    virtual void SetDiagramSettings(const DiagramSettingsType& settings) = 0;

    // Registry section "Diagram".
    virtual void LoadDiagramSettings() = 0;
    virtual void SaveDiagramSettings() = 0;
    virtual void LoadDiagramFontSettings() = 0;
    virtual void SaveDiagramFontSettings() = 0;
    // The current text size of the diagrams (the zoom commands change it).
    virtual int32_t GetDiagramFontSize() = 0;
    // A sample diagram showing the settings being edited, owned by parent.
    virtual QWidget* CreateSampleDiagram(QWidget* parent) = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CDiagramHooks* SetDiagramHooks(CDiagramHooks* hooks);
CDiagramHooks* GetDiagramHooks();

} // namespace Tolvhus
