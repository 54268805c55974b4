// A small reader of the parent and partner links of a GEDCOM file (INDI
// and FAM records: NAME, SEX, FAMC, FAMS, HUSB, WIFE, CHIL, in file order),
// for the relationship tests and benchmarks on a real pedigree. It owns
// the records it makes.
#pragma once

#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QFile>
#include <QHash>
#include <QString>

#include <vector>

namespace DiagramTest {

// Read works in two steps. The persons are made as their lines come, while the links are kept as
// ids and resolved after the last line, because a record may name another that stands further
// down. The person's side is set from FAMC and FAMS, the family's side from HUSB, WIFE and CHIL.
class CGedcomLinks {
public:
    CGedcomLinks() = default;
    // A copy would point to the same records and delete them a second time.
    CGedcomLinks(const CGedcomLinks&) = delete;
    CGedcomLinks& operator=(const CGedcomLinks&) = delete;
    ~CGedcomLinks()
    {
        families.DeleteAll();
        persons.DeleteAll();
    }

    // False when the file cannot be read.
    bool Read(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        struct Links {
            QString famc;
            std::vector<QString> fams;
        };
        QHash<QString, Links> personLinks;
        struct FamilyLinks {
            QString husband, wife;
            std::vector<QString> children;
        };
        // A vector, not a hash, so that the families are added in file order.
        std::vector<std::pair<QString, FamilyLinks>> familyLinks;
        QString record, kind;
        while (!file.atEnd()) {
            const QString line = QString::fromLatin1(file.readLine()).trimmed();
            const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
            if (parts.size() < 2)
                continue;
            if (parts[0] == u"0") {
                // "0 @I1@ INDI" gives the id and the kind. A line of two parts such as "0 HEAD"
                // clears both, so that the lines under it are passed over.
                record = parts.size() >= 3 ? parts[1] : QString();
                kind = parts.size() >= 3 ? parts[2] : QString();
                if (kind == u"INDI") {
                    Tolvhus::CPerson* person = Tolvhus::NewPerson();
                    persons.Add(person);
                    byId.insert(record, person);
                } else if (kind == u"FAM") {
                    familyLinks.push_back({record, {}});
                }
                continue;
            }
            // Deeper levels, such as the date under an event, are skipped.
            if (parts[0] != u"1")
                continue;
            const QString& tag = parts[1];
            const QString value = line.section(u' ', 2).trimmed();
            if (kind == u"INDI") {
                Tolvhus::CPerson* person = byId.value(record);
                if (tag == u"NAME") {
                    // "Anna Maria /Holm/" gives the given names Anna Maria and the surname Holm;
                    // without a slash the whole value is taken as given names.
                    const int slash = value.indexOf(u'/');
                    person->SetGivenNames((slash < 0 ? value : value.left(slash)).trimmed());
                    if (slash >= 0)
                        person->SetSurnames(value.mid(slash + 1).section(u'/', 0, 0).trimmed());
                } else if (tag == u"SEX") {
                    person->SetSex(value == u"F" ? Tolvhus::CPerson::Woman : Tolvhus::CPerson::Man);
                } else if (tag == u"FAMC" && personLinks[record].famc.isEmpty()) {
                    // A person with several FAMC lines keeps the first.
                    personLinks[record].famc = value;
                } else if (tag == u"FAMS") {
                    personLinks[record].fams.push_back(value);
                }
            } else if (kind == u"FAM") {
                // The last entry is the current record, since kind becomes FAM when that entry is
                // pushed.
                FamilyLinks& links = familyLinks.back().second;
                if (tag == u"HUSB")
                    links.husband = value;
                else if (tag == u"WIFE")
                    links.wife = value;
                else if (tag == u"CHIL")
                    links.children.push_back(value);
            }
        }
        QHash<QString, Tolvhus::CFamily*> familyById;
        for (const auto& [id, links] : familyLinks) {
            Tolvhus::CFamily* family = Tolvhus::NewFamily();
            families.Add(family);
            familyById.insert(id, family);
            // An absent or unknown id gives null for husband and wife, while unknown children, and
            // unknown FAMS families further down, are skipped.
            family->SetHusband(byId.value(links.husband));
            family->SetWife(byId.value(links.wife));
            for (const QString& child : links.children)
                if (Tolvhus::CPerson* person = byId.value(child))
                    family->AddChild(person);
        }
        // The hash has no fixed order, which does not matter: each entry changes its own person
        // alone, and its fams are in file order.
        for (auto it = personLinks.cbegin(); it != personLinks.cend(); ++it) {
            Tolvhus::CPerson* person = byId.value(it.key());
            person->SetFamilyAsChild(familyById.value(it->famc));
            for (const QString& id : it->fams)
                if (Tolvhus::CFamily* family = familyById.value(id))
                    person->AddFamily(family);
        }
        return true;
    }

    // Takes the id as it stands in the file, @ signs included; null when there is no such person.
    Tolvhus::CPerson* Person(const QString& id) const { return byId.value(id); }

    Tolvhus::CPersons persons;
    Tolvhus::CFamilies families;
    QHash<QString, Tolvhus::CPerson*> byId;
};

} // namespace DiagramTest
