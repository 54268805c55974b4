// Checks of a window as the user sees it, shared by the screenshot tests:
// no text of Qt's own in English, and no control cut off by its parent or
// lying over a sibling. SavedScreenshot saves the picture for a human look
// and runs both checks.
#pragma once

#include "platform/Window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>
#include <QWidget>

namespace OvlTest {

// A text as it is compared: without mnemonics, the trailing colon or dots
// and the arrows of wizard and option buttons.
inline QString BareText(QString text)
{
    text.remove(u'&');
    text = text.trimmed();
    for (const QString& end : {QStringLiteral("..."), QStringLiteral("…"), QStringLiteral(":"), QStringLiteral(">>"),
                               QStringLiteral("<<"), QStringLiteral(">")})
        if (text.endsWith(end))
            text.chop(end.size());
    if (text.startsWith(u'<'))
        text.remove(0, 1);
    return text.trimmed();
}

// The texts of Qt's own windows, buttons and menus as Qt writes them in
// English: the file, print, page set-up, colour and font dialogs, the print
// preview, the message box and wizard buttons, the context menus of text
// fields.
inline const QSet<QString>& StandardEnglishTexts()
{
    static const QSet<QString> texts = [] {
        QSet<QString> set;
        for (const char* t :
             {"Cancel", "Close", "Apply", "Help", "Open", "Save", "Save All", "Save As", "Yes", "No", "Yes to All",
              "No to All", "Abort", "Retry", "Ignore", "Discard", "Don't Save", "Reset", "Restore Defaults", "Finish",
              "Next", "Back", "Print", "Print Preview", "Page setup", "Page Setup", "Look in", "File name",
              "Files of type", "Computer", "My Computer", "Folder", "File", "Drive", "Name", "Size", "Type",
              "Date Modified", "Kind", "Detail View", "List View", "Parent Directory", "Create New Folder",
              "New Folder", "Forward", "Directory", "Choose", "Copy", "Select All", "Copy Link Location", "Undo",
              "Redo", "Cut", "Paste", "Delete", "Rename", "Show hidden files", "Printer", "Properties", "Options",
              "Location", "Preview", "Output file", "Copies", "Collate", "Reverse", "Print range", "Print all",
              "Pages from", "Current Page", "Selection", "Color Mode", "Color", "Grayscale", "Duplex Printing",
              "Long side", "Short side", "Paper", "Page size", "Width", "Height", "Paper source", "Orientation",
              "Portrait", "Landscape", "Reverse landscape", "Reverse portrait", "Margins", "Page Layout",
              "Page order", "Pages per sheet", "Show Details", "Hide Details", "Select Color", "Basic colors",
              "Custom colors", "Add to Custom Colors", "Pick Screen Color", "Fit width", "Fit page", "Zoom in",
              "Zoom out", "Next page", "Previous page", "First page", "Last page", "Show single page",
              "Show facing pages", "Show overview of all pages", "Print to File (PDF)", "Local file",
              "Write PDF file", "Unknown", "Recent Places", "Hue", "Sat", "Val", "Red", "Green", "Blue",
              "Alpha channel", "Select Font", "Font", "Font style", "Size", "Effects", "Strikeout", "Underline",
              "Sample", "Writing System", "Any"})
            set.insert(QString::fromLatin1(t));
        return set;
    }();
    return texts;
}

// Whether a text shown is one of Qt's English texts, or a date or time in
// an English form ("12/15/26", "9:10 AM").
inline bool IsEnglishStandardText(const QString& text)
{
    static const QRegularExpression englishDate(QStringLiteral("\\b\\d{1,2}/\\d{1,2}/\\d{2,4}\\b|\\d (AM|PM)\\b"));
    return StandardEnglishTexts().contains(BareText(text)) || englishDate.match(text).hasMatch();
}

namespace Detail {

inline void AddItemTexts(const QAbstractItemView* view, QStringList& shown)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QModelIndex root = view->rootIndex();
    const int rows = std::min(model->rowCount(root), 200);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < model->columnCount(root); ++column) {
            if (auto* tree = qobject_cast<const QTreeView*>(view); tree && tree->isColumnHidden(column))
                continue;
            shown << model->index(row, column, root).data().toString();
        }
    }
    if (auto* tree = qobject_cast<const QTreeView*>(view); tree && !tree->isHeaderHidden()) {
        for (int column = 0; column < model->columnCount(root); ++column) {
            if (!tree->isColumnHidden(column))
                shown << model->headerData(column, Qt::Horizontal).toString();
        }
    }
}

} // namespace Detail

