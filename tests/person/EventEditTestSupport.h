// Helpers of the person-editing tests: an almanac layer that records what
// the date buttons ask of it, answering the next modal dialog, a document
// with places and sources, and screenshots for a human look.
#pragma once

#include "tests/app/AppTestSupport.h"

#include "app/controls/AlmanacHooks.h"
#include "dates/Date.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "platform/Dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace EventTest {

// Installed for its lifetime; records the calls.
class AlmanacRecorder : public Tolvhus::CAlmanacHooks {
public:
    struct Call {
        QString what;
        int32_t year, month, day;
    };
    AlmanacRecorder() { m_pPrevious = Tolvhus::SetAlmanacHooks(this); }
    ~AlmanacRecorder() override { Tolvhus::SetAlmanacHooks(m_pPrevious); }
    void ShowCalendarWindow(QWidget*, int32_t y, int32_t m, int32_t d) override { calls.push_back({"calendar", y, m, d}); }
    bool IsCalendarWindowVisible() override { return false; }
    void HideCalendarWindow() override {}
    void ShowCalendarCalculator() override { calls.push_back({"calculator", 0, 0, 0}); }
    void ShowCalendarCalculatorForDate(const Tolvhus::CDate& date) override
    {
        calls.push_back({"calculator", date.GetYear(), date.GetMonth(), date.GetDay()});
    }
    bool IsCalendarCalculatorVisible() override { return false; }
    void HideCalendarCalculator() override {}
    void DestroyCalendarCalculator() override {}

    std::vector<Call> calls;

private:
    Tolvhus::CAlmanacHooks* m_pPrevious = nullptr;
};

// Runs `act` on the next modal dialog that opens (once the event loop runs);
// fails the test when none opens within a few seconds.
inline void OnNextModal(std::function<void(Tolvhus::Platform::CDialog&)> act)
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
            if (auto* dialog = dynamic_cast<Tolvhus::Platform::CDialog*>(now))
                act(*dialog);
            else
                ADD_FAILURE() << "the modal window is no dialog";
            return;
        }
        if (++*tries > 300) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog opened";
        }
    });
    timer->start();
}

// A document with a place "Uppsala" (with a note) and a source "Kyrkbok".
class EditFixture : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        uppsala = AddPlace(QStringLiteral("Uppsala"));
        Tolvhus::CNote note;
        note.SetText(Tolvhus::NotePublic, QStringLiteral("Domkyrkan"));
        uppsala->SetNote(note);
        kyrkbok = AddSource(QStringLiteral("Kyrkbok"));
    }

    Tolvhus::CPlace* AddPlace(const QString& name)
    {
        Tolvhus::CPlace* place = Tolvhus::NewPlace();
        place->SetName(name);
        Tolvhus::GetPlaces()->Add(place);
        return place;
    }
    Tolvhus::CSource* AddSource(const QString& name)
    {
        Tolvhus::CSource* source = Tolvhus::NewSource();
        source->SetName(name);
        Tolvhus::GetSources()->Add(source);
        return source;
    }

    Tolvhus::CPlace* uppsala = nullptr;
    Tolvhus::CSource* kyrkbok = nullptr;
};

using AppTest::SavedScreenshot;

inline Tolvhus::CNote PublicNote(const QString& text)
{
    Tolvhus::CNote note;
    note.SetText(Tolvhus::NotePublic, text);
    return note;
}

// Adds an event of the type, with the date parsed from its text (none when
// empty) and the place, to the list; the new event.
inline Tolvhus::CEvent* AddEvent(Tolvhus::CEvents& events, int32_t type, const char* date,
                                 Tolvhus::CPlace* place = nullptr)
{
    Tolvhus::CEvent* event = Tolvhus::NewEvent(type);
    Tolvhus::CDate d;
    if (*date) {
        EXPECT_TRUE(d.Parse(QString::fromUtf8(date))) << date;
    }
    event->SetDate(d);
    event->SetPlace(place);
    events.Add(event);
    return event;
}

} // namespace EventTest
