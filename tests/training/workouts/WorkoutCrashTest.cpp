// A process saving, moving and deleting workout logs is killed (SIGKILL) at random moments;
// afterwards both stores load and every day's workout list and energy entries agree.
// WORKOUT_CRASH_TRIALS sets the number of kills (a few by default; run hundreds by hand).
#include "TrainFixture.h"
#include "WorkoutStores.h"

#include "training/WorkoutDocuments.h"

#include "energy/EnergyStatKinds.h"

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kDays[] = {42522, 42523, 42522 + 150}; // the last one in another period file

// The child: never returns.
[[noreturn]] void SaveForever(const QString& folder, unsigned seed)
{
    try {
        OpenStatStore(folder);
        std::mt19937 rng(seed);
        TWorkoutDocuments docs;
        int made = 0;
        for (;;) {
            const int op = int(rng() % 10);
            if (docs.Count() == 0 || (op < 4 && docs.CanAdd())) {
                const int i = docs.NewWorkout(kDays[rng() % 3], double(rng() % 86400) / 86400.0);
                docs.Doc(i).Workout->Name = QStringLiteral("W%1").arg(++made);
                docs.Doc(i).Workout->MET = float(rng() % 2300) / 100.0f;
                docs.Doc(i).Workout->Duration = int(rng() % 90);
                docs.Save(i);
            } else if (op < 7) {
                docs.Save(int(rng() % unsigned(docs.Count()))); // moves it to the end of its day
            } else if (op < 8) {
                const int i = int(rng() % unsigned(docs.Count()));
                docs.Doc(i).Workout->WDate = kDays[rng() % 3];
                docs.Save(i);
            } else {
                docs.Delete(int(rng() % unsigned(docs.Count())));
            }
        }
    } catch (...) {
        _exit(3);
    }
}

int Trials()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("WORKOUT_CRASH_TRIALS", &ok);
    return ok && n > 0 ? n : 6;
}

class WorkoutCrashTest : public TrainFixture {
protected:
    void SetUp() override
    {
        RegisterEnergyStatKinds();
        TrainFixture::SetUp();
        CloseStatStore();
    }
};

} // namespace

TEST_F(WorkoutCrashTest, StoresAgreeAfterAKillAtAnyMoment)
{
    std::mt19937 rng(std::random_device{}());
    const int trials = Trials();
    int storedSomething = 0;
    for (int t = 0; t < trials; ++t) {
        QTemporaryDir store;
        const unsigned seed = unsigned(rng());
        const int waitMs = 20 + int(rng() % 400);
        SCOPED_TRACE(::testing::Message() << "trial " << t << ", seed " << seed << ", killed after " << waitMs << " ms");
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0)
            SaveForever(store.path(), seed);
        usleep(useconds_t(waitMs) * 1000);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Killed, not ended on its own by a failure.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);

        ASSERT_NO_THROW(OpenStatStore(store.path()));
        for (const double day : kDays) {
            SCOPED_TRACE(day);
            QStringList names;
            ASSERT_NO_THROW(names = StoredNames(day));
            EXPECT_EQ(EntryNames(day), Numbered(names));
            EXPECT_TRUE(WorkoutEntriesConsistent(day));
            storedSomething += int(names.size());
        }
        CloseStatStore();
    }
    // The kills did not all come before the first commit.
    EXPECT_GT(storedSomething, 0);
    std::printf("%d kills, %d workouts found stored afterwards\n", trials, storedSomething);
}
