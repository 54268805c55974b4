/*
 * Mirrors one text file as a tree of keys and values in memory and gives access to it by path. A
 * reading call takes the mutex, reloads the tree if the file's stamp has changed and looks its key
 * up; a changing call goes through Change, which holds the lock file around the same steps and
 * saves afterwards. A reload replaces all nodes, so an open key keeps a path, and node pointers
 * are good only while the mutex is held. Loading and saving run through ImportText and ExportText,
 * which must stay able to understand each other. Methods ending in Locked expect the caller to
 * hold the mutex.
 */
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <map>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace Tolvhus::Platform {

namespace {

const QString kRootName = QStringLiteral("HKEY_CURRENT_USER");
const QString kHeader5 = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kHeader4 = QStringLiteral("REGEDIT4");

// Names compare by their characters upper-cased one by one, so that a name
// never changes its length.
QString Fold(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded)
        c = c.toUpper();
    return folded;
}

// A backslash would split the name into two levels, and a line break would tear its section line
// in the file apart.
bool IsValidKeyName(const QString& name)
{
    return !name.isEmpty() && name.size() <= MaxKeyNameLength && !name.contains(u'\\') &&
           !name.contains(u'\n') && !name.contains(u'\r');
}

// An empty name is allowed and stands for the key's default value, written as "@". Backslashes are
// allowed as well, since Quote escapes them.
bool IsValidValueName(const QString& name)
{
    return !name.contains(u'\n') && !name.contains(u'\r');
}

// An empty side adds no backslash; an empty level would make SplitPath refuse the joined path.
QString JoinPath(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + u'\\' + b;
}

// Escapes just the backslash and the quote, the counterpart of ParseQuoted: C:\a becomes "C:\\a".
// Other characters pass unchanged, so line breaks must be kept out beforehand.
QString Quote(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

// The text of a REG_SZ value that a quoted text can carry exactly; false for
// data of another shape.
bool WellFormedText(const QByteArray& data, QString* text)
{
    if (data.size() < 2 || data.size() % 2 != 0)
        return false;
    // The number of characters without the terminating null. The bytes 61 00 00 00 give n = 1 and
    // the text "a"; two zero bytes give n = 0 and an empty text.
    const qsizetype n = data.size() / 2 - 1;
    QString s(n, Qt::Uninitialized);
    for (qsizetype i = 0; i <= n; ++i) {
        const char16_t c = qFromLittleEndian<char16_t>(data.constData() + 2 * i);
        // The text is handed out only when the last unit is the null; until then the caller's
        // variable stays untouched.
        if (i == n)
            return c == 0 && (*text = s, true);
        // Also refuses a null before the end. Such data is exported as hex bytes, which keep it
        // exact.
        if (c < 0x20)
            return false;
        s[i] = QChar(c);
    }
    return false;
}

QString HexBytes(const QByteArray& data)
{
    QString out;
    out.reserve(data.size() * 3);
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (i > 0)
            out += u',';
        // The cast to an unsigned byte prevents sign extension: 0xFF must print as "ff", not
        // "ffffffff".
        out += QString::asprintf("%02x", static_cast<uint8_t>(data[i]));
    }
    return out;
}

QByteArray TextData(const QString& text)
{
    // One unit longer than the text and filled with zeros, so the terminating null is already in
    // place: "a" gives 61 00 00 00.
    QByteArray data((text.size() + 1) * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<char16_t>(text[i].unicode(), data.data() + 2 * i);
    return data;
}

// Reads a quoted text starting at pos (at the opening quote); pos ends after
// the closing quote.
bool ParseQuoted(const QString& line, qsizetype& pos, QString* out)
{
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    ++pos;
    out->clear();
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c == u'"')
            return true;
        // Whatever follows a backslash is taken literally, so \n inside a quoted text yields the
        // letter n, not a line break.
        if (c == u'\\' && pos < line.size())
            *out += line[pos++];
        else
            *out += c;
    }
    return false;
}

