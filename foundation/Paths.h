// Paths, folders and files, temporary file names, and opening links with the
// desktop. Stored paths may carry backslashes; the helpers split on both
// separators and keep the separator style of the text they are given.
#pragma once

#include <QString>


class QWidget;

namespace Tolvhus {

constexpr int MAX_PATH = 260;

// The name after the folder ("." and ".." resolved); an absolute name
// stands alone. Empty when the result has more than 259 characters.
QString CombinePath(const QString& folder, const QString& name);
// True when a path starts with a root, a drive letter or a server prefix: it
// names its file wherever it is read.
bool IsRootedPath(const QString& path);
// True when a stored path names a file inside the folder it is kept relative
// to: no root, drive letter or server prefix, and no "." or ".." part. An
// empty path stands for the folder itself. Every place that opens, copies or
// embeds a file by such a path asks this first.
bool IsPathInsideFolder(const QString& path);
// The path itself when it lies inside its folder, else its last part (empty
// when that is no file name either).
QString PathInsideFolder(const QString& path);
// Creates every missing level; true when the folder exists afterwards.
bool CreateFolderPath(const QString& path);
bool RemoveFile(const QString& path);
// True when at least one entry matches the path (wildcards * and ? allowed
// in its last part).
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
QString GetCurrentFolder();
QString GetProgramPath();
QString GetDocumentsFolder();
// Splits at the last "." of the whole path, then at the last separator of
// what is before it.
void SplitPath(const QString& path, QString* folder, QString* title, QString* extension);
QString GetFileExtension(const QString& path);
QString ToUpperCopy(const QString& path);
// "ovl-", a new GUID and ".tmp" in the folder that only this user can use
// (GetTempFilePath: the name alone, after the warning, when there is none).
QString MakeTempFileName();
// A folder for files with fixed names (logs, clipboard transfer files) and
// temporary files that only this user can use: a real folder (not a link),
// owned by the user, that nobody else may read, write or enter. The user's
// runtime folder when it is such a folder; else "ovrelund-<uid>" in the
// temporary folder, made with mode 0700 when missing. Where that name is
// something else (another user's folder, a folder others may enter, a link,
// a file), a folder "ovrelund-<uid>-XXXXXX" there, without a word: the first
// by name of those an earlier process left that is such a folder with the
// bits 0700 exactly, else one that this process makes with mkdtemp. It
// serves the rest of the process while it stays such a folder in the
// temporary folder (else another is chosen the same way), and may serve
// other processes at once; the one in use at the process's end is removed
// then when it is empty and no other running process uses it. Never the
// shared temporary folder itself, where another user could plant a link
// under the expected name. Empty when there is none to be had (no temporary
// folder, or none can be made in it).
QString GetPrivateTempFolder();
// Gives up the folder "ovrelund-<uid>-XXXXXX" in use as the process's end
// does, so that the next call chooses one as a new process would; for the
// tests.
void EndOwnTempFolderForTests();
// That folder followed by the name; the name alone when there is none, after
// the warning 40028 the first time in the process (later calls show none).
QString GetTempFilePath(const QString& name);

// Opens a file or web address with the desktop's program for it. Returns a
// value above 32 on success; 0 for a link of 2048 characters or more and a
// failure code when it cannot be opened, each after a warning owned by the
// owner.
int OpenLink(QWidget* owner, const QString& link);
bool IsWebOrMailLink(const QString& link);

} // namespace Tolvhus
