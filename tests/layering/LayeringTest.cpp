// Every include of every source file goes down the layer table (cmake/layers.txt), never up.
// CMake cannot see this: every library exports the repository's root as its include path.
// And the folder tree tells the table's story: a top folder's layers, its ui/ layers aside,
// are consecutive rows of the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct TLayerTable {
    std::map<std::string, int> LayerOfFolder; // folder (relative, '/'-separated) -> rank
    std::vector<std::string> Names;           // rank -> layer name
    std::vector<std::vector<std::string>> Folders; // rank -> the layer's folders
};

TLayerTable ReadLayerTable(const fs::path& file)
{
    TLayerTable table;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string name;
        words >> name;
        const int rank = int(table.Names.size());
        table.Names.push_back(name);
        table.Folders.emplace_back();
        for (std::string folder; words >> folder;) {
            table.LayerOfFolder[folder] = rank;
            table.Folders.back().push_back(folder);
        }
    }
    return table;
}

// The layer of a path relative to the root: that of its deepest listed folder, or -1.
int LayerOf(const TLayerTable& table, const std::string& relative)
{
    int layer = -1;
    std::size_t deepest = 0;
    for (const auto& [folder, rank] : table.LayerOfFolder) {
        if (relative.size() > folder.size() && relative.compare(0, folder.size(), folder) == 0 &&
            relative[folder.size()] == '/' && folder.size() > deepest) {
            deepest = folder.size();
            layer = rank;
        }
    }
    return layer;
}

bool IsSource(const fs::path& path)
{
    const auto ext = path.extension();
    return ext == ".cpp" || ext == ".h";
}

struct TViolation {
    std::string File;
    std::string Include;
    std::string Why;
};

// Checks the sources under `root` (the repository) against `table`.
std::vector<TViolation> CheckIncludes(const fs::path& root, const TLayerTable& table)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<TViolation> violations;
    std::vector<std::string> tops;
    for (const auto& [folder, rank] : table.LayerOfFolder) {
        if (folder.find('/') == std::string::npos)
            tops.push_back(folder);
    }
    for (const std::string& top : tops) {
        if (!fs::exists(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            const int own = LayerOf(table, file);
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                const std::string name = match[1];
                // A name is resolved beside the file first, then from the root, as the compiler does.
                fs::path target = entry.path().parent_path() / name;
                if (!fs::exists(target))
                    target = root / name;
                if (!fs::exists(target)) {
                    violations.push_back({file, name, "not found beside the file or from the root"});
                    continue;
                }
                const std::string included = fs::relative(fs::weakly_canonical(target), root).generic_string();
                const int theirs = LayerOf(table, included);
                if (theirs < 0)
                    violations.push_back({file, name, "outside every layer"});
                else if (theirs > own)
                    violations.push_back({file, name, "goes up from " + table.Names[own] + " to " + table.Names[theirs]});
            }
        }
    }
    return violations;
}

std::string Describe(const std::vector<TViolation>& violations)
{
    std::string text;
    for (const TViolation& v : violations)
        text += v.File + ": #include \"" + v.Include + "\" " + v.Why + "\n";
    return text;
}

// A screen library sits above the cores it shows, so a layer whose folders are all ui/ folders
// (or below one) may stand anywhere after its core.
bool IsScreenLayer(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        const std::string path = "/" + folder + "/";
        if (path.find("/ui/") == std::string::npos)
            return false;
    }
    return !folders.empty();
}

std::string TopFolder(const std::string& folder) { return folder.substr(0, folder.find('/')); }

std::string Row(const TLayerTable& table, int rank)
{
    return std::to_string(rank + 1) + " (" + table.Names[rank] + ")";
}

struct TScatteredFolder {
    std::string Folder;
    std::string Why;
};