bool ParseHexBytes(const QString& text, QByteArray* out)
{
    out->clear();
    const QString trimmed = text.trimmed();
    // No bytes at all is valid data: this is how an empty value such as hex(1): reads back.
    if (trimmed.isEmpty())
        return true;
    for (const QString& part : trimmed.split(u',')) {
        const QString p = part.trimmed();
        bool ok = false;
        const uint v = p.toUInt(&ok, 16);
        // An empty part fails too, so "01,,02" or a trailing comma makes the whole list
        // unreadable.
        if (!ok || p.size() > 2 || v > 0xFF)
            return false;
        out->append(static_cast<char>(v));
    }
    return true;
}

// Holds the lock file of the store while one change is made. A lock that
// cannot be had does not stop the change.
class CFileLock {
public:
    explicit CFileLock(const QString& path)
    {
#ifdef Q_OS_UNIX
        // flock: released by the system when the holder ends, never stale.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Waits without a time limit until the other holders have let go.
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
#else
        m_lock = std::make_unique<QLockFile>(path);
        // Waits at most two seconds and then goes on, with or without the lock.
        m_lock->tryLock(2000);
#endif
    }
    ~CFileLock()
    {
#ifdef Q_OS_UNIX
        // Closing the descriptor gives up the flock. The lock file itself stays on disk for the
        // next change.
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

private:
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};

} // namespace

// One key of the tree. A node owns its subkeys, so erasing a child from the map frees everything
// beneath it.
struct CSettingsStore::CNode {
    struct CValue {
        QString m_strName;
        uint32_t m_nType = REG_NONE;
        QByteArray m_data;
    };

    QString m_strName;
    // A vector in order of creation, which EnumValue exposes through its index; replacing a
    // value's data does not move it.
    std::vector<CValue> m_values;
    std::map<QString, std::unique_ptr<CNode>> m_children; // by folded name

    CValue* FindValue(const QString& name)
    {
        const QString folded = Fold(name);
        for (CValue& v : m_values) {
            if (Fold(v.m_strName) == folded)
                return &v;
        }
        return nullptr;
    }

    CNode* Child(const QString& name)
    {
        auto it = m_children.find(Fold(name));
        return it == m_children.end() ? nullptr : it->second.get();
    }

    // Finds or creates the subkey. The flag is only ever raised, not cleared, so one variable can
    // gather the outcome over several levels; the caller starts it at false. An existing key keeps
    // the spelling it was created with.
    CNode* AddChild(const QString& name, bool* created)
    {
        std::unique_ptr<CNode>& slot = m_children[Fold(name)];
        if (!slot) {
            slot = std::make_unique<CNode>();
            slot->m_strName = name;
            *created = true;
        }
        return slot.get();
    }

    // Returns whether anything changed. Storing the same type and bytes again answers false, which
    // spares Change a rewrite of the file.
    bool SetValue(const QString& name, uint32_t type, const QByteArray& data)
    {
        if (CValue* v = FindValue(name)) {
            if (v->m_nType == type && v->m_data == data)
                return false;
            v->m_nType = type;
            v->m_data = data;
            return true;
        }
        m_values.push_back(CValue{name, type, data});
        return true;
    }
};

// ---------------------------------------------------------------------------
// CSettingsStore

CSettingsStore::CSettingsStore(QString filePath)
    : m_strFilePath(std::move(filePath)), m_root(std::make_unique<CNode>())
{
    m_root->m_strName = kRootName;
}

CSettingsStore::~CSettingsStore() = default;

QString CSettingsStore::DefaultFilePath()
{
    QString dir = qEnvironmentVariable("OVRELUND_CONFIG_DIR");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
              QStringLiteral("/ovrelund");
    return dir + QStringLiteral("/settings.reg");
}

CSettingsStore& CSettingsStore::Instance()
{
    static CSettingsStore store(DefaultFilePath());
    return store;
}

// A missing file gives the default stamp. On Unix the inode is part of it: a save renames a new
// file into place, so a rewrite can show even when size and time are equal.
CSettingsStore::CStamp CSettingsStore::StatFile() const
{
    CStamp stamp;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(m_strFilePath).constData(), &st) != 0)
        return stamp;
    stamp.m_bExists = true;
    stamp.m_nSize = st.st_size;
    stamp.m_nTime = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.m_nInode = st.st_ino;
#else
    QFileInfo info(m_strFilePath);
    if (!info.exists())
        return stamp;
    stamp.m_bExists = true;
    stamp.m_nSize = info.size();
    stamp.m_nTime = info.lastModified().toMSecsSinceEpoch();
