// Icons of the program by their resource id, loaded at edges that follow the
// desktop's standard icon size, so that lists, buttons and popups scale with
// the display's resolution. Size classes 0 (smallest) to 3 (largest).
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

#include <cstdint>

namespace Tolvhus {

class CImageList;

// The desktop's standard icon width (32 at 96 dots per inch).
int GetSystemIconMetric();

// The edge of a size class for a given standard icon width; 0 above class 3.
int GetIconEdgeForMetric(uint32_t sizeClass, int systemIconWidth);
int GetIconWidth(uint32_t sizeClass);
int GetIconHeight(uint32_t sizeClass);

// The edge that LoadIconForSize loads for a wanted edge: the smallest of 16,
// 20, 24, 32, 40, 48 and 64 not below it, 64 above 48.
int GetIconEdgeForSize(int wanted);

// Creates the image list with images of the class's edge, 32-bit colour, the
// count as both initial size and growth.
bool CreateIconImageList(CImageList* list, uint32_t sizeClass, int count);

// The icon of the id at the class's edge (shared: the same object for the
// same id and edge); a null icon when the program has no icon of that id.
QIcon LoadIconOfClass(uint32_t id, uint32_t sizeClass);
QIcon LoadIconForSize(uint32_t id, int wanted);
// The icon at any edge (0 when the edge would be 0: a null icon).
QIcon LoadIconAtEdge(uint32_t id, int edge);

// The picture that one line of the icon table gives at an edge, its file
// relative to the folder; a null pixmap when neither the theme nor the file
// gives one (a missing or damaged file).
QPixmap GetIconTablePicture(const QString& line, const QString& folder, int edge);

// Every icon id of the program, ascending.
QList<uint32_t> GetIconIds();

// Icons named after the freedesktop names come from the desktop's icon theme;
// without one (a bare window system) from Adwaita, looked up in the system's
// data folders.
void SetUpIconTheme();

} // namespace Tolvhus
