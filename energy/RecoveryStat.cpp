/*
 * Keeps a day's recovery record as a kind 117 payload keyed by day: sleep hours, a colds flag, six
 * ratings and the wake-up time. It also derives a score that is 5 at best. CopyRecoveries gives
 * the screens detached copies with RDate taken from each container's day. ReplaceRecoveries turns
 * the edited copies back into payloads and drops copies with nothing filled in. StoredWakeUpTime
 * and StoreWakeUpTime read and write only the wake-up field, in place on the stored record.
 * RecoveryOf is the shared step that loads a container and checks the class of its payload.
 */
#include "energy/RecoveryStat.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <algorithm>
#include <cmath>

TRecoveryStat::TRecoveryStat(TDBC* parent) : TDBD(parent)
{
    if (parent)
        RDate = std::trunc(parent->IDDate);
}

void TRecoveryStat::CopyFromXML(const XMLNode& X)
{
    HoursSlept = X.GetAttrF(u"HSlept");
    RColds = X.GetAttrI(u"RColds");
    RSleep = X.GetAttrI(u"RSleep");
    RApetite = X.GetAttrI(u"RApetite");
    RPulse = X.GetAttrI(u"RPulse");
    REnergy = X.GetAttrI(u"REnergy");
    RPerformance = X.GetAttrI(u"RPerformance");
    RDesire = X.GetAttrI(u"RDesire");
    // A missing attribute yields DefaultWakeUpTime rather than -1, so a loaded record reads -1
    // only when -1 was written.
    RWakeUpTime = X.GetAttrS(u"RWakeUpTime").isEmpty() ? DefaultWakeUpTime : X.GetAttrF(u"RWakeUpTime");
    if (Parent)
        RDate = std::trunc(Parent->IDDate);
}

std::unique_ptr<XMLNode> TRecoveryStat::CopyToXML() const
{
    auto node = std::make_unique<XMLNode>(QStringLiteral("SRecovery"));
    node->AddAttrF(QStringLiteral("HSlept"), HoursSlept);
    node->AddAttrI(QStringLiteral("RColds"), RColds);
    node->AddAttrI(QStringLiteral("RSleep"), RSleep);
    node->AddAttrI(QStringLiteral("RApetite"), RApetite);
    node->AddAttrI(QStringLiteral("RPulse"), RPulse);
    node->AddAttrI(QStringLiteral("REnergy"), REnergy);
    node->AddAttrI(QStringLiteral("RPerformance"), RPerformance);
    node->AddAttrI(QStringLiteral("RDesire"), RDesire);
    node->AddAttrF(QStringLiteral("RWakeUpTime"), RWakeUpTime);
    return node;
}

bool TRecoveryStat::Empty() const
{
    // Every field must be -1, including the wake-up time. A record loaded without a time gets 6:30
    // and so never counts as empty.
    return HoursSlept == -1 && RColds == -1 && RSleep == -1 && RApetite == -1 && RPulse == -1 && REnergy == -1 &&
           RPerformance == -1 && RDesire == -1 && RWakeUpTime == -1;
}

// RDate is left alone; callers set the day themselves.
void TRecoveryStat::Assign(const TRecoveryStat& other)
{
    HoursSlept = other.HoursSlept;
    RColds = other.RColds;
    RSleep = other.RSleep;
    RApetite = other.RApetite;
    RPulse = other.RPulse;
    REnergy = other.REnergy;
    RPerformance = other.RPerformance;
    RDesire = other.RDesire;
    RWakeUpTime = other.RWakeUpTime;
}

const std::array<TRecoveryQuestion, 6>& RecoveryQuestions()
{
    static const std::array<TRecoveryQuestion, 6> questions = {{
        {QStringLiteral("   Sleep    "),
         {QStringLiteral("very deep"), QStringLiteral("normal"), QStringLiteral("restless"),
          QStringLiteral("bad with breaks"), QStringLiteral("not at all")}},
        {QStringLiteral("   Appetite   "),
         {QStringLiteral("very good"), QStringLiteral("good"), QStringLiteral("lost some appetite"),
          QStringLiteral("no appetite"), QStringLiteral("did not eat")}},
        {QStringLiteral("   Waking Pulse    "),
         {QStringLiteral("don't know"), QStringLiteral("normal range(+/- 3 beats)"), QStringLiteral("lower than usual"),
          QStringLiteral("higher than usual"), QStringLiteral("much higher than usual(+10 or more)")}},
        {QStringLiteral("   Energy   "),
         {QStringLiteral("higher than usual"), QStringLiteral("normal"), QStringLiteral("slightly tired"),
          QStringLiteral("tired"), QStringLiteral("very tired")}},
        {QStringLiteral("   Training/Mental Performance    "),
         {QStringLiteral("better than usual"), QStringLiteral("normal"), QStringLiteral("planned underperformance"),
          QStringLiteral("unexpected loss of performance"), QStringLiteral("disastrous")}},
        {QStringLiteral("   Desire to train    "),
         {QStringLiteral("desire more training"), QStringLiteral("normal"), QStringLiteral("not feel like training"),
          QStringLiteral("no desire to train"), QStringLiteral("no way")}},
    }};
    return questions;
}

