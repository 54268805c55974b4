// The GEDCOM form's steps 6 to 9 of the export wizard: pictures and links,
// the submitter, comments on the contents, and the character set with the
// file. Steps 7 and 8 edit the wizard's copy of the archive's submitter;
// steps 6 and 9 keep their choices in the program's GEDCOM options and in
// the section "ExportGEDCOM".
#pragma once

#include "gedcom/ExportWizard.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QPlainTextEdit;

namespace Tolvhus {

class CSimpleNoteEdit;

// The lines of a wrapping edit as it shows them: each wrapped piece of a
// line is a line of its own, without the blank at which it was broken.
QStringList ShownLines(const QPlainTextEdit* edit);

class CExportGEDCOMPage6 : public CExportWizardPage {
    Q_OBJECT
public:
    CExportGEDCOMPage6();
    void SaveSettings() override;

    bool m_bExportPhotos = true;
    bool m_bExportLinks = true;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    uint32_t PictureId() const override;
};

class CExportGEDCOMPage7 : public CExportWizardPage {
    Q_OBJECT
public:
    CExportGEDCOMPage7();

    QString m_strName;
    QString m_strTelephone;

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    uint32_t PictureId() const override;

private:
    bool m_bTaken = false;
};

class CExportGEDCOMPage8 : public CExportWizardPage {
    Q_OBJECT
public:
    CExportGEDCOMPage8();

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    uint32_t PictureId() const override;

private:
    CSimpleNoteEdit* m_pNote = nullptr;
};

class CExportGEDCOMPage9 : public CExportWizardPage {
    Q_OBJECT
public:
    CExportGEDCOMPage9();
    void SaveSettings() override;

    // 0 ANSEL, 1 UTF-8, 2 code page 1252.
    int32_t m_nCharacterSet = 0;

protected:
    bool OnInitDialog() override;
    bool OnWizardFinish() override;
    uint32_t PictureId() const override;
};

} // namespace Tolvhus
