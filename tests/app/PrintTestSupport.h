// Printing in the tests: the print dialog and the preview answered without
// showing them, and the PDF files of the virtual printer read back with
// poppler's tools (a test skips when they are missing).
#pragma once

#include "platform/Print.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <functional>

namespace PrintTest {

using Tolvhus::Platform::CPrintInfo;

// Answers the print dialog with `print` and draws a preview onto the
// printers that the test gives; remembers the print information.
class CAnsweringDialogs : public Tolvhus::Platform::CPrintDialogs {
public:
    CAnsweringDialogs() { m_pPrevious = Tolvhus::Platform::SetPrintDialogs(this); }
    ~CAnsweringDialogs() override { Tolvhus::Platform::SetPrintDialogs(m_pPrevious); }
    CAnsweringDialogs(const CAnsweringDialogs&) = delete;
    CAnsweringDialogs& operator=(const CAnsweringDialogs&) = delete;

    bool AskPrint(QPrinter*, CPrintInfo* info) override
    {
        ++m_nAsked;
        m_pInfo = info;
        return m_bPrint;
    }
    void ShowPreview(QPrinter*, int pagesSideBySide, const Tolvhus::Platform::PreviewPainter& paint) override
    {
        ++m_nPreviews;
        m_nSideBySide = pagesSideBySide;
        if (m_previewTarget)
            m_previewTarget([&paint](QPrinter* p) { paint(p, Tolvhus::Platform::PreviewPaint::Pages); });
    }
    void ClosePreview() override { ++m_nClosed; }

    bool m_bPrint = true;
    int m_nAsked = 0;
    int m_nPreviews = 0;
    int m_nSideBySide = 0;
    int m_nClosed = 0;
    CPrintInfo* m_pInfo = nullptr;
    // Draws the preview's pages for the preview (it may do so more than
    // once).
    std::function<void(const std::function<void(QPrinter*)>&)> m_previewTarget;

private:
    Tolvhus::Platform::CPrintDialogs* m_pPrevious = nullptr;
};

inline bool HasTool(const char* name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

inline QString RunTool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's "Pages:" of the file; -1 when it cannot tell.
inline int PdfPageCount(const QString& path)
{
    for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// pdfinfo's "Page size:" line, e.g. "595.276 x 841.89 pts (A4)".
inline QString PdfPageSize(const QString& path)
{
    for (const QString& line : RunTool(QStringLiteral("pdfinfo"), {path}).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    return {};
}

// The text of one page (1-based).
inline QString PdfPageText(const QString& path, int page)
{
    const QString n = QString::number(page);
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), n, QStringLiteral("-l"), n, QStringLiteral("-layout"), path, QStringLiteral("-")});
}

} // namespace PrintTest