// The texts a window shows: its title, labels, buttons, group boxes, tabs,
// fields, list items and headers, and the entries of a menu.
inline QStringList VisibleTexts(const QWidget& window)
{
    QStringList shown{window.windowTitle()};
    QList<const QWidget*> widgets{&window};
    for (const QWidget* w : window.findChildren<const QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (!w->isVisibleTo(&window) && w != &window)
            continue;
        if (auto* label = qobject_cast<const QLabel*>(w)) {
            QTextDocument document;
            document.setHtml(label->text());
            shown << (Qt::mightBeRichText(label->text()) ? document.toPlainText() : label->text());
        } else if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
            shown << button->text();
        } else if (auto* box = qobject_cast<const QGroupBox*>(w)) {
            shown << box->title();
        } else if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                shown << tabs->tabText(i);
        } else if (auto* combo = qobject_cast<const QComboBox*>(w)) {
            shown << combo->currentText();
        } else if (auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            Detail::AddItemTexts(view, shown);
        } else if (auto* menu = qobject_cast<const QMenu*>(w)) {
            for (const QAction* action : menu->actions())
                shown << action->text();
        }
    }
    shown.removeAll(QString());
    return shown;
}

// The English standard texts among what a window shows.
inline QStringList VisibleEnglishTexts(const QWidget& window)
{
    QStringList english;
    for (const QString& text : VisibleTexts(window)) {
        const QStringList lines = text.split(u'\n');
        for (const QString& line : lines) {
            if (IsEnglishStandardText(line))
                english << line;
        }
    }
    return english;
}

namespace Detail {

// Whether a control only frames others.
inline bool IsFrame(const QWidget* w)
{
    if (qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabBar*>(w))
        return true;
    auto* frame = qobject_cast<const QFrame*>(w);
    return frame && frame->metaObject() == &QFrame::staticMetaObject;
}

// Whether a label's text is a drawn line (underscores or dashes), which may
// run on beyond the label and is cut at its edge.
inline bool IsDrawnLine(const QString& text)
{
    static const QRegularExpression line(QStringLiteral("^[_\\-]{4,}$"));
    return line.match(text).hasMatch();
}

// The part of a control that shows something, in its parent's coordinates:
// the ink of a label's text as it is laid out, else the whole control.
inline QRect ShownRect(const QWidget* w)
{
    auto* label = qobject_cast<const QLabel*>(w);
    if (label && label->text().isEmpty() && label->pixmap().isNull())
        return {}; // shows nothing
    if (!label || label->text().isEmpty() || !label->pixmap().isNull() || Qt::mightBeRichText(label->text()))
        return w->geometry();
    const QFontMetrics metrics(label->font());
    const QString text = QString(label->text()).remove(u'&');
    QRect shown;
    if (label->wordWrap() && text.contains(u' ')) {
        const int flags = int(label->alignment()) | Qt::TextWordWrap;
        shown = metrics.boundingRect(label->contentsRect(), flags, text);
    } else {
        // One line: where its ink lies, after the alignment.
        const QRect area = label->contentsRect();
        const QRect ink = metrics.tightBoundingRect(text);
        const int width = metrics.horizontalAdvance(text);
        int x = area.left();
        if (label->alignment() & Qt::AlignRight)
            x = area.right() + 1 - width;
        else if (label->alignment() & Qt::AlignHCenter)
            x = area.left() + (area.width() - width) / 2;
        int baseline = area.top() + metrics.ascent();
        if (label->alignment() & Qt::AlignVCenter)
            baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
        else if (label->alignment() & Qt::AlignBottom)
            baseline = area.bottom() + 1 - metrics.descent();
        shown = ink.translated(x, baseline);
    }
    if (IsDrawnLine(text))
        shown &= label->contentsRect();
    return shown.translated(label->pos());
}

inline QString Describe(const QWidget* w)
{
    QString text;
    if (auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (auto* box = qobject_cast<const QGroupBox*>(w))
        text = box->title();
    const int id = Tolvhus::Platform::GetDlgCtrlID(w);
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()))
        .arg(id)
        .arg(text.left(40).replace(u'\n', u' '));
}

// Whether the control's own content fits in it: the text of a label, a
// check box or a radio button, the lines of a read-only text without a
// scroll bar, the tabs of a tab bar.
inline bool ContentFits(const QWidget* w)
{
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || !label->pixmap().isNull() || Qt::mightBeRichText(label->text()))
            return true;
        const QRect shown = ShownRect(w).translated(-label->pos());
        return label->rect().adjusted(-1, -1, 1, 1).contains(shown);
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        auto* button = static_cast<const QAbstractButton*>(w);
        const QFontMetrics metrics(button->font());
        const QStringList lines = QString(button->text()).remove(u'&').split(u'\n');
        const bool radio = qobject_cast<const QRadioButton*>(w);
        const QStyle* style = button->style();
        const int indicator =
            style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, button)
            + style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                                 button);
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return indicator + widest <= button->width() + 1 && int(lines.size()) * metrics.height() <= button->height() + 1;
    }
    if (auto* text = qobject_cast<const QTextEdit*>(w)) {
        if (!text->isReadOnly() || text->verticalScrollBar()->isVisible()
            || text->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return true;
        // The last line that holds text lies within the field.
        QTextBlock block = text->document()->lastBlock();
        while (block.isValid() && block.text().trimmed().isEmpty())
            block = block.previous();
        if (!block.isValid())
            return true;
        const QRectF last = text->document()->documentLayout()->blockBoundingRect(block);
        return last.bottom() - text->verticalScrollBar()->value() <= text->viewport()->height() + 1;
    }
    if (auto* tabs = qobject_cast<const QTabBar*>(w))
        return tabs->count() == 0 || tabs->tabRect(tabs->count() - 1).right() <= tabs->width();
    return true;
}