#endif
    return stamp;
}

void CSettingsStore::SyncLocked()
{
    const CStamp now = StatFile();
    // The loaded flag is needed beside the stamp, because a store that has read nothing yet holds
    // the same default stamp as a missing file.
    if (m_bLoaded && now == m_stamp)
        return;
    // The stamp is taken before the file is read. If another instance writes in between, the next
    // call sees a different stamp and reads again; a stamp taken afterwards could hide that write.
    m_stamp = now;
    m_bLoaded = true;
    LoadLocked();
}

void CSettingsStore::LoadLocked()
{
    QFile f(m_strFilePath);
    if (!f.open(QIODevice::ReadOnly)) {
        // No file yet (or none any more): nothing is stored.
        m_root = std::make_unique<CNode>();
        m_root->m_strName = kRootName;
        return;
    }
    const QByteArray bytes = f.readAll();
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        // Whole 16-bit units after the two bytes of the mark; an odd last byte is dropped.
        const qsizetype n = (bytes.size() - 2) / 2;
        text.resize(n);
        for (qsizetype i = 0; i < n; ++i)
            text[i] = QChar(qFromLittleEndian<char16_t>(bytes.constData() + 2 + 2 * i));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        text = QString::fromUtf8(bytes);
    }
    // Takes the mutex a second time in the same thread, which works because it is recursive.
    ImportText(text);
}

bool CSettingsStore::SaveLocked()
{
    // The store is already loaded at this point, so ExportText writes the tree as it stands in
    // memory, including the change just made, without reading the file again.
    const QString text = ExportText();
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    bytes.append("\xFF\xFE", 2);
    for (QChar c : text) {
        char le[2];
        qToLittleEndian<char16_t>(c.unicode(), le);
        bytes.append(le, 2);
    }
    QDir().mkpath(QFileInfo(m_strFilePath).absolutePath());
#ifdef Q_OS_UNIX
    // A whole new file renamed over the old one, so that a reader never sees
    // half a file; without the flush to disk of QSaveFile, which would make
    // every setting written cost a disk round trip.
    const QString temp = m_strFilePath + QStringLiteral(".tmp%1").arg(QCoreApplication::applicationPid());
    {
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush()) {
            f.close();
            QFile::remove(temp);
            return false; // the change stays in memory for this run
        }
    }
    // On failure the old file and the old stamp both remain, so the changed tree stays in use
    // until the file itself changes.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(m_strFilePath).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
#else
    QSaveFile f(m_strFilePath);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return false; // the change stays in memory for this run
#endif
    // Records our own write, so that the next SyncLocked does not take it for a foreign one and
    // load it back. The file lock is still held by Change here.
    m_stamp = StatFile();
    return true;
}

template <typename F>
bool CSettingsStore::Change(F&& change)
{
    // Guards against the other threads of this process; the file lock below guards against other
    // processes. Both are held until the file is written.
    std::lock_guard guard(m_mutex);
    // Other instances write the same file: take its lock, read what they
    // wrote, change, write back.
    QDir().mkpath(QFileInfo(m_strFilePath).absolutePath());
    // A separate file is locked because each save replaces the settings file: a lock on that would
    // cling to the old file, while newcomers would lock the new one. The folder must exist by now
    // for the lock file to be created.
    CFileLock lock(m_strFilePath + QStringLiteral(".lock"));
    // Has to come after the lock and before the change. Changing an outdated tree and saving it
    // would wipe out what another instance wrote.
    SyncLocked();
    bool changed = false;
    const bool result = change(changed);
    if (changed)
        SaveLocked();
    // This is the answer of the change itself; whether the file could be written does not enter
    // into it.
    return result;
}

// An empty path has no levels and is valid. Empty levels are kept by the split and then refused,
// so a leading, trailing or doubled backslash makes the path malformed.
bool CSettingsStore::SplitPath(const QString& path, QStringList* parts)
{
    parts->clear();
    if (path.isEmpty())
        return true;
    *parts = path.split(u'\\');
    for (const QString& p : *parts) {
        if (!IsValidKeyName(p))
            return false;
    }
    return true;
}