// The top folders whose layers, screen layers aside, are not consecutive rows of the table,
// each with its rows and the rows of other folders that come between them.
std::vector<TScatteredFolder> ScatteredFolders(const TLayerTable& table)
{
    std::vector<int> cores; // the ranks of the layers that are not screen layers, in order
    for (int rank = 0; rank < int(table.Names.size()); ++rank) {
        if (!IsScreenLayer(table.Folders[rank]))
            cores.push_back(rank);
    }
    std::vector<std::string> tops;                             // in the order of their first row
    std::map<std::string, std::vector<std::size_t>> positions; // top folder -> indexes into cores
    for (std::size_t i = 0; i < cores.size(); ++i) {
        for (const std::string& folder : table.Folders[cores[i]]) {
            const std::string top = TopFolder(folder);
            auto& seen = positions[top];
            if (seen.empty())
                tops.push_back(top);
            if (seen.empty() || seen.back() != i)
                seen.push_back(i);
        }
    }
    std::vector<TScatteredFolder> scattered;
    for (const std::string& top : tops) {
        const auto& own = positions[top];
        if (own.back() - own.front() + 1 == own.size())
            continue;
        std::string rows;
        for (std::size_t i : own)
            rows += (rows.empty() ? "" : ", ") + Row(table, cores[i]);
        std::string between;
        for (std::size_t i = own.front() + 1; i < own.back(); ++i) {
            const auto& folders = table.Folders[cores[i]];
            const bool others = std::any_of(folders.begin(), folders.end(),
                                            [&](const std::string& folder) { return TopFolder(folder) != top; });
            if (others)
                between += (between.empty() ? "" : ", ") + Row(table, cores[i]);
        }
        scattered.push_back({top, "folder " + top + "/ has its layers in rows " + rows +
                                      " of the table; between them, ui/ layers aside, come rows " + between +
                                      " of other folders"});
    }
    return scattered;
}

std::string Describe(const std::vector<TScatteredFolder>& scattered)
{
    std::string text;
    for (const TScatteredFolder& s : scattered)
        text += s.Why + "\n";
    return text;
}

const fs::path kRoot = BRELVANE_SOURCE_ROOT;

TEST(Layering, EveryIncludeGoesDownTheLayerTable)
{
    const TLayerTable table = ReadLayerTable(kRoot / "cmake/layers.txt");
    ASSERT_GE(table.Names.size(), 10u);
    const auto violations = CheckIncludes(kRoot, table);
    EXPECT_TRUE(violations.empty()) << Describe(violations);
}

TEST(Layering, EachFolderIsConsecutiveRowsOfTheTable)
{
    const TLayerTable table = ReadLayerTable(kRoot / "cmake/layers.txt");
    const auto scattered = ScatteredFolders(table);
    EXPECT_TRUE(scattered.empty()) << Describe(scattered);
}

// The check itself, on a small tree: an include up the table is caught, one down is not, and
// a file is judged by its deepest folder.
TEST(Layering, CatchesAnUpwardIncludeInASmallTree)
{
    const fs::path tree = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));
    fs::remove_all(tree);
    auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((tree / file).parent_path());
        std::ofstream(tree / file) << text;
    };
    write("layers.txt", "# lowest first\nbase base\nfeature feature\nbase_ui base/ui\n");
    write("base/Core.h", "#pragma once\n");
    write("base/Core.cpp", "#include \"Core.h\"\n#include \"feature/Thing.h\"\n");
    write("feature/Thing.h", "#include \"base/Core.h\"\n");
    write("base/ui/Screen.cpp", "#include \"feature/Thing.h\"\n#include \"../Core.h\"\n");
    const auto violations = CheckIncludes(tree, ReadLayerTable(tree / "layers.txt"));
    fs::remove_all(tree);
    ASSERT_EQ(violations.size(), 1u) << Describe(violations);
    EXPECT_EQ(violations[0].File, "base/Core.cpp");
    EXPECT_EQ(violations[0].Include, "feature/Thing.h");
}

// The folder check on a small table: a folder split by another folder's core layer is named
// with its rows; one split only by a screen layer, or whose screens stand further down, is not.
TEST(Layering, CatchesAFolderWhoseLayersAreApart)
{
    const fs::path file = fs::temp_directory_path() / ("layers-" + std::to_string(::getpid()) + ".txt");
    std::ofstream(file) << "base base\n"
                           "feature feature\n"
                           "base_ui base/ui\n"
                           "base_print base/print\n"
                           "feature_ui feature/ui\n"
                           "feature_more feature/more\n"
                           "tools tools\n"
                           "tools_ui tools/ui\n"
                           "tools_extra tools/extra\n";
    const auto scattered = ScatteredFolders(ReadLayerTable(file));
    fs::remove(file);
    ASSERT_EQ(scattered.size(), 2u) << Describe(scattered);
    EXPECT_EQ(scattered[0].Folder, "base");
    EXPECT_EQ(scattered[0].Why, "folder base/ has its layers in rows 1 (base), 4 (base_print) of the table; "
                                "between them, ui/ layers aside, come rows 2 (feature) of other folders");
    EXPECT_EQ(scattered[1].Folder, "feature");
    EXPECT_EQ(scattered[1].Why, "folder feature/ has its layers in rows 2 (feature), 6 (feature_more) of the "
                                "table; between them, ui/ layers aside, come rows 4 (base_print) of other folders");
}

} // namespace
