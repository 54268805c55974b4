/*
 * Parses an SVG resource into a renderer and paints it centred in the widget. A load swaps the
 * renderer only once the new one has proved valid, so painting has to check for null and nothing
 * else.
 */
#include "app/controls/EnhMetaFileCtrl.h"

#include "foundation/ResourceData.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Tolvhus {

CEnhMetaFileCtrl::CEnhMetaFileCtrl(QWidget* parent) : QWidget(parent) {}

CEnhMetaFileCtrl::~CEnhMetaFileCtrl() = default;

bool CEnhMetaFileCtrl::LoadMetaFile(uint32_t id)
{
    // A missing or unreadable picture leaves the one shown before.
    const ResourceBlockType block = LoadResourceBlock(id, MakeStringType(u"SVG"));
    if (!block.m_pData)
        return false;
    // fromRawData copies nothing: the block's bytes must stay in place while the renderer reads
    // them.
    auto* renderer = new QSvgRenderer(
        QByteArray::fromRawData(reinterpret_cast<const char*>(block.m_pData), int(block.m_nSize)), this);
    if (!renderer->isValid()) {
        delete renderer;
        return false;
    }
    delete m_pRenderer;
    m_pRenderer = renderer;
    update();
    return true;
}

bool CEnhMetaFileCtrl::HasPicture() const
{
    return m_pRenderer != nullptr;
}

void CEnhMetaFileCtrl::paintEvent(QPaintEvent*)
{
    if (!m_pRenderer)
        return;
    QSizeF size = m_pRenderer->defaultSize();
    size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    // Centres the scaled picture: a 50 by 50 picture in a 200 by 100 control grows to 100 by 100
    // and starts at x 50, y 0.
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    QPainter painter(this);
    m_pRenderer->render(&painter, target);
}

} // namespace Tolvhus
