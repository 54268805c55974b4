// Replacing a file whole. The new content goes into a temporary file in the
// file's folder, which takes the file's name only once the content is
// complete, so that the name holds the earlier file or the whole new one and
// nothing between; the exceptions are the fallback in place and a new file of
// a writer without an unnamed temporary, both below. A write that fails, or
// a filling or change notice that throws, closes and removes its temporary
// and leaves the earlier file as it was. A folder in the file's place is
// refused, as a write of the file itself would refuse it.
//
// The temporary is hidden beside the file, its name this process's own (see
// MakeWholeFileTemporaryName), or, for a writer that asks for an unnamed one
// (WholeFileRules::unnamed), a file of the folder without a name (O_TMPFILE)
// that gets a name only at the commit: where nothing is at the file's name,
// that name itself; else (a file or a link there, or something that took
// the name meanwhile) that hidden name, and it is at once renamed over the
// file. A process killed while it writes leaves a named temporary beside
// the file; one killed while it writes an unnamed temporary leaves nothing,
// except in the moment between the temporary's naming and its rename. Where
// the file system has no unnamed files the named temporary stands in. What a
// killed process left is removed by the next write of that file whose rules
// ask for it (WholeFileRules::removeLeftovers) and by a web-site run into the
// folder.
//
// A hidden name that is taken (EEXIST) is passed over for the next one, up
// to WHOLE_FILE_NAME_TRIES names in all: when every one of them is taken,
// the opening (a named temporary) or the commit (an unnamed one) fails with
// EEXIST in the step Create, and the name holds what it held, with nothing
// of the writer's beside it.
//
// A file that is not there yet is made under its own name by a writer
// without an unnamed temporary: from its opening the name holds what has been
// written so far, a kill leaves it cut, and a write that fails removes it
// again. With an unnamed temporary a new file takes its name only once
// complete.
//
// A symbolic link at the name is replaced itself, and nothing is written
// where it points; a writer that follows links (WholeFileRules::followLink)
// instead replaces the file that the link, or the chain of links, finally
// names, in that file's own folder, and makes it when it is not there yet;
// the link stays as it was. A loop of links is refused (ELOOP).
//
// A replaced file is a new file under the old name: it keeps the earlier
// file's permission bits (see ReplaceFileWhole; for a file with an access
// control list the group bits are the list's mask, which the new file then
// has as its group bits), but gets the running user as its owner and the
// group a new file of the folder gets, and loses the earlier file's access
// control list, its other extended attributes and its other hard links.
//
// One fallback writes in place: where the folder refuses to let a temporary
// be made or take the file's name (EACCES, EPERM: a folder the user may not
// add to, someone else's file in a sticky folder, a folder that stopped
// taking new names while the content was written), and a regular file is
// there, the new content is held aside until it is complete (in memory where
// no temporary could be made, the file itself then opened before the content
// is written; else in the temporary that could not take the name, which is
// read back), and only then is the file emptied and the content copied into
// it, as far as the file itself may be written. A filling that fails or
// throws, a file that cannot be opened and content that cannot be read leave
// the file as it was; a copy refused part-way, or a process killed while it
// copies, leaves it cut. A named temporary that could not take the name stays
// beside the file when the folder does not let it go either. A link at the
// name is never written through: the fallback refuses it with the folder's
// error. Into a new name the fallback is not taken: the write fails and
// leaves no file.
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
    // The content is on the disk (fdatasync) before the file takes the name,
    // or, written in place, before the writer answers.
    bool sync = false;
    // Called once, before the file's name holds anything but the earlier
    // file: before a whole temporary takes the name, once a new file is made
    // under its own name (before its first byte), or before a file written
    // in place is emptied; never when the write fails before that (a file
    // refused, a new file or temporary that cannot be made, a temporary that
    // cannot be filled). When it throws, a temporary or a new file goes
    // again, a file to be written in place stays as it was, and the
    // exception goes on.
    std::function<void()> beforeChange;
    // The content is written into an unnamed temporary, for a new file too
    // (see above); a new file then takes its name only once complete.
    bool unnamed = false;
    // A symbolic link at the name is followed to the file it finally names,
    // which is replaced (see above).
    bool followLink = false;
    // Before the write, the temporaries of this file's name whose process is
    // gone (IsLeftWholeFileTemporary) are removed from beside it: regular
    // files only. That is judged in this process's pid namespace (see
    // there).
    bool removeLeftovers = false;
};

// The rules for a file that the user names (an export, a saved report, a
// printout into a file): an unnamed temporary, links followed, leftovers
// removed, the content on the disk before it takes the name; a file this
// process may not write is refused.
WholeFileRules UserFileRules();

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

