// The print loop of a view, as the framework runs it for File > Print and
// the print preview: the view prepares (and may show the print dialog),
// a device context is made on the printer, the view begins, then for each
// page prepares the context (and may end the loop there) and prints it,
// and ends. The preview runs the same loop onto the preview's pages.
//
// The printer comes from one injectable source: the system's default
// printer, or a printer that tests and CI install (a virtual A4 printer
// writing a PDF file). The print dialog and the preview window sit behind
// an interface that tests answer without showing them.
#pragma once

#include "platform/PrintInfo.h"

#include <QString>

#include <cstdint>
#include <exception>

#include <functional>
#include <memory>

class QPrinter;

namespace Tolvhus {

class CDC;

namespace Platform {

// What the print loop asks of a view.
class CPrintableView {
public:
    virtual ~CPrintableView() = default;
    // Before the print dialog; false refuses printing. A view calls
    // DoPreparePrinting here to show the print dialog.
    virtual bool OnPreparePrinting(CPrintInfo* info) = 0;
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info) = 0;
    // Before every page; may clear the continue flag to end the loop.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info) = 0;
    virtual void OnPrint(CDC* dc, CPrintInfo* info) = 0;
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info) = 0;
};

// The printer that printing starts from: the installed one, else the
// system's default printer (made on first use); null when there is none.
QPrinter* GetDefaultPrinter();
// Installs the printer (null: back to the system's default).
void SetDefaultPrinter(std::unique_ptr<QPrinter> printer);
// A printer that writes the pages into a PDF file: A4 portrait at the
// resolution given (600 dpi by default).
std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path, int dpi = 600);

// A printout into a file (a PDF file of the print dialog's or the printer's
// choice) that is written elsewhere until it is whole.
class CPrintFile {
public:
    // A printout not committed is given up: the file keeps what it held.
    virtual ~CPrintFile() = default;
    // Where the printer writes the printout.
    virtual QString PrinterPath() const = 0;
    // Puts the whole printout at the file's name; throws when it cannot.
    virtual void Commit() = 0;
    // Throws the failure of a write that the system refused with `error`,
    // naming the file; the printout is given up.
    [[noreturn]] virtual void ThrowRefusedWrite(int error) = 0;
};
// Opens the printout into the file at `path`; throws when that file cannot
// be written.
using PrintFileOpener = std::function<std::unique_ptr<CPrintFile>(const QString& path)>;
// Installs the opener (empty: the printer writes the file itself, from its
// first page on); returns the previous one.
PrintFileOpener SetPrintFileOpener(PrintFileOpener opener);

// What the preview window asks its pages for: to show them, or for a
// printout from the preview window onto its printer (its print button),
// which is a printout like any other.
enum class PreviewPaint { Pages, Printout };
// Draws the pages on the printer given, for that purpose.
using PreviewPainter = std::function<void(QPrinter*, PreviewPaint)>;
// What the platform's preview window draws on `printer` for: its pages
// while it has put its own engine, which records them, in the printer's
// place; else a printout.
PreviewPaint PreviewPaintOf(QPrinter* printer);

// The print dialog and the preview window.
class CPrintDialogs {
public:
    virtual ~CPrintDialogs() = default;
    // Asks where and how to print; false when the user cancelled. Without
    // a printer on the machine the dialog still offers a PDF file.
    virtual bool AskPrint(QPrinter* printer, CPrintInfo* info) = 0;
    // Shows the preview of the pages that `paint` draws on the printer it
    // is given (one or two pages side by side), and prints them from it when
    // the user asks; returns when it is closed.
    virtual void ShowPreview(QPrinter* printer, int pagesSideBySide, const PreviewPainter& paint) = 0;
    // Closes the preview that is open (the user stopped it while its pages
    // were drawn); the default does nothing.
    virtual void ClosePreview() {}
};
// Installs the dialogs (null: the platform's own); returns the previous.
CPrintDialogs* SetPrintDialogs(CPrintDialogs* dialogs);
CPrintDialogs* GetPrintDialogs();

// What the program shows while a preview draws its pages: the preview draws
// them all before its first page shows. Told the number of pages when the
// drawing begins (0 when the view does not know it) and again when the view
// learns it while drawing, and how many are drawn after each page; asked
// after each page whether the user stopped it. It shows until it is
// destroyed.
class CPreviewProgress {
public:
    virtual ~CPreviewProgress() = default;
    virtual void Begin(uint32_t pages) = 0;
    virtual void PageDrawn(uint32_t drawn) = 0;
    virtual bool IsCancelled() const = 0;
};
using PreviewProgressFactory = std::function<std::unique_ptr<CPreviewProgress>()>;
// Installs what makes the preview's progress (empty: none shown); returns
// the previous.
PreviewProgressFactory SetPreviewProgress(PreviewProgressFactory factory);

// For a view's OnPreparePrinting: the print dialog, unless the job is a
// preview; false when it was cancelled.
bool DoPreparePrinting(CPrintInfo* info);

// What becomes of an exception from the view while a job runs (the caller
// shows it); the job has been aborted by then and nothing more is printed.
using PrintErrorHandler = std::function<void(std::exception_ptr)>;

// Prints the view on the default printer (or a PDF printer of the dialog's
// choice when the machine has none). Returns whether the pages were
// printed.
bool PrintView(CPrintableView* view, const PrintErrorHandler& onError);
// The print preview of the view with that many pages side by side (1 or 2).
// A printout from the preview window runs the loop as PrintView does, with
// the print dialog's page range.
bool PreviewView(CPrintableView* view, int pagesSideBySide, const PrintErrorHandler& onError);
// The loop itself onto a printer, without dialog: false when the view threw,
// a write was refused or the printout could not take its file's name. Each
// failure goes to the handler (or on to the caller without one), but for a
// refused write that no opener names (a printout onto a printer, or into a
// file without an opener), which the printer itself does not tell.
// A printout into a PDF file (`info.m_bPreview` clear) goes through the
// installed PrintFileOpener: the printer writes where the opener says, and
// only a printout whose every page was printed and whose file the printer
// wrote whole is committed to the file's name. One that fails in any way (a
// page that throws, the printer that cannot open the file or begin a page,
// a file not whole at its end, a kill) leaves the file as it was; a refused
// write reaches the handler as the opener's failure with the error that a
// further write at the file's end gets (EFBIG past the file-size limit,
// ENOSPC on a full disk, else EIO). Without an opener the printer writes the
// file itself and a half-printed file is removed.
// With a progress, each page drawn is reported to it and the loop ends
// after the page at which it reads cancelled.
bool RunPrintLoop(CPrintableView* view, QPrinter* printer, CPrintInfo& info, const PrintErrorHandler& onError = {},
                  CPreviewProgress* progress = nullptr);

} // namespace Platform
} // namespace Tolvhus
