// CMultimedia: a person's picture (a file in the archive's picture folder)
// or document link (any other file by its full path, or a web or mail
// address), with the bitmaps, sizes and file identity cached for pictures.
#pragma once

#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/pictures/Picture.h"
#include "model/Note.h"

#include <QDateTime>
#include <QIcon>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace Tolvhus {

// The installed archive's picture folder without a trailing backslash; empty
// when none is set or no archive is installed.
QString GetPhotoFolder();

// True when the path's upper-case extension is one of the picture formats.
bool IsPictureFileName(const QString& path);

class CMultimedia : public CObject {
    OVL_DECLARE_SERIAL(CMultimedia)
public:
    // What is remembered of a picture file when it was loaded.
    struct FileInformationType {
        int64_t m_nLastWriteTime = 0; // milliseconds since the epoch
        uint64_t m_nSize = 0;
    };

    CMultimedia();
    CMultimedia(const CMultimedia& other);
    CMultimedia& operator=(const CMultimedia&) = delete;
    ~CMultimedia() override;

    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title) { m_strTitle = title; }
    const QString& GetFile() const { return m_strFile; }
    // Sets the path and forgets everything cached for the old file.
    void SetFile(const QString& path);
    const CDate& GetDate() const { return m_date; }
    void SetDate(const CDate& date) { m_date.Copy(date); }
    bool IsDocument() const { return m_nDocument != 0; }
    int32_t GetDocumentFlag() const { return m_nDocument; }
    void SetDocumentFlag(int32_t flag) { m_nDocument = flag ? 1 : 0; }
    int32_t GetId() const { return m_nId; }

    CNote GetNote() const { return CopyOfNote(m_pNote); }
    const CNote* GetNotePtr() const { return m_pNote.get(); }
    // Removes the note when its public text is blank, else copies it.
    void SetNote(const CNote& note);

    QString GetFullPath() const;
    QString GetFileName() const;
    QString GetFileTitle() const;
    QString GetFileExtension() const;
    bool IsWebLink() const;
    int OpenLink(QWidget* owner) const;
    // The icon of a link list at a size class: the desktop's icon for web
    // pages for a web or mail address, the desktop's icon for the file's
    // type for a document, the program's own icon for a document whose file
    // cannot be read.
    QIcon GetIcon(uint32_t sizeClass) const;

    QString GetDateText(const CLanguage& language) const;
    QString GetDateAndNoteText(const CLanguage& language) const;

    PictureSizeType GetPictureSize();
    PictureSizeType ReadPictureSize();
    PictureSizeType GetThumbnailSize();
    bool HasFileChanged() const;
    CRect GetFitRect(const CRect& rect);
    PictureSizeType FitThumbnailSize(PictureSizeType maxSize) const;

    bool LoadPicture(CDC* pDC, PictureSizeType maxSize = {0, 0});
    bool LoadThumbnail(CDC* pDC, PictureSizeType maxSize = {0, 0});
    void Draw(CDC* pDC, const CRect& rect);
    // The picture and the thumbnail as JPEG files (CPicture::SaveAsJpeg). A
    // copy that fails names the picture's file in the system's form; where
    // there is none (a built-in bitmap, a stored path that leads out of the
    // picture folder), the writer's temporary.
    PictureSizeType SavePictureAsJpeg(const QString& path, uint32_t quality, PictureSizeType maxSize);
    PictureSizeType SaveThumbnailAsJpeg(const QString& path, uint32_t quality, PictureSizeType maxSize,
                                        const std::function<void()>& beforeChange = {});
    void FreePicture();
    void FreeThumbnail();
    // Whether any item of the program holds a picture or a thumbnail in
    // memory: while none does, there are no caches to release.
    static bool AnyCachesHeld();

    const CPicture& GetPicture() const { return m_picture; }
    const CPicture& GetThumbnail() const { return m_thumbnail; }
    const FileInformationType* GetFileInformation() const { return m_pFileInformation.get(); }

    void Serialize(CArchive& ar) override;

    // A bitmap resource of the program that stands in for a file (sample
    // data in previews); 0 for a record backed by a file.
    int32_t m_nBuiltInBitmap = 0;

private:
    // Loads a built-in bitmap into the picture or the thumbnail and sets
    // the size cached for it.
    bool LoadBuiltInBitmap(CDC* pDC, CPicture& picture, PictureSizeType& size);
    PictureSizeType GetBuiltInBitmapSize() const;
    static std::unique_ptr<FileInformationType> TakeFileInformation(const QString& path);
    // Counts the item among those holding a picture or thumbnail, or no more.
    void NoteCaches();
    // NoteCaches on leaving the scope, however it is left.
    struct NoteCachesOnExit {
        CMultimedia* item;
        ~NoteCachesOnExit() { item->NoteCaches(); }
    };
    // The path of the picture file on this system.
    QString GetSystemPath() const;
    // The picture file that the messages of a JPEG copy name: empty for a
    // built-in bitmap, which has none.
    QString GetSourceNameForCopies() const;

    QString m_strTitle;
    QString m_strFile;
    std::unique_ptr<CNote> m_pNote;
    CDate m_date;
    int32_t m_nDocument = 0;
    int32_t m_nId = 0;
    CPicture m_picture;
    CPicture m_thumbnail;
    std::unique_ptr<FileInformationType> m_pFileInformation;
    PictureSizeType m_pictureSize{0, 0};
    PictureSizeType m_thumbnailSize{0, 0};
    bool m_bHoldsCaches = false;
};

// The older picture record of archives of version "0.5"; read, never written.
class CPhoto : public CMultimedia {
    OVL_DECLARE_SERIAL(CPhoto)
};

// A new empty record; throws CException code 1 when memory runs out.
CMultimedia* NewMultimedia();
// A new copy of the record (texts, date, flags and note; no cached bitmaps);
// throws CException code 1 when memory runs out.
CMultimedia* NewMultimediaCopy(const CMultimedia& other);

} // namespace Tolvhus
