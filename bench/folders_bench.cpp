// The folder look-up of the start-up (Google Benchmark): the program's folder, the data
// folder, the user's and Tobrix's own, for a build folder and for an installed tree.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "qt/folders.h"

namespace {

namespace fs = std::filesystem;

// A build folder with back.gif, and an installed tree whose bin/ holds none.
struct Trees {
    fs::path root = fs::temp_directory_path() / "tobrix-folders-bench";
    std::string build = (root / "build").string() + "/";
    std::string installed_bin = (root / "usr/bin").string() + "/";

    Trees()
    {
        fs::create_directories(build);
        fs::create_directories(installed_bin);
        fs::create_directories(root / "usr/share/tobrix");
        std::ofstream(build + "back.gif") << "GIF89a";
    }
    ~Trees() { fs::remove_all(root); }
};

void BM_FoldersOfABuild(benchmark::State& state)
{
    const Trees trees;
    for (auto _ : state)
        benchmark::DoNotOptimize(tobrix::choose_folders(trees.build, tobrix::data_folder(trees.build), tobrix::own_folder()));
}
BENCHMARK(BM_FoldersOfABuild);

void BM_FoldersOfAnInstalledProgram(benchmark::State& state)
{
    const Trees trees;
    for (auto _ : state)
        benchmark::DoNotOptimize(tobrix::choose_folders(trees.installed_bin, tobrix::data_folder(trees.installed_bin),
                                                         tobrix::own_folder()));
}
BENCHMARK(BM_FoldersOfAnInstalledProgram);

void BM_ProgramFolder(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(tobrix::program_folder());
}
BENCHMARK(BM_ProgramFolder);

}  // namespace

BENCHMARK_MAIN();
