// The layer order of the code: a file may include its own layer and the layers below it.
// docs/architecture.md states the same table.
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vel::test
{
namespace
{

// Bottom to top. A path belongs to the longest entry it starts with, so a folder's subfolders
// are layers of their own where they are listed (engine/render's three). Entries for folders
// still to come are allowed.
constexpr std::array<std::string_view, 27> LAYER_ORDER = {
    "engine/math",
    "engine/core",
    "engine/platform",
    "engine/audio",
    "engine/input",
    "engine/net",
    "engine/physics",
    "engine/render/device",
    "engine/render/renderer",
    "engine/render/scene",
    "engine/tween",
    "engine/ui",
    "game/shell",
    "game/data",
    "game/localisation",
    "game/interfaces",
    "game/world",
    "game/vehicle",
    "game/content",
    "game/uikit",
    "game/multiplayer",
    "game/services",
    "game/startup",
    "game/race",
    "game/frontend",
    "game/scenes",
    "apps",
};

// The three trees, bottom to top: held apart from the table, so a slip in it cannot let the
// engine reach the game.
constexpr std::array<std::string_view, 3> TREES = {"engine", "game", "apps"};

// What the checker works on. The text is held in memory, so files from the disk and planted ones
// go through the same code.
struct SourceFile
{
    std::string Path; // from the top of the repository, with '/'
    std::string Text;
};

// One broken rule at one include. An include that breaks both the tree rule and the layer rule
// yields two of these.
struct Violation
{
    std::string Path;
    int Line = 0;
    std::string Include;
    std::string Rule;

    // The planted cases below look for fragments of this text, so a change to the wording of a
    // rule has to be made there as well.
    std::string Describe() const
    {
        return Path + ":" + std::to_string(Line) + ": #include \"" + Include + "\": " + Rule;
    }
};

// The slash after the folder's name is what keeps "game/raceway/B.h" out of "game/race". The size
// is compared first, so the index is in range; a path equal to the folder itself is not inside it.
bool StartsWithFolder(std::string_view aPath, std::string_view aFolder)
{
    return aPath.size() > aFolder.size() && aPath.substr(0, aFolder.size()) == aFolder &&
           aPath[aFolder.size()] == '/';
}

// The index of the path's layer in LAYER_ORDER: the longest entry that holds it.
std::optional<std::size_t> LayerOf(std::string_view aPath)
{
    // Stays empty for a path that no entry holds, such as a file directly in engine/render. As the
    // table stands no entry lies inside another, so at most one fits; the length decides once a
    // folder and its subfolder are both listed.
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < LAYER_ORDER.size(); ++i)
        if (StartsWithFolder(aPath, LAYER_ORDER[i]) &&
            (!best || LAYER_ORDER[i].size() > LAYER_ORDER[*best].size()))
            best = i;
    return best;
}

// The index doubles as the height of the tree, so a larger one sits above a smaller one. Paths
// outside the three trees have none.
std::optional<std::size_t> TreeOf(std::string_view aPath)
{
    for (std::size_t i = 0; i < TREES.size(); ++i)
        if (StartsWithFolder(aPath, TREES[i]))
            return i;
    return std::nullopt;
}

// Used for the messages: "game/newroom/Thing.cpp" gives "game/newroom", and a bare "Local.h" gives
// "(top)".
std::string FolderOf(std::string_view aPath)
{
    const std::size_t slash = aPath.rfind('/');
    return std::string(slash == std::string_view::npos ? std::string_view("(top)") : aPath.substr(0, slash));
}

// Violations come out in the order of the files given, then by line, with the tree rule before the
// layer rule. The planted cases compare by position and rely on that order.
std::vector<Violation> CheckIncludeOrder(const std::vector<SourceFile>& aFiles)
{
    // Takes quoted includes only, so <vector> is passed over, and allows blanks around the '#'. It
    // is matched against the text line by line without preprocessing, so an include inside an
    // inactive #if block counts too.
    static const std::regex INCLUDE(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Violation> found;
    for (const SourceFile& file : aFiles)
    {
        const std::optional<std::size_t> own = LayerOf(file.Path);
        const std::optional<std::size_t> ownTree = TreeOf(file.Path);
        std::istringstream lines(file.Text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number)
        {
            std::smatch match;
            if (!std::regex_search(line, match, INCLUDE))
                continue;
            // Copied out of the match, which points into the line that the next getline
            // overwrites.
            const std::string target = match[1];
            auto flag = [&](std::string aRule) {
                found.push_back({file.Path, number, target, std::move(aRule)});
            };
            // The include is judged by its path as written, from the top of the repository, so
            // "Local.h" has no layer even when the file lies beside the one that includes it.
            const std::optional<std::size_t> layer = LayerOf(target);
            const std::optional<std::size_t> tree = TreeOf(target);
            // Judged apart from the layers, so engine/core including game/data is reported twice:
            // once for the tree and once for the layer. Where either side lies in no known tree,
            // only the layer rule speaks.
            if (ownTree && tree && *tree > *ownTree)
                flag(std::string(TREES[*ownTree]) + "/ never includes " + std::string(TREES[*tree]) + "/");
            // At most one of these three is reported for an include, the including file's own
            // folder first, since heights can be compared only when both sides have a place. An
            // equal index passes: a layer may include itself.
            if (!own)
                flag("the folder " + FolderOf(file.Path) + " has no place in the layer order");
            else if (!layer)
                flag("the folder " + FolderOf(target) + " has no place in the layer order");
            else if (*layer > *own)
                flag(std::string(LAYER_ORDER[*own]) + " may not include " + std::string(LAYER_ORDER[*layer]) +
                     ", which sits above it");
        }
    }
    return found;
}

// Returns paths relative to the root and with '/' on every platform, the form in which the two
// tables are written.
std::vector<SourceFile> ReadTree(const std::filesystem::path& aRoot)
{
    std::vector<SourceFile> files;
    for (std::string_view tree : TREES)
    {
        const std::filesystem::path top = aRoot / tree;
        // A missing folder is skipped here instead of throwing; the file counts in the test below
        // turn it into a failure.
        if (!std::filesystem::is_directory(top))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top))
        {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() ||
                (extension != ".h" && extension != ".hpp" && extension != ".cpp" && extension != ".inl"))
                continue;
            // Read as raw bytes. A carriage return left at the end of a line does no harm, because
            // the pattern stops at the closing quote.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files.push_back({std::filesystem::relative(entry.path(), aRoot).generic_string(), text.str()});
        }
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from one
    // machine to the next.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& aA, const SourceFile& aB) { return aA.Path < aB.Path; });
    return files;
}

