// The peak resident memory of "brelvane-data foods" building the food database from a product
// export of N products (made up from bench/GeneratedFoods.h, every product kept), beside that of
// holding every product and then the whole tree of the file before writing it, as the builder
// once did. Each build runs in a process of its own; its peak is the kernel's count
// (ru_maxrss). The two files are checked to hold the same bytes. Run it from the build folder:
// the files are made there.
//   build/bench/foods_build_memory [N...]     (200000 800000 unless given)
#include "DecipheredBody.h"
#include "FoodDatabaseTree.h"
#include "GeneratedFoods.h"

#include "nutrition/OpenFoodFacts.h"
#include "storage/XMLData.h"
#include "storage/XMLUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// A barcode of 13 digits with its check digit.
QByteArray Ean13(qint64 number)
{
    QByteArray digits = QByteArray::number(number).rightJustified(12, '0');
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits[i] - '0') * (i % 2 ? 3 : 1);
    return digits + char('0' + (10 - sum % 10) % 10);
}

QByteArray Number(double value) { return QByteArray::number(value, 'g', 10); }

// An export-shaped file of `count` products, made a chunk at a time.
int WriteExport(const QString& fileName, int count)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write("code\tproduct_name\tbrands\tcategories_tags\tcountries_tags\tserving_quantity\tenergy-kcal_100g\t"
               "fat_100g\tsaturated-fat_100g\tcarbohydrates_100g\tsugars_100g\tfiber_100g\tproteins_100g\t"
               "sodium_100g\tcalcium_100g\talcohol_100g\n");
    constexpr int kChunk = 50000;
    qint64 code = 400000000000;
    for (int done = 0; done < count; done += kChunk) {
        const TFoodCategories chunk = GeneratedFoods(std::min(kChunk, count - done), std::uint32_t(done / kChunk + 1));
        for (const auto& category : chunk) {
            const QByteArray tag = "en:" + category->Category.toLower().replace(u' ', u'-').toUtf8();
            for (const auto& f : category->FList) {
                const TFoodItem& food = *f;
                QByteArray line = Ean13(code++) + '\t' + food.Name.toUtf8() + "\t\t" + tag + "\ten:france\t";
                if (!food.Weights.empty())
                    line += Number(food.Weights.front().Grams);
                line += '\t' + Number(food.Energy) + '\t' + Number(food.Fats) + '\t' +
                        Number(food.EN[ENSaturatedFats]) + '\t' + Number(food.Carbs) + '\t' +
                        Number(food.EN[ENSugars]) + '\t' + Number(food.Fiber) + '\t' + Number(food.Proteins) + '\t' +
                        Number(food.EN[ENSodium] / 1000) + '\t' + Number(food.EN[ENCalcium] / 1000) + '\t' +
                        (food.Alcohol > 0 ? Number(food.Alcohol) : QByteArray()) + '\n';
                file.write(line);
            }
        }
    }
    return file.flush() ? 0 : 1;
}

// The builder as it was: every product held, then the whole tree of the file, then the save.
int HoldWholeAndSave(const QString& exportFile, const QString& output)
{
    const TOpenFoodFactsProducts products = ReadOpenFoodFacts(exportFile);
    const std::unique_ptr<XMLNode> root = FoodDatabaseTree(products.Categories);
    SaveXMLToFile(*root, output, GetDataPassword());
    return 0;
}

// Runs a program to its end; its peak resident memory in MB, or -1 when it failed.
double PeakOfRun(std::vector<QByteArray> args)
{
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The builder's counts would go between the lines of the table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024;
}

// This process's own peak: a child's count starts from it (a child is this process's memory
// until it starts its program), so everything big is done in children.
double OwnPeakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (argc == 4 && mode == "--write-export")
        return WriteExport(QString::fromLocal8Bit(argv[3]), std::atoi(argv[2]));
    if (argc == 4 && mode == "--hold-whole")
        return HoldWholeAndSave(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && mode == "--same-bytes")
        return DecipheredBody(QString::fromLocal8Bit(argv[2])) == DecipheredBody(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {200000, 800000};

    // Beside the build, on disk: a system temporary folder may be held in memory.
    QTemporaryDir folder(QDir::current().filePath(QStringLiteral("foods-build-XXXXXX")));
    const QByteArray self = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray exportFile = QFile::encodeName(folder.filePath(QStringLiteral("products.csv")));
    const QByteArray built = QFile::encodeName(folder.filePath(QStringLiteral("foods.dat")));
    const QByteArray whole = QFile::encodeName(folder.filePath(QStringLiteral("whole.dat")));
    std::printf("%10s %14s %14s %10s %s\n", "products", "builder MB", "held whole MB", "file MB", "same bytes");
    for (const int count : counts) {
        if (PeakOfRun({self, "--write-export", QByteArray::number(count), exportFile}) < 0)
            return 1;
        const double builder = PeakOfRun({BRELVANE_DATA_TOOL, "foods", "--output", built, "--open-food-facts", exportFile});
        const double held = PeakOfRun({self, "--hold-whole", exportFile, whole});
        const bool same = builder >= 0 && held >= 0 && PeakOfRun({self, "--same-bytes", built, whole}) >= 0;
        std::printf("%10d %14.1f %14.1f %10.1f %s\n", count, builder, held,
                    double(QFileInfo(QFile::decodeName(built)).size()) / (1 << 20), same ? "yes" : "NO");
        std::fflush(stdout);
    }
    std::printf("(a build cannot show less than this process's own peak, %.1f MB)\n", OwnPeakMB());
    return 0;
}
