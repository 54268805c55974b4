// What the framed and the HTML5 web site share: one colour-and-font part of a
// site's colour scheme with the texts its style sheets are filled with, the
// page-name stems of persons and places, the unchanged-content test of the
// site writers, the placeholder replacement of the templates and the
// non-breaking form of a short text. None of them keeps state.
#pragma once

#include "foundation/Array.h"
#include "platform/Geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CColorList;

// One part of a site's colour scheme (Header, Topic, Box; the framed site
// also Catalog). The member names are the last component of the part's
// registry values ("Scheme\Header\BackgroundColor").
struct StylePartType {
    COLORREF BackgroundColor = 0xFFFFFF;
    COLORREF TextColor = 0;
    COLORREF LinkColor = 0;
    COLORREF VisitedLinkColor = 0;
    COLORREF ActiveLinkColor = 0;
    QString FontFace1;
    // A fallback that counts only when FontFace1 is set.
    QString FontFace2;
    // Points; only the framed site's style sheet uses it.
    int32_t FontSize = 8;

    // The CSS font-family value: 'Face1' or 'Face1','Face2'; empty without
    // a first face.
    QString GetFontFamily() const;
    // A size choice 0 to 5 (9, 9, 9, 11, 14 or 18 points) or a size in points.
    void SetFontSizeIndex(int32_t value);

    bool operator==(const StylePartType&) const = default;
};

// "#RRGGBB" in upper-case digits (red is the low byte of the COLORREF).
QString FormatHtmlColor(COLORREF color);
// "14pt".
QString FormatPointSize(int32_t size);
// The 216 web-safe colours in the order the scheme pages' colour lists show
// them: red, then green, then blue each taking 255, 204, 153, 102, 51 and 0
// (white first, black last). The lists append them as item data.
CArray<COLORREF> GetWebSafeColors();
// Appends the 216 web-safe colours to the list in that order (it does not
// clear the list first).
void FillWebSafeColors(CColorList& list);
// The eight lower-case hexadecimal digits of the CRC-32 of the text's UTF-16
// units (little-endian): the stem of a person's or place's page names.
QString MakePageStem(const QString& text);
// True only when a file at the path holds exactly these bytes; a missing or
// unreadable file, or a folder in its place, is a difference, never an error.
bool FileHasSameContent(const QString& path, const QByteArray& bytes);
// Replaces the first occurrence of the placeholder in the text by the value.
void ReplaceFirst(QString& text, const QString& placeholder, const QString& value);
// Blanks as "&nbsp;" and hyphens as "&#045;"; everything else unchanged.
QString MakeNonBreaking(const QString& text);

// A site's pedigree-chart choice: any value other than 1 and 2 becomes 0.
int32_t NormalizePedigreeChart(int32_t value);

} // namespace Tolvhus