TEST(IncludeOrderTest, EveryIncludeOfTheTreeFollowsTheLayerOrder)
{
    // A wrong root would give no files, hence no violations and an empty report, which is why at
    // least three files of each tree are demanded first.
    const std::vector<SourceFile> files = ReadTree(VELOCITRA_SOURCE_DIR);
    // The reader really saw the tree: files of each of the three trees.
    for (std::size_t tree = 0; tree < TREES.size(); ++tree)
        EXPECT_GT(std::count_if(files.begin(), files.end(),
                                [&](const SourceFile& aFile) { return TreeOf(aFile.Path) == tree; }),
                  2)
            << TREES[tree];
    // All violations are gathered into one message, so a single run shows everything there is to
    // move.
    std::string report;
    for (const Violation& violation : CheckIncludeOrder(files))
        report += violation.Describe() + "\n";
    EXPECT_TRUE(report.empty()) << "Includes against the layer order (move the code to where it belongs):\n"
                                << report;
}

// The checker itself, on small planted trees: it must catch a slip, not pass everything.
struct PlantedCase
{
    // Passed through CaseName to become the last part of the test's name, so it has to differ from
    // case to case.
    const char* Name;
    std::vector<SourceFile> Files;
    // Each expected violation as "path:line rule-fragment"; empty: the tree is clean.
    std::vector<std::string> Expected;
};

// Adds nothing of its own; it ties the parameter type to the suite name that TEST_P and the
// instantiation use.
class IncludeOrderCheckerTest : public ::testing::TestWithParam<PlantedCase>
{
};

