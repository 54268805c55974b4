// Replacing a file whole. The new content goes into a temporary file beside
// the file (".name.ovl-N": hidden, in the same folder), which takes the file's
// name only once the content is complete, so that the name holds the earlier
// file or the whole new one and nothing between. A write that fails removes
// its temporary and leaves the earlier file as it was. A file that is not
// there yet is made under its own name and removed again when its write
// fails. A folder in the file's place is refused, as a write of the file
// itself would refuse it. Where the folder lets no temporary be made there,
// or lets none take the file's name, a regular file is written in place
// instead, as far as the file itself may be written.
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
    // Called once, just before the file is touched: before a whole
    // temporary takes its name, before a new file is made, or before a file
    // written in place is emptied; never when the write fails before that (a
    // file refused, a temporary that cannot be made or filled).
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

// The name of a temporary beside the file `name` (".name.ovl-N"), and whether
// a name of a folder has that form: such a file is what a write cut short (a
// crash, a kill) left, and may go.
QString MakeWholeFileTemporaryName(const QString& name, int number);
bool IsWholeFileTemporaryName(const QString& name);

// Calls `watch` (null: none) with the path of each file that is filled (a
// temporary, or a new file under its own name) when it has been made and
// again when it has its final permission bits, before the first byte goes
// in; for the tests.
void SetWholeFileWatch(void (*watch)(const QString& file));

} // namespace Tolvhus