// The CException code 2 of a failed write of the file at `path`: 40018 (the
// file cannot be made) or 40051 (it cannot be written), naming the path in
// the system's form and the reason for `error`.
[[noreturn]] void ThrowWholeFileError(const QString& path, WholeFileStep failed, int error);

// A file replaced whole by a writer that writes its content as it goes:
// Open gives a descriptor to write the new content through, Commit puts
// the complete content at the name. Until then the name holds what it held
// (but for a new file of a writer without an unnamed temporary, see above);
// a writer given up (Abandon, or dropped) leaves it so, and nothing beside
// it. Open and Commit follow ReplaceFileWhole's rules and answer 0
// or the error number, with the failed step in FailedStep(); a writer whose
// Open or Commit failed is given up. The change notice, when it throws,
// gives the writer up too, and the exception goes on.
class CWholeFileWriter {
public:
    CWholeFileWriter() = default;
    ~CWholeFileWriter();
    CWholeFileWriter(const CWholeFileWriter&) = delete;
    CWholeFileWriter& operator=(const CWholeFileWriter&) = delete;

    // Opens the new content of the file at `path` ("\" and "/" both
    // separators); a writer still open is given up first.
    int Open(const QString& path, const WholeFileRules& rules);
    bool IsOpen() const { return m_fd >= 0; }
    // Where the new content is written (-1 while not open).
    int Descriptor() const { return m_fd; }
    // A path that opens the file the new content goes into, for a writer of
    // its own (the descriptor's path of an unnamed one); empty while not
    // open. Such a writer writes into the file opened there, not at the
    // file's name.
    QString ContentPath() const;
    int Commit();
    void Abandon();
    WholeFileStep FailedStep() const { return m_failed; }

private:
    // Where the content goes until Commit.
    enum class Kind {
        New,      // the file itself, made under its own name
        Named,    // a temporary beside the file
        Unnamed,  // an unnamed temporary in the file's folder
        Aside,    // memory, copied into the file in place
    };
    int Fail(WholeFileStep step, int error);
    int OpenReplacement(bool earlier, unsigned mode, bool link);
    int OpenUnnamed(unsigned mode);
    int OpenNamed(bool earlier, unsigned mode);
    int OpenAside(int error);
    int OpenInPlace(int error);
    int NameUnnamed();
    int KeepNew();
    int InPlaceAfter(int error, int from);
    int CopyInPlace(int from);
    void TellChange();

    QByteArray m_target;     // the file, in the system's form and encoding
    QByteArray m_temporary;  // a named file that goes unless kept
    WholeFileRules m_rules;
    Kind m_kind = Kind::New;
    int m_fd = -1;
    int m_inPlace = -1;      // the file to be written in place
    bool m_bEarlier = false; // a regular file is there
    bool m_bLink = false;    // a symbolic link stands at the name
    bool m_bTold = false;
    WholeFileStep m_failed = WholeFileStep::Create;
};

// How many hidden names a writer tries for its temporary, each found taken
// (EEXIST), before it gives up with EEXIST.
constexpr int WHOLE_FILE_NAME_TRIES = 16;

// Writes all the bytes to the descriptor; 0 or the error number.
int WriteAllBytes(int fd, const char* bytes, qsizetype count);

// The name of the temporary `number` of the process `process` beside the file
// `name`: ".name.ovl~process-number", the file's name shortened at its end
// (to whole characters) so that the temporary's name is never longer than a
// file name may be: the constant NAME_MAX (255 bytes in the system's
// encoding), not the folder's own limit, which is not asked. Each process
// numbers its temporaries on, so that no two writers, in one process or in
// two, take one name.
QString MakeWholeFileTemporaryName(const QString& name, qint64 process, quint64 number);
// Whether a name of a folder has the form of a temporary, of any process.
bool IsWholeFileTemporaryName(const QString& name);
// Whether it is a temporary whose process is gone: what a write cut short (a
// crash, a kill) left, which may go. The process is the number in the name,
// looked up in this process's pid namespace: a temporary whose number is
// this process's, or a running process's there, is not left, whoever wrote
// it. One written in another pid namespace (a container that shares the
// folder) is judged by whatever process has its number in this one: it may
// count as left while its writer still runs, and as not left after its
// writer is gone.
bool IsLeftWholeFileTemporary(const QString& name);

// Calls `watch` (null: none) with the path of each file that is filled (a
// temporary, or a new file under its own name) when it has been made and
// again when it has its final permission bits, before the first byte goes
// in; for the tests.
void SetWholeFileWatch(void (*watch)(const QString& file));

} // namespace Tolvhus
