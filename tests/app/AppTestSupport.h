// Helpers of the document tests: scripted message boxes, a fresh document in
// a folder of its own, and persons and families made in its collections.
#pragma once

#include "app/Doc.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Archive.h"
#include "platform/InstanceRegistry.h"
#include "platform/MessageBoxService.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/PersonTestSupport.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>

namespace AppTest {

using Tolvhus::Platform::BoxButton;
using Tolvhus::Platform::CMessageBoxService;

// Every message box is recorded; a box with one button is answered with it,
// a question with the next scripted answer (a question nobody scripted is a
// failure and gets its default button).
class BoxScript {
public:
    struct Box {
        QString text;
        QMessageBox::Icon icon;
        BoxButton defaultButton;
    };

    BoxScript()
    {
        CMessageBoxService::SetResponder([this](QMessageBox& box) {
            boxes.push_back({box.text(), box.icon(), CMessageBoxService::ButtonOf(box, box.defaultButton())});
            if (box.buttons().size() == 1) {
                box.buttons().front()->click();
                return;
            }
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << box.text().toStdString();
                if (box.defaultButton() != nullptr)
                    box.defaultButton()->click();
                return;
            }
            QAbstractButton* button = CMessageBoxService::FindButton(box, answers.front());
            answers.pop_front();
            if (button == nullptr) {
                ADD_FAILURE() << "the box has no such button: " << box.text().toStdString();
                return;
            }
            button->click();
        });
    }
    ~BoxScript()
    {
        CMessageBoxService::SetResponder(nullptr);
        EXPECT_TRUE(answers.empty()) << "a scripted answer was not asked for";
    }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    QStringList Texts() const
    {
        QStringList texts;
        for (const Box& b : boxes)
            texts.append(b.text);
        return texts;
    }

    std::deque<BoxButton> answers;
    std::vector<Box> boxes;
};

// A new document with a folder for its files and a registry folder of its
// own; the conversion log is caught instead of shown.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Tolvhus::Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
        Tolvhus::CDoc::SetConversionLogViewer([this](const QString& path) { shownLogs.append(path); });
        doc = std::make_unique<Tolvhus::CDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override
    {
        doc.reset();
        Tolvhus::CDoc::SetConversionLogViewer(nullptr);
        Tolvhus::Platform::CDocument::SetFileNamePrompt(nullptr);
        Tolvhus::Platform::CInstanceRegistry::SetFolder(QString());
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    Tolvhus::CPerson* AddPerson(const QString& given, int32_t sex, const QString& surname = QStringLiteral("Holm"))
    {
        Tolvhus::CPerson* p = Tolvhus::NewPerson();
        p->SetGivenNames(given);
        p->SetSurnames(surname);
        p->SetSex(sex);
        Tolvhus::GetPersons()->InsertSorted(p);
        return p;
    }
    Tolvhus::CPerson* Man(const QString& given) { return AddPerson(given, Tolvhus::CPerson::Man); }
    Tolvhus::CPerson* Woman(const QString& given) { return AddPerson(given, Tolvhus::CPerson::Woman); }

    Tolvhus::CFamily* Family(Tolvhus::CPerson* husband, Tolvhus::CPerson* wife,
                             std::initializer_list<Tolvhus::CPerson*> children = {})
    {
        Tolvhus::CFamily* family = Tolvhus::NewFamily();
        Tolvhus::GetFamilies()->Add(family);
        return ModelTest::LinkFamily(family, husband, wife, children);
    }

    static bool WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QTemporaryDir dir;
    std::unique_ptr<Tolvhus::CDoc> doc;
    QStringList shownLogs;
};

using ModelTest::Store;

// Saves a picture of the window under build/screenshots for a human look
// and checks what it shows (tests/common/WindowChecks.h).
using OvlTest::SavedScreenshot;

// Runs `act` on the next modal window that opens (once the event loop runs);
// fails the test when none opens within a few seconds.
inline void OnNextModal(std::function<void(QWidget&)> act)
{
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, before, act, tries] {
        QWidget* now = QApplication::activeModalWidget();
        if (now && now != before) {
            timer->stop();
            timer->deleteLater();
            act(*now);
            return;
        }
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    timer->start();
}

} // namespace AppTest
