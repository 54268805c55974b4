// Replacing a file whole. The new content goes into a temporary file beside
// the file (hidden, in the same folder, its name this process's own: see
// MakeWholeFileTemporaryName), which takes the file's name only once the
// content is complete, so that the name holds the earlier file or the whole
// new one and nothing between. A write that fails, or a filling or change
// notice that throws, closes and removes its temporary and leaves the
// earlier file as it was. A file that is not there yet is made under its own
// name and removed again when its write fails. A folder in the file's place
// is refused, as a write of the file itself would refuse it. A symbolic link
// at the name is replaced itself; nothing is written where it points.
//
// A replaced file is a new file under the old name: it keeps the earlier
// file's permission bits (see ReplaceFileWhole), but gets the running user as
// its owner, and loses the earlier file's ACLs and its other hard links.
//
// One fallback writes in place: where the folder refuses to let a temporary
// be made or take the file's name (EACCES, EPERM: a folder the user may not
// add to, someone else's file in a sticky folder), a regular file that is
// there is emptied and written in place, as far as the file itself may be
// written. A write refused part-way then leaves it cut. A link at the name is
// never written through: the fallback refuses it with the folder's error.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace Tolvhus {

// Which files without write permission a writer refuses to replace.
enum class ReadOnlyRule {
    // Those that this process may not write, as an open for writing would.
    AsOpen,
    // Those without their owner's write permission, whoever writes (root
    // too).
    Owner,
    // None: such a file is replaced like any other.
    None,
};

struct WholeFileRules {
    ReadOnlyRule readOnly = ReadOnlyRule::AsOpen;
    // The content is on the disk before the file takes the name.
    bool sync = false;
    // Called once, before the file's name holds anything but the earlier
    // file: before a whole temporary takes the name, once a new file is made
    // (before its first byte), or once a file to be written in place is
    // opened (before it is emptied); never when the write fails before that (a file refused, a new
    // file or temporary that cannot be made, a temporary that cannot be
    // filled). When it throws, a temporary or a new file goes again, and the
    // exception goes on.
    std::function<void()> beforeChange;
};

// Which step of a replacement failed: making the file or writing it.
enum class WholeFileStep { Create, Write };

// Replaces the file at `path` ("\" and "/" both separators) with what `fill`
// writes into the descriptor it is given (0, or the error number). A regular
// file replaced keeps its permission bits, without the set-user-id,
// set-group-id and sticky bits; the temporary never has more than those
// bits, and has them before the first byte goes in. A new file (or one that
// replaces no regular file) gets the usual bits of a new file. Answers 0, or
// the error number with the step that failed in `failed`.
int ReplaceFileWhole(const QString& path, const std::function<int(int fd)>& fill, const WholeFileRules& rules,
                     WholeFileStep* failed = nullptr);

// Replaces the file with the bytes (ReplaceFileWhole). A failure throws
// CException code 2 with 40018 (the file cannot be made) or 40051 (it cannot
// be written), naming the path in the system's form.
void WriteFileWhole(const QString& path, const QByteArray& bytes, const WholeFileRules& rules = {});

// Writes all the bytes to the descriptor; 0 or the error number.
int WriteAllBytes(int fd, const char* bytes, qsizetype count);

// The name of the temporary `number` of the process `process` beside the file
// `name`: ".name.ovl~process-number", the file's name shortened at its end
// (to whole characters) so that the temporary's name is never longer than a
// file name may be (NAME_MAX bytes in the system's encoding). Each process
// numbers its temporaries on, so that no two writers, in one process or in
// two, take one name.
QString MakeWholeFileTemporaryName(const QString& name, qint64 process, quint64 number);
// Whether a name of a folder has the form of a temporary, of any process.
bool IsWholeFileTemporaryName(const QString& name);
// Whether it is a temporary whose process is gone: what a write cut short (a
// crash, a kill) left, which may go. A temporary of a running process (this
// one too) is that process's, and stays.
bool IsLeftWholeFileTemporary(const QString& name);

// Calls `watch` (null: none) with the path of each file that is filled (a
// temporary, or a new file under its own name) when it has been made and
// again when it has its final permission bits, before the first byte goes
// in; for the tests.
void SetWholeFileWatch(void (*watch)(const QString& file));

} // namespace Tolvhus