// An empty path gives the root; a malformed or unknown one gives null. The next reload invalidates
// the pointer, so callers hold the mutex for as long as they use it.
CSettingsStore::CNode* CSettingsStore::Find(const QString& path)
{
    QStringList parts;
    if (!SplitPath(path, &parts))
        return nullptr;
    CNode* node = m_root.get();
    for (const QString& p : parts) {
        node = node->Child(p);
        if (!node)
            return nullptr;
    }
    return node;
}

QString CSettingsStore::ExportText()
{
    std::lock_guard guard(m_mutex);
    // Loads only if nothing is in memory yet. Later changes by other instances are not looked for
    // here.
    if (!m_bLoaded)
        SyncLocked();
    QString out = kHeader5 + QStringLiteral("\r\n\r\n");
    // A std::function because the lambda calls itself for the subkeys. Each key comes before its
    // children, and those follow in the order of their folded names.
    std::function<void(const CNode&, const QString&, bool)> write = [&](const CNode& node, const QString& path,
                                                                        bool isRoot) {
        // The root gets a section only if it holds values. Other keys get one even when empty, or
        // they would vanish on the next load.
        if (!isRoot || !node.m_values.empty()) {
            out += u'[' + path + QStringLiteral("]\r\n");
            for (const CNode::CValue& v : node.m_values) {
                out += v.m_strName.isEmpty() ? QStringLiteral("@") : Quote(v.m_strName);
                out += u'=';
                QString text;
                // The short forms are used only where they restore the exact bytes. A REG_DWORD of
                // 0a 00 00 00 becomes dword:0000000a, while one of two bytes falls through to
                // hex(4): with its type kept.
                if (v.m_nType == REG_SZ && WellFormedText(v.m_data, &text))
                    out += Quote(text);
                else if (v.m_nType == REG_DWORD && v.m_data.size() == 4)
                    out += QString::asprintf("dword:%08x", qFromLittleEndian<uint32_t>(v.m_data.constData()));
                else if (v.m_nType == REG_BINARY)
                    out += QStringLiteral("hex:") + HexBytes(v.m_data);
                else
                    out += QString::asprintf("hex(%x):", v.m_nType) + HexBytes(v.m_data);
                out += QStringLiteral("\r\n");
            }
            out += QStringLiteral("\r\n");
        }
        for (const auto& [folded, child] : node.m_children)
            write(*child, path + u'\\' + child->m_strName, false);
    };
    write(*m_root, kRootName, true);
    return out;
}

