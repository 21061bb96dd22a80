// Arbitrary bytes as the stored text of a training record. The first byte picks the reader:
// a workout, an exercise row, a day's workouts, a personal record, or a dictionary exercise.
// A read either throws a storage exception and leaves the object as it was, or succeeds;
// then the object's stored form must read back to the same stored form, and the workout
// computations must run over it without failing.
#include "training/DrillDB.h"
#include "training/TrainCalc.h"
#include "training/TrainDB.h"

#include "storage/Exceptions.h"
#include "storage/XMLData.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A few exercises, one per measurement, so rows resolve and fields get cleared.
void FillDictionary()
{
    static bool filled = false;
    if (filled)
        return;
    for (int tdm = 0; tdm < kTDMCount; ++tdm) {
        auto d = std::make_unique<TDrill>();
        d->DID = 21 + tdm;
        d->Name = QStringLiteral("Exercise %1").arg(tdm);
        d->DrillTDM = TDM(tdm);
        d->Lat = tdm % 2 ? tlUnilateral : tlBilateral;
        ActiveDrills().push_back(std::move(d));
    }
    filled = true;
}

void Compute(const TWorkout& w)
{
    (void)w.GetVolume(tdtKG);
    (void)w.GetLifts();
    (void)w.GetTTut();
    (void)w.GetIntensity();
    for (int i = 0; i < int(w.WSets.size()); ++i) {
        (void)w.GetSecVolume(tdtLBS, i);
        if (const auto* row = dynamic_cast<const TDrillSet*>(w.WSets[i].get())) {
            (void)row->CalculateWeightStr(nullptr);
            (void)row->CalculatePNRMStr(1 + i % 20, nullptr);
            (void)row->CalculateVolumeStr(nullptr);
            (void)row->CalculateTUTStr(nullptr);
            (void)GetPaceStr(row->WDist, row->WDuration);
            (void)GetSpeedStr(row->WDist, row->WDuration);
        }
    }
}

template <class T>
QByteArray Stored(T& object)
{
    return object.CopyToXML()->TextBytes();
}

template <class T>
void RoundTrip(const XMLNode& tree)
{
    T object;
    const QByteArray before = Stored(object);
    try {
        object.CopyFromXML(tree);
    } catch (const EInvalidXMLFile&) {
        Check(Stored(object) == before); // nothing kept of a damaged record
        return;
    }
    const QByteArray first = Stored(object);
    T again;
    again.CopyFromXML(*XMLNode::Create(first));
    Check(Stored(again) == first);
    if constexpr (std::is_same_v<T, TWorkout>)
        Compute(object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FillDictionary();
    std::unique_ptr<XMLNode> tree;
    try {
        tree = XMLNode::Create(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    } catch (const EInvalidXMLFile&) {
        return 0;
    }
    if (!tree)
        return 0;
    switch (data[0] % 5) {
    case 0: RoundTrip<TWorkout>(*tree); break;
    case 1: RoundTrip<TDrillSet>(*tree); break;
    case 2: RoundTrip<TWWrapper>(*tree); break;
    case 3: RoundTrip<TDrillPR>(*tree); break;
    case 4: RoundTrip<TDrill>(*tree); break;
    }
    return 0;
}
