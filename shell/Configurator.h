#pragma once

#include <QChar>
#include <QLocale>
#include <vector>

// The five display settings. Their ordinal values are what CI.DAT stores.
enum TMetricSystem { msUS_Imperial = 0, msMetric = 1 };
enum TEnergySystem { eCalories = 0, eKJ = 1 };
enum TTimeFormat { hr12 = 0, hr24 = 1 };
enum TWeekDays { Monday = 0, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday = 6 };

// A settings-change handler bound to its object: a member function taking no arguments.
// Two events are the same subscription when they name the same object and the same method.
//   AppConfigurator().SubscribeMetric(TConfigEvent::Bind<&TWeightEdit::UnitsChanged>(this));
class TConfigEvent {
public:
    // An event without code; subscribing it does nothing.
    TConfigEvent() = default;

    template <auto Method, class T>
    static TConfigEvent Bind(T* object)
    {
        return object ? TConfigEvent(static_cast<void*>(object), &Call<T, Method>) : TConfigEvent();
    }

    bool HasCode() const { return m_call != nullptr; }
    void operator()() const { m_call(m_object); }
    bool operator==(const TConfigEvent& other) const = default;

private:
    using Caller = void (*)(void*);
    TConfigEvent(void* object, Caller call) : m_object(object), m_call(call) {}

    template <class T, auto Method>
    static void Call(void* object)
    {
        (static_cast<T*>(object)->*Method)();
    }

    void* m_object = nullptr;
    Caller m_call = nullptr;
};

// The settings of the whole process. Setting a property to a new value stores it, then calls
// the subscribers of that property's own list (metric, floating or time), then those of the
// "all" list, each list in subscription order. Setting the current value notifies nobody.
// Handlers read the new values from the settings object.
class TConfigurator {
public:
    // Start-up values from the locale: US/Imperial when its user-interface language is
    // English, the 12-hour clock when its time format shows an AM/PM designator, its first
    // day of the week, "." as decimal character and calories.
    explicit TConfigurator(const QLocale& locale = QLocale::system());
    TConfigurator(const TConfigurator&) = delete;
    TConfigurator& operator=(const TConfigurator&) = delete;

    TMetricSystem MetricSystem() const { return fMetricSystem; }
    QChar FloatingChar() const { return fFloatingChar; }
    TTimeFormat TimeFormat() const { return fTimeFormat; }
    TWeekDays FirstDOW() const { return fFirstDOW; }
    TEnergySystem EnergySystem() const { return fEnergySystem; }

    void SetMetricSystem(TMetricSystem value);
    void SetFloatingChar(QChar value);
    void SetTimeFormat(TTimeFormat value);
    void SetFirstDOW(TWeekDays value);
    void SetEnergySystem(TEnergySystem value);

    // Appends to the list; an event without code is ignored.
    void SubscribeMetric(const TConfigEvent& event) { Subscribe(fMetricList, event); }
    void SubscribeFloating(const TConfigEvent& event) { Subscribe(fFloatingList, event); }
    void SubscribeTime(const TConfigEvent& event) { Subscribe(fTimeList, event); }
    void SubscribeAll(const TConfigEvent& event) { Subscribe(fAllList, event); }
    // Removes the first equal entry; nothing happens when there is none.
    void UnsubscribeMetric(const TConfigEvent& event) { Unsubscribe(fMetricList, event); }
    void UnsubscribeFloating(const TConfigEvent& event) { Unsubscribe(fFloatingList, event); }
    void UnsubscribeTime(const TConfigEvent& event) { Unsubscribe(fTimeList, event); }
    void UnsubscribeAll(const TConfigEvent& event) { Unsubscribe(fAllList, event); }

private:
    using EventList = std::vector<TConfigEvent>;

    static void Subscribe(EventList& list, const TConfigEvent& event);
    static void Unsubscribe(EventList& list, const TConfigEvent& event);
    void Notify(const EventList* ownList);

    TMetricSystem fMetricSystem = msUS_Imperial;
    QChar fFloatingChar = u'.';
    TTimeFormat fTimeFormat = hr12;
    TWeekDays fFirstDOW = Monday;
    TEnergySystem fEnergySystem = eCalories;

    EventList fMetricList;
    EventList fFloatingList;
    EventList fTimeList;
    EventList fAllList;
};

// The process's settings, created from the system locale on first use.
TConfigurator& AppConfigurator();
