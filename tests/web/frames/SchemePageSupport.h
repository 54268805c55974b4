// The colour-scheme steps of both web sites, driven on their own: a wizard
// that holds only the page, an empty store for both sites' sections, the
// framed site's options back at their defaults (the HTML5 tests reset their
// own), and every message box recorded.
#pragma once

#include "app/controls/Pickers.h"
#include "app/controls/StaticTextCtrl.h"
#include "app/controls/Toolbars.h"
#include "foundation/Registry.h"
#include "platform/MessageBoxService.h"
#include "platform/Settings.h"
#include "web/frames/ExportHTMLPage8.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/WebIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace SchemeTest {

using namespace Tolvhus;

inline RegName Name(const QString& text)
{
    return RegName(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

inline void ClearSections()
{
    for (const char* section : {"ExportHTML5", "ExportHTML"})
        Platform::CSettingsStore::Instance().CurrentUser().DeleteTree(QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\")
                                                                      + QLatin1String(section));
}

// The stored value names of a section in the order they were written.
inline QStringList StoredNames(const QString& section)
{
    QStringList names;
    const Platform::CRegKey key = RegOpenSection(section);
    QString name;
    uint32_t type = 0;
    QByteArray data;
    for (uint32_t i = 0; key.EnumValue(i, &name, &type, &data); ++i)
        names << name;
    return names;
}

class SchemePageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegInitApplication();
        ClearSections();
        GetHTMLOptions() = HTMLOptionsType();
        Platform::SetMainWindow(&mainWindow);
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            boxes << box.text();
            box.buttons().front()->click();
        });
    }
    void TearDown() override
    {
        wizard.reset();
        Platform::CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
        ClearSections();
        RegExitApplication();
        GetHTMLOptions() = HTMLOptionsType();
    }

    // Shows the page in a wizard of its own (the page must outlive it).
    void Open(CExportSchemePage& page)
    {
        pPage = &page;
        wizard = std::make_unique<CSimpleWizard>(QStringLiteral("Exportera"));
        wizard->SetWizardMode();
        wizard->AddPage(&page);
        wizard->Create();
        wizard->SetActivePage(0);
    }

    QComboBox* Combo(uint32_t id) const { return pPage->GetDlgItemAs<QComboBox>(int(id)); }
    CColorList* Colors(uint32_t id) const { return pPage->GetDlgItemAs<CColorList>(int(id)); }
    CFontComboBox* Fonts(uint32_t id) const { return pPage->GetDlgItemAs<CFontComboBox>(int(id)); }
    CStaticTextCtrl* Sample(uint32_t id) const { return pPage->GetDlgItemAs<CStaticTextCtrl>(int(id)); }
    QString SampleFace(uint32_t id) const { return QString::fromUtf16(Sample(id)->GetLogFont().lfFaceName); }
    StylePartType& Shown() const { return pPage->GetPart(pPage->GetCurrentPart()); }

    // The part list as the user sets it.
    void ChoosePart(const QString& name) const
    {
        QComboBox* parts = Combo(IDC_SCHEME_PART);
        parts->setCurrentIndex(parts->findText(name));
    }
    static void Leave(QWidget* control)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(control, &in);
        QApplication::sendEvent(control, &out);
    }
    // Types into an editable list, then leaves it.
    static void TypeAndLeave(QComboBox* list, const QString& text)
    {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(list, &in);
        list->lineEdit()->setText(text);
        QApplication::sendEvent(list, &out);
    }

    QWidget mainWindow; // the owner of error boxes
    QStringList boxes;
    std::unique_ptr<CSimpleWizard> wizard;
    CExportSchemePage* pPage = nullptr;
};

} // namespace SchemeTest