TEST_P(IncludeOrderCheckerTest, FlagsExactlyTheIncludesAgainstTheOrder)
{
    const std::vector<Violation> found = CheckIncludeOrder(GetParam().Files);
    std::vector<std::string> described;
    for (const Violation& violation : found)
        described.push_back(violation.Describe());
    // The sizes must agree before the loop, which reads Expected at the positions of found; the
    // assertion leaves the test when they do not.
    ASSERT_EQ(found.size(), GetParam().Expected.size()) << ::testing::PrintToString(described);
    for (std::size_t i = 0; i < found.size(); ++i)
    {
        const std::string& expected = GetParam().Expected[i];
        // Splits at the first space: "game/scenes/MenuScene.cpp:1 game/ never includes apps/"
        // gives the place "game/scenes/MenuScene.cpp:1", which must match exactly, and the rest,
        // which need only occur in the description. A planted path can therefore hold no space.
        const std::string where = expected.substr(0, expected.find(' '));
        EXPECT_EQ(found[i].Path + ":" + std::to_string(found[i].Line), where);
        EXPECT_NE(described[i].find(expected.substr(where.size() + 1)), std::string::npos) << described[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Planted, IncludeOrderCheckerTest,
    ::testing::Values(
        PlantedCase{"DownwardAndOwnFolderIncludesPass",
                    {{"game/race/GameManager.cpp", "#include \"game/race/GameManager.h\"\n"
                                                   "#include \"game/vehicle/car/PlayerVehicleController.h\"\n"
                                                   "#include <vector>\n"
                                                   "#include \"engine/core/Log.h\"\n"},
                     {"game/vehicle/look/WheelController.cpp",
                      "  #  include \"game/vehicle/car/EngineSimulator.h\"\n"},
                     {"apps/velocitra/Main.cpp", "#include \"game/scenes/TrackScenes.h\"\n"}},
                    {}},
        PlantedCase{
            "AnUpwardIncludeIsNamedWithItsLine",
            {{"game/vehicle/car/PlayerVehicleController.cpp",
              "#include \"game/vehicle/car/PlayerVehicleController.h\"\n\n"
              "#include \"game/race/GameManager.h\"\n"}},
            {"game/vehicle/car/PlayerVehicleController.cpp:3 game/vehicle may not include game/race"}},
        PlantedCase{"EngineNeverReachesTheGameOrTheApps",
                    {{"engine/core/World.cpp",
                      "#include \"game/data/Config.h\"\n#include \"apps/velocitra/Options.h\"\n"}},
                    {"engine/core/World.cpp:1 engine/ never includes game/",
                     "engine/core/World.cpp:1 engine/core may not include game/data",
                     "engine/core/World.cpp:2 engine/ never includes apps/",
                     "engine/core/World.cpp:2 engine/core may not include apps"}},
        PlantedCase{"TheGameNeverReachesTheApps",
                    {{"game/scenes/MenuScene.cpp", "#include \"apps/velocitra/Options.h\"\n"}},
                    {"game/scenes/MenuScene.cpp:1 game/ never includes apps/",
                     "game/scenes/MenuScene.cpp:1 game/scenes may not include apps"}},
        PlantedCase{"AFolderOutsideTheTableFailsOnBothSides",
                    {{"game/newroom/Thing.cpp", "#include \"engine/core/Log.h\"\n"},
                     {"game/data/Config.cpp", "#include \"game/newroom/Thing.h\"\n#include \"Local.h\"\n"}},
                    {"game/newroom/Thing.cpp:1 the folder game/newroom has no place",
                     "game/data/Config.cpp:1 the folder game/newroom has no place",
                     "game/data/Config.cpp:2 the folder (top) has no place"}},
        PlantedCase{"AFolderStillToComeHasItsPlace",
                    {{"game/startup/Entrence.cpp", "#include \"game/services/ZQVSharing.h\"\n"},
                     {"game/services/ZQVSharing.cpp", "#include \"game/startup/Entrence.h\"\n"}},
                    {"game/services/ZQVSharing.cpp:1 game/services may not include game/startup"}},
        PlantedCase{"ANameThatOnlyBeginsLikeAFolderIsNotInIt",
                    {{"game/race/A.cpp", "#include \"game/raceway/B.h\"\n"}},
                    {"game/race/A.cpp:1 the folder game/raceway has no place"}}),
    [](const ::testing::TestParamInfo<PlantedCase>& aInfo) { return CaseName(aInfo.param.Name); });

} // namespace
} // namespace vel::test
