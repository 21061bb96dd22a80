/*
 * Keeps the decimal character of every in-memory weight in step with the settings. This covers the
 * loaded workout-log and personal-record days, the templates and the row clipboard.
 * FollowDecimalCharInWeights ties ApplyDecimalCharToWeights to the configurator's change notice
 * through a file-level follower object.
 */
#include "WeightDecimals.h"

#include "training/GridCells.h"
#include "training/TrainDB.h"
#include "training/WorkoutTemplates.h"

#include "shell/Configurator.h"
#include "storage/PData.h"

namespace {

void SetDecimalChar(TWRowList& rows, QChar decimal)
{
    for (const auto& row : rows) {
        if (auto* set = dynamic_cast<TDrillSet*>(row.get()))
            set->WWeight.SetDecimalChar(decimal);
    }
}

void SetDecimalCharInStore(QChar decimal)
{
    // With the store closed, only the templates and the clipboard are rewritten.
    if (!IsStatStoreOpen())
        return;
    // Only what is loaded: a record read later takes the character as it is read.
    for (const auto& record : StatLists(TWWrapper::Kind)) {
        if (auto* day = dynamic_cast<TWWrapper*>(record->DBData.get())) {
            for (const auto& workout : day->WList)
                SetDecimalChar(workout->WSets, decimal);
        }
    }
    for (const auto& record : StatLists(TPRWrapper::Kind)) {
        if (auto* day = dynamic_cast<TPRWrapper*>(record->DBData.get())) {
            for (const auto& pr : day->PRList)
                pr->PRWeight.SetDecimalChar(decimal);
        }
    }
}

// The subscription needs an object to call.
struct TDecimalFollower {
    void Changed() { ApplyDecimalCharToWeights(); }
};

// This object lives for the whole program, so the subscription's target stays valid.
TDecimalFollower g_follower;

} // namespace

void ApplyDecimalCharToWeights()
{
    const QChar decimal = AppConfigurator().FloatingChar();
    SetDecimalCharInStore(decimal);
    for (const auto& workout : Templates())
        SetDecimalChar(workout->WSets, decimal);
    SetDecimalChar(RowClipboard(), decimal);
}

void FollowDecimalCharInWeights()
{
    const TConfigEvent event = TConfigEvent::Bind<&TDecimalFollower::Changed>(&g_follower);
    // The same binding is removed before it is added, so repeated calls leave a single
    // subscription.
    AppConfigurator().UnsubscribeFloating(event);
    AppConfigurator().SubscribeFloating(event);
}
