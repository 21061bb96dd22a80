/*
 * Checks TConfigurator on its own instances, without the shared app configurator: startup values
 * taken from a QLocale, the order of change notifications, and how subscriber lists hold up
 * against repeated entries, empty events and removal during notification. Unit system, decimal
 * character and clock format each have their own list, notified before the shared "all" list.
 * Listener and UnitField only append their names to a shared QStringList, so each test compares
 * the call order as a list of names. UnitField subscribes in its constructor and unsubscribes in
 * its destructor, as a widget tracking the units would.
 */
#include "shell/Configurator.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A subscriber that writes its name into a shared log when notified.
struct Listener {
    QString name;
    QStringList* log;
    void Changed() { *log << name; }
    // Binds Changed to this object; two bindings of the same object compare equal, which
    // Unsubscribe relies on to find the entry.
    TConfigEvent Event() { return TConfigEvent::Bind<&Listener::Changed>(this); }
};

// A field that follows the unit system while it lives, as the weight fields do.
struct UnitField {
    TConfigurator& config;
    QStringList* log;
    QString name;
    UnitField(TConfigurator& c, QStringList* l, QString n) : config(c), log(l), name(std::move(n))
    {
        config.SubscribeMetric(TConfigEvent::Bind<&UnitField::Changed>(this));
    }
    // Unsubscribes with a fresh binding equal to the one made in the constructor, which is enough
    // to remove that entry.
    ~UnitField() { config.UnsubscribeMetric(TConfigEvent::Bind<&UnitField::Changed>(this)); }
    void Changed() { *log << name; }
};

} // namespace

TEST(Configurator, StartupValuesComeFromTheLocale)
{
    // A private instance built from a fixed locale, so the results do not depend on the machine's
    // locale.
    const TConfigurator us(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(us.MetricSystem(), msUS_Imperial);
    EXPECT_EQ(us.TimeFormat(), hr12);
    EXPECT_EQ(us.FirstDOW(), Sunday);
    EXPECT_EQ(us.FloatingChar(), u'.');
    EXPECT_EQ(us.EnergySystem(), eCalories);

    const TConfigurator german(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(german.MetricSystem(), msMetric);
    EXPECT_EQ(german.TimeFormat(), hr24);
    EXPECT_EQ(german.FirstDOW(), Monday);
    EXPECT_EQ(german.FloatingChar(), u'.'); // never the locale's ","
}

TEST(Configurator, OwnListFirstThenAllInSubscriptionOrder)
{
    TConfigurator config(QLocale(QStringLiteral("en_US")));
    QStringList log;
    Listener all1{QStringLiteral("all1"), &log}, all2{QStringLiteral("all2"), &log};
    Listener metric1{QStringLiteral("metric1"), &log}, metric2{QStringLiteral("metric2"), &log};
    Listener floating{QStringLiteral("floating"), &log}, time{QStringLiteral("time"), &log};
    // Subscribed before the metric listeners but still logged after them: each own list runs
    // first, then the "all" list, each in subscription order.
    config.SubscribeAll(all1.Event()); // subscribed before the metric ones, still called after them
    config.SubscribeMetric(metric1.Event());
    config.SubscribeMetric(metric2.Event());
    config.SubscribeFloating(floating.Event());
    config.SubscribeTime(time.Event());
    config.SubscribeAll(all2.Event());

    config.SetMetricSystem(msMetric);
    EXPECT_EQ(log, QStringList({"metric1", "metric2", "all1", "all2"}));
    log.clear();
    config.SetFloatingChar(u',');
    EXPECT_EQ(log, QStringList({"floating", "all1", "all2"}));
    log.clear();
    config.SetTimeFormat(hr24);
    EXPECT_EQ(log, QStringList({"time", "all1", "all2"}));
    log.clear();
    // Energy and first weekday have no list of their own, so each change reaches only the "all"
    // subscribers, giving two pairs.
    config.SetEnergySystem(eKJ);
    config.SetFirstDOW(Wednesday);
    EXPECT_EQ(log, QStringList({"all1", "all2", "all1", "all2"}));
    EXPECT_EQ(config.FirstDOW(), Wednesday);

    // Setting the current value notifies nobody.
    log.clear();
    config.SetMetricSystem(msMetric);
    config.SetFloatingChar(u',');
    config.SetTimeFormat(hr24);
    config.SetEnergySystem(eKJ);
    config.SetFirstDOW(Wednesday);
    EXPECT_TRUE(log.isEmpty()) << log.join(u' ').toStdString();
}

TEST(Configurator, UnsubscribeRemovesOneEqualEntry)
{
    // The default locale is unknown, so the energy change below toggles whatever value it starts
    // with.
    TConfigurator config;
    QStringList log;
    Listener a{QStringLiteral("a"), &log}, b{QStringLiteral("b"), &log};
    config.SubscribeAll(a.Event());
    // Subscribed twice on purpose: UnsubscribeAll removes just one of the equal entries, so "a" is
    // still logged once.
    config.SubscribeAll(a.Event());
    config.SubscribeAll(b.Event());
    config.SubscribeAll(TConfigEvent()); // without code: ignored
    // A binding to a null object is added as well; the expected log has only "a" and "b", so
    // neither this nor the empty event is ever called.
    config.SubscribeAll(TConfigEvent::Bind<&Listener::Changed>(static_cast<Listener*>(nullptr)));
    config.UnsubscribeAll(a.Event());
    config.UnsubscribeMetric(b.Event()); // not in that list: nothing happens
    config.SetEnergySystem(config.EnergySystem() == eKJ ? eCalories : eKJ);
    EXPECT_EQ(log, QStringList({"a", "b"}));
}

TEST(Configurator, ClosingOneFieldKeepsTheOtherFollowing)
{
    TConfigurator config(QLocale(QStringLiteral("en_US")));
    QStringList log;
    auto first = std::make_unique<UnitField>(config, &log, QStringLiteral("first"));
    UnitField second(config, &log, QStringLiteral("second"));
    config.SetMetricSystem(msMetric);
    // Destroying the first field removes only its own entry, so the second change logs just
    // "second".
    first.reset();
    config.SetMetricSystem(msUS_Imperial);
    EXPECT_EQ(log, QStringList({"first", "second", "second"}));
}

TEST(Configurator, AHandlerMayCloseALaterSubscriber)
{
    TConfigurator config(QLocale(QStringLiteral("en_US")));
    QStringList log;
    std::unique_ptr<UnitField> later;
    struct Closer {
        std::unique_ptr<UnitField>* field;
        // Destroys the later field from inside the notification, while the list is still being
        // walked.
        void Changed() { field->reset(); }
    } closer{&later};
    config.SubscribeMetric(TConfigEvent::Bind<&Closer::Changed>(&closer));
    // Subscribed after the closer, so it would come next in the list.
    later = std::make_unique<UnitField>(config, &log, QStringLiteral("later"));
    config.SetMetricSystem(msMetric);
    EXPECT_EQ(later, nullptr);
    // An empty log shows the removed subscriber was skipped for the change already in progress,
    // not called after destruction.
    EXPECT_TRUE(log.isEmpty());
}