double RecoveryScore(double hours, bool colds, const std::array<qint32, 6>& answers)
{
    // Any missing input turns the whole score into -1; no partial score is computed.
    if (hours == -1 || std::any_of(answers.begin(), answers.end(), [](qint32 a) { return a == -1; }))
        return -1;
    enum { Sleep, Appetite, Pulse, Energy, Performance, Desire };
    // Hours beyond 9.5 count as 9.5, and the sleep term shrinks as hours grow. For example, 8
    // hours gives (9.5 - 8) / 1.5 = 1.
    const double h = std::clamp(hours, 0.0, 9.5);
    std::vector<double> values = {(9.5 - h) / 1.5, colds ? 2.0 : 0.0, double(answers[Sleep]),
                                  double(answers[Appetite])};
    // "don't know" tells nothing about the pulse.
    if (answers[Pulse] != 0)
        values.push_back(answers[Pulse] - 1);
    for (int i : {Energy, Performance, Desire})
        values.push_back(answers[std::size_t(i)]);
    double squares = 0;
    for (double v : values)
        squares += v * v;
    // The score is the root mean square of the terms taken from 5. For example, 8 hours, no colds
    // and every rating 1 give the terms 1,0,1,1,0,1,1,1: squares 6 / 8 = 0.75, root 0.866, score
    // about 4.13. The worst inputs can push the score below zero.
    return 5 - std::sqrt(squares / double(values.size()));
}

double GetRecScore(const TRecoveryStat& stat)
{
    // Colds count only when RColds equals Colds (2). Any other value, including -1, counts as no
    // colds and does not make the score -1.
    return RecoveryScore(stat.HoursSlept, stat.RColds == TRecoveryStat::Colds,
                         {stat.RSleep, stat.RApetite, stat.RPulse, stat.REnergy, stat.RPerformance, stat.RDesire});
}

namespace {

TRecoveryStat& RecoveryOf(TDBC& container)
{
    // The container is loaded before its payload is cast. A payload of another class throws rather
    // than being treated as absent.
    container.Load();
    auto* stat = dynamic_cast<TRecoveryStat*>(container.DBData.get());
    if (!stat)
        throw EInternalError(QStringLiteral("Recovery: record kind 117 has a foreign payload class"));
    return *stat;
}

} // namespace

TRecoveryList CopyRecoveries()
{
    TRecoveryList entries;
    for (const auto& container : StatLists(TRecoveryStat::Kind)) {
        auto copy = std::make_unique<TRecoveryStat>();
        copy->Assign(RecoveryOf(*container));
        // The day comes from the container, because Assign does not copy RDate.
        copy->RDate = std::trunc(container->IDDate);
        entries.push_back(std::move(copy));
    }
    return entries;
}

void ReplaceRecoveries(const TRecoveryList& entries)
{
    std::vector<std::pair<double, std::unique_ptr<TDBD>>> payloads;
    for (const auto& entry : entries) {
        // An entry with every field -1 is left out of the payloads handed to ReplaceStats.
        if (entry->Empty())
            continue;
        auto stat = std::make_unique<TRecoveryStat>();
        stat->Assign(*entry);
        // The day is truncated so the key is a whole day.
        stat->RDate = std::trunc(entry->RDate);
        payloads.emplace_back(stat->RDate, std::move(stat));
    }
    ReplaceStats(TRecoveryStat::Kind, std::move(payloads));
}

double StoredWakeUpTime(double day)
{
    TDBC* container = FindStat(TRecoveryStat::Kind, day);
    // A day with no container returns -1 and creates nothing. A record whose time is -1 returns -1
    // as well.
    return container ? RecoveryOf(*container).RWakeUpTime : -1;
}

void StoreWakeUpTime(double day, double timeOfDay)
{
    // This uses GetStat, whereas StoredWakeUpTime looks the record up with FindStat.
    TDBC* container = GetStat(TRecoveryStat::Kind, day);
    // Only the fractional part is kept: 40000.25 stores 0.25, which is 6:00.
    RecoveryOf(*container).RWakeUpTime = timeOfDay - std::floor(timeOfDay);
    container->Save();
}