// Replaces the whole tree instead of merging into it. Only memory is filled: neither the file nor
// the stamp is touched.
void CSettingsStore::ImportText(const QString& text)
{
    std::lock_guard guard(m_mutex);
    m_bLoaded = true;
    m_root = std::make_unique<CNode>();
    m_root->m_strName = kRootName;
    // The key that receives the values. Null means that the lines up to the next usable section
    // are dropped.
    CNode* current = nullptr;

    const QStringList raw = text.split(u'\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString line = raw[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // A line of hex bytes may go on over the next lines.
        if (!line.startsWith(u'[')) {
            // Joins the continued lines before anything is parsed: "01,\" followed by an indented
            // "02" becomes "01,02". A quoted path ending in a backslash is not affected, as its
            // line ends with the closing quote.
            while (line.endsWith(u'\\') && i + 1 < raw.size()) {
                line.chop(1);
                QString next = raw[++i];
                if (next.endsWith(u'\r'))
                    next.chop(1);
                line += next.trimmed();
            }
        }
        if (line == kHeader5 || line == kHeader4 || line.startsWith(u';'))
            continue;

        if (line.startsWith(u'[')) {
            // Reset first, so that the values of an unreadable or foreign section do not land in
            // the key before it.
            current = nullptr;
            const QString trimmed = line.trimmed();
            if (!trimmed.endsWith(u']'))
                continue;
            const QString path = trimmed.mid(1, trimmed.size() - 2);
            if (path.startsWith(u'-'))
                continue; // a deletion in an import file: nothing to keep
            QString rest;
            if (path.compare(kRootName, Qt::CaseInsensitive) == 0) {
                current = m_root.get();
                continue;
            }
            if (!path.startsWith(kRootName + u'\\', Qt::CaseInsensitive))
                continue; // another hive
            QStringList parts;
            if (!SplitPath(path.mid(kRootName.size() + 1), &parts))
                continue;
            CNode* node = m_root.get();
            bool created = false;
            // Missing parents are created on the way, so a section needs none for its parents. A
            // section that appears twice adds to the same key.
            for (const QString& p : parts)
                node = node->AddChild(p, &created);
            current = node;
            continue;
        }

        if (!current)
            continue;
        qsizetype pos = 0;
        QString name;
        if (line.startsWith(u'@')) {
            // The name stays empty, which is how the default value is stored.
            pos = 1;
        } else if (!ParseQuoted(line, pos, &name)) {
            continue;
        }
        if (pos >= line.size() || line[pos] != u'=')
            continue;
        const QString data = line.mid(pos + 1).trimmed();
        uint32_t type = REG_NONE;
        QByteArray bytes;
        if (data.startsWith(u'"')) {
            qsizetype p = 0;
            QString value;
            // The closing quote must be the last character; with anything behind it the line is
            // skipped.
            if (!ParseQuoted(data, p, &value) || p != data.size())
                continue;
            type = REG_SZ;
            bytes = TextData(value);
        } else if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            const QString digits = data.mid(6).trimmed();
            bool ok = false;
            const uint v = digits.toUInt(&ok, 16);
            // Up to eight digits, so that the number fits the four bytes stored below; fewer are
            // accepted, and "a" reads as 10.
            if (!ok || digits.isEmpty() || digits.size() > 8)
                continue;
            type = REG_DWORD;
            bytes.resize(4);
            qToLittleEndian<uint32_t>(v, bytes.data());
        } else if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
            if (!ParseHexBytes(data.mid(4), &bytes))
                continue;
            type = REG_BINARY;
        } else if (data.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
            const qsizetype close = data.indexOf(QLatin1String("):"));
            bool ok = false;
            // For "hex(4):01,02" close is 5, so the type is the single character at index 4 and
            // the bytes start at index 7. A missing "):" is caught by the test below, before the
            // type is used.
            type = data.mid(4, close - 4).toUInt(&ok, 16);
            if (close < 0 || !ok || !ParseHexBytes(data.mid(close + 2), &bytes))
                continue;
        } else {
            continue; // "-" (a deletion) or something unknown
        }
        // If a name occurs twice in a key, the later data wins, at the place and in the spelling
        // of the first.
        current->SetValue(name, type, bytes);
    }
}

// ---------------------------------------------------------------------------
// CRegKey

CRegKey CRegKey::CreateKey(const QString& subPath) const
{
    if (!m_pStore)
        return {};
    QStringList parts;
    if (!CSettingsStore::SplitPath(subPath, &parts))
        return {};
    const QString path = JoinPath(m_strPath, subPath);
    {
        // Tries first under the mutex alone. Opening a key that already exists then needs neither
        // the file lock nor a write.
        std::lock_guard guard(m_pStore->m_mutex);
        m_pStore->SyncLocked();
        if (m_pStore->Find(path))
            return CRegKey(m_pStore, path);
    }
    const bool ok = m_pStore->Change([&](bool& changed) {
        // Looked up anew, since the tree may have been reloaded since the first try. If this key
        // itself is gone, nothing is created and the result is a closed key.
        CSettingsStore::CNode* node = m_pStore->Find(m_strPath);
        if (!node)
            return false;
        for (const QString& p : parts)
            node = node->AddChild(p, &changed);
        return true;
    });
    return ok ? CRegKey(m_pStore, path) : CRegKey();
}

CRegKey CRegKey::OpenKey(const QString& subPath) const
{
    if (!m_pStore)
        return {};
    // Not checked here: Find answers null for a malformed path, which gives a closed key just like
    // a missing one.
    const QString path = JoinPath(m_strPath, subPath);
    std::lock_guard guard(m_pStore->m_mutex);
    m_pStore->SyncLocked();
    return m_pStore->Find(path) ? CRegKey(m_pStore, path) : CRegKey();
}

