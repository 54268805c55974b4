// Helpers of the person tests: a small archive of persons and families that
// owns its records, an archive installed for a while, and a check that the
// family graph holds together.
#pragma once

#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/Person.h"
#include "model/PersonIdentification.h"

#include <gtest/gtest.h>

#include <QString>

namespace ModelTest {

// Makes the partners and children members of the family, from both sides.
inline Tolvhus::CFamily* LinkFamily(Tolvhus::CFamily* family, Tolvhus::CPerson* husband, Tolvhus::CPerson* wife,
                                    std::initializer_list<Tolvhus::CPerson*> children)
{
    family->SetHusband(husband);
    family->SetWife(wife);
    if (husband)
        husband->AddFamily(family);
    if (wife)
        wife->AddFamily(family);
    for (Tolvhus::CPerson* child : children) {
        family->AddChild(child);
        child->SetFamilyAsChild(family);
    }
    return family;
}

// Persons and families kept in an archive of their own, in the order they
// are made. The archive frees them; the family list the records use is the
// archive's for the life of the object.
class TestArchive {
public:
    TestArchive() { m_previous = Tolvhus::GetArchiveFamilies(); Tolvhus::SetArchiveFamilies(&families); }
    ~TestArchive() { Tolvhus::SetArchiveFamilies(m_previous); }
    TestArchive(const TestArchive&) = delete;
    TestArchive& operator=(const TestArchive&) = delete;

    Tolvhus::CPerson* Person(const QString& given, int32_t sex, const QString& surname = QStringLiteral("Holm"))
    {
        Tolvhus::CPerson* person = Tolvhus::NewPerson();
        person->SetGivenNames(given);
        person->SetSurnames(surname);
        person->SetSex(sex);
        persons.Add(person);
        return person;
    }
    Tolvhus::CPerson* Man(const QString& given) { return Person(given, Tolvhus::CPerson::Man); }
    Tolvhus::CPerson* Woman(const QString& given) { return Person(given, Tolvhus::CPerson::Woman); }

    // A family of the partners (either may be null) with the children.
    Tolvhus::CFamily* Family(Tolvhus::CPerson* husband, Tolvhus::CPerson* wife,
                             std::initializer_list<Tolvhus::CPerson*> children = {})
    {
        Tolvhus::CFamily* family = Tolvhus::NewFamily();
        families.Add(family);
        return LinkFamily(family, husband, wife, children);
    }

    // Deletes a person the way the delete command does.
    void DeletePerson(Tolvhus::CPerson* person, int32_t mode)
    {
        person->RemoveAllLinks(mode);
        persons.Remove(person);
        delete person;
    }

    Tolvhus::FamilyArchive archive;
    Tolvhus::CPersons& persons = archive.Persons();
    Tolvhus::CFamilies& families = archive.Families();

private:
    Tolvhus::CFamilies* m_previous = nullptr;
};

// Makes the archive the one the records read (main person, person
// collection, indexing mode, family list, picture folder) for the life of
// the object; then the archive and family list installed before come back.
class InstallScope {
public:
    explicit InstallScope(Tolvhus::FamilyArchive& archive)
        : m_archive(archive), m_previous(Tolvhus::GetInstalledArchive()), m_families(Tolvhus::GetArchiveFamilies())
    {
        archive.Install();
    }
    ~InstallScope()
    {
        m_archive.Uninstall();
        if (m_previous)
            m_previous->Install();
        Tolvhus::SetArchiveFamilies(m_families);
    }
    InstallScope(const InstallScope&) = delete;
    InstallScope& operator=(const InstallScope&) = delete;

private:
    Tolvhus::FamilyArchive& m_archive;
    Tolvhus::FamilyArchive* m_previous;
    Tolvhus::CFamilies* m_families;
};

// Every link of the graph points to a record of the archive and is answered
// from the other side.
inline void ExpectConsistent(const TestArchive& archive)
{
    using namespace Tolvhus;
    for (CFamily* family : archive.families) {
        ASSERT_NE(family, nullptr);
        for (CPerson* partner : {family->GetHusband(), family->GetWife()}) {
            if (!partner)
                continue;
            ASSERT_TRUE(archive.persons.Contains(partner)) << "family names a deleted partner";
            ASSERT_NE(partner->GetOwnFamilies(), nullptr);
            EXPECT_TRUE(partner->GetOwnFamilies()->Contains(family)) << "partner does not list its family";
        }
        if (family->GetHusband()) {
            EXPECT_EQ(family->GetHusband()->GetSex(), CPerson::Man);
        }
        if (family->GetWife()) {
            EXPECT_EQ(family->GetWife()->GetSex(), CPerson::Woman);
        }
        for (CPerson* child : family->GetChildren()) {
            ASSERT_TRUE(archive.persons.Contains(child)) << "family lists a deleted child";
            EXPECT_EQ(child->GetFamilyAsChild(), family) << "child names another family";
        }
    }
    for (CPerson* person : archive.persons) {
        if (CFamily* family = person->GetFamilyAsChild()) {
            ASSERT_TRUE(archive.families.Contains(family)) << "person names a deleted family";
            EXPECT_TRUE(family->GetChildren().Contains(person));
        }
        if (!person->GetOwnFamilies())
            continue;
        for (CFamily* family : *person->GetOwnFamilies()) {
            ASSERT_TRUE(archive.families.Contains(family)) << "person lists a deleted family";
            EXPECT_TRUE(family->GetHusband() == person || family->GetWife() == person);
        }
    }
}

// Sets the person identification for the life of the object.
class IdentificationScope {
public:
    IdentificationScope(int32_t nameOrder, int32_t dateMode) : m_old(Tolvhus::g_personIdentification)
    {
        Tolvhus::g_personIdentification = Tolvhus::CPersonIdentification(nameOrder, dateMode);
    }
    ~IdentificationScope() { Tolvhus::g_personIdentification = m_old; }

private:
    Tolvhus::CPersonIdentification m_old;
};

} // namespace ModelTest
