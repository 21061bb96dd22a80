/*
 * Keeps the registered session steps and the personal-information listeners in function-local
 * static vectors, in registration order. It also builds the statistics store's own step.
 */
#include "SessionSteps.h"

#include "storage/PData.h"

namespace {

std::vector<TSessionStep>& Steps()
{
    static std::vector<TSessionStep> steps;
    return steps;
}

std::vector<std::function<void()>>& PersonalInfoListeners()
{
    static std::vector<std::function<void()>> listeners;
    return listeners;
}

} // namespace

void RegisterSessionStep(TSessionStep step) { Steps().push_back(std::move(step)); }

const std::vector<TSessionStep>& SessionSteps() { return Steps(); }

void RegisterPersonalInfoListener(std::function<void()> listener)
{
    PersonalInfoListeners().push_back(std::move(listener));
}

void PersonalInfoChanged()
{
    // Listeners run one after another in registration order. An exception from one leaves the
    // later ones uncalled.
    for (const auto& listener : PersonalInfoListeners())
        listener();
}

TSessionStep StatStoreSessionStep()
{
    TSessionStep step;
    step.LogIn = [](TUser& user) {
        OpenStatStore(user.UDir);
        return QString();
    };
    step.Create = [](TUser& user, const TNewUserData&) { OpenStatStore(user.UDir); };
    // The open check lets Commit run when no store is open, doing nothing then.
    step.Commit = [] {
        if (IsStatStoreOpen())
            StatManager().CommitAll();
    };
    // Close and Release both only close the store; neither commits.
    step.Close = [] { CloseStatStore(); };
    step.Release = [] { CloseStatStore(); };
    return step;
}
