// Drawing of list rows and combo items in the style of the file explorer
// while visual styles are active, and in classic system colours otherwise,
// in four draw states.
#pragma once

#include "platform/Theme.h"

#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QPainter;
class QWidget;

namespace Tolvhus {

class CText;

// Draw states of list rows and combo items.
enum : int {
    DrawStateNormal = 0,
    DrawStateDisabled = 1,
    DrawStateSelectedFocus = 2,
    DrawStateSelectedNoFocus = 3,
};

class CListViewTheme {
public:
    CListViewTheme() = default;
    CListViewTheme(const CListViewTheme&) = delete;
    CListViewTheme& operator=(const CListViewTheme&) = delete;
    ~CListViewTheme() { CloseHandle(); }

    // Opens "EXPLORER::LISTVIEW" for the window (nothing for a null window).
    void Open(QWidget* window);
    void OpenClass(QWidget* window, const QString& classList);
    void OpenButton(QWidget* colourButton);
    // Forgets the window and closes the theme; 0 when none was open.
    int Close();
    // Closes the theme and keeps the window.
    void CloseHandle() { m_theme.reset(); }

    bool HasTheme() const { return bool(m_theme); }
    QWidget* GetWindow() const { return m_pWindow; }

    void DrawItemBackground(QPainter* dc, int columnCount, int column, int state, const QRect& cell) const;
    void DrawItemText(QPainter* dc, int state, const QString& text, const QRect& rect) const;
    // The runs one after another from the left edge, each in its own font
    // (from a cache local to the call) and all in the state's colour.
    void DrawRichText(QPainter* dc, int state, const CText& text, const QRect& rect) const;
    // The width DrawRichText needs for the whole text in the font (its
    // margin and every run in its own attributes).
    int MeasureRichText(const QFont& font, const CText& text) const;
    QColor GetTextColor(int state) const;
    void DrawButtonFace(QPainter* dc, int state, const QRect& rect) const;
    void DrawBackground(QPainter* dc, int part, int state, const QRect& rect) const;
    void DrawText(QPainter* dc, int part, int state, const QString& text, int flags, const QRect& rect) const;

    static bool IsActive() { return Platform::IsThemeActive(); }

private:
    void OpenTheme(QWidget* window, const QString& classList);
    // Draws (or only measures) the runs; returns the right edge reached.
    int RunRichText(QPainter* dc, int state, const CText& text, const QRect& rect, bool draw) const;

    QWidget* m_pWindow = nullptr;
    Platform::HTHEME m_theme;
};

} // namespace Tolvhus
