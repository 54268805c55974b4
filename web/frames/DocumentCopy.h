// Copies a linked document into a web site's folder, replacing a file of that
// name; a target that already holds the same bytes is left untouched, so a
// second export touches no document, and a copy that writes tells the running
// export, before it makes anything in the folder, that its folder changes.
// CSiteDocuments keeps, for one run of either site, which source file went
// under which name.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace Tolvhus {

class CAVLTree;
class CMultimedia;
class CMultimedias;

// `source` is the stored path (backslashes allowed), `target` the full path
// in the site. Only a regular file (or a link to one) is copied, and nothing
// else is ever opened. False with the reason when the copy failed (the
// system's text for what went wrong, in the program's language: a missing
// file, a folder, no permission; the program's own "... är ingen vanlig fil"
// for a device, a pipe or the like). The copy replaces the target whole
// (ReplaceFileWhole, foundation/WholeFile.h), its bytes on the disk before it
// takes the target's name: a failed copy leaves any earlier target as it was.
// `copied`, when given, tells whether the target was written (false also when
// it held the same bytes already); `beforeChange`, when given, is called once
// the copy is to be written (the source is opened and the target does not
// hold its bytes), before the writer makes anything in the target's folder,
// also when the copy then fails; an exception it throws goes on, and nothing
// has been made.
bool CopySiteDocument(const QString& source, const QString& target, QString* reason, bool* copied = nullptr,
                      const std::function<void()>& beforeChange = {});

// A file name of the site's folder as a relative URL reference: the
// characters that would end the path or change its meaning (a colon, which
// would make the name a scheme, "#", "?", "%", blanks, backslashes and the
// like) percent-encoded, others as they are.
QString MakeRelativeFileReference(const QString& name);

// The documents that one run of a site links. Each source file is copied once
// a run, under its file name in lower case or, when another source file of
// the run took that name already, under that name with "-2", "-3", ... before
// its extension; a name that the site uses itself is never taken.
class CSiteDocuments {
public:
    // What the document's row links. A web or mail link the user made: the
    // link as stored. Another document: the reference to its copy in
    // `folder` (recorded in `written`); a failed copy asks 40016 with OK,
    // Retry and Cancel in an error box. Empty for no link: a name the site uses (`reserved`,
    // given a lower-case name), a copy the user let go with OK (not asked
    // again in this run), or Cancel, which also sets `cancelled`.
    QString Link(const CMultimedia& item, const QString& folder, CAVLTree& written,
                 const std::function<bool(const QString&)>& reserved, bool& cancelled);
    // The documents among `items`, in their order, each handed to `row` with
    // its title (the file name when it has none) and its link as Link gives
    // it. False when the user chose Cancel: no later document of the list is
    // copied, asked about or handed on.
    bool LinkAll(const CMultimedias& items, const QString& folder, CAVLTree& written,
                 const std::function<bool(const QString&)>& reserved,
                 const std::function<void(const QString& title, const QString& link)>& row);
    // Whether any of the items is a document.
    static bool AnyDocument(const CMultimedias& items);
    // Whether a document of this run was copied under the lower-case name.
    bool HasName(const QString& name) const { return m_sourceOfName.contains(name); }

private:
    QString FreeName(const QString& name, const std::function<bool(const QString&)>& reserved);

    // A source file to the name of its copy, empty when it was let go.
    QHash<QString, QString> m_nameOfSource;
    QHash<QString, QString> m_sourceOfName;
    // Per name taken, the number its next namesake tries first.
    QHash<QString, int> m_nextNumber;
};

} // namespace Tolvhus
