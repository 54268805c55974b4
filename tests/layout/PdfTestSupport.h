// Helpers of the PDF tests: reading back what the writer wrote (objects,
// ASCII85 data, font tables), a reference context with a font, and the
// outside readers (qpdf, poppler-utils, pikepdf), which are optional.
#pragma once

#include "platform/RecordingDC.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace OvlTest {

// The bytes between "N 0 obj" + CR LF and "endobj"; empty when missing.
QByteArray PdfObject(const QByteArray& pdf, uint32_t number);
// The data of a stream object (between "stream" CR LF and CR LF "endstream").
QByteArray PdfStream(const QByteArray& pdf, uint32_t number);
// The content stream of page i (the object "/Contents" of the page object).
QByteArray PdfPageContents(const QByteArray& pdf, uint32_t page);
// The object number of a "/Key N 0 R" entry in an object's text; 0 if none.
uint32_t PdfReference(const QByteArray& object, const QByteArray& key);

QByteArray Ascii85Decode(const QByteArray& text);
// The tables of a TrueType font file by tag.
QHash<QByteArray, QByteArray> FontTables(const QByteArray& font);

// A reference context in MM_TEXT with 72 pixels per inch, so a logical unit
// is a point, holding a font of the face, height (logical units), weight
// and slant.
struct RefContext {
    Tolvhus::CRecordingDC dc;
    std::unique_ptr<Tolvhus::CFont> font;
    RefContext(const QString& face = QStringLiteral("Arial"), int height = 12, bool bold = false,
               bool italic = false, bool underline = false);
    Tolvhus::LOGFONTW Select(const QString& face, int height, bool bold = false, bool italic = false,
                             bool underline = false);
    Tolvhus::LOGFONTW logFont;
};

// Runs an outside program; false when it cannot be started (not installed).
bool RunTool(const QString& program, const QStringList& args, QByteArray* out = nullptr, int* exitCode = nullptr,
             QByteArray* err = nullptr);
bool HaveTool(const QString& program);
// A folder beside the test executables for files a human looks at.
QString ScreenshotDir();

} // namespace OvlTest
