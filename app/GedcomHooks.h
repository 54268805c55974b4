// What the document asks of the GEDCOM layer (gedcom/): the import wizard
// and its job, the export wizard with the job of the format chosen in it,
// and the information of the latest import. While no hooks are installed the
// import, export and GEDCOM information commands are disabled.
#pragma once

class QWidget;

namespace Tolvhus {

class CGedcomHooks {
public:
    virtual ~CGedcomHooks() = default;

    // Runs the import wizard and the import job into the open archive; true
    // when the archive changed (the hooks then set the modified flag and
    // update the views).
    virtual bool ImportArchive(QWidget* parent) = 0;
    // Runs the export wizard and the export job of the format chosen in it
    // (the web sites through the web export hooks).
    virtual void ExportArchive(QWidget* parent) = 0;
    // Whether the document holds the information of a GEDCOM import, and
    // its dialog.
    virtual bool HasImportInformation() = 0;
    virtual void ShowImportInformation(QWidget* parent) = 0;
    // Forgets the information of the latest import (the archive was cleared).
    virtual void ClearImportInformation() = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CGedcomHooks* SetGedcomHooks(CGedcomHooks* hooks);
CGedcomHooks* GetGedcomHooks();

} // namespace Tolvhus