bool CRegKey::QueryValue(const QString& name, uint32_t* type, QByteArray* data) const
{
    if (!m_pStore)
        return false;
    std::lock_guard guard(m_pStore->m_mutex);
    m_pStore->SyncLocked();
    CSettingsStore::CNode* node = m_pStore->Find(m_strPath);
    if (!node)
        return false;
    const CSettingsStore::CNode::CValue* v = node->FindValue(name);
    if (!v)
        return false;
    // Either pointer may be null if the caller does not want that part. On failure neither is
    // written.
    if (type)
        *type = v->m_nType;
    if (data)
        *data = v->m_data;
    return true;
}

bool CRegKey::SetValue(const QString& name, uint32_t type, const QByteArray& data) const
{
    if (!m_pStore || !IsValidValueName(name))
        return false;
    return m_pStore->Change([&](bool& changed) {
        CSettingsStore::CNode* node = m_pStore->Find(m_strPath);
        if (!node)
            return false;
        // Storing what is already there counts as success but leaves changed false, so the file is
        // not rewritten.
        changed = node->SetValue(name, type, data);
        return true;
    });
}

bool CRegKey::DeleteValue(const QString& name) const
{
    if (!m_pStore)
        return false;
    return m_pStore->Change([&](bool& changed) {
        CSettingsStore::CNode* node = m_pStore->Find(m_strPath);
        if (!node)
            return false;
        const QString folded = Fold(name);
        for (auto it = node->m_values.begin(); it != node->m_values.end(); ++it) {
            if (Fold(it->m_strName) == folded) {
                node->m_values.erase(it);
                changed = true;
                return true;
            }
        }
        // A value that does not exist is reported as false, and the file is left alone.
        return false;
    });
}

bool CRegKey::DeleteKey(const QString& subPath) const
{
    return DeleteSubkey(subPath, false);
}

bool CRegKey::DeleteTree(const QString& subPath) const
{
    return DeleteSubkey(subPath, true);
}

bool CRegKey::DeleteSubkey(const QString& subPath, bool withSubkeys) const
{
    // An empty path would mean this key itself, which cannot be deleted through its own handle. It
    // also guarantees that takeLast below finds a level.
    if (!m_pStore || subPath.isEmpty())
        return false;
    return m_pStore->Change([&](bool& changed) {
        QStringList parts;
        if (!CSettingsStore::SplitPath(subPath, &parts))
            return false;
        const QString last = parts.takeLast();
        // With this key at "Software" and the path "A\B", the parent is "Software\A" and the last
        // level "B". The parent is needed because the node is removed from its map.
        CSettingsStore::CNode* parent = m_pStore->Find(JoinPath(m_strPath, parts.join(u'\\')));
        CSettingsStore::CNode* node = parent ? parent->Child(last) : nullptr;
        // Without its subkeys only a key that has none is deleted.
        if (!node || (!withSubkeys && !node->m_children.empty()))
            return false;
        parent->m_children.erase(Fold(last));
        changed = true;
        return true;
    });
}

bool CRegKey::EnumKey(uint32_t index, QString* name) const
{
    if (!m_pStore)
        return false;
    std::lock_guard guard(m_pStore->m_mutex);
    m_pStore->SyncLocked();
    CSettingsStore::CNode* node = m_pStore->Find(m_strPath);
    if (!node || index >= node->m_children.size())
        return false;
    // The map is sorted by folded name, and the index is only a position in it. Deleting a subkey
    // moves the later ones down, so a loop that deletes as it goes should ask for index 0 again.
    // The name pointer must not be null here.
    auto it = node->m_children.begin();
    std::advance(it, index);
    *name = it->second->m_strName;
    return true;
}

bool CRegKey::EnumValue(uint32_t index, QString* name, uint32_t* type, QByteArray* data) const
{
    if (!m_pStore)
        return false;
    std::lock_guard guard(m_pStore->m_mutex);
    m_pStore->SyncLocked();
    CSettingsStore::CNode* node = m_pStore->Find(m_strPath);
    // Covers a deleted key and the end of the list alike, so a caller cannot tell them apart by
    // the result.
    if (!node || index >= node->m_values.size())
        return false;
    const CSettingsStore::CNode::CValue& v = node->m_values[index];
    if (name)
        *name = v.m_strName;
    if (type)
        *type = v.m_nType;
    if (data)
        *data = v.m_data;
    return true;
}

} // namespace Tolvhus::Platform