// Where a group box's frame runs along its top, in the box's coordinates.
inline int GroupFrameTop(const QGroupBox* box)
{
    if (auto* frame = dynamic_cast<const Tolvhus::Platform::CGroupFrame*>(box))
        return frame->FrameTop();
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | (box->title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box).top();
}

} // namespace Detail

// The controls of a window (those made from a dialog template, and the
// panes of a status bar) that are cut off by their parent, whose content
// does not fit in them, or that lie over a sibling; a group box or frame
// may hold its siblings.
inline QStringList LayoutFaults(const QWidget& window)
{
    QStringList faults;
    auto isControl = [&](const QWidget* w) {
        if (!w->isVisibleTo(&window) || w->isWindow())
            return false;
        if (qobject_cast<const QStatusBar*>(w->parentWidget()))
            return true;
        return !Tolvhus::Platform::GetWindowClass(w).isEmpty() || Tolvhus::Platform::GetDlgCtrlID(w) != 0;
    };
    QList<const QWidget*> parents{&window};
    for (const QWidget* w : window.findChildren<const QWidget*>())
        parents << w;
    for (const QWidget* parent : parents) {
        if (parent != &window && !parent->isVisibleTo(&window))
            continue;
        QList<const QWidget*> controls;
        for (const QObject* child : parent->children()) {
            auto* w = qobject_cast<const QWidget*>(child);
            if (w && isControl(w))
                controls << w;
        }
        for (int i = 0; i < controls.size(); ++i) {
            const QWidget* a = controls[i];
            if (!parent->rect().adjusted(-1, -1, 1, 1).contains(a->geometry()))
                faults << QStringLiteral("%1 is cut off by its parent").arg(Detail::Describe(a));
            if (!Detail::ContentFits(a))
                faults << QStringLiteral("%1 does not show all of its content").arg(Detail::Describe(a));
            namespace Style = Tolvhus::Platform::Style;
            if (auto* label = qobject_cast<const QLabel*>(a); label && label->pixmap().isNull()
                && (Tolvhus::Platform::GetWindowStyle(a) & Style::SS_TYPEMASK) == Style::SS_ICON)
                faults << QStringLiteral("%1 shows no icon").arg(Detail::Describe(a));
            // The frame of a group box runs above the controls inside it (a
            // control at the box's top edge stands in for its title).
            if (auto* box = qobject_cast<const QGroupBox*>(a)) {
                const int line = box->y() + Detail::GroupFrameTop(box);
                for (const QWidget* b : controls) {
                    const QRect rb = Detail::ShownRect(b);
                    if (b != a && !Detail::IsFrame(b) && rb.isValid() && rb.top() > box->y() + 2 && rb.top() < line
                        && rb.bottom() > line
                        && rb.left() < box->geometry().right() && rb.right() > box->x())
                        faults << QStringLiteral("%1 lies on the frame of %2").arg(Detail::Describe(b), Detail::Describe(a));
                }
            }
            if (Detail::IsFrame(a))
                continue;
            const QRect ra = Detail::ShownRect(a).adjusted(1, 1, -1, -1);
            if (!ra.isValid())
                continue;
            for (int j = i + 1; j < controls.size(); ++j) {
                const QWidget* b = controls[j];
                if (Detail::IsFrame(b) || !Detail::ShownRect(b).adjusted(1, 1, -1, -1).isValid())
                    continue;
                if (ra.intersects(Detail::ShownRect(b).adjusted(1, 1, -1, -1)))
                    faults << QStringLiteral("%1 overlaps %2").arg(Detail::Describe(a), Detail::Describe(b));
            }
        }
    }
    // Every tab of a tab bar is seen without scrolling.
    for (const QTabBar* tabs : window.findChildren<const QTabBar*>()) {
        if (tabs->isVisibleTo(&window) && !Detail::ContentFits(tabs))
            faults << QStringLiteral("the tabs of %1 do not fit").arg(Detail::Describe(tabs));
    }
    return faults;
}

// Saves a picture of the window under build/screenshots for a human look
// and checks it: no English text of Qt's own, no control cut off or lying
// over another. Returns the path, or empty when it could not be saved.
inline QString SavedScreenshot(QWidget& window, const QString& name)
{
    QCoreApplication::processEvents();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    const bool saved = window.grab().save(path);
    const QStringList english = VisibleEnglishTexts(window);
    EXPECT_TRUE(english.isEmpty()) << name.toStdString() << " shows in English: "
                                   << english.join(QStringLiteral(" | ")).toStdString();
    const QStringList faults = LayoutFaults(window);
    EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n  " << faults.join(QStringLiteral("\n  ")).toStdString();
    return saved ? path : QString();
}

} // namespace OvlTest
