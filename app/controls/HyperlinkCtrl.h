// Link controls. CLinkCtrl shows a text whose parts between "<a>" and "</a>"
// are links and reports a click on them; CHyperlinkCtrl opens a stored web
// address or file when its link is clicked.
#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CLinkCtrl : public QLabel {
    Q_OBJECT
public:
    explicit CLinkCtrl(QWidget* parent = nullptr);

    // Makes the control a child of the parent with the marked-up text, the
    // window style, the rectangle and the control id.
    bool Create(const QString& markup, uint32_t style, const QRect& rect, QWidget* parent, int id);

    // The text with "<a>" marks; everything else is shown as it is.
    void SetMarkup(const QString& markup);
    QString GetMarkup() const { return m_strMarkup; }
    // The size the text needs at most that wide (wrapping at blanks).
    QSize GetIdealSize(int maxWidth) const;

    // The markup as the label's rich text.
    static QString MarkupToHtml(const QString& markup);

signals:
    // The user clicked a link of the text.
    void Clicked();

protected:
    virtual void OnClick() { emit Clicked(); }

private:
    QString m_strMarkup;
};

class CHyperlinkCtrl : public CLinkCtrl {
    Q_OBJECT
public:
    explicit CHyperlinkCtrl(QWidget* parent = nullptr);

    void SetLink(const QString& link) { m_strLink = link; }
    QString GetLink() const { return m_strLink; }

protected:
    // Opens the stored link; the parent hears nothing of the click.
    void OnClick() override;

private:
    QString m_strLink;
};

} // namespace Tolvhus
