/*
 * Keeps one picture or document link: its path, title, note and date, and the picture and
 * thumbnail loaded from it. Loading, measuring and opening go through GetFullPath, which resolves
 * the stored path against the installed archive's picture folder. A nonzero built-in bitmap number
 * takes the place of the file in loading and measuring. LoadPicture and LoadThumbnail fill the
 * caches, SetFile and the free methods empty them, and a program-wide count tells whether any item
 * holds one.
 */
#include "model/Multimedia.h"

#include "foundation/Exception.h"
#include "foundation/Icons.h"
#include "foundation/SimpleFile.h"
#include "foundation/Paths.h"
#include "dates/ArchiveVersion.h"
#include "model/FamilyArchive.h"
#include "model/ModelIds.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPixmap>

#include <atomic>
#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CMultimedia, CObject, 1)
OVL_IMPLEMENT_SERIAL(CPhoto, CMultimedia, 1)

namespace {

// The next id to give out. The default constructor advances it; a copy keeps the id of its
// original.
int32_t g_nMultimediaCounter = 0;
// The items that hold a picture or a thumbnail in memory.
std::atomic<int64_t> g_nItemsHoldingCaches{0};

// The desktop's icon for a file type at an edge, else our own picture.
QIcon DesktopIcon(const QMimeType& type, int edge, const QString& fallback)
{
    QIcon icon;
    if (type.isValid()) {
        // A theme may lack the icon of the exact type, so the generic name of its kind is tried
        // next and the fallback picture last.
        icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(type.genericIconName());
    }
    QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(QSize(edge, edge));
    if (pixmap.isNull())
        pixmap = QIcon(fallback).pixmap(QSize(edge, edge));
    // An icon can come back smaller than asked for, so it is stretched to the full square; the
    // exact edge matters more here than the aspect ratio.
    if (!pixmap.isNull() && (pixmap.width() != edge || pixmap.height() != edge))
        pixmap = pixmap.scaled(edge, edge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace

QString GetPhotoFolder()
{
    const FamilyArchive* archive = GetInstalledArchive();
    if (archive == nullptr)
        return QString();
    QString folder = archive->GetPhotoFolder();
    // GetFullPath puts its own backslash behind the folder, so one at the end is taken off here.
    if (folder.endsWith(u'\\'))
        folder.chop(1);
    return folder;
}

bool IsPictureFileName(const QString& path)
{
    static const QStringList kExtensions = {
        QStringLiteral("BMP"), QStringLiteral("GIF"), QStringLiteral("JFIF"), QStringLiteral("JPG"),
        QStringLiteral("JPEG"), QStringLiteral("PNG"), QStringLiteral("TIF"), QStringLiteral("TIFF")};
    return kExtensions.contains(ToUpperCopy(path));
}

CMultimedia::CMultimedia() : m_nId(g_nMultimediaCounter++) {}

// Copies the data but not the picture and thumbnail, which the copy has to load for itself. The
// note and the file information are duplicated so that each item owns its own; the measured sizes
// and the id are carried over as they are.
CMultimedia::CMultimedia(const CMultimedia& other)
    : CObject(other),
      m_nBuiltInBitmap(other.m_nBuiltInBitmap),
      m_strTitle(other.m_strTitle),
      m_strFile(other.m_strFile),
      m_pNote(CloneNote(other.m_pNote)),
      m_date(other.m_date),
      m_nDocument(other.m_nDocument),
      m_nId(other.m_nId),
      m_pFileInformation(other.m_pFileInformation
                             ? std::make_unique<FileInformationType>(*other.m_pFileInformation)
                             : nullptr),
      m_pictureSize(other.m_pictureSize),
      m_thumbnailSize(other.m_thumbnailSize)
{
}

CMultimedia::~CMultimedia()
{
    // The bitmaps are still held at this point, so NoteCaches would see no change; the flag tells
    // whether this item has to be taken off the count.
    if (m_bHoldsCaches)
        g_nItemsHoldingCaches.fetch_sub(1, std::memory_order_relaxed);
}

// Brings the program-wide count in line with this item. The count moves only when the item goes
// from no cache to some or back, so an item with both a picture and a thumbnail counts once, and
// freeing one of the two leaves the count alone.
void CMultimedia::NoteCaches()
{
    const bool holds = m_picture.HasBitmap() || m_thumbnail.HasBitmap();
    if (holds == m_bHoldsCaches)
        return;
    m_bHoldsCaches = holds;
    g_nItemsHoldingCaches.fetch_add(holds ? 1 : -1, std::memory_order_relaxed);
}

bool CMultimedia::AnyCachesHeld()
{
    // The count guards no other data, so relaxed order is enough; with other threads loading or
    // freeing, the answer can be out of date as soon as it is given.
    return g_nItemsHoldingCaches.load(std::memory_order_relaxed) > 0;
}

void CMultimedia::SetFile(const QString& path)
{
    // Stands ahead of the frees so that the caches are counted at the end of the method, when both
    // are gone.
    const NoteCachesOnExit note{this};
    m_strFile = path;
    m_picture.Free();
    m_thumbnail.Free();
    // A new path replaces a built-in bitmap. Zero sizes and no file information make the next size
    // query measure the new file.
    m_nBuiltInBitmap = 0;
    m_pFileInformation.reset();
    m_pictureSize = {0, 0};
    m_thumbnailSize = {0, 0};
}

void CMultimedia::SetNote(const CNote& note)
{
    SetOwnedNote(m_pNote, note, 0);
}

QString CMultimedia::GetFullPath() const
{
    // A document is a web or mail address or a file the user chose, named
    // by its full path; both stand as they are. A document stored without a
    // root came from a file of someone else and is, like a picture, a file
    // of the picture folder.
    if (m_nDocument && (IsWebLink() || IsRootedPath(m_strFile)))
        return m_strFile;
    // Without a name the join below would give the picture folder itself with a backslash behind
    // it.
    if (m_nDocument && m_strFile.isEmpty())
        return QString();
    // A picture is always a file of the picture folder: a stored path that
    // leads out of it (from an archive or a GEDCOM file of someone else)
    // names no file at all.
    if (!IsPathInsideFolder(m_strFile))
        return QString();
    // With the folder C:\Pics, a stored Old\a.jpg becomes C:\Pics\Old\a.jpg.
    return GetPhotoFolder() + u'\\' + m_strFile;
}

QString CMultimedia::GetSystemPath() const
{
    return CSimpleFile::ToSystemPath(GetFullPath());
}

QString CMultimedia::GetFileName() const
{
    // Stored paths carry either separator: the archive's backslashes, or a
    // link's path as this system names it.
    const qsizetype at = std::max(m_strFile.lastIndexOf(u'\\'), m_strFile.lastIndexOf(u'/'));
    return at < 0 ? m_strFile : m_strFile.mid(at + 1);
}

QString CMultimedia::GetFileTitle() const
{
    const QString name = GetFileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot counts: scan.old.jpg gives scan.old, and a name without a dot is returned
    // whole.
    return dot < 0 ? name : name.left(dot);
}

QString CMultimedia::GetFileExtension() const
{
    return ToUpperCopy(m_strFile);
}

bool CMultimedia::IsWebLink() const
{
    return IsWebOrMailLink(m_strFile);
}

int CMultimedia::OpenLink(QWidget* owner) const
{
    // The file where it is looked for (a document of the picture folder
    // opens from there, one that would lead out of it opens nothing).
    return Tolvhus::OpenLink(owner, GetFullPath());
}

QIcon CMultimedia::GetIcon(uint32_t sizeClass) const
{
    const int edge = GetIconWidth(sizeClass);
    if (edge <= 0)
        return {};
    const QMimeDatabase mimeTypes;
    if (IsWebLink())
        return DesktopIcon(mimeTypes.mimeTypeForName(QStringLiteral("text/html")), edge,
                           QStringLiteral(":/icons/link.svg"));
    // A document that cannot be read shows the program's icon for it.
    const QString path = GetSystemPath();
    QFile file(path);
    // A full path of 260 characters or more counts as unreadable, as does a folder. Opening the
    // file is only a test; it closes again when the method returns.
    if (GetFullPath().size() >= 260 || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return LoadIconOfClass(IDI_DOCUMENT_NOT_FOUND, sizeClass);
    return DesktopIcon(mimeTypes.mimeTypeForFile(path), edge, QStringLiteral(":/icons/document.svg"));
}

QString CMultimedia::GetDateText(const CLanguage& language) const
{
    return m_date.Format(language);
}

QString CMultimedia::GetDateAndNoteText(const CLanguage& language) const
{
    const QString date = GetDateText(language);
    if (!m_pNote)
        return date;
    // The separator is added only when there is a date, so that a note alone does not begin with a
    // full stop.
    if (m_date.GetKind() != CDate::Empty)
        return date + QStringLiteral(". ") + m_pNote->GetText(NotePublic);
    return m_pNote->GetText(NotePublic);
}

// Null when the path names no existing plain file, which the callers take as nothing to compare
// with.
std::unique_ptr<CMultimedia::FileInformationType> CMultimedia::TakeFileInformation(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return nullptr;
    auto record = std::make_unique<FileInformationType>();
    record->m_nLastWriteTime = info.lastModified().toMSecsSinceEpoch();
    record->m_nSize = static_cast<uint64_t>(info.size());
    return record;
}

// Whatever cannot be compared counts as changed: no information taken yet, or a file that is gone.
// The caller then measures again instead of keeping an old size.
bool CMultimedia::HasFileChanged() const
{
    if (!m_pFileInformation)
        return true;
    const auto now = TakeFileInformation(GetSystemPath());
    if (!now)
        return true;
    return now->m_nLastWriteTime != m_pFileInformation->m_nLastWriteTime
           || static_cast<uint32_t>(now->m_nSize) != static_cast<uint32_t>(m_pFileInformation->m_nSize);
}

PictureSizeType CMultimedia::ReadPictureSize()
{
    if (m_nBuiltInBitmap != 0)
        return GetBuiltInBitmapSize();
    const QString path = GetSystemPath();
    const PictureSizeType size = m_picture.GetImageSize(path);
    if (!m_pFileInformation)
        m_pFileInformation = TakeFileInformation(GetSystemPath());
    return size;
}

PictureSizeType CMultimedia::GetPictureSize()
{
    // A width of 0 stands for a size not measured yet; the file is checked for changes only when
    // there is a size that could be out of date.
    if (m_pictureSize.nWidth == 0 || HasFileChanged())
        m_pictureSize = ReadPictureSize();
    return m_pictureSize;
}

PictureSizeType CMultimedia::GetThumbnailSize()
{
    // Unlike GetPictureSize, this does not look whether the file has changed: a measured size
    // stands until SetFile or LoadThumbnail sets another.
    if (m_thumbnailSize.nWidth == 0)
        m_thumbnailSize = m_nBuiltInBitmap != 0 ? GetBuiltInBitmapSize() : m_thumbnail.GetImageSize(GetSystemPath());
    return m_thumbnailSize;
}

// Centres the picture in the rectangle, shrunk to fit with its proportions kept but never
// enlarged. A picture of 400 x 300 in a rectangle of 200 x 100 is first cut to the width, giving
// 200 x 150; that is still too high, so the height becomes 100 and the width 400 * 100 / 300 =
// 133. It then starts 100 - 66 = 34 from the left edge and 0 from the top.
CRect CMultimedia::GetFitRect(const CRect& rect)
{
    const PictureSizeType size = GetPictureSize();
    const uint32_t w = size.nWidth;
    const uint32_t h = size.nHeight;
    const uint32_t W = static_cast<uint32_t>(rect.Width());
    const uint32_t H = static_cast<uint32_t>(rect.Height());
    uint32_t fitW = w;
    uint32_t fitH = h;
    if (w > W && w != 0) {
        fitW = W;
        // The product is formed in 64 bits because two large edges overflow 32: 70000 * 70000 is
        // already 4900000000.
        fitH = static_cast<uint32_t>(uint64_t(h) * W / w);
    }
    if (fitH > H && h != 0) {
        fitH = H;
        // Reckoned from the natural size and not from the width found above, so that the rounding
        // of the first step is not carried on.
        fitW = static_cast<uint32_t>(uint64_t(w) * H / h);
    }
    CRect fit;
    fit.left = rect.left + (static_cast<int32_t>(W / 2) - static_cast<int32_t>(fitW / 2));
    fit.top = rect.top + (static_cast<int32_t>(H / 2) - static_cast<int32_t>(fitH / 2));
    fit.right = fit.left + static_cast<int32_t>(fitW);
    fit.bottom = fit.top + static_cast<int32_t>(fitH);
    return fit;
}

PictureSizeType CMultimedia::FitThumbnailSize(PictureSizeType maxSize) const
{
    return m_thumbnail.GetSizeToFit(maxSize);
}

PictureSizeType CMultimedia::GetBuiltInBitmapSize() const
{
    // A bitmap that the program does not have is sized as the placeholder
    // that stands in for it.
    const PictureSizeType size = CPicture::GetBitmapResourceSize(static_cast<uint32_t>(m_nBuiltInBitmap));
    return size.nWidth != 0 ? size : PictureSizeType{CPicture::PlaceholderSize, CPicture::PlaceholderSize};
}

// The size is filled in on failure as well, so only the return value tells a loaded bitmap from a
// missing one.
bool CMultimedia::LoadBuiltInBitmap(CDC* pDC, CPicture& picture, PictureSizeType& size)
{
    if (!picture.HasBitmap())
        picture.LoadBitmapResource(pDC, static_cast<uint32_t>(m_nBuiltInBitmap));
    // A missing resource is drawn and sized as the placeholder.
    size = picture.HasBitmap() ? picture.GetBitmapSize()
                               : PictureSizeType{CPicture::PlaceholderSize, CPicture::PlaceholderSize};
    return picture.HasBitmap();
}

// Makes sure a bitmap good enough for maxSize is in memory. A cached one is kept without asking
// whether the file has changed; after a load, the file information and the size are taken anew to
// match it.
bool CMultimedia::LoadPicture(CDC* pDC, PictureSizeType maxSize)
{
    const NoteCachesOnExit note{this};
    if (m_nBuiltInBitmap != 0) {
        m_pFileInformation.reset();
        return LoadBuiltInBitmap(pDC, m_picture, m_pictureSize);
    }
    const QString path = GetSystemPath();
    if (m_picture.HasBitmap()) {
        const PictureSizeType natural = m_picture.GetImageSize(path);
        const uint32_t width = m_picture.GetBitmapSize().nWidth;
        // The cached bitmap is too small only if the file has more to give and the caller wants
        // more. With a file 1000 wide and a bitmap 200 wide, a request for 400 loads again and one
        // for 150 does not; if the file itself is 200 wide, the bitmap stays for both.
        if (width < natural.nWidth && width < maxSize.nWidth)
            m_picture.Free();
        else
            return true;
    }
    if (m_picture.Load(pDC, path, maxSize)) {
        m_pFileInformation = TakeFileInformation(path);
        // If the file can no longer be examined, the zero width makes GetPictureSize measure
        // again.
        m_pictureSize = m_pFileInformation ? m_picture.GetImageSize(path) : PictureSizeType{0, 0};
        return true;
    }
    // Without file information HasFileChanged answers true, so GetPictureSize tries the file again
    // should it turn up later.
    m_pFileInformation.reset();
    m_pictureSize = m_picture.GetBitmapSize();
    return false;
}

// Follows the width rule of LoadPicture for the smaller cache. It leaves the file information
// alone, since that record is compared only for the size of the full picture.
bool CMultimedia::LoadThumbnail(CDC* pDC, PictureSizeType maxSize)
{
    const NoteCachesOnExit note{this};
    if (m_nBuiltInBitmap != 0)
        return LoadBuiltInBitmap(pDC, m_thumbnail, m_thumbnailSize);
    const QString path = GetSystemPath();
    if (m_thumbnail.HasBitmap()) {
        const PictureSizeType natural = m_thumbnail.GetImageSize(path);
        const uint32_t width = m_thumbnail.GetBitmapSize().nWidth;
        if (width < natural.nWidth && width < maxSize.nWidth)
            m_thumbnail.Free();
        else
            return true;
    }
    if (m_thumbnail.Load(pDC, path, maxSize)) {
        m_thumbnailSize = m_thumbnail.GetImageSize(path);
        return true;
    }
    m_thumbnailSize = {CPicture::PlaceholderSize, CPicture::PlaceholderSize};
    return false;
}

void CMultimedia::Draw(CDC* pDC, const CRect& rect)
{
    const NoteCachesOnExit note{this};
    // The result is not looked at: the picture is asked to draw itself after a failed load too.
    // The rectangle's size is the largest wanted, so drawing into a wider one can load the file
    // again.
    LoadPicture(pDC, {static_cast<uint32_t>(rect.Width()), static_cast<uint32_t>(rect.Height())});
    m_picture.Draw(pDC, rect);
}

QString CMultimedia::GetSourceNameForCopies() const
{
    // Empty for a built-in bitmap, as no file stands behind it that a copy could be made from.
    return m_nBuiltInBitmap != 0 ? QString() : GetSystemPath();
}

PictureSizeType CMultimedia::SavePictureAsJpeg(const QString& path, uint32_t quality, PictureSizeType maxSize)
{
    return m_picture.SaveAsJpeg(path, quality, maxSize, {}, GetSourceNameForCopies());
}

PictureSizeType CMultimedia::SaveThumbnailAsJpeg(const QString& path, uint32_t quality, PictureSizeType maxSize,
                                                 const std::function<void()>& beforeChange)
{
    return m_thumbnail.SaveAsJpeg(path, quality, maxSize, beforeChange, GetSourceNameForCopies());
}

void CMultimedia::FreePicture()
{
    const NoteCachesOnExit note{this};
    // A built-in bitmap stays loaded, so such an item goes on counting as one that holds a cache.
    if (m_nBuiltInBitmap == 0)
        m_picture.Free();
}

void CMultimedia::FreeThumbnail()
{
    const NoteCachesOnExit note{this};
    if (m_nBuiltInBitmap == 0)
        m_thumbnail.Free();
}

// Writes and reads title, file, note, date and document flag in this one order; both branches must
// change together or older archives no longer read. The built-in bitmap number, the id, the sizes
// and the caches are not stored.
void CMultimedia::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strTitle << m_strFile;
        ar.WriteObject(m_pNote.get());
        m_date.Serialize(ar);
        ar << static_cast<uint8_t>(m_nDocument ? 1 : 0);
        return;
    }
    ar >> m_strTitle >> m_strFile;
    ReadOwned(ar, m_pNote);
    m_date.Serialize(ar);
    if (ArchiveVersionFrom(u"2.2")) {
        uint8_t flag = 0;
        ar >> flag;
        // Any byte other than 1 reads as a picture.
        m_nDocument = flag == 1 ? 1 : 0;
    } else {
        // Archives before 2.2 hold no flag byte, and reading one would take a byte of whatever
        // comes next, so the file name decides instead.
        m_nDocument = IsPictureFileName(m_strFile) ? 0 : 1;
    }
}

// The caller owns the new item. The allocation gives null instead of throwing, so that running out
// of memory is reported through ThrowOutOfMemory.
CMultimedia* NewMultimedia()
{
    CMultimedia* p = new (std::nothrow) CMultimedia();
    if (!p)
        ThrowOutOfMemory();
    return p;
}

CMultimedia* NewMultimediaCopy(const CMultimedia& other)
{
    CMultimedia* p = new (std::nothrow) CMultimedia(other);
    if (!p)
        ThrowOutOfMemory();
    return p;
}

} // namespace Tolvhus
